// SPDX-License-Identifier: MIT
// OSTN15's shifts for the page and its CSV worker: fetched as gzip only when a conversion
// first needs them, decompressed as they arrive, and written into the module's storage.
'use strict';

async function fetchOstn15(module) {
  const response = await fetch('ostn15.bin.gz');
  if (!response.ok) throw new Error(`OSTN15's shifts could not be fetched (${response.status})`);
  const bytes = new Uint8Array(
    await new Response(response.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer());
  const size = module.ostn15Bytes();
  if (bytes.length !== 2 * size) throw new Error('OSTN15\'s shifts are not the size expected');
  module.HEAPU8.set(bytes.subarray(0, size), module.ostn15EastRoom());
  module.HEAPU8.set(bytes.subarray(size), module.ostn15NorthRoom());
  module.ostn15Decode();
}

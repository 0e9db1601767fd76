// SPDX-License-Identifier: MIT
// The CSV worker: a file converted by the programs' own CSV driver (runCsvBatch, in the
// module), which reads and writes descriptors. Its input is a device that reads the File
// in slices as the driver asks for more, reporting progress; its output a device whose
// writes are kept as the pieces of the Blob offered for download. Its first bytes are looked
// at first: a file that is empty or not text is refused as such, and the delimiter, unless
// chosen, is its header's. Nothing leaves the page.
'use strict';

importScripts('isles-grid.js', 'ostn15.js');

const SLICE = 1 << 20;  // bytes of the file read at a time

let current = null;  // the run the devices serve

// A character device of the module's file system, served by `ops`, at `path`.
function device(FS, path, ops, minor) {
  const id = FS.makedev(64, minor);
  FS.registerDevice(id, {
    open() {},
    close() {},
    read: ops.read,
    write: ops.write,
  });
  FS.mkdev(path, 0o666, id);
}

function setUpDevices(FS) {
  const reader = new FileReaderSync();
  device(FS, '/csv-in', {
    // The next bytes of the file, a slice read whenever the last is used up.
    read(stream, buffer, offset, length) {
      const run = current;
      if (run.at === run.slice.length) {
        if (run.read === run.file.size) return 0;
        const end = Math.min(run.file.size, run.read + SLICE);
        run.slice = new Uint8Array(reader.readAsArrayBuffer(run.file.slice(run.read, end)));
        run.at = 0;
        run.read = end;
        postMessage({ progress: run.read / run.file.size });
      }
      const n = Math.min(length, run.slice.length - run.at);
      new Uint8Array(buffer.buffer, buffer.byteOffset + offset, n)
        .set(run.slice.subarray(run.at, run.at + n));
      run.at += n;
      return n;
    },
  }, 0);
  const collect = (into) => (stream, buffer, offset, length) => {
    into(current).push(new Uint8Array(buffer.buffer, buffer.byteOffset + offset, length).slice());
    return length;
  };
  device(FS, '/csv-out', { write: collect((run) => run.out) }, 1);
  device(FS, '/csv-err', { write: collect((run) => run.err) }, 2);
}


// The bytes at the file's start that say whether it is text, and its header's delimiter.
const HEAD = 1 << 16;

onmessage = async ({ data: { file, options } }) => {
  try {
    const module = await IslesGrid();
    const head = new Uint8Array(new FileReaderSync().readAsArrayBuffer(file.slice(0, HEAD)));
    const looked = module.csvHead(head, file.size);
    const delimiter = options.delimiter === 'auto' ? looked.delimiter : options.delimiter;
    if (looked.problem) {
      postMessage({ problem: looked.problem, delimiter });
      return;
    }
    options = { ...options, delimiter };
    if (module.csvNeedsOstn15(options.grid, options.etrs89)) await fetchOstn15(module);
    const FS = module.FS;
    setUpDevices(FS);
    current = { file, slice: new Uint8Array(0), at: 0, read: 0, out: [], err: [] };
    const streams = ['/csv-in', '/csv-out', '/csv-err'].map((path, i) => FS.open(path, i ? 'w' : 'r'));
    const started = performance.now();
    const outcome = module.convertCsv(streams[0].fd, streams[1].fd, streams[2].fd, options);
    const seconds = (performance.now() - started) / 1000;
    streams.forEach((stream) => FS.close(stream));
    const said = new TextDecoder().decode(new Uint8Array(await new Blob(current.err).arrayBuffer()));
    postMessage({
      blob: new Blob(current.out, { type: 'text/csv' }),
      rows: outcome.rows,
      failed: outcome.failed,
      status: outcome.status,
      problem: outcome.problem || said.replace(/^Error: /, '').trim(),
      seconds,
      delimiter,
    });
  } catch (error) {
    postMessage({ error: String(error.message || error) });
  }
};

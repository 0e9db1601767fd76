// SPDX-License-Identifier: MIT
// The page: the input read and converted by the module (isles-grid.js, the programs' own
// C++ in WebAssembly) on every keystroke, its results placed (results.js), the picture and
// the map (picture.js), and CSV files handed to the worker (csv.js). The input lives in the
// address too, so that a result can be shared, bookmarked and gone back to. Every value
// shown comes from the module; user text, the address's included, only ever enters the
// page as text, never as markup.
'use strict';

let grid = null;    // the module, once loaded
let grids = [];     // its grid table (grids()), in the table's order
let titles = [];    // the groups of results: [group id, title], ETRS89's first
let ostn15 = null;  // the promise of OSTN15's shifts, once asked for
let ostn15Failed = false;
let place = { position: null, square: null };  // the last result's, for the map

// ---- OSTN15 ------------------------------------------------------------------------------

// Fetches OSTN15's shifts (gzip, decompressed as they arrive) into the module, once; a
// failed download is said in the rows that need them, which offer to try again.
function loadOstn15(module) {
  if (!ostn15) {
    ostn15 = fetchOstn15(module).then(() => { ostn15Failed = false; }, (error) => {
      ostn15 = null;
      ostn15Failed = true;
      throw error;
    });
  }
  return ostn15;
}

function retryOstn15() {
  ostn15Failed = false;
  convertInput();
}

// ---- One input, every result -------------------------------------------------------------

// What the module made of the text, said beside the input: at once on the screen, and to
// a screen reader only once typing pauses, not at every keystroke.
function say(text, refused) {
  const readAs = $('read-as');
  readAs.textContent = text;
  readAs.classList.toggle('refused', refused);
  announceLater(text);
}

let announceTimer = 0;
function announceLater(text) {
  clearTimeout(announceTimer);
  announceTimer = setTimeout(() => {
    $('announce').textContent = text;
  }, 800);
}

// The offers beside the reading: the other grids that hold plain metres, and the pair
// swapped where it reads better so.
function showOffers(out) {
  const offers = [];
  for (const other of out.alsoOn || []) {
    offers.push(button(other.label, '', () => {
      $('metres').value = other.grid;
      convertInput();
    }));
  }
  if (out.swap) {
    offers.push(element('span', 'swap-words', out.swapWords));
    offers.push(button(`Swap to ${out.swap}`, '', () => {
      $('input').value = out.swap;
      convertInput();
    }));
  }
  $('offers').replaceChildren(...offers);
}

function clearResults() {
  $('results').replaceChildren();
  $('offers').replaceChildren();
  showPlace(null);
}

function convertInput(fromAddress) {
  if (!grid) return;
  const text = $('input').value;
  if (!fromAddress) keepInAddress(text);
  if (text.trim() === '') {
    say('', false);
    clearResults();
    return;
  }
  const out = grid.convert(text, $('irish').value, $('metres').value, $('datum').value, ostn15Failed);
  if (!out.ok) {
    say(`Not read: ${out.reason}.`, true);
    clearResults();
    return;
  }
  say(`Read as: ${out.readAs}${out.because ? `: ${out.because}` : ''}.`, false);
  showOffers(out);
  showRows(out.rows, titles, out.order, retryOstn15);
  showPlace(out);
  if (out.needsOstn15 && !ostn15Failed) loadOstn15(grid).then(() => convertInput(true), () => convertInput(true));
}

function showPlace(out) {
  const position = out && out.lat !== undefined ? [out.lat, out.lon] : null;
  const square = out && out.square && out.square.corners ? out.square : null;
  placeOnPicture($('picture'), position, square);
  place = { position, square };
  centreMap(place);
}

// ---- The address -------------------------------------------------------------------------

// The input as the address's fragment: index.html#NN%20166%20712, written once typing
// pauses, each pause an entry in the history, so that Back steps from one result to the
// one before, not from key to key (and a browser's limit on history writes a second is
// never met).
let addressTimer = 0;
function keepInAddress(text) {
  clearTimeout(addressTimer);
  addressTimer = setTimeout(() => {
    const address = text ? `#${encodeURIComponent(text)}` : `${location.pathname}${location.search}`;
    if (address !== location.hash && (text || location.hash)) history.pushState(null, '', address);
  }, 400);
}

// The fragment as text: decoded where it is well formed, as typed otherwise.
function fragmentText() {
  const raw = location.hash.slice(1);
  try {
    return decodeURIComponent(raw);
  } catch {
    return raw;
  }
}

function fromAddress() {
  clearTimeout(addressTimer);
  $('input').value = fragmentText();
  convertInput(true);
}

// ---- Use my location ---------------------------------------------------------------------

function locate() {
  if (!navigator.geolocation) {
    say('This browser gives no location.', true);
    return;
  }
  say('Asking the browser for your location…', false);
  navigator.geolocation.getCurrentPosition((position) => {
    const { latitude, longitude, accuracy } = position.coords;
    enter(latitude, longitude);
    if ($('read-as').classList.contains('refused')) return;
    say(`${$('read-as').textContent} Your device's position, within about ${Math.round(accuracy)} m.`, false);
  }, (error) => {
    // Old results would read as the location's: they go.
    $('input').value = '';
    keepInAddress('');
    clearResults();
    say(`No location: ${error.message}.`, true);
  }, { enableHighAccuracy: true, timeout: 20000 });
}

// A position from the device or the map, as if typed.
function enter(lat, lon) {
  $('input').value = `${lat.toFixed(7)} ${lon.toFixed(7)}`;
  convertInput();
}

// ---- Start -------------------------------------------------------------------------------

// A grid as the page names it where it lists grids.
const gridTitle = (g) => (g.note ? `${g.name} (${g.note})` : g.name);
const gridOf = (id) => grids.find((g) => g.id === id);

// Fills a chooser with `items`, each named by `title`, choosing its data-chosen item where
// it is one of them, else the first.
function offer(select, items, title) {
  select.replaceChildren(...items.map((item) => {
    const option = element('option', '', title(item));
    option.value = item.id;
    return option;
  }));
  if (items.some((item) => item.id === select.dataset.chosen)) select.value = select.dataset.chosen;
}

function start() {
  for (const id of ['input', 'irish', 'metres', 'datum']) $(id).addEventListener('input', () => convertInput());
  $('locate').addEventListener('click', locate);
  window.addEventListener('popstate', fromAddress);
  IslesGrid().then((module) => {
    grid = module;
    grids = grid.grids();
    titles = [['etrs89', 'ETRS89: GPS, phones and web maps'], ...grids.map((g) => [g.id, gridTitle(g)])];
    // A one-letter reference is Irish: it may be read on any grid of one-letter squares.
    offer($('irish'), grids.filter((g) => g.letters === 1), gridTitle);
    offer($('metres'), grids, gridTitle);
    offer($('datum'), grid.datums(), (d) => d.name);
    // The file's options share a narrow row: the grid's name alone.
    offer($('csv-grid'), grids, (g) => g.name);
    setUpFiles();
    // Each family's squares once: TM75's are the Irish grid's.
    const drawn = grids.filter((g, i) => g.letters > 0 &&
      !grids.slice(0, i).some((h) => h.family === g.family && h.letters > 0));
    drawPicture($('picture'), drawn.map((g) => g.id), (id) => grid.squares(id));
    $('read-as').textContent = '';
    if (location.hash) fromAddress();
    else convertInput(true);
    startMap(enter, () => place);
  }, (error) => {
    $('read-as').textContent = `The converter did not load: ${error}`;
  });
}

start();

// SPDX-License-Identifier: MIT
// The page: the input read and converted by the module (isles-grid.js, the programs' own
// C++ in WebAssembly) on every keystroke, its results placed, the pictures of the point,
// the map when online, and CSV files handed to the worker. Every value shown comes from the
// module; user text only ever enters the page as text, never as markup.
'use strict';

const $ = (id) => document.getElementById(id);
const SVG = 'http://www.w3.org/2000/svg';

let grid = null;          // the module, once loaded
let grids = [];           // its grid table (grids()), in the table's order
let groups = [];          // the groups of results: [row group, title], ETRS89's first
let ostn15 = null;        // the promise of OSTN15's shifts, once asked for
let lastPosition = null;  // ETRS89 [lat, lon] of the last result, for the map
let lastSquare = null;    // the square a typed reference names (convert's `square`), or null

function element(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

// ---- OSTN15 ------------------------------------------------------------------------------

// Fetches OSTN15's shifts (gzip, decompressed as they arrive) into the module, once.
function loadOstn15(module) {
  if (!ostn15) {
    ostn15 = fetchOstn15(module).catch((error) => {
      ostn15 = null;
      throw error;
    });
  }
  return ostn15;
}

// ---- One input, every result -------------------------------------------------------------

function convertInput() {
  if (!grid) return;
  const text = $('input').value;
  const readAs = $('read-as');
  if (text.trim() === '') {
    readAs.textContent = '';
    readAs.classList.remove('refused');
    $('results').replaceChildren();
    markPoint(null);
    return;
  }
  const out = grid.convert(text, $('irish').value, $('metres').value);
  if (!out.ok) {
    readAs.textContent = `Not read: ${out.reason}.`;
    readAs.classList.add('refused');
    $('results').replaceChildren();
    markPoint(null);
    return;
  }
  readAs.textContent = `Read as: ${out.readAs}`;
  readAs.classList.remove('refused');
  showRows(out.rows);
  markPoint(out);
  if (out.needsOstn15) {
    loadOstn15(grid).then(convertInput, (error) => {
      readAs.textContent = `Read as: ${out.readAs}. ${error.message}.`;
    });
  }
}

// A grid as the page names it where it lists grids.
const gridTitle = (g) => (g.note ? `${g.name} (${g.note})` : g.name);
const gridOf = (id) => grids.find((g) => g.id === id);

function showRows(rows) {
  const sections = groups.map(([id, title]) => {
    const section = element('section', 'group');
    section.setAttribute('aria-label', title);
    section.append(element('h3', '', title));
    return [id, section];
  });
  for (const [id, section] of sections) {
    const own = rows.filter((row) => row.group === id);
    // A grid without a result says why once, not in each of its rows.
    const none = own.length > 0 && own.every((row) => !row.ok && row.reason === own[0].reason);
    const shown = none ? [{ ...own[0], id, label: 'No result' }] : own;
    for (const row of shown) section.append(resultRow(row, section.firstChild.textContent));
  }
  $('results').replaceChildren(...sections.map(([, section]) => section));
}

function resultRow(row, groupTitle) {
  const div = element('div', row.ok ? 'row' : 'row none');
  div.dataset.id = row.id;
  div.append(element('span', 'label', row.label));
  const value = element('output', 'value', row.ok ? row.value : row.reason);
  div.append(value);
  if (row.ok) {
    const copy = element('button', 'copy', 'Copy');
    copy.type = 'button';
    copy.setAttribute('aria-label', `Copy ${row.label}, ${groupTitle}`);
    copy.addEventListener('click', () => copyText(row.value, row.label));
    div.append(copy);
  } else {
    div.append(element('span'));
  }
  const meta = row.ok ? `${row.datum}; ${row.accuracy}` : row.datum;
  div.append(element('span', 'meta', meta));
  return div;
}

async function copyText(text, label) {
  try {
    await navigator.clipboard.writeText(text);
    $('copied').textContent = `Copied the ${label}: ${text}`;
  } catch {
    $('copied').textContent = 'The browser did not allow copying; select the text instead.';
  }
}

// ---- Pictures ----------------------------------------------------------------------------

// Each grid's 100 km squares with their letters, drawn in its own eastings and northings
// (km, north up), and the point's mark.
function drawSquares(svg, squares) {
  const km = 100;
  const east = Math.max(...squares.map((s) => s.e)) / 1000 + km;
  const north = Math.max(...squares.map((s) => s.n)) / 1000 + km;
  svg.setAttribute('viewBox', `-10 -10 ${east + 20} ${north + 20}`);
  svg.dataset.north = north;
  for (const s of squares) {
    const x = s.e / 1000;
    const y = north - s.n / 1000 - km;
    const rect = document.createElementNS(SVG, 'rect');
    rect.setAttribute('class', 'square');
    rect.setAttribute('x', x);
    rect.setAttribute('y', y);
    rect.setAttribute('width', km);
    rect.setAttribute('height', km);
    const text = document.createElementNS(SVG, 'text');
    text.setAttribute('class', 'letters');
    text.setAttribute('x', x + km / 2);
    text.setAttribute('y', y + km / 2);
    text.textContent = s.name;
    svg.append(rect, text);
  }
  // The square a typed reference names, outlined whatever its size: a 1 m square is a
  // speck at this scale, and its outline still shows where it is.
  const named = document.createElementNS(SVG, 'rect');
  named.setAttribute('class', 'named-square');
  named.setAttribute('visibility', 'hidden');
  const point = document.createElementNS(SVG, 'circle');
  point.setAttribute('class', 'point');
  point.setAttribute('r', 12);
  point.setAttribute('visibility', 'hidden');
  svg.append(named, point);
}

function squareOn(svg, square) {
  const named = svg.querySelector('.named-square');
  if (!named) return;
  if (!square) {
    named.setAttribute('visibility', 'hidden');
    return;
  }
  const side = square.size / 1000;
  named.setAttribute('x', square.e / 1000);
  named.setAttribute('y', Number(svg.dataset.north) - square.n / 1000 - side);
  named.setAttribute('width', side);
  named.setAttribute('height', side);
  named.setAttribute('visibility', 'visible');
}

function markOn(svg, mark) {
  const point = svg.querySelector('.point');
  if (!point) return;
  if (!mark) {
    point.setAttribute('visibility', 'hidden');
    return;
  }
  point.setAttribute('cx', mark[0] / 1000);
  point.setAttribute('cy', Number(svg.dataset.north) - mark[1] / 1000);
  point.setAttribute('visibility', 'visible');
}

// A picture is of one grid's squares (its data-grid); where that grid has no mark, another
// lettered grid of its family marks it, as the Irish grids at scale 1 and TM75 share theirs.
// A typed reference's square is drawn on the picture of its grid's family.
function markPoint(out) {
  const square = out ? out.square : null;
  for (const svg of document.querySelectorAll('svg[data-grid]')) {
    const own = gridOf(svg.dataset.grid);
    const others = grids.filter((g) => g.family === own.family && g.letters > 0 && g !== own);
    markOn(svg, out && [own, ...others].map((g) => out.marks[g.id]).find(Boolean));
    squareOn(svg, square && gridOf(square.grid).family === own.family ? square : null);
  }
  lastPosition = out && out.lat !== undefined ? [out.lat, out.lon] : null;
  lastSquare = square && square.corners ? square : null;
  centreMap();
}

// ---- The map, when online ----------------------------------------------------------------

let map = null;
let marker = null;
let outline = null;  // the typed reference's square on the map
let leaflet = null;  // the promise of Leaflet's script

function loadLeaflet() {
  if (!leaflet) {
    leaflet = new Promise((resolve, reject) => {
      const css = element('link');
      css.rel = 'stylesheet';
      css.href = 'leaflet/leaflet.css';
      document.head.append(css);
      const script = element('script');
      script.src = 'leaflet/leaflet.js';
      script.onload = resolve;
      script.onerror = () => { leaflet = null; reject(new Error('Leaflet did not load')); };
      document.head.append(script);
    });
  }
  return leaflet;
}

async function showMap() {
  if (map || !navigator.onLine) return;
  try {
    await loadLeaflet();
  } catch {
    return;
  }
  if (map) return;
  const div = $('map');
  div.hidden = false;
  map = L.map(div, { keyboard: true }).setView([54.5, -4.5], 5);
  L.tileLayer('https://tile.openstreetmap.org/{z}/{x}/{y}.png', {
    maxZoom: 19,
    attribution: '&copy; <a href="https://www.openstreetmap.org/copyright">OpenStreetMap</a> contributors',
  }).addTo(map);
  // A clicked point is WGS84, which is ETRS89 to about a metre here.
  map.on('click', (event) => {
    $('input').value = `${event.latlng.lat.toFixed(7)} ${event.latlng.lng.toFixed(7)}`;
    convertInput();
  });
  centreMap();
}

// The map follows the point once typing pauses: moving it costs frames that the results,
// shown at every keystroke, should not wait behind. A typed reference's square is drawn,
// and the map zooms to show the whole of it, as close as a 10 m square allows.
let mapTimer = 0;
function centreMap() {
  clearTimeout(mapTimer);
  mapTimer = setTimeout(() => {
    if (!map || !lastPosition) return;
    if (!marker) marker = L.marker(lastPosition, { keyboard: false }).addTo(map);
    marker.setLatLng(lastPosition);
    if (outline) outline.remove();
    outline = null;
    if (lastSquare) {
      outline = L.polygon(lastSquare.corners, { weight: 2, fill: false }).addTo(map);
      map.fitBounds(outline.getBounds(), { maxZoom: 19, padding: [20, 20] });
      return;
    }
    map.setView(lastPosition, Math.max(map.getZoom(), 12));
  }, 250);
}

// ---- Use my location ---------------------------------------------------------------------

function locate() {
  const readAs = $('read-as');
  if (!navigator.geolocation) {
    readAs.textContent = 'This browser gives no location.';
    return;
  }
  readAs.textContent = 'Asking the browser for your location…';
  navigator.geolocation.getCurrentPosition((position) => {
    const { latitude, longitude, accuracy } = position.coords;
    $('input').value = `${latitude.toFixed(7)} ${longitude.toFixed(7)}`;
    convertInput();
    if ($('read-as').classList.contains('refused')) return;
    readAs.textContent += `; your device's position, within about ${Math.round(accuracy)} m`;
  }, (error) => {
    readAs.textContent = `No location: ${error.message}`;
  }, { enableHighAccuracy: true, timeout: 20000 });
}

// ---- CSV files ---------------------------------------------------------------------------

function csvOptions() {
  return {
    toGrid: $('csv-direction').value === 'toGrid',
    grid: $('csv-grid').value,
    etrs89: $('csv-datum').value === 'etrs89',
    figures: Number($('csv-figures').value),
    delimiter: $('csv-delimiter').value,
    columns: $('csv-columns').value.trim(),
  };
}

// A word as a POSIX shell reads it back unchanged, whatever it holds: in single quotes,
// each quote of its own closed, escaped and reopened. The columns are typed by the user,
// and the command is there to be pasted.
const shellWord = (word) => `'${word.replaceAll("'", "'\\''")}'`;

// The programs' command line that converts a file as these options do.
function csvCommand(o) {
  const g = gridOf(o.grid);
  const words = [o.toGrid ? g.geoToGrid : g.gridToGeo, '--csv', ...(g.option ? [g.option] : [])];
  if (!g.onEtrs89) words.push(o.etrs89 ? '--etrs89' : '--grid-datum');
  if (o.toGrid && g.letters > 0) words.push('--truncate', '--figures', String(o.figures));
  if (o.delimiter !== ',') words.push('--delimiter', o.delimiter === 'tab' ? 'tab' : shellWord(o.delimiter));
  if (o.columns) words.push('--columns', shellWord(o.columns));
  return `${words.join(' ')} < FILE`;
}

function showCsvCommand() {
  const o = csvOptions();
  const g = gridOf(o.grid);
  $('csv-figures').disabled = !o.toGrid || g.letters === 0;
  $('csv-datum').disabled = g.onEtrs89;
  $('csv-command').textContent = csvCommand(o);
}

let worker = null;
let download = null;  // the object URL of the last result

function convertFile(file) {
  if (!file) return;
  const progress = $('csv-progress');
  const status = $('csv-status');
  const link = $('csv-download');
  if (worker) worker.terminate();
  if (download) URL.revokeObjectURL(download);
  download = null;
  link.hidden = true;
  progress.hidden = false;
  progress.value = 0;
  status.textContent = `Converting ${file.name}…`;
  worker = new Worker('worker.js');
  worker.onmessage = ({ data }) => {
    if (data.progress !== undefined) {
      progress.value = data.progress;
      return;
    }
    worker.terminate();
    worker = null;
    progress.value = 1;
    if (data.error) {
      status.textContent = `Not converted: ${data.error}`;
      return;
    }
    if (data.problem) {
      status.textContent = `Not converted: ${data.problem}`;
      return;
    }
    const rate = data.seconds > 0 ? Math.round(data.rows / data.seconds) : 0;
    status.textContent = `${data.rows.toLocaleString('en-GB')} rows converted, ` +
      `${data.failed.toLocaleString('en-GB')} failed (their reasons are in the error column); ` +
      `${data.seconds.toFixed(2)} s, ${rate.toLocaleString('en-GB')} rows a second.`;
    status.dataset.rows = data.rows;
    status.dataset.failed = data.failed;
    status.dataset.seconds = data.seconds;
    download = URL.createObjectURL(data.blob);
    link.href = download;
    link.download = file.name.replace(/(\.[^.]*)?$/, '-converted$1');
    link.hidden = false;
  };
  worker.onerror = (event) => {
    status.textContent = `Not converted: ${event.message}`;
  };
  worker.postMessage({ file, options: csvOptions() });
}

function setUpFiles() {
  for (const id of ['csv-direction', 'csv-grid', 'csv-datum', 'csv-figures', 'csv-delimiter', 'csv-columns']) {
    $(id).addEventListener('input', showCsvCommand);
  }
  showCsvCommand();
  $('csv-file').addEventListener('change', (event) => {
    convertFile(event.target.files[0]);
    event.target.value = '';  // the same file chosen again, with other options, converts again
  });
  const drop = $('drop');
  drop.addEventListener('dragover', (event) => {
    event.preventDefault();
    drop.classList.add('over');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('over');
    convertFile(event.dataTransfer.files[0]);
  });
}

// ---- Start -------------------------------------------------------------------------------

// Fills a grid chooser with the grids of the table that `fits`, each named by `title`,
// choosing its data-chosen grid where it is one of them, else the first.
function offerGrids(select, fits, title) {
  const offered = grids.filter(fits);
  select.replaceChildren(...offered.map((g) => {
    const option = element('option', '', title(g));
    option.value = g.id;
    return option;
  }));
  if (offered.some((g) => g.id === select.dataset.chosen)) select.value = select.dataset.chosen;
}

function start() {
  $('input').addEventListener('input', convertInput);
  $('irish').addEventListener('input', convertInput);
  $('metres').addEventListener('input', convertInput);
  $('locate').addEventListener('click', locate);
  window.addEventListener('online', showMap);
  IslesGrid().then((module) => {
    grid = module;
    grids = grid.grids();
    groups = [['etrs89', 'ETRS89: GPS, phones and web maps'],
      ...grids.map((g) => [g.id, gridTitle(g)])];
    // A one-letter reference is Irish: it may be read on any grid of one-letter squares.
    offerGrids($('irish'), (g) => g.letters === 1, gridTitle);
    offerGrids($('metres'), () => true, gridTitle);
    // The file's options share a narrow row: the grid's name alone.
    offerGrids($('csv-grid'), () => true, (g) => g.name);
    setUpFiles();
    for (const svg of document.querySelectorAll('svg[data-grid]')) {
      drawSquares(svg, grid.squares(svg.dataset.grid));
    }
    $('read-as').textContent = '';
    convertInput();
    showMap();
  }, (error) => {
    $('read-as').textContent = `The converter did not load: ${error}`;
  });
}

start();

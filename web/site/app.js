// SPDX-License-Identifier: MIT
// The page: the input read and converted by the module (isles-grid.js, the programs' own
// C++ in WebAssembly) on every keystroke, its results placed, the pictures of the point,
// the map when online, and CSV files handed to the worker. Every value shown comes from the
// module; user text only ever enters the page as text, never as markup.
'use strict';

const $ = (id) => document.getElementById(id);
const SVG = 'http://www.w3.org/2000/svg';

// The groups of results, by the start of their rows' ids.
const GROUPS = [
  ['etrs89', 'ETRS89: GPS, phones and web maps'],
  ['gb', 'National Grid (Great Britain)'],
  ['ie', 'Irish Grid, scale 1 (the programs\' own)'],
  ['tm75', 'Irish Grid TM75 (today\'s Irish maps)'],
  ['itm', 'Irish Transverse Mercator (ITM)'],
];

let grid = null;          // the module, once loaded
let ostn15 = null;        // the promise of OSTN15's shifts, once asked for
let lastPosition = null;  // ETRS89 [lat, lon] of the last result, for the map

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

function showRows(rows) {
  const groups = GROUPS.map(([prefix, title]) => {
    const section = element('section', 'group');
    section.setAttribute('aria-label', title);
    section.append(element('h3', '', title));
    return [prefix, section];
  });
  for (const [prefix, section] of groups) {
    const own = rows.filter((row) => row.id.split('-')[0] === prefix);
    // A grid without a result says why once, not in each of its rows.
    const none = own.length > 0 && own.every((row) => !row.ok && row.reason === own[0].reason);
    const shown = none ? [{ ...own[0], id: prefix, label: 'No result' }] : own;
    for (const row of shown) section.append(resultRow(row, section.firstChild.textContent));
  }
  $('results').replaceChildren(...groups.map(([, section]) => section));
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
function drawSquares(svgId, squares) {
  const svg = $(svgId);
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
  const point = document.createElementNS(SVG, 'circle');
  point.setAttribute('class', 'point');
  point.setAttribute('r', 12);
  point.setAttribute('visibility', 'hidden');
  svg.append(point);
}

function markOn(svgId, mark) {
  const svg = $(svgId);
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

function markPoint(out) {
  markOn('squares-gb', out && out.marks.gb);
  markOn('squares-ie', out && (out.marks.ie || out.marks.tm75));
  lastPosition = out && out.lat !== undefined ? [out.lat, out.lon] : null;
  centreMap();
}

// ---- The map, when online ----------------------------------------------------------------

let map = null;
let marker = null;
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
// shown at every keystroke, should not wait behind.
let mapTimer = 0;
function centreMap() {
  clearTimeout(mapTimer);
  mapTimer = setTimeout(() => {
    if (!map || !lastPosition) return;
    if (!marker) marker = L.marker(lastPosition, { keyboard: false }).addTo(map);
    marker.setLatLng(lastPosition);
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

const PROGRAMS = { gb: ['geoalbion', 'albiongeo'], ie: ['geohibern', 'hiberngeo'],
  tm75: ['geohibern', 'hiberngeo'], itm: ['geohibern', 'hiberngeo'] };
const GRID_OPTIONS = { gb: [], ie: [], tm75: ['--tm75'], itm: ['--itm'] };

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

// The programs' command line that converts a file as these options do.
function csvCommand(o) {
  const words = [PROGRAMS[o.grid][o.toGrid ? 0 : 1], '--csv', ...GRID_OPTIONS[o.grid]];
  if (o.grid !== 'itm') words.push(o.etrs89 ? '--etrs89' : '--grid-datum');
  if (o.toGrid && o.grid !== 'itm') words.push('--figures', String(o.figures));
  if (o.delimiter !== ',') words.push('--delimiter', o.delimiter === 'tab' ? 'tab' : `'${o.delimiter}'`);
  if (o.columns) words.push('--columns', `'${o.columns}'`);
  return `${words.join(' ')} < FILE`;
}

function showCsvCommand() {
  const o = csvOptions();
  $('csv-figures').disabled = !o.toGrid || o.grid === 'itm';
  $('csv-datum').disabled = o.grid === 'itm';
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

function start() {
  $('input').addEventListener('input', convertInput);
  $('irish').addEventListener('input', convertInput);
  $('metres').addEventListener('input', convertInput);
  $('locate').addEventListener('click', locate);
  setUpFiles();
  window.addEventListener('online', showMap);
  IslesGrid().then((module) => {
    grid = module;
    drawSquares('squares-gb', grid.squares('gb'));
    drawSquares('squares-ie', grid.squares('ie'));
    $('read-as').textContent = '';
    convertInput();
    showMap();
  }, (error) => {
    $('read-as').textContent = `The converter did not load: ${error}`;
  });
}

start();

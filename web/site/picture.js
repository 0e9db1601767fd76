// SPDX-License-Identifier: MIT
// Where the point is: one picture that needs nothing from outside (the coasts of Great
// Britain and Ireland from Natural Earth, built into coast.json, and both grids' 100 km
// squares, outlined in latitude and longitude by the module), with the point and the
// square a typed reference names; and OpenStreetMap's map, shown only once its tiles have
// really loaded: a browser may say it is online on a network that reaches nothing.
'use strict';

const SVG = 'http://www.w3.org/2000/svg';

// The picture's plane: degrees of longitude shrunk by the cosine of the isles' middle
// latitude, so that shapes look as on a map, north up; 100 units a degree of latitude.
const MIDDLE = 55.4;
const SHRINK = Math.cos(MIDDLE * Math.PI / 180);
const BOX = { west: -11.2, east: 4.2, south: 49.4, north: 61.6 };
const px = (lon) => ((lon - BOX.west) * SHRINK * 100).toFixed(3);
const py = (lat) => ((BOX.north - lat) * 100).toFixed(3);
const points = (lonLats) => lonLats.map(([lon, lat]) => `${px(lon)},${py(lat)}`).join(' ');

function svgElement(tag, attributes, text) {
  const e = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, value);
  if (text !== undefined) e.textContent = text;
  return e;
}

// The coasts, then each grid's squares (`squaresOf(grid id)`, the module's) over them.
async function drawPicture(svg, gridIds, squaresOf) {
  const width = (BOX.east - BOX.west) * SHRINK * 100;
  const height = (BOX.north - BOX.south) * 100;
  svg.setAttribute('viewBox', `0 0 ${width.toFixed(0)} ${height.toFixed(0)}`);
  const coasts = svgElement('g', { class: 'coasts' });
  const squares = svgElement('g', { class: 'grid-squares' });
  svg.replaceChildren(coasts, squares);
  for (const id of gridIds) {
    const group = svgElement('g', { class: `grid grid-${id}`, 'data-grid': id });
    for (const square of squaresOf(id)) {
      if (!square.outline) continue;
      const ring = square.outline.map(([lat, lon]) => [lon, lat]);
      group.append(svgElement('polygon', { class: 'square', points: points(ring) }));
      const lon = ring.reduce((sum, p) => sum + p[0], 0) / ring.length;
      const lat = ring.reduce((sum, p) => sum + p[1], 0) / ring.length;
      group.append(svgElement('text', { class: 'letters', x: px(lon), y: py(lat) }, square.name));
    }
    squares.append(group);
  }
  squares.append(svgElement('polygon', { class: 'named-square', visibility: 'hidden' }),
    svgElement('circle', { class: 'point', r: 9, visibility: 'hidden' }));
  try {
    const response = await fetch('coast.json');
    const coast = await response.json();
    for (const ring of coast.land) coasts.append(svgElement('polygon', { class: 'land', points: points(ring) }));
    for (const line of coast.coast) coasts.append(svgElement('polyline', { class: 'coast', points: points(line) }));
  } catch {
    // Without its coasts the picture still has the squares and the point.
  }
}

// The point (ETRS89 degrees) and the named square (its corners, [lat, lon]) on the picture.
function placeOnPicture(svg, position, square) {
  const point = svg.querySelector('.point');
  const named = svg.querySelector('.named-square');
  if (!point) return;
  point.setAttribute('visibility', position ? 'visible' : 'hidden');
  if (position) {
    point.setAttribute('cx', px(position[1]));
    point.setAttribute('cy', py(position[0]));
  }
  named.setAttribute('visibility', square ? 'visible' : 'hidden');
  if (square) named.setAttribute('points', points(square.corners.map(([lat, lon]) => [lon, lat])));
}

// ---- The map, once its tiles load ---------------------------------------------------------

let map = null;
let marker = null;
let outline = null;  // the typed reference's square on the map
let tiles = null;
let mapShown = false;

function loadLeaflet() {
  return new Promise((resolve, reject) => {
    const css = document.createElement('link');
    css.rel = 'stylesheet';
    css.href = 'leaflet/leaflet.css';
    document.head.append(css);
    const script = document.createElement('script');
    script.src = 'leaflet/leaflet.js';
    script.onload = resolve;
    script.onerror = () => reject(new Error('Leaflet did not load'));
    document.head.append(script);
  });
}

// The map is made off the screen; the first tile that loads brings it on, and a tile that
// fails before any has loaded says that the map needs the internet.
async function startMap(onClick, where) {
  try {
    await loadLeaflet();
  } catch {
    mapNote('The map did not load; the picture above shows where the point is.');
    return;
  }
  const div = document.getElementById('map');
  map = L.map(div, { keyboard: true }).setView([54.5, -4.5], 5);
  tiles = L.tileLayer('https://tile.openstreetmap.org/{z}/{x}/{y}.png', {
    maxZoom: 19,
    attribution: '&copy; <a href="https://www.openstreetmap.org/copyright">OpenStreetMap</a> contributors',
  }).addTo(map);
  tiles.on('tileload', () => {
    if (mapShown) return;
    mapShown = true;
    div.classList.remove('offstage');
    div.removeAttribute('aria-hidden');
    map.invalidateSize();
    mapNote('The map is OpenStreetMap\'s; click it to convert the point clicked.');
    centreMap(where());
  });
  tiles.on('tileerror', () => {
    if (!mapShown) {
      mapNote('The map needs the internet: its tiles did not load. The picture above shows ' +
        'where the point is.');
    }
  });
  // A clicked point is WGS84, which is ETRS89 to about a metre here.
  map.on('click', (event) => onClick(event.latlng.lat, event.latlng.lng));
  // Back on a network: the tiles are asked for again.
  window.addEventListener('online', () => { if (!mapShown) tiles.redraw(); });
}

function mapNote(text) {
  document.getElementById('map-note').textContent = text;
}

// The map follows the point once typing pauses: moving it costs frames that the results,
// shown at every keystroke, should not wait behind. A typed reference's square is drawn,
// and the map zooms to show the whole of it, as close as a 10 m square allows.
let mapTimer = 0;
function centreMap(place) {
  clearTimeout(mapTimer);
  mapTimer = setTimeout(() => {
    if (!map || !place.position) return;
    if (!marker) marker = L.marker(place.position, { keyboard: false }).addTo(map);
    marker.setLatLng(place.position);
    if (outline) outline.remove();
    outline = null;
    if (place.square) {
      outline = L.polygon(place.square.corners, { weight: 2, fill: false }).addTo(map);
      map.fitBounds(outline.getBounds(), { maxZoom: 19, padding: [20, 20] });
      return;
    }
    map.setView(place.position, Math.max(map.getZoom(), 12));
  }, 250);
}

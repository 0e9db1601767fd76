// SPDX-License-Identifier: MIT
// A CSV file converted in the worker (worker.js) by the programs' own CSV driver: the
// options, the programs' command line that does the same, and the run's status and
// download. The delimiter, unless chosen, is found from the file's header.
'use strict';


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
  const delimiter = o.delimiter === 'auto' ? foundDelimiter : o.delimiter;
  if (delimiter !== ',') words.push('--delimiter', delimiter === 'tab' ? 'tab' : shellWord(delimiter));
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
let download = null;      // the object URL of the last result
let foundDelimiter = ',';  // the last file's header's, when the delimiter is found from it

// The status of a run: the file's name first, whatever happened; once the run ends, focus
// moves to it, so that a phone shows it and a screen reader reads it.
function fileStatus(file, text, ended) {
  const status = $('csv-status');
  status.textContent = `${file.name}: ${text}`;
  if (ended) status.focus();
}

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
  delete status.dataset.rows;
  fileStatus(file, 'converting…', false);
  worker = new Worker('worker.js');
  worker.onmessage = ({ data }) => {
    if (data.progress !== undefined) {
      progress.value = data.progress;
      return;
    }
    worker.terminate();
    worker = null;
    progress.value = 1;
    if (data.delimiter) {
      foundDelimiter = data.delimiter;
      showCsvCommand();
    }
    if (data.error || data.problem) {
      fileStatus(file, `not converted: ${data.error || data.problem}.`, true);
      return;
    }
    const rate = data.seconds > 0 ? Math.round(data.rows / data.seconds) : 0;
    status.dataset.rows = data.rows;
    status.dataset.failed = data.failed;
    status.dataset.seconds = data.seconds;
    download = URL.createObjectURL(data.blob);
    link.href = download;
    link.download = file.name.replace(/(\.[^.]*)?$/, '-converted$1');
    link.hidden = false;
    fileStatus(file, `${data.rows.toLocaleString('en-GB')} rows converted, ` +
      `${data.failed.toLocaleString('en-GB')} failed (their reasons are in the error column); ` +
      `${data.seconds.toFixed(2)} s, ${rate.toLocaleString('en-GB')} rows a second.`, true);
  };
  worker.onerror = (event) => fileStatus(file, `not converted: ${event.message}`, true);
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


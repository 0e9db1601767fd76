// SPDX-License-Identifier: MIT
// The results placed: the module's rows in their groups, in the module's order (the grid
// read on first, so that on a phone its references and sheets fill the first screen), each
// value with a copy button and each group with "Copy all". Every word and value is the
// module's; user text only ever enters the page as text, never as markup.
'use strict';

const $ = (id) => document.getElementById(id);

function element(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

function button(text, label, onClick) {
  const b = element('button', '', text);
  b.type = 'button';
  if (label) b.setAttribute('aria-label', label);
  b.addEventListener('click', onClick);
  return b;
}

// `titles`: [group id, title] for every group; `order`: the group ids as the module orders
// them; `retry`: what a row waiting on a failed download of OSTN15 offers.
function showRows(rows, titles, order, retry) {
  const titleOf = new Map(titles);
  const sections = order.filter((id) => titleOf.has(id)).map((id) => {
    const title = titleOf.get(id);
    const own = rows.filter((row) => row.group === id);
    // A grid without a result says why once, not in each of its rows.
    const none = own.length > 0 && own.every((row) => !row.ok && row.reason === own[0].reason);
    const shown = none ? [{ ...own[0], id, label: 'No result' }] : own;
    const section = element('section', 'group');
    section.setAttribute('aria-label', title);
    section.dataset.group = id;
    const head = element('div', 'group-head');
    head.append(element('h3', '', title));
    const values = shown.filter((row) => row.ok);
    if (values.length > 0) {
      head.append(button('Copy all', `Copy all of ${title}`, () => copyText(
        [title, ...values.map((row) => `${row.label}: ${row.value}`)].join('\n'), `${title} results`)));
    }
    section.append(head);
    for (const row of shown) section.append(resultRow(row, title, retry));
    return section;
  });
  document.getElementById('results').replaceChildren(...sections);
}

function resultRow(row, groupTitle, retry) {
  const div = element('div', row.ok ? 'row' : 'row none');
  div.dataset.id = row.id;
  div.append(element('span', 'label', row.label));
  div.append(element('output', 'value', row.ok ? row.value : row.reason));
  if (row.ok) {
    div.append(button('Copy', `Copy ${row.label}, ${groupTitle}`, () => copyText(row.value, row.label)));
  } else if (row.failed) {
    div.append(button('Retry', `Retry the download of OSTN15's shifts (${row.label}, ${groupTitle})`, retry));
  } else {
    div.append(element('span'));
  }
  div.append(element('span', 'meta', row.ok ? `${row.datum}; ${row.accuracy}` : row.datum));
  return div;
}

async function copyText(text, label) {
  const said = document.getElementById('copied');
  try {
    await navigator.clipboard.writeText(text);
    said.textContent = `Copied the ${label}.`;
  } catch {
    said.textContent = 'The browser did not allow copying; select the text instead.';
  }
}

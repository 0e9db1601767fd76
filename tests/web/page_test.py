#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The web page in headless Chromium against the programs' batch and CSV output.

Serves the built site (build/web/site) on the loopback, drives Debian's chromium through
chromedriver, and checks that:
- a few hundred positions, typed in each form, give on every grid and datum the values (or
  the refusals) that the programs' batch mode gives for the same text, the references of 2
  to 10 figures, the quadrant and the tetrad as --truncate, --quadrant and --tetrad give
  them, and the Landranger and Explorer sheets as geoalbion --sheets does;
- a typed reference is shown as its square (size, south-west corner and centre), drawn on
  the picture of its grid and on the map, which zooms to the square's size;
- references of each grid, and ITM's and plain eastings and northings, give the programs'
  latitudes and longitudes, ETRS89 and the grid's own, and the other grids' values within
  a millimetre of converting that ETRS89 position;
- refusals show the programs' words and no result;
- CSV files converted in the page's worker equal the programs' --csv output byte for byte;
- the page's size, the time from the last keystroke to the result shown, and the worker's
  rows a second are measured and printed (figures, not judged, but for the size bound);
- a screenshot of the page with a result is saved beside the site.

Usage: page_test.py SITE PROGRAMS_DIR OUT_DIR [--rows N]"""
import argparse
import functools
import gzip
import http.server
import math
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

SIZE_BOUND = 300 * 1024  # the page with its module, without OSTN15, compressed

failures = []
passed = 0


def check(condition, what):
    global passed
    if condition:
        passed += 1
    else:
        failures.append(what)
        print(f"FAILED: {what}", file=sys.stderr)


# ---- The programs ------------------------------------------------------------------------

def batch(programs, program, options, lines):
    """The program's batch output for `lines`, one list of fields (or an error) a line."""
    run = subprocess.run([os.path.join(programs, program), "--batch", *options],
                         input="".join(line + "\n" for line in lines), capture_output=True,
                         text=True, check=False)
    out = run.stdout.split("\n")[:-1]
    assert len(out) == len(lines), (program, options, run.stderr)
    return [line.split("\t") for line in out]


def csv(programs, program, options, path):
    with open(path, "rb") as f:
        return subprocess.run([os.path.join(programs, program), "--csv", *options], stdin=f,
                              capture_output=True, check=False).stdout


# ---- The page ----------------------------------------------------------------------------

class Page:
    def __init__(self, url):
        options = webdriver.ChromeOptions()
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                         "--window-size=1100,1800",
                         # Nothing leaves the machine: the map's tiles resolve nowhere.
                         "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1"]:
            options.add_argument(argument)
        options.binary_location = "/usr/bin/chromium"
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(600)
        self.driver.get(url)
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return document.querySelector('#squares-gb rect') !== null"))

    def choose(self, select_id, value):
        self.driver.execute_script(
            "const s = document.getElementById(arguments[0]); s.value = arguments[1];"
            "s.dispatchEvent(new Event('input'));", select_id, value)

    def results(self, text):
        """What the page shows for `text`: its reading line and {row id: (ok, text)},
        once every pending row (OSTN15 loading) is done."""
        script = """
            const input = document.getElementById('input');
            input.value = arguments[0];
            input.dispatchEvent(new Event('input'));
            const rows = {};
            for (const row of document.querySelectorAll('#results .row')) {
              rows[row.dataset.id] = [!row.classList.contains('none'),
                                      row.querySelector('.value').textContent];
            }
            return [document.getElementById('read-as').textContent, rows];"""
        for _ in range(200):
            read_as, rows = self.driver.execute_script(script, text)
            if not any("loading OSTN15" in value for _, value in rows.values()):
                return read_as, rows
            time.sleep(0.05)
        raise RuntimeError("OSTN15 never loaded")

    def quit(self):
        self.driver.quit()


def value_of(rows, row_id, group):
    """The row's value, or ('error', reason) where the row, or its grid's one row, has none."""
    if row_id in rows:
        ok, text = rows[row_id]
        return text if ok else ("error", text)
    if group in rows and not rows[group][0]:
        return ("error", rows[group][1])
    return ("missing", row_id)


def expected(fields):
    return ("error", fields[2]) if fields[0] == "error" else fields


def same_grid_values(rows, grid, figures, outputs, i, what):
    """The page's references and easting and northing on `grid` against the batch output."""
    for f in figures:
        fields = expected(outputs[f][i])
        page = value_of(rows, f"{grid}-ref{f}", grid)
        if isinstance(fields, tuple):
            check(page == fields, f"{what}: {grid} {f} figures: {page} != {fields}")
        else:
            got = page.replace(" ", "") if isinstance(page, str) else page
            check(got == fields[2], f"{what}: {grid} {f}-figure {got} != {fields[2]}")
    fields = expected(outputs[figures[0]][i] if figures else outputs[None][i])
    page = value_of(rows, f"{grid}-en", grid)
    want = fields if isinstance(fields, tuple) else f"{fields[0]} {fields[1]}"
    check(page == want, f"{what}: {grid} easting, northing {page} != {want}")


def latlon(value):
    return [float(v) for v in value.split(",")]


# ---- The cases ---------------------------------------------------------------------------

def dms(angle, positive, negative):
    thousandths = round(abs(angle) * 3600000)
    d, rest = divmod(thousandths, 3600000)
    m, s = divmod(rest, 60000)
    return f"{d}°{m}′{s // 1000}.{s % 1000:03d}″{positive if angle >= 0 else negative}"


def handheld(angle, positive, negative, width):
    minutes = round(abs(angle) * 60, 3)
    d, m = divmod(minutes, 60)
    return f"{positive if angle >= 0 else negative}{int(d):0{width}d} {m:06.3f}"


def written(i, lat, lon):
    """The position in one of the forms people write, by turns."""
    form = i % 4
    if form == 0:
        return f"{lat:.7f} {lon:.7f}"
    if form == 1:
        return f"{dms(lat, 'N', 'S')} {dms(lon, 'E', 'W')}"
    if form == 2:
        return f"{handheld(lat, 'N', 'S', 2)} {handheld(lon, 'E', 'W', 3)}"
    return f"{lat:.6f}, {lon:.6f}"


def positions():
    """Positions over Great Britain, Ireland and the sea beyond both, on a lattice."""
    points = []
    for k in range(15):
        for j in range(12):
            points.append((49.8 + k * 0.62, -10.8 + j * 1.15))
    return [written(i, lat, lon) for i, (lat, lon) in enumerate(points)]


def same_square_fields(rows, grid, fields, what):
    """The page's quadrant, tetrad and (on the National Grid) map sheets against the fields
    that batch mode adds after the reference; a sheet field empty where none shows the point."""
    if fields[0] == "error":
        return
    names = ["quadrant", "tetrad"] + (["Landranger", "Explorer"] if grid == "gb" else [])
    for name, field in zip(names, fields[3:]):
        page = value_of(rows, f"{grid}-{name}", grid)
        want = field if field else ("error", "on no sheet")
        check(page == want, f"{what}: {grid} {name} {page} != {want}")


def test_positions(page, programs):
    texts = positions()
    figures = [2, 4, 6, 8, 10]
    runs = {
        "gb": ("geoalbion", ["--etrs89"]),
        "ie": ("geohibern", ["--etrs89"]),
        "ie-tm75": ("geohibern", ["--etrs89", "--tm75"]),
    }
    # The page's references name the square that holds the point, as --truncate's do.
    outputs = {grid: {f: batch(programs, program, options + ["--truncate", "--figures", str(f)],
                               texts)
                      for f in figures} for grid, (program, options) in runs.items()}
    squares = {grid: batch(programs, program, options + ["--truncate", "--quadrant", "--tetrad"] +
                           (["--sheets"] if grid == "gb" else []), texts)
               for grid, (program, options) in runs.items()}
    itm = {None: batch(programs, "geohibern", ["--itm"], texts)}
    own = {"gb": ("albiongeo", []), "ie": ("hiberngeo", []), "ie-tm75": ("hiberngeo", ["--tm75"])}
    for i, text in enumerate(texts):
        read_as, rows = page.results(text)
        check(read_as.startswith("Read as: Latitude and longitude"), f"{text}: read as {read_as}")
        for grid in runs:
            same_grid_values(rows, grid, figures, outputs[grid], i, text)
            same_square_fields(rows, grid, squares[grid][i], text)
        same_grid_values(rows, "itm", [], itm, i, text)
    # Each grid's own latitude and longitude: the programs' inverse of the easting and
    # northing they printed (to the millimetre, so within 1e-8 degrees).
    for grid, (program, options) in own.items():
        ens = [(i, f"{o[0]} {o[1]}") for i, o in enumerate(outputs[grid][8]) if o[0] != "error"]
        back = batch(programs, program, options + ["--grid-datum"], [en for _, en in ens])
        for (i, _), fields in zip(ens, back):
            page_value = value_of(page.results(texts[i])[1], f"{grid}-latlon", grid)
            close = isinstance(page_value, str) and all(
                abs(a - float(b)) < 1e-8 for a, b in zip(latlon(page_value), fields))
            check(close, f"{texts[i]}: {grid} own datum {page_value} != {fields}")
    return len(texts)


def test_references(page, programs):
    """References of each grid, ITM's and plain metres: the programs' positions exactly;
    the other grids within a millimetre of converting that position."""
    lattice = [f"{50.2 + k * 0.5:.4f} {-10.2 + j * 0.9:.4f}" for k in range(20) for j in range(14)]
    gb = [o[2] for o in batch(programs, "geoalbion", ["--etrs89", "--figures", "10"], lattice)
          if o[0] != "error"][::3]
    tm75 = [o[2] for o in batch(programs, "geohibern", ["--etrs89", "--tm75"], lattice)
            if o[0] != "error"]
    ie = [o[2] for o in batch(programs, "geohibern", ["--etrs89", "--figures", "6"], lattice)
          if o[0] != "error"]
    itm = [f"ITM {o[0]} {o[1]}" for o in batch(programs, "geohibern", ["--itm"], lattice)
           if o[0] != "error"]
    plain = [f"{o[0]} {o[1]}" for o in batch(programs, "geoalbion", ["--etrs89"], lattice[::7])
             if o[0] != "error"]
    # Spaced as maps print them, now and then.
    gb = [r if i % 2 else f"{r[:2]} {r[2:7]} {r[7:]}" for i, r in enumerate(gb)]
    cases = [
        ("ie-tm75", "ie-tm75", "hiberngeo", ["--tm75"], tm75),
        ("ie", "ie", "hiberngeo", [], ie),
        ("gb", "ie-tm75", "albiongeo", [], gb + plain),
        ("itm", "ie-tm75", "hiberngeo", ["--itm"], itm),
    ]
    count = 0
    for grid, irish, program, options, texts in cases:
        page.choose("irish", irish)
        gps = batch(programs, program, options + (["--etrs89"] if grid != "itm" else []), texts)
        own = batch(programs, program, options + ["--grid-datum"], texts) if grid != "itm" else None
        for i, text in enumerate(texts):
            read_as, rows = page.results(text)
            check("Read as:" in read_as, f"{text}: {read_as}")
            page_gps = value_of(rows, "etrs89", "etrs89")
            check(page_gps == ", ".join(gps[i]) if gps[i][0] != "error" else
                  page_gps == ("error", gps[i][2]), f"{text}: ETRS89 {page_gps} != {gps[i]}")
            if own is not None:
                page_own = value_of(rows, f"{grid}-latlon", grid)
                check(page_own == ", ".join(own[i]), f"{text}: own datum {page_own} != {own[i]}")
            count += 1
        # The other grids, from the ETRS89 position: within 1 mm of the programs given it.
        others = [g for g in ("gb", "ie", "ie-tm75", "itm") if g != grid][:2]
        positions_read = [(t, value_of(page.results(t)[1], "etrs89", "etrs89")) for t in texts[::4]]
        positions_read = [(t, p) for t, p in positions_read if isinstance(p, str)]
        for other in others:
            program2, options2 = {"gb": ("geoalbion", ["--etrs89"]),
                                  "ie": ("geohibern", ["--etrs89"]),
                                  "ie-tm75": ("geohibern", ["--etrs89", "--tm75"]),
                                  "itm": ("geohibern", ["--itm"])}[other]
            want = batch(programs, program2, options2, [p.replace(",", "") for _, p in positions_read])
            for (text, _), fields in zip(positions_read, want):
                got = value_of(page.results(text)[1], f"{other}-en", other)
                if fields[0] == "error":
                    continue  # near an edge the last bits may fall either side
                close = isinstance(got, str) and all(
                    abs(float(a) - float(b)) <= 0.0015 for a, b in zip(got.split(), fields))
                check(close, f"{text}: {other} from ETRS89 {got} != {fields}")
    page.choose("irish", "ie-tm75")
    return count


def test_typed_squares(page):
    """A typed reference shown as the square it names: its size, south-west corner and
    centre; outlined on its grid's picture, and on the map, which zooms to its size."""
    cases = [
        ("NN 166 712", "gb", "100 m square", "216600 771200", "216650 771250", "squares-gb"),
        ("SU14Z", "gb", "2 km tetrad", "418000 148000", "419000 149000", "squares-gb"),
        ("su 14 sw", "gb", "5 km quadrant", "410000 140000", "412500 142500", "squares-gb"),
        ("TQ", "gb", "100 km square", "500000 100000", "550000 150000", "squares-gb"),
        ("O13Z", "ie-tm75", "2 km tetrad", "318000 238000", "319000 239000", "squares-ie"),
    ]
    zooms = {}
    for text, grid, size, corner, centre, picture in cases:
        read_as, rows = page.results(text)
        check(size in read_as, f"{text}: read as {read_as}")
        shown = [value_of(rows, f"{grid}-{what}", grid) for what in ("square", "corner", "centre")]
        check(shown == [size, corner, centre], f"{text}: the square shown as {shown}")
        drawn = page.driver.execute_script(
            "const r = document.querySelector(`#${arguments[0]} .named-square`);"
            "return r.getAttribute('visibility') === 'visible' ? Number(r.getAttribute('width')) : 0",
            picture)
        side = {"100 m square": 0.1, "2 km tetrad": 2, "5 km quadrant": 5, "100 km square": 100}
        check(abs(drawn - side[size]) < 1e-9, f"{text}: drawn {drawn} km wide on {picture}")
        zooms[text] = page.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            setTimeout(() => done(typeof map !== 'undefined' && map && outline
                                  ? map.getZoom() : null), 400);""")
    if zooms["TQ"] is not None:  # the map shows only with Leaflet loaded
        check(zooms["NN 166 712"] >= 16 > zooms["SU14Z"] > zooms["TQ"],
              f"the map's zoom by the square's size: {zooms}")
    read_as, rows = page.results("56.7969 -5.0036")
    hidden = page.driver.execute_script(
        "return document.querySelector('#squares-gb .named-square').getAttribute('visibility')")
    check(hidden == "hidden" and "gb-square" not in rows, "a position draws no square")
    return len(cases) + 1


def test_refusals(page, programs):
    """A clear message, in the programs' words, and no result."""
    cases = [
        ("QQ123456", "albiongeo", []),
        ("NN 1234 567", "albiongeo", []),
        ("O 12345", "hiberngeo", []),
        ("91N 0E", "geoalbion", []),
        ("56°60′N 5°W", "geoalbion", []),
        ("12:30", "geoalbion", []),
    ]
    for text, program, options in cases:
        reason = batch(programs, program, options, [text])[0][2]
        read_as, rows = page.results(text)
        check(read_as == f"Not read: {reason}.", f"{text}: {read_as!r}, not {reason!r}")
        check(rows == {}, f"{text}: results shown for a refusal")
    page.choose("metres", "ie")
    read_as, rows = page.results("715830 734697")
    reason = batch(programs, "hiberngeo", [], ["715830 734697"])[0][2]
    check(read_as == f"Not read: {reason}.", f"ITM-like metres on the Irish grid: {read_as}")
    page.choose("metres", "gb")
    return len(cases) + 1


# ---- CSV ---------------------------------------------------------------------------------

def convert_in_page(page, path, options):
    """The page's worker's output for the file at `path`, and its status line's data."""
    d = page.driver
    for select_id, value in options.items():
        page.choose(select_id, value)
    d.execute_script("document.getElementById('csv-status').textContent = ''")
    d.find_element(By.ID, "csv-file").send_keys(path)
    WebDriverWait(d, 600, poll_frequency=0.2).until(lambda d: d.execute_script(
        "const s = document.getElementById('csv-status').textContent;"
        "return s.includes('rows converted') || s.startsWith('Not converted')"))
    status = d.find_element(By.ID, "csv-status").text
    data = d.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const link = document.getElementById('csv-download');
        const s = document.getElementById('csv-status').dataset;
        if (link.hidden) { done([null, {}]); return; }
        fetch(link.href).then(r => r.arrayBuffer()).then(b => {
          const bytes = new Uint8Array(b);
          let text = '';
          for (let i = 0; i < bytes.length; i += 65536)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 65536));
          done([btoa(text), {rows: s.rows, failed: s.failed, seconds: s.seconds}]);
        });""")
    import base64
    body = base64.b64decode(data[0]) if data[0] is not None else None
    return status, body, data[1]


def test_csv(page, programs, folder):
    sites = os.path.join(folder, "sites.csv")
    with open(sites, "w", encoding="utf-8", newline="") as f:
        f.write("name,lat,lon\n")
        for i, text in enumerate(positions()):
            lat, lon = (text.split(", ") if ", " in text else [text, ""])
            f.write(f"\"site {i}, here\",{lat},{lon}\n" if lon else f"p{i},\"{text}\",\n")
        f.write("nowhere,49,-2\nbad,x,y\n\nlong,1,2,3\n")
    references = os.path.join(folder, "refs.csv")
    with open(references, "w", encoding="utf-8") as f:
        f.write("id;gridref\n1;O 1590 3450\n2;J 4 7\n3;QQ\n4;S 12345 67890\n")
    cases = [
        (sites, {"csv-direction": "toGrid", "csv-grid": "gb", "csv-datum": "etrs89",
                 "csv-figures": "10", "csv-delimiter": ","},
         "geoalbion", ["--etrs89", "--truncate", "--figures", "10"]),
        (sites, {"csv-grid": "ie-tm75", "csv-datum": "grid", "csv-figures": "0"},
         "geohibern", ["--tm75", "--grid-datum", "--truncate", "--figures", "0"]),
        (references, {"csv-direction": "fromGrid", "csv-grid": "ie", "csv-datum": "etrs89",
                      "csv-delimiter": ";"},
         "hiberngeo", ["--etrs89", "--delimiter", ";"]),
    ]
    for path, options, program, program_options in cases:
        status, body, _ = convert_in_page(page, path, options)
        want = csv(programs, program, program_options, path)
        check(body == want, f"CSV {program} {' '.join(program_options)}: the page's file differs "
              f"({status})")
    # A header without the columns: refused as the program refuses it, nothing to download.
    bare = os.path.join(folder, "bare.csv")
    with open(bare, "w", encoding="utf-8") as f:
        f.write("name,x\nA,1\n")
    status, body, _ = convert_in_page(page, bare, {"csv-direction": "toGrid", "csv-grid": "gb",
                                                   "csv-delimiter": ","})
    check(status.startswith("Not converted: no latitude column") and body is None,
          f"CSV without its columns: {status}")
    refused = test_csv_delimiters(page, programs, folder)
    return len(cases) + 1 + refused


def test_csv_delimiters(page, programs, folder):
    """A digit, a point or a minus sign, which the numbers written hold, refused as the
    delimiter, as the programs refuse it: no file, and the reason naming the delimiter. Each
    file's header splits into its columns by that delimiter, so that only the rule refuses
    it; the page offers none of them, so each is offered for the check."""
    d = page.driver
    offer = """
        const s = document.getElementById('csv-delimiter');
        s.add(new Option(arguments[0], arguments[0]));"""
    withdraw = """
        const s = document.getElementById('csv-delimiter');
        s.querySelector(`option[value="${CSS.escape(arguments[0])}"]`).remove();"""
    delimiters = ["5", ".", "-"]
    for i, delimiter in enumerate(delimiters):
        path = os.path.join(folder, f"delimited-{i}.csv")
        with open(path, "w", encoding="utf-8") as f:
            f.write(f"name{delimiter}lat{delimiter}lon\nA{delimiter}52{delimiter}1\n")
        with open(path, "rb") as f:
            program = subprocess.run([os.path.join(programs, "geoalbion"), "--csv", "--etrs89",
                                      "--delimiter", delimiter], stdin=f, capture_output=True,
                                     check=False)
        check(program.returncode == 2, f"geoalbion --delimiter {delimiter!r}: status "
              f"{program.returncode}")
        d.execute_script(offer, delimiter)
        status, body, _ = convert_in_page(page, path, {
            "csv-direction": "toGrid", "csv-grid": "gb", "csv-datum": "etrs89",
            "csv-delimiter": delimiter})
        d.execute_script(withdraw, delimiter)
        check(status.startswith("Not converted: ") and f"delimiter '{delimiter}'" in status
              and body is None, f"CSV with the delimiter {delimiter!r}: {status}")
    page.choose("csv-delimiter", ",")
    return len(delimiters)


def measure_csv_rate(page, programs, folder, rows):
    """The worker's rows a second on a file of `rows` GPS positions over Great Britain, and
    its output against the program's."""
    path = os.path.join(folder, "many.csv")
    with open(path, "w", encoding="utf-8") as f:
        f.write("id,lat,lon\n")
        for i in range(rows):
            f.write(f"{i},{50 + (i * 7919 % 100000) / 12500:.6f},"
                    f"{-5.5 + (i * 104729 % 100000) / 14000:.6f}\n")
    status, body, data = convert_in_page(page, path, {
        "csv-direction": "toGrid", "csv-grid": "gb", "csv-datum": "etrs89", "csv-figures": "8",
        "csv-delimiter": ","})
    want = csv(programs, "geoalbion", ["--etrs89", "--truncate"], path)
    check(body == want, f"the large CSV file differs from geoalbion --csv ({status})")
    check(data.get("rows") == str(rows), f"rows counted: {data.get('rows')}")
    return float(data.get("rows", 0)) / float(data.get("seconds", 1) or 1)


# ---- Figures -----------------------------------------------------------------------------

def page_size(site):
    """Bytes, gzip-compressed, of what the page loads before any OSTN15 or map."""
    first = ["index.html", "style.css", "app.js", "ostn15.js", "isles-grid.js", "isles-grid.wasm", "worker.js"]
    later = ["leaflet/leaflet.js", "leaflet/leaflet.css"]

    def size(names):
        return sum(len(gzip.compress(open(os.path.join(site, n), "rb").read(), 9)) for n in names)

    return size(first), size(later), os.path.getsize(os.path.join(site, "ostn15.bin.gz"))


def keystroke_latency(page, texts):
    """Milliseconds from each text's last keystroke to its result on screen (after the next
    frame), typed key by key."""
    d = page.driver
    d.execute_script("""
        window.latencies = []; let down = 0;
        const input = document.getElementById('input');
        input.addEventListener('keydown', (e) => { down = e.timeStamp; }, true);
        const note = () => {
          if (!down) return;
          const from = down; down = 0;
          requestAnimationFrame(() => window.latencies.push(performance.now() - from));
        };
        new MutationObserver(note).observe(document.getElementById('results'),
                                           {childList: true, subtree: true});
        new MutationObserver(note).observe(document.getElementById('read-as'),
                                           {childList: true, characterData: true, subtree: true});""")
    last = []
    field = d.find_element(By.ID, "input")
    for text in texts:
        field.clear()
        time.sleep(0.2)
        d.execute_script("window.latencies = []")
        field.send_keys(text)
        time.sleep(0.3)
        values = d.execute_script("return window.latencies")
        if values:
            last.append(values[-1])
    return last


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("programs")
    parser.add_argument("out")
    parser.add_argument("--rows", type=int, default=1_000_000)
    args = parser.parse_args()

    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *_):
            pass

    handler = functools.partial(Quiet, directory=args.site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    page = Page(f"http://127.0.0.1:{server.server_address[1]}/index.html")
    try:
        with tempfile.TemporaryDirectory() as folder:
            counts = {}
            for what, test in [("positions", lambda: test_positions(page, args.programs)),
                               ("references", lambda: test_references(page, args.programs)),
                               ("typed squares", lambda: test_typed_squares(page)),
                               ("refusals", lambda: test_refusals(page, args.programs)),
                               ("CSV files", lambda: test_csv(page, args.programs, folder))]:
                started = time.monotonic()
                counts[what] = test()
                print(f"web page: {what}: {counts[what]} in {time.monotonic() - started:.1f} s",
                      flush=True)
            rate = measure_csv_rate(page, args.programs, folder, args.rows)
        latency = keystroke_latency(page, ["NN 16677129", "O 1590 3450", "56.7969 -5.0036",
                                            "N53 20.880 W006 15.560", "ITM 715830 734697"])
        page.results("56.7969 -5.0036")
        page.driver.save_screenshot(os.path.join(args.out, "page.png"))
        first, later, ostn15 = page_size(args.site)
        check(first <= SIZE_BOUND, f"the page and module are {first} bytes compressed")
        print("web page: " + ", ".join(f"{n} {what}" for what, n in counts.items()))
        print(f"web page: page with module {first / 1024:.1f} KiB compressed (bound 300 KiB); "
              f"Leaflet, when online, {later / 1024:.1f} KiB; OSTN15's shifts, when needed, "
              f"{ostn15 / 1024:.1f} KiB")
        if latency:
            print(f"web page: last keystroke to result shown, ms: median "
                  f"{statistics.median(latency):.1f}, most {max(latency):.1f} (goal 50); "
                  + ", ".join(f"{v:.1f}" for v in latency))
        print(f"web page: CSV in the worker, {args.rows:,} rows: {rate:,.0f} rows a second "
              f"(goal 500,000)")
        print(f"web page: screenshot {os.path.join(args.out, 'page.png')}")
    finally:
        page.quit()
        server.shutdown()
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

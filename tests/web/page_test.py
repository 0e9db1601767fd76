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
  the picture and on the map, which zooms to the square's size;
- references of each grid, and ITM's and plain eastings and northings, give the programs'
  latitudes and longitudes, ETRS89 and the grid's own, and the other grids' values within
  a millimetre of converting that ETRS89 position;
- refusals show the programs' words of what was wrong, then what was expected, and no
  result;
- what people type beyond the programs' forms, pairs read on the grid that holds them, a
  failed download of OSTN15, the address, the phone's first screen, the datum typed,
  announcements and focus (page_people.py); the map shown once its tiles load, from a tile
  server on the loopback (page_map.py);
- CSV files converted in the page's worker equal the programs' --csv output byte for byte
  (page_csv.py);
- the page's size, the time from the last keystroke to the result shown, and the worker's
  rows a second are measured and printed (figures, not judged, but for the size bound);
- screenshots of the page with a result are saved beside the site (page.png, and
  page-phone.png at 390 by 844).

Usage: page_test.py SITE PROGRAMS_DIR OUT_DIR [--rows N]"""
import argparse
import functools
import gzip
import http.server
import os
import statistics
import sys
import tempfile
import threading
import time

from selenium.webdriver.common.by import By

import page_csv
import page_map
import page_people
import page_support
from page_support import (Page, batch, check, expected, latlon, positions, same_grid_values,
                          value_of)

SIZE_BOUND = 300 * 1024  # the page with its module, without OSTN15, compressed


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
        ("NN 166 712", "gb", "100 m square", "216600 771200", "216650 771250"),
        ("SU14Z", "gb", "2 km tetrad", "418000 148000", "419000 149000"),
        ("su 14 sw", "gb", "5 km quadrant", "410000 140000", "412500 142500"),
        ("TQ", "gb", "100 km square", "500000 100000", "550000 150000"),
        ("O13Z", "ie-tm75", "2 km tetrad", "318000 238000", "319000 239000"),
    ]
    zooms = {}
    for text, grid, size, corner, centre in cases:
        read_as, rows = page.results(text)
        check(size in read_as, f"{text}: read as {read_as}")
        shown = [value_of(rows, f"{grid}-{what}", grid) for what in ("square", "corner", "centre")]
        check(shown == [size, corner, centre], f"{text}: the square shown as {shown}")
        # Its height on the picture, 100 units a degree of latitude (some 111 km), and a few
        # hundredths more where the grid's north turns from the meridian.
        drawn = page.driver.execute_script(
            "const p = document.querySelector('#picture .named-square');"
            "return p.getAttribute('visibility') === 'visible' ? p.getBBox().height : 0")
        side = {"100 m square": 0.1, "2 km tetrad": 2, "5 km quadrant": 5, "100 km square": 100}
        check(abs(drawn / (side[size] * 100 / 111.2) - 1) < 0.06,
              f"{text}: drawn {drawn} units high on the picture")
        zooms[text] = page.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            setTimeout(() => done(typeof map !== 'undefined' && map && outline
                                  ? map.getZoom() : null), 400);""")
    if zooms["TQ"] is not None:  # the map shows only with Leaflet loaded
        check(zooms["NN 166 712"] >= 16 > zooms["SU14Z"] > zooms["TQ"],
              f"the map's zoom by the square's size: {zooms}")
    read_as, rows = page.results("56.7969 -5.0036")
    hidden = page.driver.execute_script(
        "return document.querySelector('#picture .named-square').getAttribute('visibility')")
    check(hidden == "hidden" and "gb-square" not in rows, "a position draws no square")
    return len(cases) + 1


def test_refusals(page, programs):
    """The programs' words of what was wrong, then what was expected, and no result."""
    cases = [
        ("QQ123456", "albiongeo", []),
        ("NN 1234 567", "albiongeo", []),
        ("O 12345", "hiberngeo", []),
        ("91N 0E", "geoalbion", []),
        ("56°60′N 5°W", "geoalbion", []),
    ]
    for text, program, options in cases:
        reason = batch(programs, program, options, [text])[0][2]
        read_as, rows = page.results(text)
        check(read_as.startswith(f"Not read: {reason}; ") and read_as.endswith("."),
              f"{text}: {read_as!r}, not {reason!r} and what was expected")
        check(rows == {}, f"{text}: results shown for a refusal")
    return len(cases)


# ---- Figures -----------------------------------------------------------------------------

def page_size(site):
    """Bytes, gzip-compressed, of what the page loads before any OSTN15 or map."""
    first = ["index.html", "style.css", "app.js", "results.js", "picture.js", "csv.js", "ostn15.js",
             "isles-grid.js", "isles-grid.wasm", "worker.js", "coast.json"]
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
    page.site = args.site
    try:
        with tempfile.TemporaryDirectory() as folder:
            counts = {}
            # OSTN15's failed download first, on the page that has not fetched it yet.
            for what, test in [("a failed download", lambda: page_people.test_ostn15_failure(page)),
                               ("positions", lambda: test_positions(page, args.programs)),
                               ("references", lambda: test_references(page, args.programs)),
                               ("typed squares", lambda: test_typed_squares(page)),
                               ("refusals", lambda: test_refusals(page, args.programs)),
                               ("what people type", lambda: page_people.test_typed(page, args.programs)),
                               ("the grid that holds a pair",
                                lambda: page_people.test_holding_grid(page, args.programs)),
                               ("the datum typed", lambda: page_people.test_datum(page, args.programs)),
                               ("the address", lambda: page_people.test_address(page)),
                               ("announcements and focus", lambda: page_people.test_announcements(page)),
                               ("the offline picture", lambda: page_people.test_offline_map(page)),
                               ("the phone", lambda: page_people.test_phone(page, args.out)),
                               ("the map online", lambda: page_map.test_map_online(page.url, folder)),
                               ("CSV files", lambda: page_csv.test_csv(page, args.programs, folder))]:
                started = time.monotonic()
                counts[what] = test()
                print(f"web page: {what}: {counts[what]} in {time.monotonic() - started:.1f} s",
                      flush=True)
            rate = page_csv.measure_csv_rate(page, args.programs, folder, args.rows)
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
        print(f"web page: screenshots {os.path.join(args.out, 'page.png')} and "
              f"{os.path.join(args.out, 'page-phone.png')}")
    finally:
        page.quit()
        server.shutdown()
    print(f"{page_support.passed} passed, {len(page_support.failures)} failed")
    return 1 if page_support.failures else 0


if __name__ == "__main__":
    sys.exit(main())

# SPDX-License-Identifier: MIT
"""What the web page's tests share: the tally of checks, the programs' batch and CSV
output, the page in headless Chromium, its rows read back, and the positions typed in
each form people write."""
import os
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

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
    # Nothing leaves the machine: the map's tiles resolve nowhere.
    OFFLINE = "MAP * ~NOTFOUND , EXCLUDE 127.0.0.1"

    def __init__(self, url, resolver=OFFLINE, arguments=()):
        """The page at `url` in headless Chromium, its host names resolved by `resolver`
        (Chromium's host resolver rules) and started with `arguments` besides."""
        self.url = url
        options = webdriver.ChromeOptions()
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                         "--window-size=1100,1800", f"--host-resolver-rules={resolver}",
                         *arguments]:
            options.add_argument(argument)
        options.binary_location = "/usr/bin/chromium"
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(600)
        self.load(url)

    def load(self, url):
        """Opens `url` (the page, with a fragment or not) and waits for the module."""
        self.driver.get(url)
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
            "return document.querySelector('#picture .square') !== null"))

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



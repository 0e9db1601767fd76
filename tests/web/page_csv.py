# SPDX-License-Identifier: MIT
"""CSV files converted in the page's worker against the programs' --csv output: the
options as the programs' options, the delimiter found from the header, files refused as
the programs refuse them or as no CSV at all, and the worker's rows a second."""
import base64
import os
import subprocess

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from page_support import check, csv, positions

def convert_in_page(page, path, options):
    """The page's worker's output for the file at `path`, and its status line's data."""
    d = page.driver
    for select_id, value in options.items():
        page.choose(select_id, value)
    d.execute_script("document.getElementById('csv-status').textContent = ''")
    d.find_element(By.ID, "csv-file").send_keys(path)
    WebDriverWait(d, 600, poll_frequency=0.2).until(lambda d: d.execute_script(
        "const s = document.getElementById('csv-status').textContent;"
        "return s.includes('rows converted') || s.includes(': not converted: ')"))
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
    check(status.startswith("bare.csv: not converted: no latitude column") and body is None,
          f"CSV without its columns: {status}")
    refused = test_csv_delimiters(page, programs, folder)
    return len(cases) + 1 + refused + test_csv_found(page, programs, folder)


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
        check(": not converted: " in status and f"delimiter '{delimiter}'" in status
              and body is None, f"CSV with the delimiter {delimiter!r}: {status}")
    page.choose("csv-delimiter", ",")
    return len(delimiters)


def test_csv_found(page, programs, folder):
    """A file dropped with the delimiter left to be found: its header's, as the programs
    given it by --delimiter convert it; a file that is not text, and an empty one, said so;
    the file's name in every status, and focus on the status once the run ends."""
    # Decimal commas in the semicolon and tab files, read as the programs read them there.
    rows = ["1{d}56.7969{d}-5.0036", "2{d}52,6575{d}1,7179", "3{d}x{d}y"]
    files = []
    for name, delimiter, option, sep in [("semicolons.csv", ";", ";", ""),
                                         ("tabs.tsv", "\t", "tab", ""),
                                         ("excel.csv", ";", ";", "sep=;\r\n")]:
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(sep + delimiter.join(["id", "Latitude", "Longitude"]) + "\n")
            f.write("".join(row.format(d=delimiter) + "\n" for row in rows))
        files.append((path, option))
    for path, option in files:
        status, body, _ = convert_in_page(page, path, {
            "csv-direction": "toGrid", "csv-grid": "gb", "csv-datum": "etrs89", "csv-figures": "8",
            "csv-delimiter": "auto"})
        want = csv(programs, "geoalbion", ["--etrs89", "--truncate", "--delimiter", option], path)
        check(body == want, f"CSV {os.path.basename(path)}, its delimiter found: {status}")
        command = page.driver.find_element(By.ID, "csv-command").text
        check(f"--delimiter {option if option == 'tab' else repr(option)}" in command,
              f"the command after {os.path.basename(path)}: {command}")
    refused = [("image.csv", b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "not a CSV file"),
               ("module.csv", open(os.path.join(page.site, "isles-grid.wasm"), "rb").read(),
                "not a CSV file"),
               ("empty.csv", b"", "the file is empty")]
    for name, content, words in refused:
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(content)
        status, body, _ = convert_in_page(page, path, {"csv-delimiter": "auto"})
        check(status.startswith(f"{name}: not converted: {words}") and body is None,
              f"CSV {name}: {status}")
    focused = page.driver.execute_script("return document.activeElement.id")
    check(focused == "csv-status", f"focus after a run: {focused}")
    page.choose("csv-delimiter", ",")
    return len(files) + len(refused)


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


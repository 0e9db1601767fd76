# SPDX-License-Identifier: MIT
"""The page as people use it, outdoors and on a phone: what they type beyond the
programs' forms, plain pairs read on the grid that holds them, a position typed on a grid's
own datum, a failed download of OSTN15, the address that keeps the input, announcements
and focus, the picture that needs no internet, and the phone's first screen."""
import os
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from page_support import batch, check, value_of

ROWS = """
    const rows = {};
    for (const row of document.querySelectorAll('#results .row')) {
      rows[row.dataset.id] = [!row.classList.contains('none'),
                              row.querySelector('.value').textContent,
                              row.querySelector('button') ? row.querySelector('button').textContent : ''];
    }
    return rows;"""


def type_in(page, text):
    page.driver.execute_script(
        "const i = document.getElementById('input'); i.value = arguments[0];"
        "i.dispatchEvent(new Event('input'));", text)


def test_ostn15_failure(page):
    """OSTN15's download failing: the rows that need it say so, each with a retry button,
    none is left loading; the retry, once the network answers, fills them."""
    d = page.driver
    d.execute_script("""
        window.realFetch = window.fetch;
        window.fetch = (url, ...rest) => String(url).includes('ostn15')
          ? Promise.reject(new TypeError('Failed to fetch')) : window.realFetch(url, ...rest);""")
    type_in(page, "NN 166 712")
    WebDriverWait(d, 20).until(lambda d: any(
        "did not download" in value for _, value, _ in d.execute_script(ROWS).values()))
    rows = d.execute_script(ROWS)
    waiting = {i: r for i, r in rows.items() if not r[0]}
    check(not any("loading" in value for _, value, _ in rows.values()), "a row left loading")
    check(waiting and all("did not download" in value and button == "Retry"
                          for _, value, button in waiting.values()),
          f"the rows that need OSTN15, after its download failed: {waiting}")
    check(rows.get("gb-ref6", [False])[0], "the National Grid's own rows need no OSTN15")
    d.execute_script("window.fetch = window.realFetch")
    d.find_element(By.CSS_SELECTOR, "#results .row.none button").click()
    WebDriverWait(d, 30).until(lambda d: d.execute_script(ROWS).get("etrs89", [False])[0])
    after = [value for _, value, _ in d.execute_script(ROWS).values()]
    check(not any("download" in value or "loading" in value for value in after),
          f"the rows after the retry: {after}")
    return 2


def test_typed(page, programs):
    """What people type beyond the programs' forms reads as its programs' form does; what
    is refused says what was expected, with an example of the form meant, and never names
    an option."""
    same = [
        ("ITM: 715830, 734697", "ITM 715830 734697", "ie-tm75"),
        ("geo:56.7969,-5.0036;u=12", "56.7969 -5.0036", "ie-tm75"),
        ("56.7969 \u22125.0036", "56.7969 -5.0036", "ie-tm75"),
        ("56.7969;-5.0036", "56.7969, -5.0036", "ie-tm75"),
        # TM75's name chooses its grid over the Irish grid chosen.
        ("TM75 O 159 344", "O 159 344", "ie"),
        ("E 715830 N 734697", "ITM 715830 734697", "ie-tm75"),
    ]
    for typed, form, irish in same:
        page.choose("irish", irish)
        read_typed, rows_typed = page.results(typed)
        page.choose("irish", "ie-tm75")
        read_form, rows_form = page.results(form)
        check(rows_typed == rows_form and rows_typed and read_typed.startswith("Read as"),
              f"{typed!r} reads as {form!r}: {read_typed}")
    refused = [
        ("hello world", "NN 166 712", "Grid square"),
        ("12:30", "56.7969, -5.0036", "any form taken"),
        ("O 12345", "O 159 344", None),
        ("NN 12 345", "NN 166 712", None),
        ("1 2 3", "56.7969 -5.0036", None),
        ("56.5N 4.5N", "56.7969N 5.0036W", None),
    ]
    for text, example, never in refused:
        read_as, rows = page.results(text)
        check(read_as.startswith("Not read: ") and example in read_as and "--" not in read_as
              and (never is None or never not in read_as) and rows == {},
              f"{text!r} refused as {read_as!r}")
    return len(same) + len(refused)


def test_holding_grid(page, programs):
    """A plain pair read on the grid that holds it; one that two hold, on the grid chosen,
    the other offered; a latitude beyond 90 refused as such; a pair typed longitude first
    flagged, and swapped in one click."""
    d = page.driver
    page.choose("metres", "gb")
    read_as, rows = page.results("715830 734697")
    gps = batch(programs, "hiberngeo", ["--itm"], ["715830 734697"])[0]
    check("ITM" in read_as and "only" in read_as and
          value_of(rows, "etrs89", "etrs89") == ", ".join(gps),
          f"ITM's pair with the National Grid chosen: {read_as}, {value_of(rows, 'etrs89', '')}")
    read_as, rows = page.results("91 0")
    check(read_as.startswith("Not read: latitude beyond 90 degrees") and rows == {},
          f"91 0: {read_as}")
    read_as, rows = page.results("300000 200000")
    check(read_as.startswith("Read as: National Grid") and "holds them too" in read_as,
          f"a pair that two grids hold: {read_as}")
    d.find_element(By.CSS_SELECTOR, "#offers button").click()
    read_as = d.find_element(By.ID, "read-as").text
    chosen = d.execute_script("return document.getElementById('metres').value")
    check(chosen == "ie-tm75" and read_as.startswith("Read as: Irish Grid TM75"),
          f"the other grid, in one click: {chosen}, {read_as}")
    page.choose("metres", "gb")
    page.results("-5.0036, 56.7969")
    offers = d.find_element(By.ID, "offers").text
    check("far from Great Britain and Ireland" in offers, f"longitude first: {offers}")
    d.find_element(By.CSS_SELECTOR, "#offers button").click()
    swapped = d.execute_script("return document.getElementById('input').value")
    rows = d.execute_script(ROWS)
    _, want = page.results("56.7969 -5.0036")
    check(swapped == "56.7969, -5.0036" and rows["gb-ref6"][1] == want["gb-ref6"][1],
          f"swapped in one click: {swapped!r}")
    _, rows = page.results("56.7969, -5.0036")
    check(d.find_element(By.ID, "offers").text == "", "no offer for a pair the right way round")
    return 5


def test_datum(page, programs):
    """A latitude and longitude typed on OSGB36 or the Irish datum: the grid's easting and
    northing as --grid-datum projects it, and ETRS89 from them as the grid-to-geo program
    gives it with --etrs89 (within a millimetre's rounding)."""
    cases = [("gb", "56.7969 -5.0036", "geoalbion", "albiongeo", "OSGB36"),
             ("ie", "53.35 -6.26", "geohibern", "hiberngeo", "Irish datum")]
    for datum, text, to_grid, from_grid, name in cases:
        page.choose("datum", datum)
        read_as, rows = page.results(text)
        en = batch(programs, to_grid, ["--grid-datum"], [text])[0]
        gps = batch(programs, from_grid, ["--etrs89"], [" ".join(en[:2])])[0]
        page_en = value_of(rows, f"{datum}-en", datum)
        page_gps = value_of(rows, "etrs89", "etrs89")
        close = isinstance(page_gps, str) and all(
            abs(float(a) - float(b)) < 2e-8 for a, b in zip(page_gps.split(", "), gps))
        check(name in read_as and page_en == " ".join(en[:2]) and close,
              f"{text} on {name}: {read_as}; {page_en} != {en}; {page_gps} != {gps}")
    page.choose("datum", "etrs89")
    return len(cases)


def test_address(page):
    """The input in the address: opened, it shows its result; typing changes it; Back goes
    to the result before; a fragment holding markup is text, never markup."""
    d = page.driver
    page.load(page.url + "#NN%20166%20712")
    read_as = d.find_element(By.ID, "read-as").text
    typed = d.execute_script("return document.getElementById('input').value")
    check(typed == "NN 166 712" and read_as.startswith("Read as: National Grid reference"),
          f"opened with the fragment: {typed!r}, {read_as}")
    field = d.find_element(By.ID, "input")
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys("O 159 344")
    time.sleep(1)
    hash_now = d.execute_script("return [location.hash, document.getElementById('input').value]")
    check(hash_now == ["#O%20159%20344", "O 159 344"], f"the address after typing: {hash_now}")
    d.back()
    WebDriverWait(d, 5).until(
        lambda d: d.execute_script("return document.getElementById('input').value") == "NN 166 712")
    check(d.find_element(By.ID, "read-as").text.startswith("Read as: National Grid"),
          "Back: the result before")
    markup = "<img src=x onerror=window.pwned=1>"
    page.load(page.url + "#%3Cimg%20src%3Dx%20onerror%3Dwindow.pwned%3D1%3E")
    shown = d.execute_script(
        "return [document.getElementById('input').value, window.pwned === undefined,"
        " document.querySelector('img[src=\"x\"]') === null]")
    check(shown == [markup, True, True], f"a fragment of markup: {shown}")
    page.load(page.url + "#%E0%A4%A")
    check(d.execute_script("return document.getElementById('input').value") == "%E0%A4%A",
          "a fragment that is no UTF-8, as typed")
    page.load(page.url)
    return 5


def contrast(a, b):
    def luminance(rgb):
        channels = [c / 255 for c in rgb]
        linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    high, low = sorted([luminance(a), luminance(b)], reverse=True)
    return (high + 0.05) / (low + 0.05)


def test_announcements(page):
    """The reading announced once typing pauses, not at each keystroke; a denied location
    clears the results before it; the focus outline at 3:1 or more against the page."""
    d = page.driver
    type_in(page, "")
    time.sleep(1)
    d.execute_script("""
        window.announced = [];
        new MutationObserver(() => window.announced.push(document.getElementById('announce').textContent))
          .observe(document.getElementById('announce'), {childList: true, characterData: true, subtree: true});""")
    d.find_element(By.ID, "input").send_keys("52.6575, 1.7179")
    time.sleep(1.5)
    announced = d.execute_script("return window.announced")
    read_as = d.find_element(By.ID, "read-as").text
    check(announced == [read_as], f"announced while typing: {announced}")
    page.results("56.7969 -5.0036")
    d.execute_script("navigator.geolocation.getCurrentPosition ="
                     " (ok, fail) => fail({code: 1, message: 'User denied Geolocation'})")
    d.find_element(By.ID, "locate").click()
    left = d.execute_script("return [document.querySelectorAll('#results .row').length,"
                            " document.getElementById('input').value,"
                            " document.getElementById('read-as').textContent]")
    check(left[0] == 0 and left[1] == "" and left[2].startswith("No location"),
          f"after a denied location: {left}")
    d.find_element(By.ID, "input").click()
    d.find_element(By.ID, "input").send_keys(Keys.TAB)
    style = d.execute_script("""
        const s = getComputedStyle(document.activeElement);
        return [document.activeElement.id, s.outlineStyle, s.outlineColor];""")
    rgb = [int(float(v)) for v in style[2][style[2].index("(") + 1:-1].split(",")[:3]]
    ratio = contrast(rgb, (255, 255, 255))
    check(style[0] == "locate" and style[1] != "none" and ratio >= 3,
          f"the focus outline {style}: {ratio:.2f}:1 against white")
    return 3


def test_offline_map(page):
    """With no tile reachable: no map, a word that it needs the internet, and the picture
    of both coasts with both grids' squares, the point in its square and on land."""
    d = page.driver
    WebDriverWait(d, 15).until(lambda d: "needs the internet" in d.find_element(By.ID, "map-note").text)
    hidden = d.execute_script("const m = document.getElementById('map');"
                              "return m.classList.contains('offstage') && m.getBoundingClientRect().right < 0")
    check(hidden, "the map shown with no tile loaded")
    counts = d.execute_script("""
        return [document.querySelectorAll('#picture .land').length,
                document.querySelectorAll('#picture .grid-gb .square').length,
                document.querySelectorAll('#picture .grid-ie .square').length]""")
    check(counts[0] >= 2 and counts[1:] == [91, 25], f"the picture's land and squares: {counts}")
    placed = []
    for text, square in [("56.7969 -5.0036", "NN"), ("O 159 344", "O"), ("53.35 -6.26", "O")]:
        page.results(text)
        placed.append(d.execute_script("""
            const p = document.querySelector('#picture .point');
            const at = new DOMPoint(Number(p.getAttribute('cx')), Number(p.getAttribute('cy')));
            const named = [...document.querySelectorAll('#picture .letters')]
              .find((t) => t.textContent === arguments[0]).previousElementSibling;
            return [p.getAttribute('visibility'), named.isPointInFill(at),
                    [...document.querySelectorAll('#picture .land')].some((l) => l.isPointInFill(at))];""",
                                       square))
    check(placed == [["visible", True, True]] * 3, f"the point on the picture: {placed}")
    return 3


def test_phone(page, out):
    """At 390 by 844, after a position, the first group's references and map sheets on the
    first screen; its "Copy all" copies every value of the group."""
    d = page.driver
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
    d.execute_cdp_cmd("Browser.grantPermissions",
                      {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    try:
        _, rows = page.results("56.7969 -5.0036")
        d.execute_script("window.scrollTo(0, 0)")
        wanted = [f"gb-ref{f}" for f in (2, 4, 6, 8, 10)] + ["gb-Landranger", "gb-Explorer"]
        bottoms = d.execute_script("""
            return [document.querySelector('#results section').dataset.group,
                    window.innerHeight,
                    ...arguments[0].map((id) => document.querySelector(`[data-id="${id}"]`)
                                                .getBoundingClientRect().bottom)];""", wanted)
        check(bottoms[0] == "gb" and all(b <= bottoms[1] for b in bottoms[2:]),
              f"the first screen on a phone: {bottoms}")
        d.save_screenshot(os.path.join(out, "page-phone.png"))
        d.find_element(By.CSS_SELECTOR, "#results section .group-head button").click()
        copied = d.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.clipboard.readText().then(done, (e) => done(String(e)));""")
        values = [value for row_id, (ok, value) in rows.items() if row_id.startswith("gb-") and ok]
        check(all(v in copied for v in values) and copied.startswith("National Grid"),
              f"Copy all: {copied!r}")
    finally:
        d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    return 2

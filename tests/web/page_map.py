# SPDX-License-Identifier: MIT
"""The map when its tiles load: a second browser whose tile server answers, on the
loopback over TLS with a certificate of its own (the page asks OpenStreetMap's host, which
this browser resolves to that server), so that nothing leaves the machine."""
import base64
import http.server
import os
import ssl
import subprocess
import threading

from selenium.webdriver.support.ui import WebDriverWait

from page_support import Page, check

# A tile: one transparent pixel.
TILE = base64.b64decode("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==")
TILE_HOST = "tile.openstreetmap.org"


class Tiles(http.server.BaseHTTPRequestHandler):
    def do_GET(self):  # the name http.server calls
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(len(TILE)))
        self.end_headers()
        self.wfile.write(TILE)

    def log_message(self, *_):
        pass


def tile_server(folder):
    """A TLS server of tiles on the loopback, with a certificate made for it now."""
    key, certificate = os.path.join(folder, "tiles.key"), os.path.join(folder, "tiles.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                    "-out", certificate, "-days", "1", "-subj", f"/CN={TILE_HOST}"],
                   check=True, capture_output=True)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Tiles)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def test_map_online(url, folder):
    """With tiles that load: the map shown, its note, and a click that converts the point
    clicked."""
    server = tile_server(folder)
    resolver = f"MAP {TILE_HOST} 127.0.0.1:{server.server_address[1]}, {Page.OFFLINE}"
    page = Page(url, resolver, ["--ignore-certificate-errors"])
    try:
        d = page.driver
        WebDriverWait(d, 15).until(lambda d: "OpenStreetMap's" in d.execute_script(
            "return document.getElementById('map-note').textContent"))
        shown = d.execute_script("""
            const m = document.getElementById('map');
            const r = m.getBoundingClientRect();
            return !m.classList.contains('offstage') && r.left >= 0 && r.height > 100""")
        check(shown, "the map once its tiles load")
        d.execute_script("map.fire('click', {latlng: L.latLng(56.7969, -5.0036)})")
        clicked = d.execute_script("return [document.getElementById('input').value,"
                                   " document.getElementById('read-as').textContent]")
        check(clicked[0] == "56.7969000 -5.0036000" and clicked[1].startswith("Read as: Latitude"),
              f"a click on the map: {clicked}")
    finally:
        page.quit()
        server.shutdown()
    return 2

#!/usr/bin/env python3
"""Serves the built page (build-web/game/site) on the loopback, as a web host would.

Each file is sent as its pre-compressed `NAME.gz` beside it (web/make_site.py writes them) when the
browser takes gzip, with the type of NAME. Files whose names carry their version (`index.HASH.wasm`)
never change under that name, so the browser may keep them a year; the page, the service worker and
the manifest are asked for again each time, so that a new build is seen at once.
  web/serve.py SITE_FOLDER [PORT]   (port 0, the default, takes a free one; the line
                                     "serving on port N" says which)
Python's standard library only.
"""
import http.server
import os
import re
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
# index.0123456789ab.wasm: a name that changes with the file's contents.
VERSIONED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
LONG_LIFE = "public, max-age=31536000, immutable"


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = "."
    server_version = "latchkey-serve"
    protocol_version = "HTTP/1.1"  # connections kept open from one of the page's requests to the next

    def do_GET(self):
        self.send_file(with_body=True)

    def do_HEAD(self):
        self.send_file(with_body=False)

    def send_file(self, with_body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        name = os.path.normpath(path.lstrip("/"))
        full = os.path.join(self.site, name)
        if name.startswith("..") or os.path.isabs(name) or not os.path.isfile(full):
            self.send_error(404)
            return
        kind = TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
        encoding = None
        if os.path.isfile(full + ".gz") and "gzip" in self.headers.get("Accept-Encoding", ""):
            full += ".gz"
            encoding = "gzip"
        with open(full, "rb") as file:
            body = file.read()
        self.send_response(200)
        self.send_header("Content-Type", kind)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", LONG_LIFE if VERSIONED.search(name) else "no-cache")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        if os.environ.get("LATCHKEY_SERVE_LOG"):
            super().log_message(format, *args)


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    # A browser that drops a request it no longer needs (a reload) is no fault of the server's.
    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: web/serve.py SITE_FOLDER [PORT]")
    SiteHandler.site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    server = SiteServer(("127.0.0.1", port), SiteHandler)
    print(f"serving on port {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

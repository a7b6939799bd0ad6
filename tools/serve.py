#!/usr/bin/python3
"""Serves a folder as a static site, sending the precompressed copy of a file (FILE.br or
FILE.gz beside it) with its Content-Encoding when the browser accepts that encoding.

Usage: serve.py [--port N] [--bind ADDRESS] FOLDER

One line per request goes to stderr, with the bytes sent (the browser test counts them).
"""

import argparse
import email.utils
import http.server
import os
import sys

# Best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".js": "text/javascript"}


def accepted(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one)."""
    names = set()
    for part in (header or "").split(","):
        name, _, params = part.partition(";")
        key, _, value = params.partition("=")
        try:
            if key.strip() == "q" and float(value) == 0:
                continue
        except ValueError:
            continue
        names.add(name.strip().lower())
    return names


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if os.path.isfile(path):
            allowed = accepted(self.headers.get("Accept-Encoding"))
            for name, suffix in ENCODINGS:
                if name in allowed and os.path.isfile(path + suffix):
                    return self.send_encoded(path, path + suffix, name)
        # Folders without their slash, missing files, files with no copy: as a stock server.
        return super().send_head()

    def send_encoded(self, path, encoded, encoding):
        f = open(encoded, "rb")
        stat = os.fstat(f.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        return f

    def send_header(self, keyword, value):
        if keyword.lower() == "content-length":
            self.sent_length = value
        super().send_header(keyword, value)

    # Logged once the headers are out: "GET /probeta.wasm HTTP/1.1" 200 BYTES-SENT
    def log_request(self, code="-", size="-"):
        self.sent_code = code

    def do_GET(self):
        self.sent_code, self.sent_length = "-", "-"
        super().do_GET()
        self.log_message('"%s" %s %s', self.requestline, self.sent_code, self.sent_length)

    def end_headers(self):
        # A cache between keeps the copies of each encoding apart.
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("folder")
    args = parser.parse_args()
    if not os.path.isdir(args.folder):
        print(f"serve.py: no folder {args.folder}", file=sys.stderr)
        return 2

    def handler(*a, **kw):
        return Handler(*a, directory=args.folder, **kw)

    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    print(f"serving {args.folder} on http://{args.bind}:{server.server_port}/", file=sys.stderr,
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Serves the web build's site folder on a local port, compressed with gzip as a real web
server would send it, and prints the addresses to open: this machine's and, for a phone
on the same network, the machine's address in that network.
Usage: web_server.py SITE_DIR [PORT]   (PORT 0 picks a free one)"""
import gzip
import http.server
import io
import os
import socket
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".woff2": "font/woff2", ".png": "image/png", ".wav": "audio/wav", ".mp3": "audio/mpeg", ".json": "application/json",
         ".webmanifest": "application/manifest+json"}
COMPRESS = {".wasm", ".js", ".html", ".json", ".webmanifest", ".wav"}
# Each file is compressed once per version, as a server with precompressed files would.
_gzipped = {}


def gzipped(path, body):
    key = (path, os.stat(path).st_mtime_ns)
    if key not in _gzipped:
        _gzipped[key] = gzip.compress(body, 6)
    return _gzipped[key]


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        pass

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], "application/octet-stream")

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        if not os.path.isfile(path):
            self.send_error(404, "Not found")
            return None
        with open(path, "rb") as f:
            body = f.read()
        encoding = None
        if ext in COMPRESS and "gzip" in self.headers.get("Accept-Encoding", ""):
            body = gzipped(path, body)
            encoding = "gzip"
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        return io.BytesIO(body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that closes a connection early (a reload, a closed tab) is no error.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def lan_address():
    # The address this machine would use towards the outside: the one a phone reaches.
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        s.connect(("192.0.2.1", 9))
        return s.getsockname()[0]
    except OSError:
        return None
    finally:
        s.close()


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = lambda *a, **k: Handler(*a, directory=site, **k)
    server = Server(("0.0.0.0", port), handler)
    port = server.server_address[1]
    print(f"serving {site}", flush=True)
    print(f"  on this machine: http://localhost:{port}/", flush=True)
    lan = lan_address()
    if lan and not lan.startswith("127."):
        print(f"  on a phone in the same network: http://{lan}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Serves the web build's site folder on a local port, compressed with gzip as a real web
server would send it, and prints the addresses to open: this machine's and, for a phone
on the same network, the machine's address in that network.
Every file has an ETag (its content's hash), so a browser asks again only whether a file
changed ("no-cache") and gets a body only when it did: a second visit downloads only what
changed.
Usage: web_server.py SITE_DIR [PORT] [--log] [--mount PREFIX=DIR] [--block PREFIX]   (PORT 0
picks a free one; --log prints one line per answer: "served STATUS BODY_BYTES PATH", for
the benchmark's byte counts; --mount serves DIR's files under /PREFIX/ beside the site, as
the browser pass serves its stand-ins for the ad and consent networks; --block answers
nothing under /PREFIX/ and closes the connection, as an ad blocker leaves a page a
network error)"""
import gzip
import hashlib
import http.server
import io
import os
import socket
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".woff2": "font/woff2", ".png": "image/png", ".webp": "image/webp", ".wav": "audio/wav", ".mp3": "audio/mpeg", ".json": "application/json",
         ".webmanifest": "application/manifest+json"}
COMPRESS = {".wasm", ".js", ".html", ".json", ".webmanifest", ".wav"}
# Each file is compressed and hashed once per version, as a server with precompressed files would.
_gzipped = {}
_etags = {}
LOG = False
MOUNTS = {}
BLOCKS = []


def version_key(path):
    st = os.stat(path)
    return (path, st.st_mtime_ns, st.st_size)


def gzipped(path, body):
    """The build's own compressed copy (FILE.gz, see platform/web/offline_site.py) when it
    is not older than the file, else gzip at level 6 as a server compressing on the fly."""
    key = version_key(path)
    if key not in _gzipped:
        packed = path + ".gz"
        if os.path.isfile(packed) and os.path.getmtime(packed) >= os.path.getmtime(path):
            with open(packed, "rb") as f:
                _gzipped[key] = f.read()
        else:
            _gzipped[key] = gzip.compress(body, 6)
    return _gzipped[key]


def etag(path, body):
    key = version_key(path)
    if key not in _etags:
        _etags[key] = '"' + hashlib.sha256(body).hexdigest()[:20] + '"'
    return _etags[key]


def matches(if_none_match, tag):
    if not if_none_match:
        return False
    given = [t.strip() for t in if_none_match.split(",")]
    # A weak comparison: a compressed answer's tag is the same file's.
    return "*" in given or any(t.removeprefix("W/") == tag for t in given)


class Handler(http.server.SimpleHTTPRequestHandler):
    # Connections stay open between requests, as a browser expects of a real server.
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def log_answer(self, status, body_bytes):
        if LOG:
            print(f"served {status} {body_bytes} {self.path}", flush=True)

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], "application/octet-stream")

    def mounted(self):
        return any(self.path.startswith("/" + prefix + "/") for prefix in MOUNTS)

    def translate_path(self, path):
        for prefix, folder in MOUNTS.items():
            if path.startswith("/" + prefix + "/"):
                name = os.path.basename(path.split("?", 1)[0])
                return os.path.join(folder, name) if name else folder
        return super().translate_path(path)

    def send_head(self):
        if any(self.path.startswith("/" + prefix + "/") for prefix in BLOCKS):
            self.close_connection = True
            return None
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        if not os.path.isfile(path):
            self.send_error(404, "Not found")
            return None
        with open(path, "rb") as f:
            body = f.read()
        tag = etag(path, body)
        if matches(self.headers.get("If-None-Match"), tag):
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            self.log_answer(304, 0)
            return None
        encoding = None
        if ext in COMPRESS and "gzip" in self.headers.get("Accept-Encoding", ""):
            body = gzipped(path, body)
            encoding = "gzip"
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(len(body)))
        # Asked again every time, answered by the tag: a new build is seen at once. What
        # a mount serves stands for another host's files: never kept, so that without the
        # network it is gone as that host would be.
        self.send_header("Cache-Control", "no-store" if self.mounted() else "no-cache")
        self.send_header("ETag", tag)
        if encoding:
            self.send_header("Content-Encoding", encoding)
            self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        self.log_answer(200, len(body))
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
    global LOG
    args = [a for a in sys.argv[1:] if a != "--log"]
    LOG = len(args) != len(sys.argv) - 1
    while "--mount" in args:
        i = args.index("--mount")
        prefix, folder = args[i + 1].split("=", 1)
        MOUNTS[prefix.strip("/")] = os.path.abspath(folder)
        del args[i:i + 2]
    while "--block" in args:
        i = args.index("--block")
        BLOCKS.append(args[i + 1].strip("/"))
        del args[i:i + 2]
    site = args[0]
    port = int(args[1]) if len(args) > 1 else 8080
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

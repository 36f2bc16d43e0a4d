#!/usr/bin/env python3
"""Finishes the web build's site: writes the page with the program's size filled in (its
loading bar counts the program's bytes), the title's pictures it fetches beside the
program (from title_pictures.txt beside the page) and the characters of each part of the
font (the first screen's from title_texts.txt); the service worker with the list of the
build's files and their content hashes, from which its cache takes its name; and the
compressed copies a server sends (FILE.gz beside FILE).
It also writes the page's Content-Security-Policy for the networks the settings configure
(see content_policy.py).
Usage: offline_site.py SHELL_DIR SITE_DIR SETTINGS_JSON"""
import hashlib
import json
import os
import re
import subprocess
import sys

from content_policy import with_policy
from glyphs import texts_of

# Not part of the game: the start-up benchmark's bare page.
SKIP = {"floor.html", "sw.js"}
# What a server sends compressed, compressed here once with zopfli: gzip that every
# browser reads, about 5 % smaller than gzip -9. A server that sends such files as they
# are (tools/web_server.py, nginx's gzip_static) sends FILE.gz for FILE.
PRECOMPRESSED = (".wasm", ".js", ".html", ".webmanifest")
LANGUAGE = re.compile(r"^assets/pictures/.*_([je])\.(png|webp)$")


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:16]


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def title_pictures(shell, site):
    """The title's pictures by language, as the page fetches them; a name without its file
    stops the build."""
    lists = {"ja": [], "en": []}
    with open(os.path.join(shell, "title_pictures.txt"), encoding="utf-8") as f:
        for line in f:
            name = line.strip()
            if not name or name.startswith("#"):
                continue
            url = "assets/pictures/" + name + ("" if os.path.splitext(name)[1] else ".png")
            if not os.path.isfile(os.path.join(site, url)):
                sys.exit("offline_site.py: title_pictures.txt names %s, which the build does not hold" % name)
            for lang, other in (("ja", "_e"), ("en", "_j")):
                if not os.path.splitext(name)[0].endswith(other):
                    lists[lang].append(url)
    return lists


def unicode_ranges(chars):
    """CSS unicode-range of the first screen's glyphs, and of every other character."""
    points = sorted(ord(c) for c in chars)
    first = ",".join("U+%X" % p for p in points)
    rest, start = [], 0
    for p in points + [0x110000]:
        if p > start:
            rest.append("U+%X" % start if p - 1 == start else "U+%X-%X" % (start, p - 1))
        start = p + 1
    return first, ",".join(rest)


def main():
    shell, site, settings_file = sys.argv[1], sys.argv[2], sys.argv[3]
    with open(settings_file, encoding="utf-8") as f:
        settings = json.load(f)
    with open(os.path.join(shell, "index.html"), encoding="utf-8") as f:
        page = f.read()
    wasm = os.path.getsize(os.path.join(site, "trainpuzzle.wasm"))
    page = page.replace("@WASM_BYTES@", str(wasm))
    page = page.replace("@FIRST_PICTURES@", json.dumps(title_pictures(shell, site), separators=(",", ":")))
    first, rest = unicode_ranges(texts_of(os.path.join(shell, "title_texts.txt")))
    page = page.replace("@FONT_FIRST_RANGES@", first).replace("@FONT_REST_RANGES@", rest)
    write_if_changed(os.path.join(site, "index.html"), with_policy(page, settings))

    files = []
    for folder, dirs, names in os.walk(site):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, site).replace(os.sep, "/")
            if rel in SKIP or rel.endswith(".gz"):
                continue
            # When the offline copy fetches it: at once, for players of one language, or
            # only once asked for (the icons that only an installing browser reads).
            m = LANGUAGE.match(rel)
            when = {"j": "ja", "e": "en"}[m.group(1)] if m else ""
            if rel.startswith("icons/") and rel != "icons/favicon-32.png":
                when = "asked"
            files.append(["./" if rel == "index.html" else rel, digest(path), when])
    version = hashlib.sha256(json.dumps(files).encode()).hexdigest()[:16]
    build = json.dumps({"version": version, "files": files}, separators=(",", ":"))
    with open(os.path.join(shell, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    write_if_changed(os.path.join(site, "sw.js"), worker.replace("@BUILD@", build))
    precompress(site)


def precompress(site):
    """FILE.gz beside each file of the site a server sends compressed, made again only when
    the file changed since."""
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            if not name.endswith(PRECOMPRESSED):
                continue
            packed = path + ".gz"
            if os.path.exists(packed) and os.path.getmtime(packed) >= os.path.getmtime(path):
                continue
            subprocess.run(["zopfli", "--i15", path], check=True)


if __name__ == "__main__":
    main()

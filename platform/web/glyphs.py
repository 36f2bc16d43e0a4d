#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII, the typographic marks of
Japanese text, and each character outside ASCII found in the given files (the game's
sources and data files hold all of its texts). The web build cuts its font down to
these glyphs, in two parts: the first screen's (--texts FILE: the characters of the
file's lines but its # comments) and the rest (--without FILE: every glyph but those).
Usage: glyphs.py FILE... > glyphs.txt | glyphs.py --texts FILE | glyphs.py --without FILE FILE..."""
import sys


def texts_of(name):
    """The characters of a texts file's lines, its comments and line ends left out."""
    chars = set()
    with open(name, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                chars.update(line.rstrip("\n"))
    return chars


def all_glyphs(names):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update("、。・ー〜～…「」『』（）！？：　")
    for name in names:
        with open(name, encoding="utf-8", errors="ignore") as f:
            chars.update(c for c in f.read() if ord(c) > 0x7F and c.isprintable())
    return chars


def main(args):
    if args[:1] == ["--texts"]:
        chars = texts_of(args[1])
    elif args[:1] == ["--without"]:
        chars = all_glyphs(args[2:]) - texts_of(args[1])
    else:
        chars = all_glyphs(args)
    sys.stdout.write("".join(sorted(chars)) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])

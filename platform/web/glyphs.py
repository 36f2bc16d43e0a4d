#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII, the typographic marks of
Japanese text, and each character outside ASCII found in the given files (the game's
sources and data files hold all of its texts). The web build cuts its font down to
these glyphs. Usage: glyphs.py FILE... > glyphs.txt"""
import sys

chars = set(chr(c) for c in range(0x20, 0x7F))
chars.update("、。・ー〜～…「」『』（）！？：　")
for name in sys.argv[1:]:
    with open(name, encoding="utf-8", errors="ignore") as f:
        chars.update(c for c in f.read() if ord(c) > 0x7F and c.isprintable())
sys.stdout.write("".join(sorted(chars)) + "\n")

#!/usr/bin/python3
"""Cuts the game's font down to the characters its texts can use, for the web page.

The texts are the string literals of the game's sources (every label, tip, event
name and log line is one), plus all of printable ASCII and the full-width
punctuation and symbols that numbers and labels are composed with at run time.
Writes the cut font and the list of characters it was cut to; the list is rewritten
(and the font cut again) only when it changes.
"""
import argparse
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE_DIRS = ["Runtime", "Script", "Content", "Demo", "App"]
# A C++ string literal, with an optional prefix; raw strings are rare here and
# their text is caught by the same pattern as long as it holds no quote.
LITERAL = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
# Always kept: what numbers, times, percentages and composed labels are made of.
EXTRA = "".join(chr(c) for c in range(0x20, 0x7F)) + "，。：；！？、（）《》「」『』【】—…·×÷％＋－／～　←→↑↓○×●★☆♪"


def texts():
    for d in SOURCE_DIRS:
        for path in sorted((ROOT / d).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for m in LITERAL.finditer(path.read_text(encoding="utf-8")):
                    yield m.group(1)


def characters():
    chars = set(EXTRA)
    for text in texts():
        chars.update(c for c in text if c.isprintable() or c == "\u3000")
    return "".join(sorted(chars))


def open_font(path, number=0):
    if path.suffix.lower() == ".ttc":
        return TTCollection(str(path)).fonts[number]
    return TTFont(str(path))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--font", required=True, type=pathlib.Path)
    ap.add_argument("--out", required=True, type=pathlib.Path)
    ap.add_argument("--texts", required=True, type=pathlib.Path, help="the characters kept, one file")
    a = ap.parse_args()
    chars = characters()
    if a.out.exists() and a.texts.exists() and a.texts.read_text(encoding="utf-8") == chars:
        return 0
    font = open_font(a.font)
    cmap = font.getBestCmap()
    missing = [c for c in chars if ord(c) not in cmap and c not in "\n\t"]
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False  # drawn at many sizes on dense screens: outlines only
    sub = subset.Subsetter(options)
    sub.populate(text=chars)
    sub.subset(font)
    a.out.parent.mkdir(parents=True, exist_ok=True)
    font.save(str(a.out))
    a.texts.write_text(chars, encoding="utf-8")
    print(f"web: font cut to {len(chars)} characters, {a.out.stat().st_size // 1024} KiB"
          + (f" ({len(missing)} not in the font: {''.join(missing)!r})" if missing else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Cuts the game's font down to the characters its texts can use, for the web page.

The texts are the string literals of the game's sources (every label, tip, event
name and log line is one), plus all of printable ASCII and the full-width
punctuation and symbols that numbers and labels are composed with at run time.
Writes the cut font and the list of characters it was cut to.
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


ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def unescape(literal):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), literal)


def texts(shown_only=False):
    """Every string literal of the game's sources; shown_only leaves out log lines,
    which no screen draws."""
    for d in SOURCE_DIRS:
        for path in sorted((ROOT / d).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            for line in path.read_text(encoding="utf-8").splitlines():
                if shown_only and ("Log::" in line or "printf" in line):
                    continue
                for m in LITERAL.finditer(line):
                    yield unescape(m.group(1))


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
    ap.add_argument("--shown", type=pathlib.Path, help="also write the texts a screen can show, one a line")
    a = ap.parse_args()
    if a.shown:
        lines = sorted({part for text in texts(True) for part in text.split("\n") if part.strip()})
        a.shown.parent.mkdir(parents=True, exist_ok=True)
        a.shown.write_text("\n".join(lines) + "\n", encoding="utf-8")
    chars = characters()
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
    font.recalcTimestamp = False  # the same texts give the same bytes
    font.save(str(a.out))
    a.texts.write_text(chars, encoding="utf-8")
    print(f"font: cut to {len(chars)} characters, {a.out.stat().st_size // 1024} KiB"
          + (f" ({len(missing)} not in the font: {''.join(missing)!r})" if missing else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())

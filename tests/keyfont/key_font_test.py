#!/usr/bin/env python3
"""Checks the generated key font: a TrueType-outline OpenType font named QuillonKeys with one
glyph at each key's character and none at the other characters of that range, every outline
drawn and different from the others, its licence and version in its name table, a fixed
advance and line metrics that hold the glyphs.

Usage: key_font_test.py QuillonKeys.ttf VERSION   (run with a Python that has fontforge)
"""

import os
import sys

import fontforge

# Key index -> character code, as "Copier comme police" writes them.
KEY_CODES = {
    0: 38, 1: 35, 2: 33, 3: 36, 4: 34, 5: 39, 6: 43, 7: 44, 8: 45, 9: 46, 10: 47, 11: 49,
    12: 50, 13: 51, 14: 52, 15: 53, 16: 55, 17: 56, 18: 57, 19: 58, 20: 59, 21: 61, 22: 62,
    23: 63, 24: 64, 25: 65, 26: 67, 27: 68, 28: 69, 29: 70, 30: 71, 31: 73, 32: 74, 33: 75,
    34: 76, 35: 77, 36: 79, 37: 81, 38: 82, 39: 83, 40: 84, 41: 80, 42: 86, 43: 87, 44: 88,
    45: 89, 46: 90,
}

problems = []


def check(condition, message):
    if not condition:
        problems.append(message)


def outline(glyph):
    """The glyph's contours as point tuples, to compare glyphs."""
    return tuple(tuple((p.x, p.y, p.on_curve) for p in contour) for contour in glyph.foreground)


def main():
    path, version = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        header = f.read(4)
    check(header == b"\0\1\0\0", "not an OpenType font with TrueType outlines: %r" % header)
    font = fontforge.open(path)

    check(font.familyname == "QuillonKeys", "family %r" % font.familyname)
    names = {name: value for _language, name, value in font.sfnt_names}
    check(names.get("Version") == "Version " + version, "version %r" % names.get("Version"))
    check("Bitstream Vera Fonts licence" in names.get("License", ""), "no licence")
    check("Copyright" in names.get("Copyright", font.copyright), "no copyright")
    check(font.os2_fstype == 0, "embedding restricted: fsType %d" % font.os2_fstype)

    codes = set(KEY_CODES.values())
    check(len(codes) == 47, "the table has %d distinct codes" % len(codes))
    low, high = min(codes), max(codes)
    seen = {}
    for code in range(low, high + 1):
        present = code in font and font[code].isWorthOutputting()
        if code not in codes:
            check(not present, "a glyph at %d, which is no key's" % code)
            continue
        if not present:
            problems.append("no glyph at %d" % code)
            continue
        glyph = font[code]
        shape = outline(glyph)
        check(len(shape) > 0, "the glyph at %d is empty" % code)
        check(glyph.width == font[low].width, "the glyph at %d has another advance" % code)
        x0, y0, x1, y1 = glyph.boundingBox()
        check(x1 - x0 > 0.5 * glyph.width, "the glyph at %d is too narrow" % code)
        check(-y0 <= font.os2_windescent and y1 <= font.os2_winascent,
              "the glyph at %d leaves the line" % code)
        if shape in seen:
            problems.append("the glyphs at %d and %d are the same" % (seen[shape], code))
        seen[shape] = code

    print("\n".join(problems) if problems else
          "%s: 47 key glyphs, each different, at the table's codes" % os.path.basename(path))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

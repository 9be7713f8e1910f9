#!/usr/bin/env python3
"""Makes the key font "QuillonKeys" from the keypad artwork, with FontForge's Python module.

Every key of the calculator becomes one glyph at its character of the key font (the character
"Copier comme police" puts in documents): the key's outline from the artwork (the rounded key,
the round power and clear keys, the direction pad with the pressed segment filled) with its
label. Keys printed with light ink on a coloured body are filled and their label is cut out;
keys with dark ink (the digits) are drawn as an outline with the label inside, as on the face.
The shapes come from draw_keypad.py, which draws the face; the labels are set in DejaVu Sans
Bold, the face's typeface.

Usage: make_key_font.py --artwork DIR --label-font FILE --version X.Y.Z --output FILE.ttf
"""

import argparse
import contextlib
import html
import math
import os
import re
import sys

import fontforge

# Character code of each key's glyph, by key index (0 power, 1-4 up, left, down, right, ...).
KEY_CODES = [
    38, 35, 33, 36, 34, 39, 43, 44, 45, 46, 47, 49, 50, 51, 52, 53, 55, 56, 57, 58, 59, 61, 62, 63,
    64, 65, 67, 68, 69, 70, 71, 73, 74, 75, 76, 77, 79, 81, 82, 83, 84, 80, 86, 87, 88, 89, 90,
]

FAMILY = "QuillonKeys"
COPYRIGHT = ("Copyright (c) 2026 the Pebblecast developers. Key labels from DejaVu Sans Bold: "
             "Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a "
             "trademark of Bitstream, Inc. DejaVu changes are in the public domain.")
# The label outlines come from a Bitstream Vera derived typeface, whose licence the whole font
# takes on: free to use, change, embed and pass on, under another name than Vera or DejaVu.
LICENCE = (
    "QuillonKeys is distributed under the terms of the Bitstream Vera Fonts licence.\n\n"
    "Permission is hereby granted, free of charge, to any person obtaining a copy of the fonts "
    "accompanying this license (\"Fonts\") and associated documentation files (the \"Font "
    "Software\"), to reproduce and distribute the Font Software, including without limitation "
    "the rights to use, copy, merge, publish, distribute, and/or sell copies of the Font "
    "Software, and to permit persons to whom the Font Software is furnished to do so, subject "
    "to the following conditions:\n\n"
    "The above copyright and trademark notices and this permission notice shall be included in "
    "all copies of one or more of the Font Software typefaces.\n\n"
    "The Font Software may be modified, altered, or added to, and in particular the designs of "
    "glyphs or characters in the Fonts may be modified and additional glyphs or characters may "
    "be added to the Fonts, only if the fonts are renamed to names not containing either the "
    "words \"Bitstream\" or the word \"Vera\".\n\n"
    "This License becomes null and void to the extent applicable to Fonts or Font Software "
    "that has been modified and is distributed under the \"Bitstream Vera\" names.\n\n"
    "The Font Software may be sold as part of a larger software package but no copy of one or "
    "more of the Font Software typefaces may be sold by itself.\n\n"
    "THE FONT SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, "
    "INCLUDING BUT NOT LIMITED TO ANY WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR "
    "PURPOSE AND NONINFRINGEMENT OF COPYRIGHT, PATENT, TRADEMARK, OR OTHER RIGHT. IN NO EVENT "
    "SHALL BITSTREAM OR THE GNOME FOUNDATION BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER "
    "LIABILITY, INCLUDING ANY GENERAL, SPECIAL, INDIRECT, INCIDENTAL, OR CONSEQUENTIAL DAMAGES, "
    "WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF THE USE OR "
    "INABILITY TO USE THE FONT SOFTWARE OR FROM OTHER DEALINGS IN THE FONT SOFTWARE.")

# Metrics in font units. Every key glyph has the same advance, as every history cell has the
# same size; the keys stand a little below the baseline so that they sit centred on capitals.
EM = 1000
ASCENT, DESCENT = 800, 200
LINE_ASCENT, LINE_DESCENT = 900, 220
ADVANCE = 1300
CENTRE_Y = 330
BOX_W, BOX_H = 1150, 760     # a rounded key fits in this box
ROUND_DIAMETER = 880         # the power and clear keys
ROUND_LABEL_ROOM = 0.84      # the part of a round key's diameter its label may take
PAD_DIAMETER = 900           # the direction pad with its rim
OUTLINE = 70                 # the line of an outlined key
PAD_OUTLINE = 45             # the line of the direction pad's rim
PAD_GAP = 30                 # between the rim and the pad
LABEL_MARGIN = 60            # between a key's edge and its label
LABEL_MAX_SIZE = 640         # font size of a single digit
LABEL_HEIGHT = 0.62          # the label's capitals fill at most this part of the key's height
SPACE_ADVANCE = 300


# --- SVG path data (as draw_keypad.py writes it) to FontForge contours ----------------------

def arc_to_cubics(start, rx, ry, large, sweep, end):
    """The endpoint-parameterised SVG arc (no rotation) as cubic Bezier segments."""
    (x1, y1), (x2, y2) = start, end
    if rx == 0 or ry == 0 or start == end:
        return [(start, end, end)]
    dx, dy = (x1 - x2) / 2, (y1 - y2) / 2
    scale = math.sqrt(max(1.0, (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry)))
    rx, ry = rx * scale, ry * scale
    num = rx * rx * ry * ry - rx * rx * dy * dy - ry * ry * dx * dx
    den = rx * rx * dy * dy + ry * ry * dx * dx
    factor = math.sqrt(max(0.0, num / den))
    if large == sweep:
        factor = -factor
    cxp, cyp = factor * rx * dy / ry, -factor * ry * dx / rx
    cx, cy = cxp + (x1 + x2) / 2, cyp + (y1 + y2) / 2
    theta1 = math.atan2((dy - cyp) / ry, (dx - cxp) / rx)
    theta2 = math.atan2((-dy - cyp) / ry, (-dx - cxp) / rx)
    delta = theta2 - theta1
    if sweep and delta < 0:
        delta += 2 * math.pi
    elif not sweep and delta > 0:
        delta -= 2 * math.pi
    pieces = max(1, int(math.ceil(abs(delta) / (math.pi / 2) - 1e-9)))
    step = delta / pieces
    k = 4 / 3 * math.tan(step / 4)
    cubics = []
    for i in range(pieces):
        a, b = theta1 + i * step, theta1 + (i + 1) * step
        p0 = (cx + rx * math.cos(a), cy + ry * math.sin(a))
        p3 = (cx + rx * math.cos(b), cy + ry * math.sin(b))
        c1 = (p0[0] - k * rx * math.sin(a), p0[1] + k * ry * math.cos(a))
        c2 = (p3[0] + k * rx * math.sin(b), p3[1] - k * ry * math.cos(b))
        cubics.append((c1, c2, p3))
    return cubics


def path_contours(data, place):
    """Contours of SVG path data with absolute M, L, H, V, A and Z commands; `place` maps a
    point of the drawing to font units."""
    tokens = re.findall(r"[MLHVAZ]|-?\d*\.?\d+(?:e-?\d+)?", data)
    contours, contour = [], None
    pos = start = (0.0, 0.0)
    i = 0

    def numbers(n):
        nonlocal i
        values = [float(t) for t in tokens[i:i + n]]
        i += n
        return values

    while i < len(tokens):
        command = tokens[i]
        i += 1
        if command == "M":
            contour = fontforge.contour()
            pos = start = tuple(numbers(2))
            contour.moveTo(*place(pos))
        elif command in "LHV":
            if command == "L":
                pos = tuple(numbers(2))
            elif command == "H":
                pos = (numbers(1)[0], pos[1])
            else:
                pos = (pos[0], numbers(1)[0])
            contour.lineTo(*place(pos))
        elif command == "A":
            rx, ry, _rotation, large, sweep, x, y = numbers(7)
            for c1, c2, p in arc_to_cubics(pos, rx, ry, int(large), int(sweep), (x, y)):
                contour.cubicTo(place(c1), place(c2), place(p))
            pos = (x, y)
        else:  # Z: a last point on the first is the first itself
            last, first = contour[len(contour) - 1], contour[0]
            if len(contour) > 1 and (last.x, last.y) == (first.x, first.y):
                del contour[len(contour) - 1]
            contour.closed = True
            contours.append(contour)
            pos = start
    return contours


def circle_path(cx, cy, r):
    return "M%f %fA%f %f 0 0 1 %f %fA%f %f 0 0 1 %f %fZ" % (
        cx - r, cy, r, r, cx + r, cy, r, r, cx - r, cy)


# --- The glyphs -------------------------------------------------------------------------------

@contextlib.contextmanager
def quiet_stderr():
    """FontForge reports what it notices in a font it opens; nothing of it concerns us."""
    sys.stderr.flush()
    saved = os.dup(2)
    with open(os.devnull, "w") as devnull:
        os.dup2(devnull.fileno(), 2)
    try:
        yield
    finally:
        os.dup2(saved, 2)
        os.close(saved)


class Labels:
    """Label outlines from the label typeface, scaled and placed in a glyph."""

    def __init__(self, path):
        with quiet_stderr():
            self.font = fontforge.open(path)
        self.font.is_quadratic = False
        self.units = float(self.font.em)
        self.cap = self.font.capHeight / self.units

    def width(self, text, size):
        return sum(self.font[ord(c)].width for c in text) * size / self.units

    def layer(self, text, size, centre_x, baseline):
        layer = fontforge.layer()
        x = centre_x - self.width(text, size) / 2
        scale = size / self.units
        for c in text:
            glyph = self.font[ord(c)]
            piece = glyph.foreground.dup()
            piece.transform((scale, 0, 0, scale, x, baseline))
            layer += piece
            x += glyph.width * scale
        return layer

    def fitted(self, lines, width, height):
        """Font size for `lines` (stacked) to fit width x height, at most LABEL_MAX_SIZE."""
        size = LABEL_MAX_SIZE
        for text in lines:
            size = min(size, width / (self.width(text, 1.0) or 1.0))
        return min(size, height / (self.cap * len(lines) + 0.25 * (len(lines) - 1)))

    def centred(self, lines, size, centre_x, centre_y):
        """`lines` stacked and centred on (centre_x, centre_y), capitals centred like the face's
        labels."""
        layer = fontforge.layer()
        pitch = size * (self.cap + 0.25)
        top = centre_y + pitch * (len(lines) - 1) / 2
        for n, text in enumerate(lines):
            baseline = top - n * pitch - self.cap * size / 2
            layer += self.layer(text, size, centre_x, baseline)
        return layer


def placing(centre, scale):
    """Maps face pixels (y downwards) around `centre` to font units around the glyph centre."""
    cx, cy = centre

    def place(point):
        return (ADVANCE / 2 + (point[0] - cx) * scale, CENTRE_Y - (point[1] - cy) * scale)
    return place


def shape(*paths_and_places):
    """A layer of the contours of (path data, place) pairs."""
    layer = fontforge.layer()
    for data, place in paths_and_places:
        for contour in path_contours(data, place):
            layer += contour
    return layer


def label_lines(label):
    """The key's label as drawn: "On/Off" on two lines, as on the face."""
    text = html.unescape(label)
    return text.replace("/", "/\n").split("\n") if text == "On/Off" else [text]


def rounded_key(art, key, labels):
    _index, rect, _name, style, label = key
    bx, by, bw, bh = art.key_body_rect(rect)
    round_key = style in ("power", "clear")
    scale = ROUND_DIAMETER / bw if round_key else min(BOX_W / bw, BOX_H / bh)
    place = placing((bx + bw / 2, by + bh / 2), scale)
    line = OUTLINE / scale  # in face pixels

    def outline(inset):
        if round_key:
            return circle_path(bx + bw / 2, by + bh / 2, bw / 2 - inset)
        radius = min(6.0, bh / 3)
        return art.rounded_rect(bx + inset, by + inset, bw - 2 * inset, bh - 2 * inset,
                                max(radius - inset, 0.0))

    # Dark ink (digits, power and clear) is an outline with the label; light ink is a filled
    # key with the label cut out.
    outlined = round_key or style == art.DIGIT_BODY
    if outlined:
        layer = shape((outline(0), place), (outline(line), place))
    else:
        layer = shape((outline(0), place))
    w, h = bw * scale, bh * scale
    margin = 2 * LABEL_MARGIN + (2 * OUTLINE if outlined else 0)
    if round_key:  # the label stays inside the circle
        room_w = room_h = (w - 2 * OUTLINE) * ROUND_LABEL_ROOM
    else:
        room_w, room_h = w - margin, min(h * LABEL_HEIGHT, h - margin)
    lines = label_lines(label)
    layer += labels.centred(lines, labels.fitted(lines, room_w, room_h), ADVANCE / 2, CENTRE_Y)
    return layer


def pad_key(art, key):
    """The whole direction pad in its rim: the key's own segment filled with its arrow cut out,
    the arrows of the three others."""
    index = key[0]
    rim = PAD_DIAMETER / 2
    scale = (rim - PAD_OUTLINE - PAD_GAP) / art.PAD_OUTER
    place = placing((art.PAD_X, art.PAD_Y), scale)
    rim_px = rim / scale
    layer = shape((circle_path(art.PAD_X, art.PAD_Y, rim_px), place),
                  (circle_path(art.PAD_X, art.PAD_Y, rim_px - PAD_OUTLINE / scale), place))
    for number, direction in art.DIRECTION_FILE.items():
        if number == index:
            layer += shape((art.pad_segment(direction), place))
        layer += shape((art.pad_arrow(direction), place))
    return layer


def add_key_glyph(font, art, key, labels):
    index, _rect, _name, style, _label = key
    glyph = font.createChar(KEY_CODES[index], "key%02d" % index)
    glyph.foreground = pad_key(art, key) if style == "dir" else rounded_key(art, key, labels)
    glyph.width = ADVANCE
    glyph.correctDirection()
    glyph.round()


def new_font(version):
    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.em = EM
    font.ascent, font.descent = ASCENT, DESCENT
    font.fontname = font.familyname = font.fullname = FAMILY
    font.weight = "Regular"
    font.version = version
    font.copyright = COPYRIGHT
    for name, value in (("SubFamily", "Regular"), ("UniqueID", "%s %s" % (FAMILY, version)),
                        ("Version", "Version " + version), ("License", LICENCE),
                        ("Descriptor", "The keys of the Quillon calculator, one per "
                                       "character, for worksheets made with Pebblecast.")):
        font.appendSFNTName("English (US)", name, value)
    font.os2_vendor = "PBLC"
    font.os2_fstype = 0  # installable: documents may embed it
    for attribute, value in (("os2_winascent", LINE_ASCENT), ("os2_windescent", LINE_DESCENT),
                             ("os2_typoascent", LINE_ASCENT), ("os2_typodescent", -LINE_DESCENT),
                             ("hhea_ascent", LINE_ASCENT), ("hhea_descent", -LINE_DESCENT)):
        setattr(font, attribute + "_add", False)
        setattr(font, attribute, value)
    font.os2_typolinegap = font.hhea_linegap = 0
    font.os2_use_typo_metrics = True
    space = font.createChar(32, "space")
    space.width = SPACE_ADVANCE
    return font


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--artwork", required=True, help="folder with draw_keypad.py")
    parser.add_argument("--label-font", required=True, help="DejaVu Sans Bold")
    parser.add_argument("--version", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    sys.path.insert(0, args.artwork)
    sys.dont_write_bytecode = True  # nothing lands in the source folder
    import draw_keypad as art  # noqa: E402 (found through --artwork)

    labels = Labels(args.label_font)
    font = new_font(args.version)
    for key in art.KEYS:
        add_key_glyph(font, art, key, labels)
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    # Written beside the output and renamed, so that no half-written font is ever left; FontForge
    # picks the format from the name's ending.
    partial = os.path.splitext(args.output)[0] + ".part.ttf"
    font.generate(partial, flags=("opentype", "omit-instructions"))
    os.replace(partial, args.output)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the Quillon keypad artwork as SVG: the face and the four direction-key documents.

Run it from anywhere; it rewrites Norvane.svg, up.svg, left.svg, down.svg, right.svg and
icon.svg beside itself. The drawing works in face pixels (292 x 620, where the program places
its key buttons and the LCD) and one group scales that onto the 239 x 507 canvas.

The plug-in highlights a key by plain-text search and replace, so the key groups follow a
fixed pattern (checked by the plug-in's tests):
  - a key coloured by a gradient: the gradient "<name>_" is defined first in the key's group,
    with exactly as many stop colours, written "rgb(r, g, b)", as the plug-in recolours;
  - any other key: the group's id starts with the key's name and its first `fill="#rrggbb" `
    attributes (always followed by a space) are the parts that turn red.
No key name may occur in the text before its own key.
"""

import math
import os

FACE_W, FACE_H = 292, 620
CANVAS_W, CANVAS_H = 239, 507
FONT = "DejaVu Sans"

# Palette: navy case, ivory digits, orange arithmetic, green confirmations, purple fractions,
# steel-blue functions, graphite specials.
CASE_TOP, CASE_BOTTOM = "#27467d", "#172d57"
PLATE = "#1f3a6a"
DIGIT_BODY, DIGIT_INK = "#f6f2e7", "#1d2b4f"
ORANGE_BODY = "#ec8a2c"
GREEN_BODY = "#2f9e5f"
GRAPHITE_BODY = "#717271"
WHITE_INK = "#ffffff"
FRACTION_RIM, FRACTION_FACE, FRACTION_SHINE = "#553a80", "#7d5ba6", "#9b7fc0"

# Stop colours of the gradient keys, light to dark.
STEEL_STOPS = [(222, 232, 244), (196, 212, 232), (160, 184, 214), (126, 156, 196),
               (104, 136, 180), (90, 121, 166), (79, 108, 152), (68, 95, 137),
               (56, 80, 118), (44, 64, 97)]
SILVER_STOPS = [(247, 249, 251), (226, 231, 237), (205, 212, 221), (181, 190, 202),
                (156, 166, 180), (128, 139, 155)]
POWER_STOPS = [(176, 240, 196), (110, 210, 140), (58, 170, 96), (34, 128, 68), (22, 92, 48)]
CLEAR_STOPS = [(255, 226, 160), (250, 196, 96), (236, 160, 52), (206, 124, 26), (160, 92, 14)]
FRACTION_SKIRT_STOPS = [(60, 40, 92), (40, 26, 64)]


def rgb(c):
    return "rgb(%d, %d, %d)" % c


def num(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def rounded_rect(x, y, w, h, r):
    """Rounded rectangle as path data."""
    r = min(r, w / 2, h / 2)
    return ("M%s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s %sV%s"
            "A%s %s 0 0 1 %s %sZ") % (
        num(x + r), num(y), num(x + w - r), num(r), num(r), num(x + w), num(y + r),
        num(y + h - r), num(r), num(r), num(x + w - r), num(y + h), num(x + r), num(r),
        num(r), num(x), num(y + h - r), num(y + r), num(r), num(r), num(x + r), num(y))


def text(x, y, size, ink, label, weight="bold", anchor="middle", extra=""):
    return ('<text fill="%s" x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" '
            'text-anchor="%s"%s>%s</text>') % (ink, num(x), num(y), FONT, num(size), weight,
                                             anchor, extra, label)


def centred_label(rect, size, ink, label, dy=0.0):
    x, y, w, h = rect
    return text(x + w / 2, y + h / 2 + size * 0.36 + dy, size, ink, label)


def linear_gradient(gid, stops, vertical=True):
    ends = 'x1="0" y1="0" x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="1"'
    lines = ['<linearGradient id="%s" %s>' % (gid, ends)]
    for i, c in enumerate(stops):
        lines.append('<stop offset="%s" stop-color="%s"/>' % (num(i / (len(stops) - 1)), rgb(c)))
    lines.append("</linearGradient>")
    return "\n".join(lines)


def radial_gradient(gid, stops):
    lines = ['<radialGradient id="%s" cx="0.4" cy="0.35" r="0.7" fx="0.35" fy="0.3">' % gid]
    for i, c in enumerate(stops):
        lines.append('<stop offset="%s" stop-color="%s"/>' % (num(i / (len(stops) - 1)), rgb(c)))
    lines.append("</radialGradient>")
    return "\n".join(lines)


# ---------------------------------------------------------------------------------------------
# The keys: index, key rectangle in face pixels, name in the artwork, style, label.
# Styles: "power"/"clear" round keys with a radial gradient; "dir" direction-pad segments;
# "steel" gradient keys; "fraction" gradient skirt with two or three flat parts; the rest are
# flat-bodied keys whose body colour is given.

KEYS = [
    (0, (43, 232, 34, 34), "SVGID_146", "power", "On/Off"),
    (1, (114, 213, 63, 20), "SVGID_113", "dir", "up"),
    (2, (107, 220, 22, 58), "SVGID_85", "dir", "left"),
    (3, (113, 264, 65, 21), "SVGID_29", "dir", "down"),
    (4, (162, 219, 23, 58), "SVGID_57", "dir", "right"),
    (5, (215, 232, 34, 34), "SVGID_145", "clear", "Clear"),
    (6, (37, 287, 35, 23), "SVGID_143", "fraction2", "F\u25b8D"),
    (7, (82, 294, 36, 21), "SVGID_140", "fraction3", "\u25b8Ab/c"),
    (8, (128, 296, 36, 21), "exmode", GRAPHITE_BODY, "Game"),
    (9, (174, 294, 37, 21), "unknown", GRAPHITE_BODY, "?"),
    (10, (219, 287, 37, 23), "enter_1_", GREEN_BODY, "Enter"),
    (11, (37, 317, 35, 23), "SVGID_141", "fraction2", "D\u25b8F"),
    (12, (82, 324, 36, 21), "SVGID_139", "fraction2", "n/d"),
    (13, (128, 326, 36, 20), "opPlacehold", GRAPHITE_BODY, "\u2217"),
    (14, (174, 324, 36, 21), "inequal", GRAPHITE_BODY, "&lt; &gt;"),
    (15, (220, 317, 35, 23), "delete", GRAPHITE_BODY, "\u2190"),
    (16, (37, 349, 35, 22), "SVGID_144", "fraction2", "Simp"),
    (17, (82, 355, 36, 22), "SVGID_142", "fraction2", "Fac"),
    (18, (128, 358, 36, 20), "SVGID_151", "steel", "\u25b8%"),
    (19, (174, 355, 36, 21), "SVGID_150", "steel", "%"),
    (20, (220, 348, 35, 23), "intdiv", ORANGE_BODY, "Int\u00f7"),
    (21, (37, 379, 35, 23), "SVGID_156", "steel", "Fixe"),
    (22, (82, 386, 36, 21), "SVGID_155", "steel", "Op"),
    (23, (128, 388, 36, 20), "SVGID_153", "steel", "("),
    (24, (174, 386, 36, 21), "SVGID_152", "steel", ")"),
    (25, (220, 379, 36, 29), "divide_1_", ORANGE_BODY, "\u00f7"),
    (26, (37, 410, 35, 22), "SVGID_157", "steel", "\u03c0"),
    (27, (82, 417, 36, 27), "_x37__2_", DIGIT_BODY, "7"),
    (28, (128, 419, 36, 27), "_x38__1_", DIGIT_BODY, "8"),
    (29, (174, 417, 36, 28), "_x39__1_", DIGIT_BODY, "9"),
    (30, (220, 416, 36, 29), "multiply_1_", ORANGE_BODY, "\u00d7"),
    (31, (37, 441, 35, 23), "SVGID_154", "steel", "\u221a"),
    (32, (82, 456, 36, 28), "_x34__1_", DIGIT_BODY, "4"),
    (33, (128, 459, 36, 27), "_x35__1_", DIGIT_BODY, "5"),
    (34, (174, 457, 36, 27), "_x36__1_", DIGIT_BODY, "6"),
    (35, (220, 453, 35, 29), "subtract_1_", ORANGE_BODY, "\u2212"),
    (36, (37, 471, 35, 23), "SVGID_149", "steel", "x\u207f"),
    (37, (82, 496, 36, 28), "_x31__1_", DIGIT_BODY, "1"),
    (38, (128, 498, 36, 28), "_x32__1_", DIGIT_BODY, "2"),
    (39, (174, 496, 36, 28), "_x33__1_", DIGIT_BODY, "3"),
    (40, (220, 490, 36, 29), "add", ORANGE_BODY, "+"),
    (41, (37, 502, 35, 23), "SVGID_148", "steel", "\u25b8M"),
    (42, (37, 532, 35, 23), "SVGID_147", "steel", "MRC"),
    (43, (82, 536, 36, 27), "_x30__1_", DIGIT_BODY, "0"),
    (44, (128, 538, 36, 27), "comma_1_", DIGIT_BODY, ","),
    (45, (174, 536, 36, 27), "negate_1_", DIGIT_BODY, "(\u2212)"),
    (46, (220, 527, 36, 29), "equal_1_", GREEN_BODY, "="),
]

# The direction pad: a disc around (PAD_X, PAD_Y) cut into four segments, each fitting its
# key rectangle, with a hub in the middle.
PAD_X, PAD_Y = 145.5, 249.0
PAD_OUTER = 34.0
PAD_INNER = 17.0
PAD_GAP_DEG = 5.0
DIRECTION_ANGLE = {"up": -90.0, "left": 180.0, "down": 90.0, "right": 0.0}
DIRECTION_FILE = {1: "up", 2: "left", 3: "down", 4: "right"}


def pad_segment(direction):
    """Outline of one direction segment: outer arc, straight inner chord."""
    a = math.radians(DIRECTION_ANGLE[direction])
    half = math.radians(45.0 - PAD_GAP_DEG)
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy, ux
    w = PAD_INNER * math.tan(half)
    start = (PAD_X + PAD_OUTER * math.cos(a - half), PAD_Y + PAD_OUTER * math.sin(a - half))
    end = (PAD_X + PAD_OUTER * math.cos(a + half), PAD_Y + PAD_OUTER * math.sin(a + half))
    inner_end = (PAD_X + PAD_INNER * ux + w * vx, PAD_Y + PAD_INNER * uy + w * vy)
    inner_start = (PAD_X + PAD_INNER * ux - w * vx, PAD_Y + PAD_INNER * uy - w * vy)
    return "M%s %sA%s %s 0 0 1 %s %sL%s %sL%s %sZ" % (
        num(start[0]), num(start[1]), num(PAD_OUTER), num(PAD_OUTER), num(end[0]), num(end[1]),
        num(inner_end[0]), num(inner_end[1]), num(inner_start[0]), num(inner_start[1]))


def pad_arrow(direction):
    """Small arrow head in the middle of a segment, pointing outwards."""
    a = math.radians(DIRECTION_ANGLE[direction])
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy, ux
    mid = (PAD_INNER + PAD_OUTER) / 2
    tip = (PAD_X + (mid + 5.5) * ux, PAD_Y + (mid + 5.5) * uy)
    b1 = (PAD_X + (mid - 3.5) * ux + 6 * vx, PAD_Y + (mid - 3.5) * uy + 6 * vy)
    b2 = (PAD_X + (mid - 3.5) * ux - 6 * vx, PAD_Y + (mid - 3.5) * uy - 6 * vy)
    return "M%s %sL%s %sL%s %sZ" % (num(tip[0]), num(tip[1]), num(b1[0]), num(b1[1]),
                                   num(b2[0]), num(b2[1]))


def key_body_rect(rect):
    """The drawn key lies 1.5 face pixels inside its button rectangle on every side."""
    x, y, w, h = rect
    return x + 1.5, y + 1.5, w - 3, h - 3


def gloss(bx, by, bw, bh, r):
    """A soft light on the upper part of a flat key; the lower part keeps the body colour."""
    return '<path fill="url(#keyGloss)" d="%s"/>' % rounded_rect(bx + 1.2, by + 1, bw - 2.4,
                                                                bh * 0.42, r - 1)


def draw_key(index, rect, name, style, label):
    bx, by, bw, bh = key_body_rect(rect)
    r = min(6.0, bh / 3)
    body = rounded_rect(bx, by, bw, bh, r)
    out = []
    if style in ("power", "clear"):
        cx, cy, rad = bx + bw / 2, by + bh / 2, bw / 2
        stops = POWER_STOPS if style == "power" else CLEAR_STOPS
        out.append('<g id="key-%s">' % ("power" if style == "power" else "clear"))
        out.append(radial_gradient(name + "_", stops))
        out.append('<circle fill="url(#%s_)" stroke="#0e1d3a" stroke-width="1" cx="%s" cy="%s" '
                   'r="%s"/>' % (name, num(cx), num(cy), num(rad - 0.5)))
        ink = "#0f3d22" if style == "power" else "#5a3206"
        if "/" in label:  # "On/Off" on two lines, large enough to read at the smallest size
            top, bottom = label.split("/")
            out.append(text(cx, cy - 0.6, 8.2, ink, top + "/"))
            out.append(text(cx, cy + 7.4, 8.2, ink, bottom))
        else:
            out.append(text(cx, cy + 2.9, 8.2, ink, label))
    elif style == "dir":
        direction = DIRECTION_FILE[index]
        out.append('<g id="pad-%s">' % direction)
        out.append(linear_gradient(name + "_", SILVER_STOPS))
        out.append('<path fill="url(#%s_)" stroke="#44506a" stroke-width="0.8" d="%s"/>'
                   % (name, pad_segment(direction)))
        out.append('<path fill="#3a4660" d="%s"/>' % pad_arrow(direction))
    elif style == "steel":
        out.append('<g id="key-%d">' % index)
        out.append(linear_gradient(name + "_", STEEL_STOPS))
        out.append('<path fill="url(#%s_)" d="%s"/>' % (name, body))
        size = 8.6 if len(label) > 2 else 11
        out.append(centred_label((bx, by, bw, bh), size, WHITE_INK, label))
    elif style.startswith("fraction"):
        # A dark gradient skirt, the rim and the key top; the third part of the larger key is
        # the light line along its top edge.
        out.append('<g id="key-%d">' % index)
        out.append(linear_gradient(name + "_", FRACTION_SKIRT_STOPS))
        out.append('<path fill="url(#%s_)" d="%s"/>' % (name, body))
        out.append('<path fill="%s" d="%s"/>' % (FRACTION_RIM, rounded_rect(
            bx + 1, by + 1, bw - 2, bh - 2.2, r - 1)))
        out.append('<path fill="%s" d="%s"/>' % (FRACTION_FACE, rounded_rect(
            bx + 2.2, by + 1.8, bw - 4.4, bh - 5, r - 1.5)))
        if style == "fraction3":
            out.append('<path fill="%s" d="%s"/>' % (FRACTION_SHINE, rounded_rect(
                bx + 5, by + 2.6, bw - 10, 1.6, 0.8)))
        size = 7.4 if len(label) > 4 else 8.6
        out.append(centred_label((bx, by, bw, bh - 1.5), size, WHITE_INK, label))
    else:
        out.append('<g id="%s">' % name)
        out.append('<path fill="%s" d="%s"/>' % (style, body))
        out.append(gloss(bx, by, bw, bh, r))
        ink = DIGIT_INK if style == DIGIT_BODY else WHITE_INK
        if style == DIGIT_BODY:
            size = 13.5 if len(label) > 2 else 16
        elif len(label) > 3:
            size = 8.2
        elif len(label) > 1 and label != "&lt; &gt;":
            size = 11
        else:
            size = 15
        if label == "&lt; &gt;":
            size = 10
        out.append(centred_label((bx, by, bw, bh), size, ink, label))
    out.append("</g>")
    return "\n".join(out)


def header():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%dpx" height="%dpx" '
            'viewBox="0 0 %d %d">\n<g transform="scale(%s %s)">' % (
                CANVAS_W, CANVAS_H, CANVAS_W, CANVAS_H, "%.6f" % (CANVAS_W / FACE_W),
                "%.6f" % (CANVAS_H / FACE_H)))


def footer():
    return "</g>\n</svg>\n"


def case_and_display():
    out = ["<defs>",
           '<linearGradient id="caseShade" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
           '</linearGradient>' % (CASE_TOP, CASE_BOTTOM),
           '<linearGradient id="caseEdge" x1="0" y1="0" x2="1" y2="1">'
           '<stop offset="0" stop-color="#5b7cb8"/><stop offset="1" stop-color="#0f1f3f"/>'
           '</linearGradient>',
           '<linearGradient id="glass" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#bfcdb0"/><stop offset="1" stop-color="#d3dfc4"/>'
           '</linearGradient>',
           '<linearGradient id="solarCell" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#4a3a33"/><stop offset="1" stop-color="#2a201c"/>'
           '</linearGradient>',
           '<linearGradient id="keyGloss" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#ffffff" stop-opacity="0.45"/>'
           '<stop offset="1" stop-color="#ffffff" stop-opacity="0.05"/>'
           '</linearGradient>',
           "</defs>"]
    # Case: a light rim, the navy shell and the slightly darker key plate.
    out.append('<path fill="url(#caseEdge)" d="%s"/>' % rounded_rect(1, 1, 290, 618, 30))
    out.append('<path fill="url(#caseShade)" d="%s"/>' % rounded_rect(4, 4, 284, 612, 27))
    out.append('<path fill="%s" stroke="#3b5a91" stroke-width="1" d="%s"/>'
               % (PLATE, rounded_rect(18, 204, 256, 400, 18)))
    # Brand and the solar cell.
    out.append(text(28, 56, 21, "#ffffff", "Quillon", weight="bold", anchor="start",
                    extra=' font-style="italic"'))
    out.append(text(30, 75, 8.4, "#a9bde0", "CALCULATRICE \u00c9COLE", weight="normal",
                    anchor="start"))
    out.append('<path fill="url(#solarCell)" stroke="#8796b3" stroke-width="1" d="%s"/>'
               % rounded_rect(176, 36, 86, 26, 3))
    for i in range(1, 4):
        x = 176 + i * 86 / 4
        out.append('<path fill="none" stroke="#6b5a50" stroke-width="0.8" d="M%s 37V61"/>'
                   % num(x))
    # LCD: a dark bezel around the glass; the program lays its live display over the glass.
    out.append('<path fill="#222833" stroke="#5f7199" stroke-width="1.2" d="%s"/>'
               % rounded_rect(25, 95, 244, 100, 9))
    out.append('<path fill="url(#glass)" d="M37 107H257V183H37Z"/>')
    out.append('<path fill="none" stroke="#8e9c80" stroke-width="1" d="M37.5 107.5H256.5V182.5H37.5Z"/>')
    return "\n".join(out)


def key_shadows():
    out = ['<g id="keyShadows" opacity="0.45">']
    for index, rect, _name, style, _label in KEYS:
        if style == "dir":
            continue
        bx, by, bw, bh = key_body_rect(rect)
        if style in ("power", "clear"):
            out.append('<circle fill="#08132b" cx="%s" cy="%s" r="%s"/>'
                       % (num(bx + bw / 2), num(by + bh / 2 + 1.6), num(bw / 2)))
        else:
            out.append('<path fill="#08132b" d="%s"/>'
                       % rounded_rect(bx, by + 1.8, bw, bh, min(6.0, bh / 3)))
    out.append('<circle fill="#08132b" cx="%s" cy="%s" r="%s"/>'
               % (num(PAD_X), num(PAD_Y + 1.8), num(PAD_OUTER + 1)))
    out.append("</g>")
    return "\n".join(out)


def pad_hub():
    return ('<circle fill="#2b3956" stroke="#44506a" stroke-width="0.8" cx="%s" cy="%s" r="%s"/>'
            % (num(PAD_X), num(PAD_Y), num(PAD_INNER - 4)))


def face_document():
    parts = [header(), case_and_display(), key_shadows(), pad_hub()]
    parts += [draw_key(*key) for key in KEYS]
    parts.append(footer())
    return "\n".join(parts)


def direction_document(direction):
    """Only the segment, in pure red, with its arrow left open so the face shows through."""
    return "\n".join([header(),
                      '<path fill="#ff0000" fill-rule="evenodd" d="%s%s"/>'
                      % (pad_segment(direction), pad_arrow(direction)),
                      footer()])


def icon_document():
    """Application icon: the calculator seen from the front, simplified."""
    keys = []
    for row in range(4):
        for col in range(3):
            x, y = 70 + col * 40, 130 + row * 30
            fill = "#f6f2e7" if not (row == 3 and col == 2) else "#2f9e5f"
            keys.append('<path fill="%s" d="%s"/>' % (fill, rounded_rect(x, y, 32, 22, 6)))
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="256px" height="256px" '
        'viewBox="0 0 256 256">',
        '<path fill="#172d57" d="%s"/>' % rounded_rect(44, 8, 168, 240, 26),
        '<path fill="#27467d" d="%s"/>' % rounded_rect(50, 14, 156, 228, 21),
        '<path fill="#222833" d="%s"/>' % rounded_rect(64, 30, 128, 84, 8),
        '<path fill="#c9d6b8" d="M72 38H184V106H72Z"/>',
        text(176, 92, 46, "#1d2b4f", "1+2", anchor="end"),
    ] + keys + ["</svg>", ""])


def main():
    here = os.path.dirname(os.path.abspath(__file__))

    def write(name, content):
        # Plain ASCII with character references, whatever text decoding the reader uses.
        ascii_text = content.encode("ascii", "xmlcharrefreplace").decode("ascii")
        with open(os.path.join(here, name), "w", encoding="ascii", newline="\n") as f:
            f.write(ascii_text)

    write("Norvane.svg", face_document())
    for direction in ("up", "left", "down", "right"):
        write(direction + ".svg", direction_document(direction))
    write("icon.svg", icon_document())


if __name__ == "__main__":
    main()

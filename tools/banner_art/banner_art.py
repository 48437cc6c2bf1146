#!/usr/bin/env python3
"""Writes the battle banners (READY, FIGHT, WIN, LOSE) into content/Art/UI.json as vector recipes.

The lettering is our own block face: straight strokes, the top-left and bottom-right corners cut
off, slanted forward, with a dark outline and a dropped shadow; each banner has its own colours
and backdrop. Run from the repository root; the four parts are replaced in place (or appended):

    tools/banner_art/banner_art.py [--ui content/Art/UI.json]
"""

import argparse
import json
import math
import re

HEIGHT = 100  # glyph height in glyph units
SLANT = math.tan(math.radians(11))

def meet(a, b, c, d):
    """Where the line a-b crosses the line c-d."""
    (x1, y1), (x2, y2), (x3, y3), (x4, y4) = a, b, c, d
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    return (round(x1 + t * (x2 - x1), 1), round(y1 + t * (y2 - y1), 1))


def w_outline():
    """The W as the outline of four strokes of one width: down, up to a middle peak, down, up."""
    s1 = [(0, 0), (24, 0), (36, 100), (12, 100)]
    s2 = [(12, 100), (39, 24), (63, 24), (36, 100)]
    s3 = [(39, 24), (63, 24), (90, 100), (66, 100)]
    s4 = [(66, 100), (78, 0), (102, 0), (90, 100)]
    notch_left = meet(s1[1], s1[2], s2[0], s2[1])
    notch_right = meet(s3[1], s3[2], s4[0], s4[1])
    notch_bottom = meet(s3[0], s3[3], s2[2], s2[3])
    return [(0, 0), (24, 0), notch_left, (39, 24), (63, 24), notch_right, (78, 0), (102, 0), (90, 100),
            (66, 100), notch_bottom, (36, 100), (12, 100)]


W_OUTLINE = w_outline()

# Glyphs on a box 0..width x 0..100, y down: an advance width and closed contours (outer contours
# and holes; the winding is fixed below).
GLYPHS = {
    "A": (74, [[(22, 0), (52, 0), (74, 100), (50, 100), (46, 80), (28, 80), (24, 100), (0, 100)],
               [(31, 58), (43, 58), (37, 28)]]),
    "D": (70, [[(0, 14), (14, 0), (46, 0), (70, 24), (70, 76), (46, 100), (0, 100)],
               [(24, 24), (40, 24), (46, 30), (46, 70), (40, 76), (24, 76)]]),
    "E": (62, [[(14, 0), (62, 0), (62, 24), (24, 24), (24, 38), (54, 38), (54, 62), (24, 62), (24, 76),
                (62, 76), (62, 86), (48, 100), (0, 100), (0, 14)]]),
    "F": (60, [[(14, 0), (60, 0), (60, 24), (24, 24), (24, 40), (52, 40), (52, 64), (24, 64), (24, 100),
                (0, 100), (0, 14)]]),
    "G": (70, [[(14, 0), (70, 0), (70, 24), (24, 24), (24, 76), (46, 76), (46, 62), (36, 62), (36, 42),
                (70, 42), (70, 86), (56, 100), (0, 100), (0, 14)]]),
    "H": (70, [[(0, 14), (14, 0), (24, 0), (24, 38), (46, 38), (46, 0), (70, 0), (70, 86), (56, 100),
                (46, 100), (46, 62), (24, 62), (24, 100), (0, 100)]]),
    "I": (24, [[(0, 0), (24, 0), (24, 100), (0, 100)]]),
    "L": (58, [[(0, 14), (14, 0), (24, 0), (24, 76), (58, 76), (58, 86), (44, 100), (0, 100)]]),
    "N": (72, [[(0, 14), (14, 0), (26, 0), (48, 50), (48, 0), (72, 0), (72, 86), (58, 100), (46, 100),
                (24, 50), (24, 100), (0, 100)]]),
    "O": (70, [[(0, 14), (14, 0), (56, 0), (70, 14), (70, 86), (56, 100), (14, 100), (0, 86)],
               [(24, 24), (46, 24), (46, 76), (24, 76)]]),
    "R": (68, [[(14, 0), (50, 0), (66, 14), (66, 46), (56, 58), (68, 100), (44, 100), (34, 64),
                (24, 64), (24, 100), (0, 100), (0, 14)],
               [(24, 22), (38, 22), (42, 26), (42, 38), (38, 42), (24, 42)]]),
    "S": (66, [[(14, 0), (66, 0), (66, 24), (24, 24), (24, 38), (52, 38), (66, 52), (66, 86), (52, 100),
                (0, 100), (0, 76), (42, 76), (42, 62), (14, 62), (0, 48), (0, 14)]]),
    "T": (68, [[(14, 0), (68, 0), (68, 24), (46, 24), (46, 86), (32, 100), (22, 100), (22, 24), (0, 24),
                (0, 14)]]),
    "W": (102, [W_OUTLINE]),
    "Y": (74, [[(0, 0), (26, 0), (37, 28), (48, 0), (74, 0), (49, 58), (49, 86), (35, 100), (25, 100),
                (25, 58)]]),
}
SPACING = 8

CANVAS = (640, 200)

# Per banner: the word, its size, the letter colours (light top half, dark bottom half) and the
# backdrop's shapes.
STYLES = {
    "banner_ready": {
        "comment": "READY banner: cool blue lettering on a slanted night-blue ribbon with streaks.",
        "word": "READY", "size": 100,
        "letters": ["#f2fdff", "#9fe2ff", "#3b9cf0", "#1d4fb8"],
        "trim": "#7fd6ff",
    },
    "banner_fight": {
        "comment": "FIGHT banner: flame lettering over a jagged red burst.",
        "word": "FIGHT", "size": 110,
        "letters": ["#fff8cf", "#ffd84a", "#ff8a1f", "#c9301a"],
        "trim": "#ffd86a",
    },
    "banner_win": {
        "comment": "WIN banner: gold lettering in a fan of light rays.",
        "word": "WIN", "size": 116,
        "letters": ["#fffbe2", "#ffe36e", "#ffb21f", "#b8620e"],
        "trim": "#ffe9a0",
    },
    "banner_lose": {
        "comment": "LOSE banner: steel-grey lettering on a dim, cracked ribbon.",
        "word": "LOSE", "size": 104,
        "letters": ["#f1f4fb", "#bcc7de", "#7a88ad", "#465178"],
        "trim": "#8e9ab8",
    },
}


def area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def word_contours(word, size):
    """The word's contours in canvas pixels, centred, slanted; outer contours run one way and
    holes the other, so the non-zero fill leaves the holes open."""
    scale = size / HEIGHT
    width = sum(GLYPHS[c][0] for c in word) + SPACING * (len(word) - 1)
    left = (CANVAS[0] - width * scale) / 2
    top = (CANVAS[1] - size) / 2
    contours = []
    x = 0
    for c in word:
        advance, shapes = GLYPHS[c]
        for i, shape in enumerate(shapes):
            outer = i == 0
            pts = list(shape)
            if (area(pts) > 0) != outer:
                pts.reverse()
            placed = []
            for px, py in pts:
                cx = left + (x + px) * scale
                cy = top + py * scale
                # Slanted forward about the middle line, so the word stays centred.
                cx += (CANVAS[1] / 2 - cy) * SLANT
                placed.append((round(cx, 1), round(cy, 1)))
            contours.append(placed)
        x += advance + SPACING
    return contours


def path_of(contours, dx=0.0, dy=0.0):
    parts = []
    for contour in contours:
        head, *rest = contour
        parts.append("M {:g} {:g} ".format(head[0] + dx, head[1] + dy) +
                     " ".join("L {:g} {:g}".format(px + dx, py + dy) for px, py in rest) + " Z")
    return " ".join(parts)


def two_tone(colours, top, bottom):
    """A vertical fill, light above the middle and dark below, with a hard step: one cel shade."""
    mid = 0.5
    return {"type": "linear", "from": [0, top], "to": [0, bottom],
            "stops": [[0, colours[0]], [mid - 0.01, colours[1]], [mid + 0.01, colours[2]], [1, colours[3]]]}


def ribbon(name, fill_top, fill_bottom, trim, opacity=0.96):
    """A band slanted like the letters across the middle of the canvas."""
    w, h = CANVAS
    top, bottom = h / 2 - 52, h / 2 + 52
    return [
        {"name": "ribbon_shadow", "type": "path",
         "d": f"M 44 {top + 8:g} L {w - 12} {top + 8:g} L {w - 40} {bottom + 8:g} L 16 {bottom + 8:g} Z",
         "fill": "#00000066"},
        {"name": name, "type": "path", "d": f"M 36 {top:g} L {w - 20} {top:g} L {w - 48} {bottom:g} L 8 {bottom:g} Z",
         "fill": {"type": "linear", "from": [0, top], "to": [0, bottom],
                  "stops": [[0, fill_top, opacity], [1, fill_bottom, opacity]]},
         "stroke": {"color": "#141824", "width": 4, "cap": "round", "join": "miter"}},
        {"name": "trim_top", "type": "path", "d": f"M 38 {top + 8:g} L {w - 30} {top + 8:g}",
         "stroke": {"color": trim, "width": 3, "cap": "butt"}},
        {"name": "trim_bottom", "type": "path", "d": f"M 16 {bottom - 8:g} L {w - 56} {bottom - 8:g}",
         "stroke": {"color": trim, "width": 3, "cap": "butt"}},
    ]


def streaks(colour):
    """Speed streaks running off both ends of the ribbon."""
    out = []
    cy = CANVAS[1] / 2
    for i, (dy, x0, x1) in enumerate([(-34, 6, 110), (-14, 0, 80), (12, 12, 96), (32, 4, 70)]):
        y = cy + dy
        out.append({"name": f"streak_left_{i}", "type": "path", "d": f"M {x0} {y:g} L {x1} {y:g}",
                    "stroke": {"color": colour, "width": 4, "cap": "round"}, "opacity": 0.55})
        w = CANVAS[0]
        out.append({"name": f"streak_right_{i}", "type": "path", "d": f"M {w - x1} {y - 6:g} L {w - x0} {y - 6:g}",
                    "stroke": {"color": colour, "width": 4, "cap": "round"}, "opacity": 0.55})
    return out


def burst(points, inner, outer, cx, cy, rx, ry, phase=0.0):
    """A jagged star around (cx, cy): `points` spikes, the inner radius a share of the outer."""
    pts = []
    for i in range(points * 2):
        a = math.pi * i / points + phase
        r = 1.0 if i % 2 == 0 else inner
        # Uneven spikes read as an explosion rather than a badge.
        jitter = 1.0 if i % 4 else 0.86
        pts.append((cx + math.cos(a) * rx * r * jitter, cy + math.sin(a) * ry * r * jitter))
    d = "M " + " L ".join("{:.1f} {:.1f}".format(x, y) for x, y in pts) + " Z"
    return d


def backdrop(key, style):
    w, h = CANVAS
    trim = style["trim"]
    if key == "banner_ready":
        return streaks("#7fd6ff") + ribbon("ribbon", "#24407e", "#101a3c", trim)
    if key == "banner_fight":
        # No ribbon: a wide jagged blast, dark at its rim so the flame letters stand out.
        return [
            {"name": "burst_outer", "type": "path", "d": burst(16, 0.7, 0, w / 2, h / 2, 316, 96),
             "fill": {"type": "radial", "center": [w / 2, h / 2], "radius": 320,
                      "stops": [[0, "#ff8a2a", 0.96], [0.5, "#b8201a", 0.96], [1, "#3a0610", 0.94]]},
             "stroke": {"color": "#141824", "width": 4, "join": "miter"}},
            {"name": "burst_rim", "type": "path", "d": burst(16, 0.7, 0, w / 2, h / 2, 298, 84),
             "stroke": {"color": "#ffd86a", "width": 2.5, "join": "miter"}, "opacity": 0.8},
            {"name": "burst_core", "type": "ellipse", "center": [w / 2, h / 2], "radii": [210, 52],
             "fill": {"type": "radial", "center": [w / 2, h / 2], "radius": 210,
                      "stops": [[0, "#2a0610", 0.75], [1, "#2a0610", 0]]}},
        ] + streaks("#ffb347")
    if key == "banner_win":
        # Drawn round about the middle, then squashed flat, so glow and rays fade before the edge.
        squash = {"scale": [1, 0.32], "origin": [w / 2, h / 2]}
        fade = {"type": "radial", "center": [w / 2, h / 2], "radius": 310,
                "stops": [[0, "#fff2b0", 1], [0.5, "#ffd24a", 0.7], [1, "#ffb21f", 0]]}
        rays = []
        for i in range(14):
            a0 = 2 * math.pi * i / 14 + 0.1
            a1 = a0 + 0.22
            d = "M {:.1f} {:.1f} L {:.1f} {:.1f} L {:.1f} {:.1f} Z".format(
                w / 2, h / 2, w / 2 + math.cos(a0) * 310, h / 2 + math.sin(a0) * 310,
                w / 2 + math.cos(a1) * 310, h / 2 + math.sin(a1) * 310)
            rays.append({"name": f"ray_{i}", "type": "path", "d": d, "fill": fade, "transform": squash})
        glow = {"name": "glow", "type": "circle", "center": [w / 2, h / 2], "radius": 310,
                "fill": {"type": "radial", "center": [w / 2, h / 2], "radius": 310,
                         "stops": [[0, "#fff4c0", 0.75], [1, "#ffb21f", 0]]}, "transform": squash}
        return [glow] + rays + ribbon("ribbon", "#3a2a6e", "#1a1236", trim, 0.9)
    # banner_lose: a dim ribbon split by a crack.
    return ribbon("ribbon", "#2c3346", "#151a26", trim, 0.94) + [
        {"name": "crack", "type": "path", "d": f"M {w * 0.86:.0f} {h / 2 - 52:g} L {w * 0.84:.0f} {h / 2 - 20:g} "
                                               f"L {w * 0.88:.0f} {h / 2 + 2:g} L {w * 0.84:.0f} {h / 2 + 26:g} "
                                               f"L {w * 0.86:.0f} {h / 2 + 52:g}",
         "stroke": {"color": "#0a0d16", "width": 4, "join": "miter", "cap": "butt"}},
    ]


def banner(key, style):
    size = style["size"]
    contours = word_contours(style["word"], size)
    top = (CANVAS[1] - size) / 2
    shapes = backdrop(key, style)
    shapes.append({"name": "letters_shadow", "type": "path", "d": path_of(contours, 6, 8),
                   "fill": "#0a0d18", "opacity": 0.85,
                   "stroke": {"color": "#0a0d18", "width": 9, "join": "miter", "miterLimit": 4}})
    shapes.append({"name": "letters", "type": "path", "d": path_of(contours),
                   "fill": two_tone(style["letters"], top, top + size),
                   "stroke": {"color": "#141824", "width": 6, "join": "miter", "miterLimit": 4}})
    shapes.append({"name": "letters_rim", "type": "path", "d": path_of(contours),
                   "stroke": {"color": "#ffffff", "width": 1.5, "join": "miter", "miterLimit": 4},
                   "opacity": 0.35})
    return {"name": key, "recipe": {"$comment": style["comment"], "canvas": list(CANVAS), "pivot": [0.5, 0.5],
                                    "shapes": shapes}}


def format_part(part):
    """One part in the file's own layout: the header on one line, a shape per line."""
    recipe = dict(part["recipe"])
    shapes = recipe.pop("shapes")
    head = json.dumps({"name": part["name"], "recipe": recipe}, ensure_ascii=False)
    head = head[:-2] + ', "shapes": ['
    lines = ["    " + head]
    for i, shape in enumerate(shapes):
        lines.append("      " + json.dumps(shape, ensure_ascii=False) + ("," if i + 1 < len(shapes) else ""))
    lines.append("    ]}}")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ui", default="content/Art/UI.json")
    args = parser.parse_args()
    text = open(args.ui, encoding="utf-8").read()
    for key, style in STYLES.items():
        block = format_part(banner(key, style))
        pattern = re.compile(r'    \{"name": "' + key + r'".*?\n    \]\}\}', re.S)
        if pattern.search(text):
            text = pattern.sub(lambda _: block, text)
        else:
            end = text.rindex("\n  ]\n}")
            text = text[:end] + ",\n" + block + text[end:]
    json.loads(text)  # still one valid document
    open(args.ui, "w", encoding="utf-8").write(text)


if __name__ == "__main__":
    main()

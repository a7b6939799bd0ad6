#!/usr/bin/env python3
"""Draws the lab pictures of the question banks and the four phase pictures as SVG.

Writes data/imgPr&Op/<name>.svg and data/img/Fase1..4.svg. Python 3 standard library only.
The game rasterises SVG with a small renderer, so the output uses only plain elements
(path, rect, circle, ellipse, line, g) with presentation attributes: no CSS, <use>, clip
paths, masks, gradients or filters. Words are drawn with a built-in stroke font because
that renderer draws no <text>.

Usage: python3 tools/gen_lab_pictures.py [output root, default: the repository]
"""
import math
import os
import re
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

# ---------------------------------------------------------------- palette and style

SIZE = 256
SW = 6          # outlines
SW_D = 3        # details: graduations, mesh, seams
BLUE, GREEN, ORANGE, PINK = "#41D4F1", "#00CD9A", "#FF8934", "#FE85FD"
PORCELAIN, PORCELAIN_SHADE = "#FFFFFF", "#DCE4EC"
METAL, METAL_MID, METAL_DARK = "#CBD3DB", "#A9B4BF", "#7D8B99"
RUBBER, RUBBER_DARK = "#B4574C", "#8E4139"
WOOD, CORK = "#D9A066", "#C99A6B"
PLASTIC = "#9DB7CF"            # stoppers and caps
FLAME_OUT, FLAME_IN = "#8FBBFF", "#3A6FF2"
TEXT = "#1B2A49"
HAZARD_RED = "#FB484D"
LABEL_SIZE = 18                # font size of the words, viewBox units
# Words inside the labelled pictures: the quiz draws a "T2" picture 290 units tall, so a
# size of 25 of 256 is the least that reaches the 28 units a word needs on screen.
WORD_SIZE = 28
WORD_MIN = 25
TEXT_W = 2.5                   # pen width of the stroke font


class Theme:
    def __init__(self, line, glass):
        self.line = line
        self.glass = glass


LIGHT = Theme(line="#5B7A99", glass="#EAF6FB")   # question pictures, white cards
DARK = Theme(line="#CFE8F3", glass="#2F4B7C")    # phase pictures, dark blue (opaque tint)
T = LIGHT
KS = 1.0        # scale of the group being drawn into; strokes are divided by it

GLASS = "glass"  # fill sentinel: the theme's glass tint


# ---------------------------------------------------------------- SVG output

def num(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def attrs(a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float) or isinstance(v, int) and not isinstance(v, bool):
            v = num(v)
        out.append(f'{k}="{escape(str(v), {chr(34): "&quot;"})}"')
    return " ".join(out)


def el(tag, **a):
    return f"<{tag} {attrs(a)}/>"


def group(children, **a):
    head = f"<g {attrs(a)}>" if a else "<g>"
    return "\n".join([head] + list(children) + ["</g>"])


def tint(colour):
    return T.glass if colour == GLASS else colour


def paint(fill):
    return {"fill": tint(fill)}


def pen(color, w):
    return {"stroke": tint(color), "stroke_width": w / KS,
            "stroke_linejoin": "round", "stroke_linecap": "round"}


def pd(pts, closed=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in pts)
    return d + (" Z" if closed else "")


def shape(pts, fill=GLASS, line=True, w=SW, color=None):
    a = {"d": pd(pts), **paint(fill)}
    if line:
        a.update(pen(color or T.line, w))
    return el("path", **a)


def fill_only(pts, fill):
    return el("path", d=pd(pts), **paint(fill))


def stroke(pts, color=None, w=SW, closed=False):
    return el("path", d=pd(pts, closed), fill="none", **pen(color or T.line, w))


def circle(cx, cy, r, fill=GLASS, line=True, w=SW, color=None):
    a = {"cx": cx, "cy": cy, "r": r, **paint(fill)}
    if line:
        a.update(pen(color or T.line, w))
    return el("circle", **a)


def ellipse(cx, cy, rx, ry, fill=GLASS, line=True, w=SW, color=None):
    a = {"cx": cx, "cy": cy, "rx": rx, "ry": ry, **paint(fill)}
    if line:
        a.update(pen(color or T.line, w))
    return el("ellipse", **a)


# The phase pictures are shown at their natural size on the menu's phase cards.
PHASE_DISPLAY_SIZE = 420


def document(children, display=SIZE):
    body = "\n".join(children)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{display}" height="{display}" '
            f'viewBox="0 0 {SIZE} {SIZE}">\n{body}\n</svg>\n')


def placed(draw, k, cx, cy, *args, **kw):
    """Draws a full-canvas piece scaled by k around the canvas centre moved to (cx, cy);
    strokes keep their on-screen width."""
    global KS
    old, KS = KS, KS * k
    try:
        children = draw(*args, **kw)
    finally:
        KS = old
    tx, ty = cx - 128 * k, cy - 128 * k
    return group(children, transform=f"translate({num(tx)} {num(ty)}) scale({num(k)})")


def rotated(children, ang, cx=128, cy=128):
    return group(children, transform=f"rotate({num(ang)} {num(cx)} {num(cy)})")


# ---------------------------------------------------------------- geometry

def arc(cx, cy, rx, ry, a0, a1, step=5.0):
    """Points on an ellipse, angles in degrees, screen convention (90 = down)."""
    n = max(2, int(math.ceil(abs(a1 - a0) / step)))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def rect_pts(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def _lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def rounded(pts, r, closed=True, steps=8):
    """Rounds the corners of a polygon; r is one radius or one per corner (0 keeps it sharp).
    Each corner becomes a quadratic curve of `steps` segments."""
    n = len(pts)
    rs = list(r) if isinstance(r, (list, tuple)) else [r] * n
    out = []
    for i, p in enumerate(pts):
        if rs[i] <= 0 or not closed and i in (0, n - 1):
            out.append(p)
            continue
        a, b = pts[i - 1], pts[(i + 1) % n]
        da, db = math.dist(p, a), math.dist(p, b)
        if da == 0 or db == 0:
            out.append(p)
            continue
        d = min(rs[i], da / 2, db / 2)
        p1, p2 = _lerp(p, a, d / da), _lerp(p, b, d / db)
        for k in range(steps + 1):
            t = k / steps
            out.append(((1 - t) ** 2 * p1[0] + 2 * (1 - t) * t * p[0] + t * t * p2[0],
                        (1 - t) ** 2 * p1[1] + 2 * (1 - t) * t * p[1] + t * t * p2[1]))
    return out


def rrect(x0, y0, x1, y1, r):
    return rounded(rect_pts(x0, y0, x1, y1), r)


def spline(pts, n=8):
    """Catmull-Rom curve through the points."""
    out = [pts[0]]
    for i in range(len(pts) - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < len(pts) else pts[i + 1]
        for k in range(1, n + 1):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t
                                    + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3)
                             for j in (0, 1)))
    return out


def sym(profile, cx=128):
    """Closed outline from its right half: (x, y, corner radius) from the rim down.
    The outline starts at the right rim and ends at the left rim, so an open stroke leaves
    the mouth open."""
    pts = [(x, y) for x, y, _ in profile]
    rs = [r for _, _, r in profile]
    full = pts + [(2 * cx - x, y) for x, y in reversed(pts)]
    return rounded(full, rs + rs[::-1])


def on(pts, r=0):
    return [(x, y, r) for x, y in pts]


def _clip(poly, inside, cut):
    out = []
    for i in range(len(poly)):
        cur, prev = poly[i], poly[i - 1]
        if inside(cur):
            if not inside(prev):
                out.append(cut(prev, cur))
            out.append(cur)
        elif inside(prev):
            out.append(cut(prev, cur))
    return out


def clip_y(poly, y0=-1e9, y1=1e9):
    """The part of a polygon between two heights: how a liquid fills a vessel."""
    def at(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)
    poly = _clip(poly, lambda p: p[1] >= y0, at(y0))
    return _clip(poly, lambda p: p[1] <= y1, at(y1))


# ---------------------------------------------------------------- shared lab drawing

def vessel(poly, bands=(), details=(), open_top=True, fill=GLASS):
    """Glass body, liquid bands (y_top, y_bottom, colour) cut to the body, details, outline."""
    out = [fill_only(poly, fill)]
    for y0, y1, col in bands:
        part = clip_y(poly, y0, y1)
        if len(part) > 2:
            out.append(fill_only(part, col))
    out.extend(details)
    out.append(stroke(poly, closed=not open_top))
    return out


def grads(x, y0, y1, n, major=5, short=10, long=18, side=1, w=SW_D, color=None):
    """Graduation marks: n + 1 lines from x towards side, every major-th one long."""
    out = []
    for i in range(n + 1):
        y = y0 + (y1 - y0) * i / n
        ln = long if i % major == 0 else short
        out.append(stroke([(x, y), (x + side * ln, y)], color, w))
    return out


def ring_mark(cx, y, hw, w=4):
    """The single etched ring of volumetric glassware, a little wider than the neck."""
    return stroke([(cx - hw - 7, y), (cx + hw + 7, y)], TEXT if T is LIGHT else T.line, w)


def blob(parts, fill, w=SW):
    """Shapes drawn as one piece: all outlines first, then all fills, so joints show no seam.
    parts: ("line", centre points, body width) | ("poly", points) | ("circle", cx, cy, r)."""
    outer, inner = [], []
    for p in parts:
        if p[0] == "line":
            _, pts, bw = p
            outer.append(el("path", d=pd(pts, False), fill="none", **pen(T.line, bw + 2 * w)))
            inner.append(el("path", d=pd(pts, False), fill="none",
                            **pen(fill, bw)))
        elif p[0] == "poly":
            outer.append(el("path", d=pd(p[1]), fill=T.line, **pen(T.line, 2 * w)))
            inner.append(fill_only(p[1], fill))
        else:
            _, cx, cy, r = p
            outer.append(circle(cx, cy, r + w, T.line, line=False))
            inner.append(circle(cx, cy, r, fill, line=False))
    return outer + inner


def side_arm(neck_x, start, end, bw):
    """Glass tube leaving a neck: its outline starts at the neck wall (draw it before the
    flask), its bore starts inside the neck (draw it after), so the joint is open."""
    (x0, y0), (x1, y1) = start, end
    t = (neck_x - x0) / (x1 - x0)
    wall = (x0 + t * (x1 - x0), y0 + t * (y1 - y0))
    return tube_outer([wall, end], bw), tube_inner([start, end], bw)


def tube_outer(pts, bw, w=SW):
    return el("path", d=pd(pts, False), fill="none", **pen(T.line, bw + 2 * w))


def tube_inner(pts, bw, fill=GLASS):
    return el("path", d=pd(pts, False), fill="none",
              **pen(fill, bw))


def stopcock(cx, cy, handle=1):
    """Plug across the tube with a flat key at one end and a nut at the other."""
    key = PORCELAIN if T is LIGHT else METAL
    hx = cx + handle * 28
    return [shape(rrect(cx - 28, cy - 8, cx + 28, cy + 8, 7), key),
            shape(rrect(min(hx, hx + handle * 12), cy - 22, max(hx, hx + handle * 12), cy + 22, 5), key),
            circle(cx - handle * 32, cy, 6, key)]


def stopper(cx, y_bottom, hw, h=24, fill=PLASTIC):
    """Plug in a neck: a short plug inside and a wider head above the rim."""
    return [shape(rrect(cx - hw + 1, y_bottom - 6, cx + hw - 1, y_bottom + 10, 3), fill),
            shape(rrect(cx - hw - 7, y_bottom - h, cx + hw + 7, y_bottom - 4, 6), fill)]


def bubbles(spots, fill=PORCELAIN):
    return [circle(x, y, r, fill, w=SW_D) for x, y, r in spots]


# ---------------------------------------------------------------- stroke font
# Glyphs in units of a tenth of the font size: baseline 0, x-height 5, ascender 7.5,
# descender -2.5 (y up). Each glyph is (width, strokes).

def _ga(cx, cy, rx, ry, a0, a1):
    n = max(3, int(abs(a1 - a0) / 12))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def _dot(x, y=6.9):
    return [(x, y - 0.15), (x, y + 0.15)]


_BOWL = _ga(2, 2.5, 2, 2.5, 0, 360)
_ARCH = [(0, 3)] + _ga(2, 3, 2, 2, 180, 0) + [(4, 0)]
_S = spline([(3.5, 4.3), (2.4, 5), (1.2, 4.95), (0.3, 4.2), (0.6, 3.1), (2, 2.55),
             (3.3, 2.0), (3.75, 0.95), (2.9, 0.05), (1.4, 0), (0.2, 0.7)], 4)

GLYPHS = {
    "a": (4, [_BOWL, [(4, 5), (4, 0)]]),
    "b": (4, [[(0, 7.5), (0, 0)], _BOWL]),
    "c": (4, [_ga(2, 2.5, 2, 2.5, 40, 320)]),
    "d": (4, [_BOWL, [(4, 7.5), (4, 0)]]),
    "e": (4, [[(0, 2.5), (4, 2.5)] + _ga(2, 2.5, 2, 2.5, 0, 315)]),
    "f": (3.4, [_ga(2.7, 6.2, 1.3, 1.3, 30, 180) + [(1.4, 0)], [(0, 5), (3.2, 5)]]),
    "g": (4, [_BOWL, [(4, 5), (4, -1)] + _ga(2, -1, 2, 1.5, 0, -150)]),
    "h": (4, [[(0, 7.5), (0, 0)], _ARCH]),
    "i": (0, [[(0, 5), (0, 0)], _dot(0)]),
    "j": (1.8, [[(1.8, 5), (1.8, -1.2)] + _ga(0.6, -1.2, 1.2, 1.3, 0, -150), _dot(1.8)]),
    "k": (3.8, [[(0, 7.5), (0, 0)], [(3.6, 5), (0, 1.8)], [(1.3, 2.9), (3.8, 0)]]),
    "l": (1.2, [[(0, 7.5), (0, 1.1)] + _ga(1.2, 1.1, 1.2, 1.1, 180, 270)]),
    "m": (6, [[(0, 5), (0, 0)], [(0, 3.2)] + _ga(1.5, 3.2, 1.5, 1.8, 180, 0) + [(3, 0)],
              [(3, 3.2)] + _ga(4.5, 3.2, 1.5, 1.8, 180, 0) + [(6, 0)]]),
    "n": (4, [[(0, 5), (0, 0)], _ARCH]),
    "o": (4, [_BOWL]),
    "p": (4, [[(0, 5), (0, -2.5)], _BOWL]),
    "q": (4, [[(4, 5), (4, -2.5)], _BOWL]),
    "r": (3, [[(0, 5), (0, 0)], [(0, 2.6)] + _ga(2.6, 2.6, 2.6, 2.4, 180, 80)]),
    "s": (3.8, [_S]),
    "t": (3, [[(1.2, 7), (1.2, 1.2)] + _ga(2.4, 1.2, 1.2, 1.2, 180, 300), [(0, 5), (3, 5)]]),
    "u": (4, [[(0, 5), (0, 2)] + _ga(2, 2, 2, 2, 180, 360), [(4, 5), (4, 0)]]),
    "v": (4, [[(0, 5), (2, 0), (4, 5)]]),
    "w": (5.6, [[(0, 5), (1.4, 0), (2.8, 4), (4.2, 0), (5.6, 5)]]),
    "x": (4, [[(0, 5), (4, 0)], [(4, 5), (0, 0)]]),
    "y": (4, [[(0, 5), (2.1, 0.2)], spline([(4, 5), (2.4, 0.2), (1.5, -1.7), (0.3, -2.4)], 4)]),
    "z": (4, [[(0, 5), (4, 5), (0, 0), (4, 0)]]),
    "0": (4, [_ga(2, 3.5, 2, 3.5, 0, 360)]),
    "1": (2.4, [[(0.4, 5.6), (2, 7), (2, 0)]]),
    "2": (4, [spline([(0.2, 5.4), (0.9, 6.7), (2.2, 7.0), (3.5, 6.4), (3.8, 5.1),
                      (3.1, 3.8), (0, 0)], 4) + [(4, 0)]]),
    "3": (4, [spline([(0.3, 6.4), (1.5, 7), (3, 6.8), (3.6, 5.6), (3, 4.2), (1.6, 3.9)], 4),
              spline([(1.6, 3.9), (3.3, 3.4), (3.9, 2), (3.4, 0.6), (2, 0), (0.2, 0.6)], 4)]),
    "4": (4.2, [[(3, 0), (3, 7), (0, 2), (4.2, 2)]]),
    "5": (4, [[(3.7, 7), (0.6, 7), (0.3, 3.9)]
              + spline([(0.3, 3.9), (1.8, 4.6), (3.4, 4.1), (4, 2.3), (3.4, 0.6),
                        (2, 0), (0.2, 0.7)], 4)[1:]]),
    "6": (4, [spline([(3.4, 6.6), (2.3, 7), (1, 6.4), (0.2, 4.3), (0, 2.1)], 4),
              _ga(2, 2.1, 2, 2.1, 0, 360)]),
    "7": (4, [[(0, 7), (4, 7), (1.3, 0)]]),
    "8": (4, [_ga(2, 5.35, 1.7, 1.65, 0, 360), _ga(2, 1.85, 2, 1.85, 0, 360)]),
    "9": (4, [_ga(2, 4.9, 2, 2.1, 0, 360),
              spline([(4, 4.9), (3.8, 2.6), (3, 0.6), (1.8, 0), (0.6, 0.4)], 4)]),
    "-": (2.6, [[(0, 2.6), (2.6, 2.6)]]),
    ".": (0, [_dot(0, 0.15)]),
    " ": (1.6, []),
}


def _accent(kind, cx):
    if kind == "acute":
        return [(cx - 0.5, 6.1), (cx + 1.0, 7.9)]
    if kind == "grave":
        return [(cx + 0.5, 6.1), (cx - 1.0, 7.9)]
    if kind == "circ":
        return [(cx - 1.3, 6.2), (cx, 7.6), (cx + 1.3, 6.2)]
    if kind == "tilde":
        return spline([(cx - 1.6, 6.4), (cx - 0.8, 7.3), (cx + 0.6, 6.5), (cx + 1.5, 7.3)], 4)
    raise ValueError(kind)


def _accented(base, kind):
    w, strokes = GLYPHS[base]
    cx = w / 2
    if base == "i":       # the accent takes the place of the dot
        strokes = strokes[:1]
    if kind == "diaer":
        return w, strokes + [_dot(cx - 1.1), _dot(cx + 1.1)]
    return w, strokes + [_accent(kind, cx)]


for _ch, (_b, _k) in {"á": ("a", "acute"), "é": ("e", "acute"), "í": ("i", "acute"),
                      "ó": ("o", "acute"), "ú": ("u", "acute"), "à": ("a", "grave"),
                      "â": ("a", "circ"), "ê": ("e", "circ"), "ô": ("o", "circ"),
                      "ã": ("a", "tilde"), "õ": ("o", "tilde"), "ñ": ("n", "tilde"),
                      "ü": ("u", "diaer")}.items():
    GLYPHS[_ch] = _accented(_b, _k)
GLYPHS["ç"] = (4, GLYPHS["c"][1] + [[(2, 0), (2, -0.8)]
                                    + spline([(2, -0.8), (2.9, -1.3), (2.6, -2.2), (1.3, -2.3)], 4)[1:]])

GAP = 2.7       # between letters, in glyph units; leaves clear space beside the pen width


def text_width(s, size):
    k = size / 10
    return (sum(GLYPHS[c][0] + GAP for c in s) - GAP) * k if s else 0.0


def text_paths(s, x, y, size):
    """Path data of a line of text with its left end at x and baseline at y."""
    k = size / 10
    pos, parts = 0.0, []
    for c in s:
        if c not in GLYPHS:
            raise ValueError(f"no glyph for {c!r}")
        w, strokes = GLYPHS[c]
        for st in strokes:
            parts.append(pd([(x + (pos + gx) * k, y - gy * k) for gx, gy in st], False))
        pos += w + GAP
    return " ".join(parts)


def wrap(text, size, maxw):
    lines, cur = [], ""
    for word in text.split(" "):
        trial = f"{cur} {word}" if cur else word
        if cur and text_width(trial, size) > maxw:
            lines.append(cur)
            cur = word
        else:
            cur = trial
    lines.append(cur)
    return lines


def label(text, x, y, anchor="start", maxw=240, size=LABEL_SIZE, min_size=16):
    """Words as stroked paths. y is the baseline of the first line. Wraps to maxw and shrinks
    down to min_size when one word alone is too wide. Returns (element, box)."""
    while True:
        lines = wrap(text, size, maxw)
        if max(text_width(ln, size) for ln in lines) <= maxw or size <= min_size:
            break
        size -= 1
    step = size * 1.15
    parts, x0s, x1s = [], [], []
    for i, ln in enumerate(lines):
        w = text_width(ln, size)
        lx = x if anchor == "start" else x - w / 2 if anchor == "middle" else x - w
        parts.append(text_paths(ln, lx, y + i * step, size))
        x0s.append(lx)
        x1s.append(lx + w)
    h = TEXT_W / 2
    box = (min(x0s) - h, y - 0.8 * size - h, max(x1s) + h, y + (len(lines) - 1) * step + 0.25 * size + h)
    if box[0] < 2 or box[2] > SIZE - 2 or box[1] < 2 or box[3] > SIZE - 2:
        raise ValueError(f"label {text!r} leaves the picture: {box}")
    elem = group([el("path", d=" ".join(parts), fill="none", **pen(TEXT, TEXT_W))],
                 **{"aria-label": text})
    return elem, box


def leader(a, b):
    """Short line from a label to the part it names, with a dot on the part."""
    return [stroke([a, b], TEXT, 2.5), circle(b[0], b[1], 3.5, TEXT, line=False)]


# ---------------------------------------------------------------- glassware

def beaker(level=128, col=BLUE):
    x0, x1, top, bot = 58, 198, 46, 214
    poly = rounded([(x1 + 8, top), (x1, top + 10), (x1, bot), (x0, bot), (x0, top + 12),
                    (x0 - 18, top - 2)], [0, 5, 16, 16, 6, 0])
    marks = grads(x0 + 12, top + 40, bot - 28, 6, major=2, short=14, long=28)
    return vessel(poly, [(level, 999, col)], marks)


def erlenmeyer_poly(cx=128, top=28, bot=216, neck=20, base=88, neck_len=64):
    return sym([(cx + neck + 6, top, 0), (cx + neck, top + 8, 3), (cx + neck, top + neck_len, 12),
                (cx + base, bot, 20)], cx)


def erlenmeyer(level=156, col=GREEN):
    return vessel(erlenmeyer_poly(), [(level, 999, col)])


def round_poly(cx, cy, r, neck, top, flat=None, lip=True):
    """Bulb with a neck; flat cuts the bottom of the bulb at that height."""
    yj = cy - math.sqrt(r * r - neck * neck)
    aj = math.degrees(math.atan2(yj - cy, neck))
    a_end = 90 if flat is None else math.degrees(math.asin((flat - cy) / r))
    prof = ([(cx + neck + 5, top, 0), (cx + neck, top + 7, 3)] if lip else [(cx + neck, top, 0)])
    prof += [(cx + neck, yj, 10)] + on(arc(cx, cy, r, r, aj, a_end)[1:])
    if flat is not None:
        prof[-1] = (prof[-1][0], prof[-1][1], 12)
    return sym(prof, cx)


def volumetric_poly(cx=128, top=44, hw=60, bot=228, neck=11):
    """Pear-shaped body on a flat base under a long narrow neck: the wall flares out of the
    neck and bulges lowest down, unlike the straight cone of an Erlenmeyer or the sphere of a
    round-bottom flask."""
    yn = top + 0.44 * (bot - top)            # where the neck starts to flare
    hb = bot - yn
    side = spline([(cx + neck, yn), (cx + neck + 3, yn + 0.06 * hb), (cx + neck + 12, yn + 0.16 * hb),
                   (cx + 0.52 * hw, yn + 0.33 * hb), (cx + 0.83 * hw, yn + 0.55 * hb),
                   (cx + 0.98 * hw, yn + 0.76 * hb), (cx + hw, yn + 0.86 * hb)], 6)
    prof = [(cx + neck + 5, top, 0), (cx + neck, top + 7, 3)] + on(side)
    prof += [(cx + 0.9 * hw, bot, 14)]
    return sym(prof, cx)


def volumetric_flask(cx=128, mark=76, col=PINK, top=44, hw=60, bot=228):
    neck = 11
    poly = volumetric_poly(cx, top, hw, bot, neck)
    out = vessel(poly, [(mark, 999, col)], [ring_mark(cx, mark, neck)])
    out += stopper(cx, top, neck)
    return out


def round_flask(level=164, col=ORANGE, cx=128, cy=146, r=68, cork=True, extra=()):
    poly = round_poly(cx, cy, r, 18, 28)
    out = vessel(poly, [(level, 999, col)], list(extra))
    if cork:
        out.append(shape(rrect(cx - 54, cy + r - 16, cx + 54, cy + r + 8, 12), CORK))
    return out


def test_tube(cx=128, hw=24, top=24, bot=226, level=140, col=PINK, lip=True):
    prof = ([(cx + hw + 6, top, 0), (cx + hw, top + 8, 3)] if lip else [(cx + hw, top, 0)])
    prof += [(cx + hw, bot - hw, 0)] + on(arc(cx, bot - hw, hw, hw, 0, 90)[1:])
    return vessel(sym(prof, cx), [(level, 999, col)] if col else [])


def graduated_cylinder():
    cx, hw, top, bot = 128, 26, 20, 204
    poly = rounded([(cx + hw + 5, top), (cx + hw, top + 8), (cx + hw, bot), (cx - hw, bot),
                    (cx - hw, top + 10), (cx - hw - 14, top - 4)], [0, 3, 0, 0, 5, 0])
    marks = grads(cx - hw + 5, 48, 190, 20, major=5, short=12, long=24)
    out = vessel(poly, [(88, 999, BLUE)], marks)
    foot = rounded([(cx - 58, bot - 2), (cx + 58, bot - 2), (cx + 72, bot + 24), (cx - 72, bot + 24)],
                   [4, 4, 6, 6])
    out.append(shape(foot, GLASS))
    out += [stroke([(cx - 26, bot + 1), (cx - 30, bot + 21)], w=SW_D),
            stroke([(cx + 26, bot + 1), (cx + 30, bot + 21)], w=SW_D)]
    return out


def mohr_pipette():
    cx, hw = 128, 13
    poly = sym([(cx + hw, 12, 0), (cx + hw, 194, 12), (cx + 4, 236, 3), (cx + 2.5, 246, 0)], cx)
    marks = grads(cx - hw + 3, 28, 184, 26, major=5, short=9, long=17)
    return vessel(poly, [(96, 999, BLUE)], marks)


def bulb_pipette(mark=44, col=GREEN):
    cx, hw = 128, 9
    poly = sym([(cx + hw, 10, 0), (cx + hw, 82, 8), (cx + 30, 104, 22), (cx + 30, 168, 22),
                (cx + hw, 190, 8), (cx + hw, 214, 10), (cx + 2.5, 246, 0)], cx)
    return vessel(poly, [(mark, 999, col)], [ring_mark(cx, mark, hw)])


def burette_parts(cx=128, hw=16, top=12, cock=204, level=38, col=PINK, n=24, handle=1):
    poly = sym([(cx + hw, top, 0), (cx + hw, cock - 14, 10), (cx + 7, cock - 4, 0),
                (cx + 7, cock + 22, 5), (cx + 2.5, 246, 0)], cx)
    marks = grads(cx - hw + 3, top + 16, cock - 24, n, major=5, short=10, long=20)
    return vessel(poly, [(level, 999, col)], marks) + stopcock(cx, cock, handle)


def burette():
    return burette_parts()


def funnel():
    cx, top = 128, 44
    poly = rounded([(cx + 92, top), (cx + 13, 140), (cx + 11, 238), (cx - 11, 222), (cx - 13, 140),
                    (cx - 92, top)], [0, 16, 2, 2, 16, 0])
    out = vessel(poly, open_top=False)
    out.append(ellipse(cx, top, 92, 13, GLASS))
    return out


def separatory_funnel():
    cx = 128
    body = spline([(cx + 12, 50), (cx + 36, 60), (cx + 55, 84), (cx + 58, 110), (cx + 46, 138),
                   (cx + 26, 162), (cx + 8, 182)], 6)
    prof = [(cx + 16, 32, 0), (cx + 12, 38, 3)] + on(body[1:]) + \
           [(cx + 7, 186, 0), (cx + 7, 228, 5), (cx + 2.5, 246, 0)]
    poly = sym(prof, cx)
    out = vessel(poly, [(96, 132, BLUE), (132, 194, ORANGE)])
    out += stopper(cx, 32, 12, h=20)
    out += stopcock(cx, 198)
    return out


def watch_glass():
    cx, cy, rx, ry = 128, 114, 106, 28
    body = arc(cx, cy, rx, ry, 180, 360) + arc(cx, cy, rx, 44, 0, 180)[1:-1]
    return [shape(body, GLASS),
            ellipse(cx, cy + 14, 42, 9, BLUE, line=False),
            stroke(arc(cx, cy, rx, ry, 10, 170), w=SW_D)]


def kitasato():
    cx = 128
    poly = erlenmeyer_poly(cx, top=28, neck=20, neck_len=70)
    outer, bore = side_arm(cx + 20, (cx, 62), (cx + 92, 70), 12)
    out = [outer] + vessel(poly, [(176, 999, BLUE)]) + [bore]
    out += [stroke([(cx + 70, 62), (cx + 70, 82)], w=SW_D), stroke([(cx + 82, 64), (cx + 82, 84)], w=SW_D)]
    bung = rounded([(cx - 28, 14), (cx + 28, 14), (cx + 21, 44), (cx - 21, 44)], 5)
    out.append(shape(bung, RUBBER))
    return out


def dropper():
    cx = 128
    glass = sym([(cx + 11, 88, 0), (cx + 11, 136, 10), (cx + 4, 200, 4), (cx + 3, 226, 0)], cx)
    out = vessel(glass, [(176, 999, BLUE)], open_top=False)
    out.append(shape(rrect(cx - 17, 80, cx + 17, 100, 5), RUBBER))
    out.append(shape(rrect(cx - 24, 12, cx + 24, 88, 22), RUBBER))
    drop = spline([(cx, 232), (cx + 5, 240), (cx + 6, 245), (cx, 250), (cx - 6, 245), (cx - 5, 240),
                   (cx, 232)], 5)
    out.append(shape(drop, BLUE, w=3))
    return out


def stirring_rod():
    line = [(56, 214), (202, 40)]
    out = blob([("line", line, 16)], GLASS)
    out.append(stroke([(66, 196), (82, 177)], PORCELAIN, 4))
    out.append(stroke([(170, 72), (188, 51)], PORCELAIN, 4))
    return out


def distillation_flask():
    cx, cy, r = 112, 166, 60
    poly = round_poly(cx, cy, r, 16, 16)
    outer, bore = side_arm(cx + 16, (cx, 60), (cx + 116, 104), 11)
    out = [outer] + vessel(poly, [(182, 999, GREEN)],
                           bubbles([(cx - 18, 206, 5), (cx + 10, 214, 4), (cx + 24, 200, 3)])) + [bore]
    return out


def desiccator():
    cx = 128
    body = sym([(cx + 94, 120, 0), (cx + 94, 130, 3), (cx + 80, 136, 4), (cx + 80, 182, 14),
                (cx + 50, 198, 8), (cx + 50, 228, 16)], cx)
    out = [shape(body, GLASS)]
    for i, x in enumerate(range(cx - 38, cx + 40, 13)):
        out.append(circle(x, 220, 6, ORANGE if i % 2 else BLUE, w=SW_D))
    for i, x in enumerate(range(cx - 31, cx + 34, 13)):
        out.append(circle(x, 209, 6, BLUE if i % 2 else ORANGE, w=SW_D))
    plate = rrect(cx - 76, 176, cx + 76, 186, 5)
    out.append(shape(plate, PORCELAIN, w=4))
    for x in range(cx - 60, cx + 64, 20):
        out.append(stroke([(x, 180), (x, 182)], w=4))
    out += small_crucible(cx, 174)
    lid = [(cx + 94, 122)] + arc(cx, 120, 86, 58, 0, -180)[1:] + [(cx - 94, 122)]
    out.append(shape(lid, GLASS))
    out.append(shape(rrect(cx - 96, 110, cx + 96, 122, 4), GLASS))
    out.append(shape(rrect(cx - 14, 44, cx + 14, 66, 8), GLASS))
    return out


def small_crucible(cx, bottom):
    poly = rounded([(cx + 22, bottom - 30), (cx + 14, bottom), (cx - 14, bottom), (cx - 22, bottom - 30)],
                   [2, 6, 6, 2])
    return [shape(poly, PORCELAIN, w=4), ellipse(cx, bottom - 30, 22, 4, PORCELAIN_SHADE, w=4)]


def liebig():
    cy = 128
    jacket = rounded([(42, cy - 7), (62, cy - 26), (194, cy - 26), (214, cy - 7), (214, cy + 7),
                      (194, cy + 26), (62, cy + 26), (42, cy + 7)], [2, 10, 10, 2, 2, 10, 10, 2])
    c1, c2 = [(78, cy - 20), (78, cy - 56)], [(178, cy + 20), (178, cy + 56)]
    out = [tube_outer(c1[1:] + [(78, cy - 30)], 10), tube_outer(c2[1:] + [(178, cy + 30)], 10)]
    out.append(shape(jacket, BLUE))
    out.append(shape(rrect(10, cy - 8, 246, cy + 8, 6), GLASS))
    out += [tube_inner(c1, 10, BLUE), tube_inner(c2, 10, BLUE)]
    for x, y0, y1 in ((78, cy - 48, cy - 40), (178, cy + 40, cy + 48)):
        out.append(stroke([(x - 8, y0), (x + 8, y0)], w=SW_D))
        out.append(stroke([(x - 8, y1), (x + 8, y1)], w=SW_D))
    return [rotated(out, -30)]


def thermometer():
    cx, hw, rb, by = 128, 16, 22, 214
    yj = by - math.sqrt(rb * rb - hw * hw)
    aj = math.degrees(math.atan2(yj - by, hw))
    poly = arc(cx, 14 + hw, hw, hw, 180, 360) + arc(cx, by, rb, rb, aj, 180 - aj)
    out = [fill_only(poly, GLASS)]
    out.append(fill_only(rrect(cx - 4, 84, cx + 4, by, 3), ORANGE))
    out.append(circle(cx, by, 14, ORANGE, line=False))
    out += grads(cx - hw + 3, 40, 184, 16, major=4, short=6, long=10)
    out.append(stroke(poly, closed=True))
    return out


def weighing_bottle():
    cx = 128
    body = rounded([(cx + 54, 114), (cx + 54, 214), (cx - 54, 214), (cx - 54, 114)], [0, 14, 14, 0])
    heap = [(cx - 48, 214), (cx - 48, 196)] + spline([(cx - 48, 196), (cx - 20, 184), (cx + 14, 182),
                                                     (cx + 48, 192)], 5)[1:] + [(cx + 48, 214)]
    out = [fill_only(body, GLASS), fill_only(heap, ORANGE)]
    out.append(fill_only(rect_pts(cx - 54, 114, cx + 54, 130), PORCELAIN_SHADE))
    out.append(stroke(body, closed=True))
    out.append(stroke([(cx - 54, 130), (cx + 54, 130)], w=SW_D))
    lid = rounded([(cx - 62, 114), (cx - 62, 96), (cx + 62, 96), (cx + 62, 114)], [0, 6, 6, 0])
    out.append(shape(lid, GLASS))
    out.append(shape(rrect(cx - 18, 70, cx + 18, 98, 10), GLASS))
    return out


def petri_dish():
    cx = 128
    dish = [(cx + 92, 150)] + arc(cx, 172, 92, 26, 0, 180) + [(cx - 92, 150)]
    out = [shape(dish, GLASS), ellipse(cx, 150, 92, 26, GLASS)]
    out.append(ellipse(cx, 154, 82, 20, "#FFD9A8", line=False))
    for x, y, r, c in ((cx - 40, 150, 7, PINK), (cx - 8, 162, 5, GREEN), (cx + 30, 148, 8, PINK),
                       (cx + 52, 160, 5, GREEN), (cx + 6, 142, 4, PINK), (cx - 56, 160, 4, GREEN)):
        out.append(circle(x, y, r, c, w=SW_D))
    lid = [(cx + 98, 76)] + arc(cx, 92, 98, 26, 0, 180) + [(cx - 98, 76)]
    lid_g = [shape(lid, GLASS), ellipse(cx, 76, 98, 26, GLASS)]
    out.append(rotated(lid_g, -8, cx, 84))
    return out


# ---------------------------------------------------------------- porcelain

def mortar():
    cx, cy, rx, ry = 118, 130, 86, 20
    out = [shape(rrect(cx - 42, 188, cx + 42, 214, 8), PORCELAIN)]
    out.append(ellipse(cx, cy, rx, ry, PORCELAIN_SHADE))
    pestle = [(cx + 6, 146), (212, 36)]
    out += blob([("line", pestle, 22), ("circle", cx + 6, 146, 17)], PORCELAIN)
    front = arc(cx, cy, rx, ry, 0, 180) + arc(cx, cy, rx, 72, 180, 0)[1:-1]
    out.append(shape(front, PORCELAIN))
    return out


def crucible():
    cx = 128
    body = rounded([(cx + 56, 112), (cx + 38, 214), (cx - 38, 214), (cx - 56, 112)], [3, 14, 14, 3])
    out = [shape(body, PORCELAIN), ellipse(cx, 112, 56, 11, PORCELAIN_SHADE)]
    dome = arc(cx, 100, 54, 30, 180, 360)
    lid = [shape(dome, PORCELAIN), shape(rrect(cx - 66, 96, cx + 66, 108, 6), PORCELAIN),
           shape(rrect(cx - 12, 58, cx + 12, 74, 7), PORCELAIN)]
    out.append(group([rotated(lid, -14, cx + 66, 108)], transform="translate(0 -8)"))
    return out


def buchner():
    cx = 128
    body = sym([(cx + 78, 52, 0), (cx + 78, 124, 22), (cx + 18, 154, 10), (cx + 13, 166, 4),
                (cx + 12, 236, 4)], cx)
    out = [shape(body, PORCELAIN)]
    adapter = rounded([(cx - 30, 176), (cx + 30, 176), (cx + 22, 214), (cx - 22, 214)], 6)
    out.append(shape(adapter, RUBBER))
    out.append(ellipse(cx, 52, 78, 17, PORCELAIN_SHADE))
    out.append(ellipse(cx, 58, 62, 11, PORCELAIN, w=SW_D))
    for dy, n, span in ((-5, 5, 70), (0, 7, 96), (5, 5, 70)):
        for i in range(n):
            x = cx - span / 2 + span * i / (n - 1)
            out.append(circle(x, 58 + dy, 2.4, T.line, line=False))
    return out


def evaporating_dish():
    cx, cy, rx, ry = 128, 112, 98, 24
    rim = []
    for a in [i * 3 for i in range(121)]:
        x, y = cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a))
        d = abs(((a - 180) + 180) % 360 - 180)
        if d < 18:
            x -= 16 * (1 - d / 18)
        rim.append((x, y))
    outside = rim[:61] + arc(cx, cy, rx, 64, 180, 0)[1:-1]
    out = [shape(rrect(cx - 40, 168, cx + 40, 186, 6), PORCELAIN)]
    out.append(shape(outside, PORCELAIN))
    out.append(shape(rim, PORCELAIN_SHADE))
    out.append(ellipse(cx + 6, cy + 8, 52, 10, ORANGE, line=False))
    out.append(stroke(arc(cx, cy, rx, ry, 8, 172)))
    return out


# ---------------------------------------------------------------- equipment

def wash_bottle(hw=60, words=None):
    cx = 128
    bot = 240 if words else 228
    body = sym([(cx + 20, 98, 0), (cx + 20, 108, 5), (cx + hw, 126, 20), (cx + hw, bot, 22)], cx)
    out = vessel(body, [(146, 999, BLUE)], open_top=False)
    nozzle = spline([(cx, 78), (cx, 46), (cx - 10, 30), (cx - 36, 24), (cx - 76, 34), (cx - 92, 44)], 6)
    out.append(tube_outer(nozzle, 7))
    out.append(tube_inner(nozzle, 7))
    out.append(shape(rrect(cx - 28, 72, cx + 28, 102, 6), PLASTIC))
    for x in range(cx - 16, cx + 20, 8):
        out.append(stroke([(x, 78), (x, 96)], w=SW_D))
    if words:
        out.append(shape(rrect(cx - hw + 10, 140, cx + hw - 10, 228, 8), PORCELAIN, w=SW_D))
        out.append(word(words, cx, 176, "middle", maxw=2 * hw - 32)[0])
    return out


def test_tube_rack():
    out = [shape(rrect(40, 118, 58, 220, 4), WOOD), shape(rrect(198, 118, 216, 220, 4), WOOD)]
    for cx, lvl, col in ((70, 120, BLUE), (104, 150, GREEN), (138, 100, ORANGE), (172, 134, PINK)):
        out += test_tube(cx, 13, 42, 212, lvl, col, lip=True)
    out.append(shape(rrect(20, 120, 236, 140, 5), WOOD))
    out.append(shape(rrect(20, 210, 236, 228, 5), WOOD))
    return out


def test_tube_holder():
    out = []
    spring = [(70 + i * 5, 114 + (9 if i % 2 else -9)) for i in range(9)]
    out.append(shape(rrect(14, 94, 178, 110, 7), WOOD))
    out.append(shape(rrect(14, 118, 178, 134, 7), WOOD))
    out.append(stroke(spring, METAL_DARK, 4))
    out += test_tube(196, 19, 30, 232, 168, GREEN)
    out.append(shape(rrect(168, 96, 230, 108, 5), METAL))
    out.append(shape(rrect(168, 120, 230, 132, 5), METAL))
    return out


def bunsen(flame=True):
    cx = 128
    out = [tube_outer([(cx + 30, 222), (cx + 92, 222)], 10), tube_inner([(cx + 30, 222), (cx + 92, 222)], 10, METAL)]
    for x in (cx + 72, cx + 82):
        out.append(stroke([(x, 214), (x, 230)], w=SW_D))
    if flame:
        outer = spline([(cx - 13, 100), (cx - 24, 74), (cx - 18, 46), (cx - 4, 24), (cx + 2, 12),
                        (cx + 10, 28), (cx + 22, 52), (cx + 24, 78), (cx + 13, 100)], 6)
        inner = spline([(cx - 9, 100), (cx - 9, 80), (cx, 54), (cx + 9, 80), (cx + 9, 100)], 6)
        out += [fill_only(outer, FLAME_OUT), fill_only(inner, FLAME_IN)]
    out.append(shape(rect_pts(cx - 14, 98, cx + 14, 206), METAL))
    out.append(shape(rrect(cx - 20, 172, cx + 20, 196, 4), METAL_MID))
    out.append(shape(rrect(cx - 8, 178, cx + 8, 190, 3), T.line if T is LIGHT else TEXT, w=SW_D))
    base = rounded([(cx - 46, 206), (cx + 46, 206), (cx + 64, 234), (cx - 64, 234)], [6, 6, 6, 6])
    out.append(shape(base, METAL_DARK))
    return out


def tripod(middle=None):
    """Ring seen from the side, a leg behind and two in front; middle() draws between them."""
    out = blob([("line", [(128, 90), (128, 226)], 8)], METAL)
    if middle:
        out += middle()
    out += blob([("line", [(56, 84), (36, 232)], 8), ("line", [(200, 84), (220, 232)], 8)], METAL)
    out += [ellipse(128, 80, 84, 16, "none", w=SW * 2 + 8), ellipse(128, 80, 84, 16, "none", w=8, color=METAL)]
    return out


def wire_gauze():
    def P(u, v):   # unit square onto a bench-top trapezoid
        top, bot = (48, 208), (20, 236)
        y = 68 + 124 * v
        x0 = top[0] + (bot[0] - top[0]) * v
        x1 = top[1] + (bot[1] - top[1]) * v
        return (x0 + (x1 - x0) * u, y)

    out = [shape([P(0, 0), P(1, 0), P(1, 1), P(0, 1)], "none", w=SW)]
    for i in range(1, 14):
        t = i / 14
        out.append(stroke([P(t, 0), P(t, 1)], METAL_DARK, 2))
        out.append(stroke([P(0, t), P(1, t)], METAL_DARK, 2))
    disc = [P(0.5 + 0.3 * math.cos(a), 0.5 + 0.3 * math.sin(a))
            for a in [i * math.pi / 36 for i in range(72)]]
    out.append(shape(disc, "#ECE8DF", w=SW_D))
    out.append(shape([P(0, 0), P(1, 0), P(1, 1), P(0, 1)], "none", color=METAL_DARK))
    return out


def ring_stand():
    out = [shape(rrect(22, 214, 234, 236, 8), METAL_DARK)]
    out += blob([("line", [(66, 216), (66, 16)], 10)], METAL)
    # clamp with rubber-lined jaws
    out += blob([("line", [(80, 84), (164, 84)], 10)], METAL)
    up = spline([(160, 84), (174, 68), (196, 62), (214, 68)], 5)
    dn = spline([(160, 84), (174, 100), (196, 106), (214, 100)], 5)
    out += blob([("line", up, 8), ("line", dn, 8)], METAL)
    out += blob([("line", [(200, 63), (214, 68)], 10), ("line", [(200, 105), (214, 100)], 10)], RUBBER)
    out.append(shape(rrect(52, 70, 82, 98, 5), METAL_DARK))
    out += blob([("line", [(52, 84), (34, 84)], 6), ("line", [(34, 76), (34, 92)], 6)], METAL)
    # ring
    out += blob([("line", [(80, 156), (124, 156)], 10)], METAL)
    out += [ellipse(166, 156, 44, 12, "none", w=SW * 2 + 8), ellipse(166, 156, 44, 12, "none", w=8, color=METAL)]
    out.append(shape(rrect(52, 142, 82, 170, 5), METAL_DARK))
    return out


def spatula():
    cy = 128
    spoon = arc(36, cy, 26, 17, 0, 360)[:-1]
    out = blob([("poly", spoon), ("line", [(60, cy), (196, cy)], 10),
                ("line", [(200, cy), (226, cy)], 24)], METAL)
    out.append(ellipse(34, cy, 16, 9, METAL_MID, line=False))
    return [rotated(out, -40)]


def crucible_tongs():
    # each arm: handle, pivot, then half of the bow that holds the crucible, then the tip
    arm = spline([(166, 234), (149, 192), (128, 148), (113, 120), (99, 98), (95, 74), (103, 50),
                  (119, 32), (128, 26)], 6)
    arm2 = [(256 - x, y) for x, y in arm]
    out = blob([("line", arm, 8)], METAL)
    out += blob([("line", arm2, 8)], METAL)
    out.append(circle(128, 148, 7, METAL_DARK, w=4))
    return [rotated(out, 12)]


def pipette_filler():
    cx = 128
    out = [shape(rrect(cx - 13, 150, cx + 13, 240, 6), RUBBER)]
    out.append(shape(rrect(cx + 8, 190, cx + 40, 212, 9), RUBBER))
    out.append(shape(rrect(cx - 15, 20, cx + 15, 66, 8), RUBBER))
    out.append(circle(cx, 112, 60, RUBBER))
    for y in (40, 172):
        out.append(circle(cx, y, 6, RUBBER_DARK, w=SW_D))
    out.append(circle(cx + 28, 201, 5, RUBBER_DARK, w=SW_D))
    out.append(stroke(arc(cx, 112, 44, 44, 200, 250), "#D98A80", 6))
    return out


def balance():
    out = [shape(rrect(30, 230, 50, 244, 3), METAL_DARK), shape(rrect(206, 230, 226, 244, 3), METAL_DARK)]
    out.append(shape(rrect(38, 42, 218, 180, 6), GLASS))
    out.append(stroke([(98, 46), (98, 176)], w=SW_D))
    out.append(stroke([(158, 46), (158, 176)], w=SW_D))
    out.append(shape(rrect(98, 28, 158, 42, 5), METAL))
    out.append(shape(rect_pts(120, 160, 136, 176), METAL_MID, w=4))
    out.append(ellipse(128, 158, 50, 8, METAL, w=4))
    out.append(shape(rrect(20, 176, 236, 234, 12), "#EEF2F6"))
    out.append(shape(rrect(38, 194, 130, 218, 4), TEXT, w=4))
    out.append(fill_only(rect_pts(46, 200, 86, 212), GREEN))
    for x in (160, 186, 212):
        out.append(circle(x, 206, 8, METAL_MID, w=4))
    return out


# ---------------------------------------------------------------- pictures with words

WORDS = {
    "meniscus": {"es": "menisco", "en": "meniscus", "pt": "menisco"},
    "sight": {"es": "línea de visión", "en": "line of sight", "pt": "linha de visão"},
    "stopcock": {"es": "llave", "en": "stopcock", "pt": "torneira"},
    "grads": {"es": "graduaciones", "en": "graduations", "pt": "graduações"},
    "tip": {"es": "punta", "en": "tip", "pt": "ponta"},
    "mark": {"es": "línea de aforo", "en": "calibration mark", "pt": "traço de aferição"},
    "water": {"es": "agua destilada", "en": "distilled water", "pt": "água destilada"},
}


def word(text, x, y, anchor="start", maxw=240):
    """Words of a labelled picture at WORD_SIZE, wrapped, never shrunk: a word that does not
    fit is a layout fault of the picture."""
    for ln in wrap(text, WORD_SIZE, maxw):
        if text_width(ln, WORD_SIZE) > maxw:
            raise ValueError(f"{ln!r} is wider than {maxw} at size {WORD_SIZE}")
    return label(text, x, y, anchor, maxw, WORD_SIZE, WORD_SIZE)


def eye(cx, cy):
    lid = spline([(cx - 26, cy), (cx - 8, cy - 17), (cx + 10, cy - 15), (cx + 24, cy)], 6) + \
        spline([(cx + 24, cy), (cx + 8, cy + 15), (cx - 8, cy + 15), (cx - 26, cy)], 6)[1:]
    return [shape(lid, PORCELAIN, w=4, color=TEXT), circle(cx + 6, cy, 9, BLUE, line=False),
            circle(cx + 6, cy, 4, TEXT, line=False), stroke(lid, TEXT, 4, closed=True)]


def cylinder_section(x0, x1, top, bot, cy, depth):
    """The wall of a graduated cylinder around a concave meniscus whose lowest point is at cy.
    Returns the drawing and the surface curve."""
    cx = (x0 + x1) / 2
    tube = rounded([(x1 + 6, top), (x1, top + 8), (x1, bot), (x0, bot), (x0, top + 8), (x0 - 6, top)],
                   [0, 3, 14, 14, 3, 0])
    surf = [(x, cy - depth * ((x - cx) / ((x1 - x0) / 2)) ** 2) for x in
            [x0 + (x1 - x0) * i / 24 for i in range(25)]]
    # liquid below the curved surface: the curve, then the wet tube from the right wall round
    below = clip_y(tube, cy - depth, 999)
    i = min(range(len(below)), key=lambda k: math.dist(below[k], (x1, cy - depth)))
    liq = surf + below[i:] + below[:i]
    out = [fill_only(tube, GLASS), fill_only(liq, BLUE)]
    out += grads(x1 - 3, top + 22, bot - 20, 10, major=2, short=-10, long=-18)
    out.append(stroke(surf, T.line, 4))
    out.append(stroke(tube, closed=False))
    return out, surf


def sight_line(a, b, extend=0):
    """Dashed line of sight from the eye at a through b, drawn on for `extend` units."""
    d = math.dist(a, b)
    ux, uy = (b[0] - a[0]) / d, (b[1] - a[1]) / d
    out, s = [], 30.0
    while s < d + extend:
        e = min(s + 8, d + extend)
        out.append(stroke([(a[0] + ux * s, a[1] + uy * s), (a[0] + ux * e, a[1] + uy * e)], TEXT, 3))
        s += 15
    out.append(circle(b[0], b[1], 4.5, TEXT, line=False))
    return out


def meniscus_reading(lang):
    x0, x1, top, bot, cy = 152, 232, 58, 242, 150
    out, surf = cylinder_section(x0, x1, top, bot, cy, 16)
    out += eye(40, cy)
    out += sight_line((40, cy), ((x0 + x1) / 2, cy), 38)
    elem, box = word(WORDS["meniscus"][lang], 12, 38, maxw=150)
    out.append(elem)
    out += leader((box[2] - 8, box[3] + 2), ((x0 + x1) / 2 + 4, cy - 4))
    elem, box = word(WORDS["sight"][lang], 12, 196, maxw=128)
    out.append(elem)
    out += leader((64, box[1] - 2), (78, cy + 4))
    return out


def reading_picture(eye_y, at_edge=False):
    """A graduated cylinder read by an eye at height eye_y; the correct reading has the eye
    level with the bottom of the meniscus, the faulty ones look from above, from below or at
    the rim of the curve."""
    x0, x1, top, bot, cy, depth = 136, 228, 18, 240, 128, 26
    out, surf = cylinder_section(x0, x1, top, bot, cy, depth)
    mid = (x0 + x1) / 2
    target = (x0 + 3, cy - depth + 2) if at_edge else (mid, cy)
    out += eye(40, eye_y)
    out += sight_line((40, eye_y), target, 26 if at_edge or eye_y == cy else 0)
    return out


def burette_labelled(lang):
    cx = 56
    out = burette_parts(cx=cx, hw=14, top=54, cock=196, level=70, col=PINK, n=18, handle=-1)
    elem, box = word(WORDS["grads"][lang], 10, 34, maxw=236)
    out.append(elem)
    out += leader((cx + 26, box[3] + 2), (cx + 2, 104))
    lx = 106
    elem, box = word(WORDS["stopcock"][lang], lx, 188, maxw=250 - lx)
    out.append(elem)
    out += leader((box[0] - 4, (box[1] + box[3]) / 2), (cx + 30, 196))
    elem, box = word(WORDS["tip"][lang], lx, 242, maxw=250 - lx)
    out.append(elem)
    out += leader((box[0] - 4, (box[1] + box[3]) / 2 + 2), (cx + 4, 238))
    return out


def volumetric_labelled(lang):
    cx, mark = 60, 84
    out = volumetric_flask(cx=cx, mark=mark, col=GREEN, top=36, hw=48, bot=240)
    lx = 84
    elem, box = word(WORDS["mark"][lang], lx, 78, maxw=250 - lx)
    out.append(elem)
    out += leader((lx - 4, box[1] + 14), (cx + 16, mark))
    return out


def wash_bottle_labelled(lang):
    return wash_bottle(hw=94, words=WORDS["water"][lang])


# ---------------------------------------------------------------- phase pictures

def fase1():
    return [placed(erlenmeyer, 0.8, 100, 122, 150, PINK), placed(beaker, 0.56, 184, 172, 120, BLUE)]


def fase2():
    return tripod(middle=lambda: [placed(bunsen, 0.72, 128, 160)])


def fase3():
    out = [shape([(150, 14), (232, 96), (150, 178), (68, 96)], "#FFFFFF", w=10, color=HAZARD_RED)]
    flame = spline([(124, 134), (115, 117), (118, 100), (127, 84), (132, 99), (139, 79), (147, 54),
                    (155, 78), (161, 93), (168, 80), (177, 100), (179, 118), (171, 134)], 5)
    out.append(fill_only(flame, TEXT))
    out.append(stroke([(120, 138), (180, 138)], TEXT, 6))
    frame = rounded([(18, 160), (238, 160), (238, 210), (156, 222), (128, 202), (100, 222), (18, 210)],
                    [18, 18, 16, 12, 10, 12, 16])
    out.append(stroke([(12, 182), (20, 182)], METAL_DARK, 12))
    out.append(stroke([(236, 182), (244, 182)], METAL_DARK, 12))
    out.append(shape(frame, GREEN))
    out.append(shape(rounded([(32, 172), (116, 172), (118, 200), (100, 208), (32, 200)], 10), GLASS))
    out.append(shape(rounded([(140, 172), (224, 172), (224, 200), (156, 208), (138, 200)], 10), GLASS))
    return out


def fase4():
    spots = [(106, 196, 7), (136, 184, 6), (150, 206, 5), (118, 170, 4)]
    out = round_flask(150, PINK, cx=128, cy=150, r=66, extra=bubbles(spots))
    out += bubbles([(132, 42, 7), (118, 24, 5), (146, 18, 4)])
    return out


# ---------------------------------------------------------------- catalogue

PLAIN = {
    "lab 1": beaker, "lab 2": erlenmeyer, "lab 3": volumetric_flask, "lab 4": round_flask,
    "lab 5": test_tube, "lab 6": graduated_cylinder, "lab 7": mohr_pipette,
    "lab 8": bulb_pipette, "lab 9": burette, "lab 10": funnel, "lab 11": separatory_funnel,
    "lab 12": watch_glass, "lab 13": mortar, "lab 14": crucible, "lab 15": wash_bottle,
    "lab 16": petri_dish, "lab 17": test_tube_rack, "lab 18": test_tube_holder,
    "lab 19": bunsen, "lab 20": tripod, "lab 21": wire_gauze, "lab 22": ring_stand,
    "lab 23": buchner, "lab 24": kitasato, "lab 25": dropper, "lab 26": stirring_rod,
    "lab 27": spatula, "lab 28": evaporating_dish, "lab 29": desiccator, "lab 30": liebig,
    "lab 31": thermometer, "lab 32": crucible_tongs, "lab 33": pipette_filler,
    "lab 34": balance, "lab 35": weighing_bottle, "lab 36": distillation_flask,
    "lab 37": lambda: reading_picture(128), "lab 38": lambda: reading_picture(52),
    "lab 39": lambda: reading_picture(204), "lab 40": lambda: reading_picture(104, at_edge=True),
}
# nudges that centre pictures whose outline is lopsided (nozzles, side arms, hoses)
SHIFT = {"lab 15": 12, "lab 19": -10, "lab 24": -8, "lab 36": -10}

WITH_WORDS = {"lab 55": meniscus_reading, "lab 56": burette_labelled,
              "lab 75": volumetric_labelled, "lab 76": wash_bottle_labelled}
SUFFIX = {"es": "", "en": " US", "pt": " PR"}


def phase_pictures(plain, with_words):
    """(name, draw) for a phase's pictures, each labelled one in its three language variants."""
    out = list(plain.items())
    for name, fn in with_words.items():
        for lang, suffix in SUFFIX.items():
            out.append((name + suffix, lambda fn=fn, lang=lang: fn(lang)))
    return out


def write_phase_pictures(argv, pictures):
    """Writes data/imgPr&Op/<name>.svg of each (name, draw) on the light theme, checked."""
    global T
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "data", "imgPr&Op")
    os.makedirs(folder, exist_ok=True)
    T = LIGHT
    for name, draw in pictures:
        path = os.path.join(folder, name + ".svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(document(draw()))
        check(path)
    print(f"wrote {len(pictures)} pictures")
    return 0
PHASES = {"Fase1": fase1, "Fase2": fase2, "Fase3": fase3, "Fase4": fase4}

PAINT = re.compile(r"none|#[0-9A-Fa-f]{3}|#[0-9A-Fa-f]{6}")
ALLOWED = {"svg", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon", "text"}


def check(path):
    """What the game's renderer can draw: plain elements, presentation attributes only."""
    root = ET.parse(path).getroot()
    for e in root.iter():
        tag = e.tag.split("}")[-1]
        if tag not in ALLOWED:
            raise ValueError(f"{path}: element <{tag}>")
        for k in e.attrib:
            if k in ("style", "class") or "href" in k:
                raise ValueError(f"{path}: attribute {k}")
            if "url(" in e.attrib[k]:
                raise ValueError(f"{path}: paint server in {k}")
            if k in ("fill", "stroke") and not PAINT.fullmatch(e.attrib[k]):
                raise ValueError(f"{path}: {k}={e.attrib[k]!r} is not a colour")


def pictures():
    """(relative path, theme, draw) for every picture."""
    def nudged(name, draw):
        dx = SHIFT.get(name)
        return (lambda: [group(draw(), transform=f"translate({dx} 0)")]) if dx else draw

    out = [(os.path.join("data", "imgPr&Op", name + ".svg"), LIGHT, nudged(name, fn))
           for name, fn in PLAIN.items()]
    for name, fn in WITH_WORDS.items():
        for lang, suffix in SUFFIX.items():
            out.append((os.path.join("data", "imgPr&Op", name + suffix + ".svg"), LIGHT,
                        nudged(name, lambda fn=fn, lang=lang: fn(lang))))
    out += [(os.path.join("data", "img", name + ".svg"), DARK, fn) for name, fn in PHASES.items()]
    return out


def main(argv):
    global T
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    written = []
    for rel, theme, draw in pictures():
        T = theme
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            display = PHASE_DISPLAY_SIZE if os.path.basename(path).startswith("Fase") else SIZE
            f.write(document(draw(), display))
        check(path)
        written.append(rel)
    T = LIGHT
    print(f"wrote {len(written)} pictures")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

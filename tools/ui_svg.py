"""Small SVG kit for the interface sprites: output, geometry and painting helpers.

The game rasterises SVG with a small renderer, so everything here is plain elements (path,
rect, circle, g) with presentation attributes: no CSS, <use>, clip paths, masks, gradients,
filters or <text>. Shapes that would need a clip path (flag stripes, panel bands, liquids)
are cut out of their outline polygon instead.
"""
import math

from gen_lab_pictures import attrs, el, group, num, rect_pts, rounded as _rounded
import xml.etree.ElementTree as ET

SW = 6          # outline width at 256 px, every sprite
SW_D = 4        # inner details: ticks, folds, seams


# ---------------------------------------------------------------- output

def rotated(children, ang, cx=128, cy=128):
    return group(children, transform=f"rotate({num(ang)} {num(cx)} {num(cy)})")


def document(children, w=256, h=256):
    body = "\n".join(children)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


ALLOWED = {"svg", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon"}


def check(path, w=256, h=256):
    """What the game's renderer can draw: plain elements, presentation attributes only."""
    root = ET.parse(path).getroot()
    if root.get("viewBox") != f"0 0 {w} {h}":
        raise ValueError(f"{path}: viewBox {root.get('viewBox')!r}")
    for e in root.iter():
        tag = e.tag.split("}")[-1]
        if tag not in ALLOWED:
            raise ValueError(f"{path}: element <{tag}>")
        for k, v in e.attrib.items():
            if k in ("style", "class") or "href" in k:
                raise ValueError(f"{path}: attribute {k}")
            if "url(" in v:
                raise ValueError(f"{path}: paint server in {k}")


# ---------------------------------------------------------------- colour

def mix(a, b, t):
    """a moved towards b by t (0..1), both #RRGGBB."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def tint(c, t):
    return mix(c, "#FFFFFF", t)


# ---------------------------------------------------------------- geometry

def arc(cx, cy, rx, ry, a0, a1, step=4.0):
    """Points on an ellipse, angles in degrees, screen convention (90 = down)."""
    n = max(2, int(math.ceil(abs(a1 - a0) / step)))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def circle_pts(cx, cy, r, step=3.0):
    return arc(cx, cy, r, r, 0, 360, step)[:-1]


def rounded(pts, r, closed=True):
    """Rounded corners as the lab pictures draw them, a little finer for the small icons."""
    return _rounded(pts, r, closed, steps=10)


def rrect(x0, y0, x1, y1, r):
    """Rounded rectangle as a polygon; r is one radius or (tl, tr, br, bl)."""
    if isinstance(r, (int, float)):
        r = [r] * 4
    return rounded(rect_pts(x0, y0, x1, y1), list(r))


def mirror(right_half, cx=128):
    """Closed outline from its right half listed top to bottom."""
    return right_half + [(2 * cx - x, y) for x, y in reversed(right_half)]


def star_pts(cx, cy, R, ratio=0.5, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        rr = R if i % 2 == 0 else R * ratio
        a = math.radians(rot + 180 * i / n)
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def star(cx, cy, R, ratio=0.5, r_out=None, r_in=None):
    r_out = R * 0.11 if r_out is None else r_out
    r_in = R * 0.05 if r_in is None else r_in
    return rounded(star_pts(cx, cy, R, ratio), [r_out, r_in] * 5)


def rotate_pts(pts, ang, cx=128, cy=128):
    c, s = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def _area(poly):
    return sum(poly[i - 1][0] * poly[i][1] - poly[i][0] * poly[i - 1][1]
               for i in range(len(poly))) / 2


def _clip_half(poly, a, b, sign):
    """Keeps the part of poly on the inner side of the line a-b."""
    def side(p):
        return sign * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]))

    def cut(p, q):
        sp, sq = side(p), side(q)
        t = sp / (sp - sq)
        return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)

    out = []
    for i in range(len(poly)):
        cur, prev = poly[i], poly[i - 1]
        if side(cur) >= 0:
            if side(prev) < 0:
                out.append(cut(prev, cur))
            out.append(cur)
        elif side(prev) >= 0:
            out.append(cut(prev, cur))
    return out


def clip_convex(poly, window):
    """poly cut to a convex window (Sutherland-Hodgman): stripes inside a rounded flag."""
    sign = 1 if _area(window) > 0 else -1
    out = list(poly)
    for i in range(len(window)):
        if len(out) < 3:
            return []
        out = _clip_half(out, window[i - 1], window[i], sign)
    return out


def clip_box(poly, x0=-1e9, y0=-1e9, x1=1e9, y1=1e9):
    """poly cut to an axis-aligned box: a liquid below its level, a band of a panel."""
    return clip_convex(poly, rect_pts(max(x0, -1e6), max(y0, -1e6), min(x1, 1e6), min(y1, 1e6)))


# ---------------------------------------------------------------- painting

def pd(pts, closed=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in pts)
    return d + (" Z" if closed else "")


def pen(color, w=SW, cap="round"):
    return {"stroke": color, "stroke_width": w, "stroke_linejoin": "round", "stroke_linecap": cap}


def shape(pts, fill, line=None, w=SW):
    """Filled polygon, outlined when line is given."""
    a = {"d": pd(pts), "fill": fill}
    if line:
        a.update(pen(line, w))
    return el("path", **a)


def stroke(pts, color, w=SW, closed=False, cap="round"):
    return el("path", d=pd(pts, closed), fill="none", **pen(color, w, cap))


def circle(cx, cy, r, fill, line=None, w=SW):
    a = {"cx": cx, "cy": cy, "r": r, "fill": fill}
    if line:
        a.update(pen(line, w))
    return el("circle", **a)


def ellipse(cx, cy, rx, ry, fill, line=None, w=SW):
    a = {"cx": cx, "cy": cy, "rx": rx, "ry": ry, "fill": fill}
    if line:
        a.update(pen(line, w))
    return el("ellipse", **a)


def tube(pts, core_w, core, line, w=SW):
    """A thick outlined line (a handle, a wave, a shackle): the outline drawn as a wider
    stroke under the core."""
    return [stroke(pts, line, core_w + 2 * w), stroke(pts, core, core_w)]


def tubes(paths, core_w, core, line, w=SW):
    """Several thick lines that join: all outlines first, then all cores, so joints show no
    seam."""
    return ([stroke(p, line, core_w + 2 * w) for p in paths]
            + [stroke(p, core, core_w) for p in paths])

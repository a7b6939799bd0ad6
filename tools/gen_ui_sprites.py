#!/usr/bin/env python3
"""Draws the interface sprites (HUD, navigation, quiz feedback, badges, flags, collectible
panels and category icons) as SVG into data/img/. Python 3 standard library only.

One grid for every 256 px icon: artwork inside 24..232 (circles r 100, squares 184), outline
width 6 with rounded joins. Coloured solids are outlined in a darker tone of their own
colour, so they read on the dark screens and on the white cards alike; neutral pieces are
white or pale glass outlined in #5B7A99, as in the lab pictures.

Usage: python3 tools/gen_ui_sprites.py [output root, default: the repository]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_svg import (SW, SW_D, arc, check, circle, circle_pts, clip_box, clip_convex,  # noqa: E402
                    document, ellipse, mirror, mix, rect_pts, rotate_pts, rotated, rounded,
                    rrect, shape, star, stroke, tint, tube, tubes)

# ---------------------------------------------------------------- palette

RED, GOLD, GREEN = "#FB484D", "#FFBB44", "#00CD9A"      # hearts/wrong, coins/stars, correct
BLUE, ORANGE, PINK = "#41D4F1", "#FF8934", "#FE85FD"    # liquids
INK = "#5B7A99"              # outline of neutral pieces (glass on light)
GLASS = "#EAF6FB"
WHITE = "#FFFFFF"
TEXT = "#1B2A49"
PALE = "#DCE4EC"             # porcelain, paper shade
EMPTY = "#7F91A8"            # unearned stars, unlit difficulty bars: 3:1 on white and on a locked tile
METAL, METAL_MID, METAL_DARK = "#CBD3DB", "#A9B4BF", "#7D8B99"
RUBBER = "#B4574C"
NAV_ON_LINE, NAV_ON_GLASS = "#CFE8F3", "#4E78C2"   # glass on dark, as in the phase pictures
NAV_OFF_LINE, NAV_OFF_FILL = "#8FA3BD", "#52698C"  # dimmed, still 3:1 on the bar

# darker tone of each colour, for its outline
EDGE = {
    RED: "#C8353B", GOLD: "#A86A0E", GREEN: "#009B75", BLUE: "#137A9A", ORANGE: "#CF6218",
    PINK: "#C45BC3", "#F6F6F6": "#A9B4BF", "#54E2A5": "#25A66F", "#EE474C": "#BD3035",
    "#0064FD": "#0046B4", WHITE: INK, GLASS: INK, PALE: INK, METAL: INK, METAL_MID: INK,
}

# collectible categories, in the order of their popups 1..7
CATEGORY = ["#F6F6F6", "#54E2A5", "#41D4F1", "#EE474C", "#0064FD", "#FF8934", "#FE85FD"]


def solid(pts, fill, w=SW):
    return shape(pts, fill, EDGE[fill], w)


def disc(cx, cy, r, fill, w=SW):
    return circle(cx, cy, r, fill, EDGE[fill], w)


def highlight(pts, w=10, color=WHITE):
    return stroke(pts, color, w)


# ---------------------------------------------------------------- shared pieces

def heart_pts(cx=128, cy=128, k=6.5):
    """The classic heart curve, its box centred on (cx, cy)."""
    raw = []
    for i in range(160):
        t = 2 * math.pi * i / 160
        raw.append((16 * math.sin(t) ** 3,
                    -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))))
    y0, y1 = min(p[1] for p in raw), max(p[1] for p in raw)
    return [(cx + x * k, cy + (y - (y0 + y1) / 2) * k) for x, y in raw]


def gold_star(cx, cy, R, shine=True):
    out = [solid(star(cx, cy, R), GOLD)]
    if shine:
        # short gleam on the upper-left of the body
        out.append(highlight([(cx - R * 0.34, cy - R * 0.08), (cx - R * 0.12, cy - R * 0.3)],
                             max(4, R * 0.1), tint(GOLD, 0.55)))
    return out


def empty_star(cx, cy, R):
    return [shape(star(cx, cy, R), EMPTY, INK)]


def flask_emblem(cx, cy, s, fill):
    """Erlenmeyer silhouette, s = half its height: the coin's and the bag's mark."""
    pts = mirror([(cx + 0.28 * s, cy - s), (cx + 0.28 * s, cy - 0.3 * s), (cx + 0.8 * s, cy + s)], cx)
    return shape(rounded(pts, [0, s * 0.12, s * 0.22, s * 0.22, s * 0.12, 0]), fill)


def coin(cx, cy, r):
    k = r / 100
    return [disc(cx, cy, r, GOLD),
            circle(cx, cy, 76 * k, "#FFC75E", EDGE[GOLD], SW_D if r < 80 else SW),
            flask_emblem(cx, cy + 2 * k, 44 * k, "#E9A230"),
            highlight(arc(cx, cy, 62 * k, 62 * k, 200, 250), max(5, 10 * k), tint(GOLD, 0.6))]


def badge_tick(cx, cy, r, ring=None):
    """Correct: a white tick on a green disc. ring: a white gap around it over a picture."""
    k = r / 100
    out = [circle(cx, cy, r + 8, WHITE)] if ring else []
    out.append(disc(cx, cy, r, GREEN))
    out.append(stroke([(cx - 46 * k, cy + 4 * k), (cx - 14 * k, cy + 36 * k), (cx + 48 * k, cy - 30 * k)],
                      WHITE, 26 * k))
    return out


def badge_cross(cx, cy, r, ring=None):
    """Wrong: a white cross on a red disc."""
    k = r / 100
    out = [circle(cx, cy, r + 8, WHITE)] if ring else []
    out.append(disc(cx, cy, r, RED))
    d = 38 * k
    out.append(stroke([(cx - d, cy - d), (cx + d, cy + d)], WHITE, 26 * k))
    out.append(stroke([(cx + d, cy - d), (cx - d, cy + d)], WHITE, 26 * k))
    return out


def erlenmeyer(cx, top, bot, neck, base, neck_len, level, liquid, line=INK, glass=GLASS,
               extra=()):
    body = mirror([(cx + neck + 6, top), (cx + neck, top + 7), (cx + neck, top + neck_len),
                   (cx + base, bot)], cx)
    rs = [0, 3, 12, 18]
    poly = rounded(body, rs + rs[::-1])
    out = [shape(poly, glass)]
    part = clip_box(poly, y0=level)
    if part:
        out.append(shape(part, liquid))
    out.extend(extra)
    out.append(stroke(poly, line))      # open at the mouth, like the lab pictures
    return out


def beaker(x0, x1, top, bot, level, liquid, line=INK):
    poly = rounded([(x1 + 5, top), (x1, top + 7), (x1, bot), (x0, bot), (x0, top + 9),
                    (x0 - 12, top - 2)], [0, 3, 12, 12, 4, 0])
    out = [shape(poly, GLASS)]
    part = clip_box(poly, y0=level)
    if part:
        out.append(shape(part, liquid))
    h = bot - top
    for i in range(3):
        y = top + h * (0.3 + 0.18 * i)
        out.append(stroke([(x0 + 9, y), (x0 + (22 if i % 2 == 0 else 15), y)], line, SW_D))
    out.append(stroke(poly, line))
    return out


def bubbles(spots, fill=WHITE, line=INK):
    return [circle(x, y, r, fill, line, SW_D) for x, y, r in spots]


def stopwatch(cx, cy, r, body_line, face, crown, crown_line):
    """Round case with a crown on top and a button at 1 o'clock."""
    out = []
    # side button first so the case covers its root
    b = rotate_pts(rrect(cx - 11, cy - r - 20, cx + 11, cy - r + 8, 5), 45, cx, cy)
    out.append(shape(b, crown, crown_line))
    out.append(shape(rrect(cx - 9, cy - r - 14, cx + 9, cy - r + 6, 3), crown, crown_line))
    out.append(shape(rrect(cx - 22, cy - r - 30, cx + 22, cy - r - 12, 7), crown, crown_line))
    out.append(circle(cx, cy, r, face, body_line))
    return out


def ticks(cx, cy, r0, r1, n, color, w=SW_D, every=1):
    out = []
    for i in range(0, n, every):
        a = math.radians(-90 + 360 * i / n)
        out.append(stroke([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)),
                           (cx + r1 * math.cos(a), cy + r1 * math.sin(a))], color, w))
    return out


def sector(cx, cy, r, a0, a1):
    return [(cx, cy)] + arc(cx, cy, r, r, a0, a1)


def button_base(fill, x0=12, y0=40, x1=244, y1=216, r=40, lip=14):
    """Pressable rounded button: a darker lip under the face, one outline round both."""
    edge = EDGE[fill]
    out = [shape(rrect(x0, y0, x1, y1, r), edge)]
    out.append(shape(rrect(x0, y0, x1, y1 - lip, r), fill))
    out.append(highlight([(x0 + r, y0 + 18), (x1 - r, y0 + 18)], 8, tint(fill, 0.35)))
    out.append(shape(rrect(x0, y0, x1, y1, r), "none", edge))
    return out


# ---------------------------------------------------------------- HUD and economy

def img_corazon():
    pts = heart_pts(128, 132, 6.4)
    return [solid(pts, RED),
            highlight(arc(86, 92, 30, 30, 195, 250), 12, tint(RED, 0.45))]


def img_moneda():
    return coin(128, 128, 100)


def img_estrella():
    return gold_star(128, 136, 108)


def img_estrella_vacia():
    return empty_star(128, 136, 108)


def img_reloj():
    cx, cy, r = 128, 140, 84
    out = stopwatch(cx, cy, r, INK, WHITE, METAL, INK)
    out.append(shape(sector(cx, cy, 64, -90, 30), BLUE))
    out += ticks(cx, cy, 66, 76, 12, INK, SW_D)
    hand = math.radians(30)
    out.append(stroke([(cx, cy), (cx + 52 * math.cos(hand), cy + 52 * math.sin(hand))], TEXT, 8))
    out.append(stroke([(cx, cy), (cx, cy - 58)], TEXT, 8))
    out.append(circle(cx, cy, 10, TEXT))
    return out


def img_candado():
    out = tube([(82, 128)] + arc(128, 104, 46, 50, 180, 360) + [(174, 128)], 22, METAL_MID, INK)
    out.append(shape(rrect(48, 112, 208, 228, 28), PALE, INK))
    out.append(highlight([(70, 132), (186, 132)], 8, WHITE))
    hole = rounded([(121, 172), (135, 172), (140, 202), (116, 202)], 4)
    out.append(circle(128, 162, 16, INK))
    out.append(shape(hole, INK))
    return out


def img_video():
    out = [solid(rrect(24, 52, 232, 204, 34), BLUE)]
    out.append(highlight([(58, 72), (198, 72)], 8, tint(BLUE, 0.4)))
    tri = rounded([(106, 86), (174, 128), (106, 170)], 12)
    out.append(shape(tri, WHITE, EDGE[BLUE], SW_D))
    return out


def img_tienda():
    out = tube(arc(128, 96, 38, 44, 180, 360), 10, WHITE, EDGE[ORANGE])
    body = rounded([(60, 88), (196, 88), (216, 224), (40, 224)], [12, 12, 18, 18])
    out.append(solid(body, ORANGE))
    out.append(circle(90, 112, 8, EDGE[ORANGE]))
    out.append(circle(166, 112, 8, EDGE[ORANGE]))
    out.append(flask_emblem(128, 172, 34, WHITE))
    return out


def img_mas():
    return [disc(128, 128, 100, BLUE),
            highlight(arc(128, 128, 80, 80, 200, 250), 10, tint(BLUE, 0.45)),
            stroke([(128, 76), (128, 180)], WHITE, 30),
            stroke([(76, 128), (180, 128)], WHITE, 30)]


def img_atras():
    pts = [(30, 128), (118, 44), (118, 94), (222, 94), (222, 162), (118, 162), (118, 212)]
    return [shape(rounded(pts, [14, 12, 6, 16, 16, 6, 12]), WHITE, INK)]


# ---------------------------------------------------------------- navigation bar (on dark)

def house(line, wall, roof, door, window):
    out = [shape(rrect(160, 48, 186, 110, 4), roof, line)]          # chimney
    out.append(shape(rrect(54, 104, 202, 222, [0, 0, 14, 14]), wall, line))
    out.append(shape(rounded([(128, 34), (230, 122), (26, 122)], [14, 14, 14]), roof, line))
    out.append(shape(rrect(106, 152, 150, 222, [20, 20, 0, 0]), door, line))
    out.append(shape(rrect(72, 146, 94, 168, 5), window, line, SW_D))
    out.append(shape(rrect(162, 146, 184, 168, 5), window, line, SW_D))
    return out


def img_home():
    return house(NAV_ON_LINE, NAV_ON_GLASS, ORANGE, GOLD, BLUE)


def img_home_off():
    f = NAV_OFF_FILL
    return house(NAV_OFF_LINE, f, f, f, f)


def trophy(line, cup, emblem):
    out = tubes([arc(62, 92, 32, 34, 90, 270), arc(194, 92, 32, 34, -90, 90)], 10, cup, line)
    bowl = rounded([(54, 40), (202, 40), (202, 92), (168, 148), (88, 148), (54, 92)],
                   [8, 8, 40, 24, 24, 40])
    out.append(shape(rrect(110, 140, 146, 184, 4), cup, line))
    out.append(shape(bowl, cup, line))
    out.append(shape(rrect(70, 184, 186, 220, 10), cup, line))
    out.append(shape(star(128, 92, 30), emblem, line, SW_D))
    return out


def img_coleccionables():
    return trophy(NAV_ON_LINE, GOLD, WHITE)


def img_trofeo():
    """The collection's trophy on a white card: outlined in its own darker gold."""
    return trophy(EDGE[GOLD], GOLD, WHITE)


def img_coleccionables_off():
    return trophy(NAV_OFF_LINE, NAV_OFF_FILL, NAV_OFF_FILL)


def alerta1():
    return [circle(128, 128, 96, RED, WHITE, 14),
            stroke([(128, 68), (128, 140)], WHITE, 30),
            circle(128, 184, 17, WHITE)]


# ---------------------------------------------------------------- sound

def speaker():
    pts = [(30, 98), (82, 98), (140, 46), (140, 210), (82, 158), (30, 158)]
    return [shape(rounded(pts, [10, 6, 12, 12, 6, 10]), WHITE, INK),
            stroke([(82, 104), (82, 152)], INK, SW_D)]


def img_sonido_on():
    out = speaker()
    out += tubes([arc(140, 128, 42, 42, -42, 42), arc(140, 128, 76, 76, -46, 46)], 12, WHITE, INK)
    return out


def img_sonido_off():
    out = speaker()
    c, d = (194, 128), 26
    out += tubes([[(c[0] - d, c[1] - d), (c[0] + d, c[1] + d)],
                  [(c[0] + d, c[1] - d), (c[0] - d, c[1] + d)]], 14, RED, EDGE[RED])
    return out


# ---------------------------------------------------------------- flags

FX0, FY0, FX1, FY1, FR = 16, 48, 240, 208, 22
FLAG = rrect(FX0, FY0, FX1, FY1, FR)
FLAG_LINE = INK


def band(y0, y1, color, x0=FX0, x1=FX1):
    part = clip_convex(rect_pts(x0, y0, x1, y1), FLAG)
    return shape(part, color)


def flag_frame():
    return shape(FLAG, "none", FLAG_LINE)


def bandera_es():
    h = FY1 - FY0
    return [shape(FLAG, "#E8323E"), band(FY0 + h / 4, FY1 - h / 4, "#FFC72C"), flag_frame()]


def bandera_br():
    cx, cy = (FX0 + FX1) / 2, (FY0 + FY1) / 2
    out = [shape(FLAG, "#009B3A")]
    dx, dy = 94, 64
    out.append(shape(rounded([(cx, cy - dy), (cx + dx, cy), (cx, cy + dy), (cx - dx, cy)], 6), "#FEDF00"))
    r = 36
    disc_pts = circle_pts(cx, cy, r)
    out.append(shape(disc_pts, "#1E3F9A"))
    # the white band across the globe, cut to it: the ring between two arcs of a wider circle
    bc, br = (cx - 20, cy + 96), 104
    ring = arc(*bc, br + 7, br + 7, 200, 340) + arc(*bc, br - 7, br - 7, 340, 200)
    # the ring is concave, so cut it in convex slices
    n = len(ring) // 2
    outer, inner = ring[:n], ring[n:][::-1]
    for i in range(n - 1):
        piece = clip_convex([outer[i], outer[i + 1], inner[i + 1], inner[i]], disc_pts)
        if len(piece) > 2:
            out.append(shape(piece, WHITE))
    for x, y, rr in [(cx - 12, cy + 14, 3), (cx + 6, cy + 20, 3), (cx + 16, cy + 10, 2.5),
                     (cx - 2, cy + 27, 2.5), (cx + 20, cy - 16, 2.5)]:
        out.append(circle(x, y, rr, WHITE))
    out.append(flag_frame())
    return out


def bandera_us():
    h = (FY1 - FY0) / 13
    out = [shape(FLAG, WHITE)]
    for i in range(0, 13, 2):
        out.append(band(FY0 + i * h, FY0 + (i + 1) * h, "#D22F3C"))
    cw, ch = (FX1 - FX0) * 0.42, 7 * h
    canton = clip_convex(rect_pts(FX0, FY0, FX0 + cw, FY0 + ch), FLAG)
    out.append(shape(canton, "#2E3A7A"))
    rows = 5
    for j in range(rows):
        cols = 6 if j % 2 == 0 else 5
        for i in range(cols):
            x = FX0 + cw * ((i + (0.5 if j % 2 == 0 else 1.0)) / 6)
            y = FY0 + ch * ((j + 0.5) / rows)
            out.append(circle(x, y, 3.6, WHITE))
    out.append(flag_frame())
    return out


# ---------------------------------------------------------------- lifelines

def img_bombilla():
    cx, cy, r, neck_y = 128, 110, 62, 172
    out = []
    for a in (-90, -145, -35, 180, 0):
        rad = math.radians(a)
        p0 = (cx + (r + 12) * math.cos(rad), cy + (r + 12) * math.sin(rad))
        p1 = (cx + (r + 24) * math.cos(rad), cy + (r + 24) * math.sin(rad))
        out.append(stroke([p0, p1], EDGE[GOLD], 12))
    a0 = math.degrees(math.atan2(math.sqrt(r * r - 28 * 28), 28))    # bulb meets the neck
    glass = arc(cx, cy, r, r, 180 - a0, a0 + 360) + [(cx + 24, neck_y), (cx - 24, neck_y)]
    # drawn small on a white button: a wider outline keeps the glass's shape readable
    out.append(shape(rounded(glass, [0] * (len(glass) - 2) + [6, 6]), "#FFE39A", EDGE[GOLD], 10))
    out.append(stroke([(cx - 14, neck_y), (cx - 14, 134), (cx - 22, 114), (cx - 8, 104), (cx, 118),
                       (cx + 8, 104), (cx + 22, 114), (cx + 14, 134), (cx + 14, neck_y)],
                      EDGE[GOLD], SW))
    out.append(highlight(arc(cx, cy, 44, 44, 200, 250), 10, WHITE))
    out.append(shape(rrect(cx - 32, neck_y, cx + 32, neck_y + 20, 8), METAL, INK))
    out.append(shape(rrect(cx - 28, neck_y + 18, cx + 28, neck_y + 38, 8), METAL, INK))
    out.append(shape(rrect(cx - 15, neck_y + 36, cx + 15, neck_y + 54, 8), METAL_MID, INK))
    return out


def circular_arrow(a0, a1, r_in, r_out, head=26, cx=128, cy=128):
    """Ring band from a0 to a1 (degrees, clockwise) ending in an arrowhead."""
    rm = (r_in + r_out) / 2
    wing = (r_out - r_in) * 0.9
    outer = arc(cx, cy, r_out, r_out, a0, a1)
    inner = arc(cx, cy, r_in, r_in, a1, a0)

    def at(r, a):
        return (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
    pts = outer + [at(r_out + wing, a1), at(rm, a1 + head), at(r_in - wing, a1)] + inner
    rs = [6] + [0] * (len(outer) - 2) + [4, 8, 10, 8, 4] + [0] * (len(inner) - 2) + [6]
    return rounded(pts, rs)


def img_cambio():
    out = []
    for a in (0, 180):
        # a deeper blue than the liquids': the arrows alone reach 3:1 on the white button
        out.append(shape(circular_arrow(a - 170, a - 40, 62, 94), "#1785A6", "#0E6A86"))
    return out


# ---------------------------------------------------------------- quiz

def card(line, fill):
    return [shape(rrect(5, 5, 251, 251, 40), fill, line)]


def img_opcion():
    return card(INK, WHITE)


def cmd_img_correcto():
    return card(GREEN, tint(GREEN, 0.86))


def cmd_img_incorrecto():
    return card(RED, tint(RED, 0.86))


def visto():
    return badge_tick(128, 128, 100)


def cruz():
    return badge_cross(128, 128, 100)


def img_emergente_tiempo():
    cx, cy, r = 128, 140, 84
    out = []
    # alarm shakes on both sides
    for mid in (0, 180):
        for rr in (100, 116):
            out += tube(arc(cx, cy, rr, rr, mid - 22, mid + 22), 6, GOLD, EDGE[GOLD], SW_D)
    out += stopwatch(cx, cy, r, EDGE[RED], WHITE, GOLD, EDGE[GOLD])
    # the countdown ring, run out: only its empty track is left
    out.append(circle(cx, cy, 68, "none", tint(RED, 0.78), 16))
    out += ticks(cx, cy, 44, 52, 12, INK, SW_D, every=3)
    out.append(stroke([(cx, cy), (cx, cy - 54)], RED, 10))
    out.append(circle(cx, cy, 11, RED))
    return out


def img_correcto():
    out = erlenmeyer(112, 36, 222, 18, 78, 64, 150, GREEN,
                     extra=bubbles([(96, 190, 7), (124, 176, 5), (82, 168, 4)]))
    out += badge_tick(190, 184, 46, ring=True)
    return out


def puff(spots, fill=PALE, line=INK, w=SW):
    """A cloud of round puffs read as one shape: all outlines first, then all fills."""
    return ([circle(x, y, r + w / 2, line) for x, y, r in spots]
            + [circle(x, y, r - w / 2, fill) for x, y, r in spots])


def img_incorrecto():
    out = erlenmeyer(112, 74, 222, 18, 76, 50, 160, ORANGE,
                     extra=bubbles([(96, 196, 7), (126, 184, 5), (84, 178, 4)]))
    out += puff([(104, 54, 16), (128, 42, 18), (151, 56, 14), (130, 66, 13)])
    out += badge_cross(190, 184, 46, ring=True)
    return out


def img_etapa_completa():
    out = erlenmeyer(128, 92, 226, 16, 72, 46, 168, BLUE,
                     extra=bubbles([(112, 204, 7), (140, 192, 5), (124, 184, 4)]))
    out += gold_star(58, 74, 34) + gold_star(198, 74, 34) + gold_star(128, 48, 42)
    for x, y in ((32, 132), (224, 132)):
        out.append(stroke([(x, y - 10), (x, y + 10)], GOLD, 6))
        out.append(stroke([(x - 10, y), (x + 10, y)], GOLD, 6))
    return out


# ---------------------------------------------------------------- difficulty

def bars(n, color):
    out = []
    for i in range(3):
        x0 = 40 + i * 64
        top = 160 - 56 * i
        r = rrect(x0, top, x0 + 48, 216, 14)
        out.append(solid(r, color) if i < n else shape(r, EMPTY, INK))
    return out


def dificultad_facil():
    return bars(1, GREEN)


def dificultad_medio():
    return bars(2, GOLD)


def dificultad_dificil():
    return bars(3, RED)


# ---------------------------------------------------------------- buttons

def btn_calificar():
    return button_base(BLUE) + gold_star(128, 122, 62)


def btn_comprar():
    return button_base(BLUE)  # the coin sits beside the label, in the popup


# ---------------------------------------------------------------- collectible panels

def emer_colec():
    """Notification panel 512x160: a plain white card in the popup family's grey outline, the
    same for every category (a band in the category colour read as a stray bar at phone size)."""
    return [shape(rrect(3, 3, 509, 157, 21), WHITE, METAL_MID, 4)]


# ---------------------------------------------------------------- collectible categories

def category_disc(i):
    col = CATEGORY[i - 1]
    return [disc(128, 128, 100, col)]


def img_cristaleria():
    out = category_disc(1)
    out += erlenmeyer(100, 50, 200, 14, 56, 52, 150, BLUE)
    out += beaker(142, 196, 108, 200, 150, PINK)
    return out


def img_equipos():
    """A microscope seen from the side, eyepiece up and to the left."""
    out = category_disc(5)
    out.append(shape(rrect(58, 188, 190, 208, 9), PALE, INK))                          # foot
    out += tubes([[(162, 190), (162, 136), (154, 108), (134, 86)]], 26, METAL, INK)      # arm
    ang, px, py = -26, 112, 96

    def tilt(pts):
        return rotate_pts(pts, ang, px, py)
    out.append(shape(tilt(rrect(104, 124, 120, 146, 3)), METAL_MID, INK))              # objective
    out.append(shape(tilt(rrect(97, 56, 127, 128, 6)), WHITE, INK))                     # body tube
    out.append(shape(tilt(rrect(92, 34, 132, 58, 7)), METAL, INK))                      # eyepiece
    out.append(shape(rrect(62, 146, 170, 160, 5), PALE, INK))                           # stage
    out.append(shape(rrect(84, 140, 128, 147, 2), tint(BLUE, 0.5), INK, SW_D))          # slide
    out.append(circle(164, 122, 14, METAL_MID, INK))                                    # focus knob
    return out


def img_inst_masas():
    out = category_disc(2)
    out.append(shape(rrect(84, 190, 172, 208, 8), PALE, INK))
    out.append(shape(rrect(120, 80, 136, 192, 5), METAL, INK))
    for x in (66, 190):
        out.append(stroke([(x, 86), (x - 26, 150)], INK, SW_D))
        out.append(stroke([(x, 86), (x + 26, 150)], INK, SW_D))
    out += tube([(62, 84), (194, 84)], 10, METAL, INK)
    out.append(circle(128, 78, 12, METAL_MID, INK))
    out.append(shape(rounded([(150, 122), (166, 122), (172, 146), (144, 146)], 3), GOLD, EDGE[GOLD], SW_D))
    for x in (66, 190):
        pan = [(x - 34, 148), (x + 34, 148)] + arc(x, 148, 34, 18, 0, 180)[1:-1]
        out.append(shape(rounded(pan, [4, 4] + [0] * (len(pan) - 2)), METAL, INK))
    out.append(shape(rounded([(174, 146), (206, 146), (196, 132), (184, 132)], 5), PINK, INK, SW_D))
    return out


def img_inst_filtros():
    out = category_disc(3)
    cx, top = 128, 66
    cone = rounded([(cx + 72, top), (cx + 12, 142), (cx + 10, 196), (cx - 10, 196), (cx - 12, 142),
                    (cx - 72, top)], [0, 14, 3, 3, 14, 0])
    out.append(shape(cone, GLASS))
    paper = rounded([(cx + 62, top - 10), (cx, 136), (cx - 62, top - 10)], [4, 8, 4])
    liquid = clip_box(paper, y0=90)
    out.append(shape(paper, WHITE, INK, SW_D))
    out.append(shape(liquid, ORANGE))
    out.append(stroke([(cx + 14, top - 6), (cx, 136)], PALE, SW_D))
    out.append(stroke([(cx - 26, top - 8), (cx, 136)], PALE, SW_D))
    out.append(stroke(cone, INK))
    out.append(ellipse(cx, top, 72, 10, "none", INK))
    drop = rounded([(cx, 206), (cx + 9, 222), (cx, 230), (cx - 9, 222)], [2, 9, 9, 9])
    out.append(shape(drop, ORANGE, EDGE[ORANGE], SW_D))
    return out


def pipette(cx, top, bot, hw, level, liquid, bulb=None):
    pts = [(cx + hw, top)]
    if bulb:
        y0, y1, bw = bulb
        pts += [(cx + hw, y0), (cx + bw, y0 + 14), (cx + bw, y1 - 14), (cx + hw, y1)]
    pts += [(cx + hw, bot - 26), (cx + 3, bot)]
    rs = [0] + ([6, 14, 14, 6] if bulb else []) + [8, 0]
    poly = rounded(mirror(pts, cx), rs + rs[::-1])
    out = [shape(poly, GLASS)]
    part = clip_box(poly, y0=level)
    if part:
        out.append(shape(part, liquid))
    if not bulb:
        for i in range(7):
            y = top + 20 + i * 16
            out.append(stroke([(cx - hw + 2, y), (cx - hw + (12 if i % 2 == 0 else 7), y)], INK, 3))
    out.append(stroke(poly, INK, closed=True))
    return out


def img_pipetas():
    out = category_disc(6)
    out.append(rotated(pipette(102, 40, 218, 9, 100, BLUE, bulb=(88, 146, 21)), -16, 102, 128))
    right = pipette(156, 88, 216, 8, 170, GREEN)
    right.append(shape(rrect(142, 44, 170, 98, [14, 14, 4, 4]), RUBBER, INK))
    out.append(rotated(right, 16, 156, 128))
    return out


def bottle(cx, top, bot, hw, neck, level, liquid, cap, label=True):
    shoulder = top + 34
    poly = rounded(mirror([(cx + neck, top), (cx + neck, shoulder - 12), (cx + hw, shoulder + 8),
                           (cx + hw, bot)], cx), [0, 8, 14, 12, 12, 14, 8, 0])
    out = [shape(poly, GLASS)]
    part = clip_box(poly, y0=level)
    if part:
        out.append(shape(part, liquid))
    if label:
        y0 = (shoulder + bot) / 2 - 10
        out.append(shape(rrect(cx - hw + 10, y0, cx + hw - 10, y0 + 34, 5), WHITE, INK, SW_D))
        out.append(stroke([(cx - hw + 20, y0 + 12), (cx + hw - 20, y0 + 12)], PALE, SW_D))
        out.append(stroke([(cx - hw + 20, y0 + 23), (cx + 4, y0 + 23)], PALE, SW_D))
    out.append(shape(poly, "none", INK))
    out.append(shape(rrect(cx - neck - 5, top - 20, cx + neck + 5, top + 4, 6), cap, INK))
    return out


def img_soluciones():
    out = category_disc(7)
    out += bottle(168, 96, 204, 34, 14, 140, BLUE, METAL_MID, label=False)
    out += bottle(104, 66, 212, 46, 16, 120, GREEN, "#9DB7CF")
    return out


def img_miselaneas():
    out = category_disc(4)
    spat = tubes([[(128, 40), (128, 176)]], 12, METAL, INK)
    spat.append(shape(rrect(116, 160, 140, 216, 10), METAL_DARK, INK))
    spat.append(ellipse(128, 48, 17, 26, METAL, INK))
    out.append(rotated(spat, 36))
    arm = [(150, 222), (140, 180), (128, 140), (118, 110), (110, 86), (110, 60), (120, 42)]
    arm2 = [(256 - x, y) for x, y in arm]
    tong = tubes([arm, arm2], 8, METAL, INK)
    tong.append(circle(128, 140, 8, METAL_DARK, INK, SW_D))
    out.append(rotated(tong, -36))
    return out


# ---------------------------------------------------------------- catalogue

SPRITES = {
    "imgCorazon": img_corazon, "imgMoneda": img_moneda, "imgEstrella": img_estrella,
    "imgEstrellaVacia": img_estrella_vacia, "imgReloj": img_reloj, "imgCandado": img_candado,
    "imgVideo": img_video, "imgTienda": img_tienda, "imgMas": img_mas, "imgAtras": img_atras,
    "imgHome": img_home, "imgHomeOff": img_home_off, "imgColeccionables": img_coleccionables,
    "imgColeccionablesOff": img_coleccionables_off, "imgTrofeo": img_trofeo, "alerta1": alerta1,
    "imgSonidoOn": img_sonido_on, "imgSonidoOff": img_sonido_off,
    "BanderaEs": bandera_es, "BanderaBr": bandera_br, "BanderaUs": bandera_us,
    "imgBombilla": img_bombilla, "imgCambio": img_cambio,
    "imgOpcion": img_opcion, "cmdImgCorrecto": cmd_img_correcto,
    "cmdImgIncorrecto": cmd_img_incorrecto, "Visto": visto, "Cruz": cruz,
    "imgEmergenteTiempo": img_emergente_tiempo, "imgCorrecto": img_correcto,
    "imgIncorrecto": img_incorrecto, "imgEtapaCompleta": img_etapa_completa,
    "imgDificultadFacil": dificultad_facil, "imgDificultadMedio": dificultad_medio,
    "imgDificultadDificil": dificultad_dificil,
    "imgNivelMedio": dificultad_medio, "imgNivelDificil": dificultad_dificil,
    "btnCalificar": btn_calificar, "BtnComprar": btn_comprar,
    "imgCristaleria": img_cristaleria, "imgEquipos": img_equipos, "imgInstMasas": img_inst_masas,
    "imgInstFiltros": img_inst_filtros, "imgPipetas": img_pipetas,
    "imgSoluciones": img_soluciones, "imgMiselaneas": img_miselaneas,
}


def sprites():
    """(name, width, height, draw) for every sprite."""
    out = [(name, 256, 256, fn) for name, fn in SPRITES.items()]
    for i in range(1, 8):
        out.append((f"imgEmerColec{i}", 512, 160, emer_colec))
    return out


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "data", "img")
    os.makedirs(folder, exist_ok=True)
    for name, w, h, draw in sprites():
        path = os.path.join(folder, name + ".svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(document(draw(), w, h))
        check(path, w, h)
    print(f"wrote {len(sprites())} sprites to {folder}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

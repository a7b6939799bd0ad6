#!/usr/bin/env python3
"""Draws the pictures of the fourth phase (reactions and reagents) as SVG.

Writes data/imgPr&Op/lab 200.svg ... and the labelled pictures "lab 199" and "rea 199" in
their three language variants. Same style and renderer limits as the first phase's pictures,
whose drawing helpers it reuses. Python 3 standard library only.

Usage: python3 tools/gen_fase4_pictures.py [output root, default: the repository]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_lab_pictures as g  # noqa: E402

from gen_lab_pictures import (GLASS, PORCELAIN, METAL, METAL_MID, METAL_DARK, RUBBER,  # noqa: E402
                              PLASTIC, HAZARD_RED, FLAME_IN, BLUE, GREEN,
                              PINK, SW_D, circle, ellipse, fill_only, rect_pts, rrect,
                              rounded, shape, spline, stroke, arc, blob)

# ---------------------------------------------------------------- colours of this phase
# Indicator, precipitate and flame colours are chemistry, not decoration: keep them true.
COLOURLESS = "#F7FCFE"
RED = HAZARD_RED
YELLOW = "#FFD43B"
PURPLE = "#8E5BD9"
DEEP_BLUE = FLAME_IN
PALE_BLUE = "#8CC8FF"
RUST = "#B5562A"
DIRTY_GREEN = "#7A9E4E"
MILKY = "#CDD6DF"
CREAM = "#F3E6B4"
CUSO4 = "#2F7FE0"
KMNO4 = "#3E2260"
DICHROMATE = "#F0842A"
FESO4 = "#B5DB9C"
COPPER = "#D9793D"
SILVER = "#8C99A6"
ZINC = "#9AA6B2"
FLAMES = {  # outer flame colour of each metal ion
    "na": "#FFC21A", "k": "#C9A0F2", "cu": "#1FC7A8", "li": "#D6235A", "ca": "#E4502A",
}

LABEL = 36  # size of the numbers under option pictures (quiz draws them at 228 of 256)
WORD_T2 = 28  # size of the words in question pictures (drawn at 290 of 256)

# ---------------------------------------------------------------- capitals for formulas
# The shared stroke font has lower case only; formulas need a few capitals and a comma.
_CAPS = {
    "H": (4, [[(0, 7), (0, 0)], [(4, 7), (4, 0)], [(0, 3.6), (4, 3.6)]]),
    "N": (4, [[(0, 0), (0, 7), (4, 0), (4, 7)]]),
    "O": (5, [g._ga(2.5, 3.5, 2.5, 3.5, 0, 360)]),
    "C": (4.4, [g._ga(2.6, 3.5, 2.6, 3.5, 40, 320)]),
    "M": (5.6, [[(0, 0), (0, 7), (2.8, 2.4), (5.6, 7), (5.6, 0)]]),
    "L": (3.4, [[(0, 7), (0, 0), (3.4, 0)]]),
    ",": (0.6, [[(0.4, 0.4), (0, -1.4)]]),
}
for _k, _v in _CAPS.items():
    g.GLYPHS.setdefault(_k, _v)


def words(text, x, y, size, anchor="middle"):
    elem, _ = g.label(text, x, y, anchor, maxw=250, size=size, min_size=size)
    return elem


# ---------------------------------------------------------------- reagent bottles

def bottle_body(glass, liquid, level=110):
    body = rounded([(154, 58), (154, 80), (218, 104), (218, 238), (38, 238), (38, 104),
                    (102, 80), (102, 58)], [0, 6, 28, 16, 16, 28, 6, 0])
    out = [fill_only(body, glass)]
    part = g.clip_y(body, level, 999)
    out.append(fill_only(part, liquid))
    out.append(stroke(body, closed=True))
    out.append(shape(rrect(94, 26, 162, 62, 8), PLASTIC))
    for x in range(106, 154, 10):
        out.append(stroke([(x, 34), (x, 54)], w=SW_D))
    return out


def labelled_bottle(lang):
    conc = {"es": "0,5 M", "en": "0.5 M", "pt": "0,5 M"}[lang]
    out = bottle_body(GLASS, COLOURLESS)
    out.append(shape(rrect(50, 110, 206, 232, 10), "#FFFFFF", w=SW_D))
    out.append(words("NaOH", 128, 150, 34))
    out.append(words(conc, 128, 194, 32))
    out.append(fill_only(rounded(rect_pts(50, 212, 206, 232), [0, 0, 10, 10]), HAZARD_RED))
    out.append(shape(rrect(50, 110, 206, 232, 10), "none", w=SW_D))
    return out


# ---------------------------------------------------------------- tubes

def tube(cx, col, hw=24, top=26, bot=204, level=96, surface=True):
    out = g.test_tube(cx, hw, top, bot, level, col)
    if surface:
        out.append(stroke([(cx - hw + 3, level), (cx + hw - 3, level)], w=SW_D))
    return out


def indicator_row(cols):
    """Three tubes of one indicator at pH 2, 7 and 12, the pH written under each."""
    out = []
    for cx, col, ph in zip((44, 128, 212), cols, ("2", "7", "12")):
        out += tube(cx, col, hw=26, top=18, bot=196)
        out.append(words(ph, cx, 240, LABEL))
    return out


def precipitate_tube(ppt, liquid=COLOURLESS):
    cx, hw, bot = 128, 30, 228
    out = tube(cx, liquid, hw=hw, top=20, bot=bot, level=70)
    heap = ([(cx - hw + 3, bot - hw)] +
            spline([(cx - hw + 3, 176), (cx - 14, 168), (cx, 172), (cx + 14, 166),
                    (cx + hw - 3, 174)], 5) + [(cx + hw - 3, bot - hw)] +
            arc(cx, bot - hw, hw - 3, hw - 3, 0, 180)[1:-1])
    out.append(shape(heap, ppt, w=SW_D))
    for x, y, r in ((cx - 12, 118, 4), (cx + 10, 138, 5), (cx - 4, 150, 3), (cx + 14, 100, 3),
                    (cx - 16, 160, 3)):
        out.append(circle(x, y, r, ppt, w=2))
    return out


def solution_tube(col):
    return tube(128, col, hw=30, top=20, bot=228, level=80)


def crystals(col, facet):
    """A heap of crystals of a salt on a watch glass."""
    cx, cy, rx, ry = 128, 208, 116, 22
    out = [shape(arc(cx, cy, rx, ry, 180, 360) + arc(cx, cy, rx, 36, 0, 180)[1:-1], GLASS)]
    heap = [(48, 198, 0), (90, 202, 25), (128, 204, -15), (166, 201, 35), (206, 198, -30),
            (68, 166, -35), (108, 168, 10), (148, 168, -25), (188, 164, 20),
            (88, 132, 30), (128, 134, -10), (168, 132, 15), (108, 98, -20), (148, 96, 25),
            (128, 62, 5)]
    for x, y, ang in heap:
        prism = [(x - 24, y), (x - 15, y - 19), (x + 15, y - 19), (x + 24, y), (x + 15, y + 19),
                 (x - 15, y + 19)]
        out.append(g.rotated([shape(prism, col, w=SW_D),
                              stroke([(x - 15, y - 19), (x - 5, y), (x - 15, y + 19)], facet, 3),
                              stroke([(x - 5, y), (x + 24, y)], facet, 3)], ang, x, y))
    out.append(stroke(arc(cx, cy, rx, ry, 8, 172), w=SW_D))
    return out


# ---------------------------------------------------------------- flame tests

def flame_test(ion):
    cx = 150
    out = [shape(rect_pts(cx - 18, 176, cx + 18, 250), METAL)]
    outer = spline([(cx - 22, 178), (cx - 36, 140), (cx - 30, 96), (cx - 12, 56), (cx - 2, 18),
                    (cx + 8, 44), (cx + 26, 82), (cx + 36, 132), (cx + 22, 178)], 6)
    out.append(fill_only(outer, FLAMES[ion]))
    inner = spline([(cx - 12, 178), (cx - 12, 156), (cx, 128), (cx + 12, 156), (cx + 12, 178)], 6)
    out.append(fill_only(inner, FLAME_IN))
    # nichrome wire with its loop in the flame, held in a glass rod
    out.append(stroke([(cx - 8, 124), (34, 196)], METAL_DARK, 4))
    out.append(circle(cx - 2, 120, 7, "none", w=4, color=METAL_DARK))
    out += blob([("line", [(50, 186), (8, 214)], 12)], GLASS)
    return out


# ---------------------------------------------------------------- set-ups

def stand_and_burette(fill=COLOURLESS, x=72):
    out = [shape(rrect(14, 226, 208, 246, 8), METAL_DARK)]
    out += blob([("line", [(30, 228), (30, 12)], 10)], METAL)
    out.append(g.placed(g.burette_parts, 0.72, x, 104, 128, 16, 12, 204, 30, fill))
    out += blob([("line", [(36, 70), (x - 12, 70)], 8)], METAL)
    out.append(shape(rrect(x - 16, 62, x + 16, 78, 4), METAL_DARK))
    return out


def flask_on_tile(x, level, col, k=0.5):
    return [shape(rrect(x - 54, 214, x + 54, 226, 3), "#FFFFFF", w=SW_D),
            g.placed(g.erlenmeyer, k, x, 214 - 0.5 * 216 * k + 3, level, col)]


def titration(col="#FBC4F4"):
    return [g.group(stand_and_burette() + flask_on_tile(72, 160, col), transform="translate(30 0)")]


def titration_labelled(lang):
    comma = "," if lang in ("es", "pt") else "."
    out = stand_and_burette() + flask_on_tile(72, 160, COLOURLESS)
    out.append(words("NaOH", 118, 64, WORD_T2, "start"))
    out.append(words(f"0{comma}10 M", 118, 100, WORD_T2, "start"))
    out.append(words("HCl", 136, 176, WORD_T2, "start"))
    out.append(words(f"20{comma}0 mL", 136, 212, WORD_T2, "start"))
    return out


def gas_from_metal():
    out = tube(128, COLOURLESS, hw=34, top=20, bot=232, level=78)
    for x, y in ((108, 206), (130, 210), (150, 204), (120, 190), (142, 190)):
        out.append(shape(rounded([(x - 10, y - 6), (x + 8, y - 9), (x + 11, y + 5), (x - 8, y + 8)], 4),
                         ZINC, w=SW_D))
    out += g.bubbles([(118, 164, 6), (138, 150, 5), (126, 128, 7), (146, 116, 4), (112, 104, 5),
                      (134, 92, 4), (120, 142, 4)])
    return out


def limewater():
    out = []
    path = [(70, 40), (70, 20), (190, 20), (190, 184)]
    out.append(g.tube_outer(path, 7))
    out += tube(70, COLOURLESS, hw=28, top=36, bot=236, level=120)
    out.append(shape(rrect(38, 30, 102, 60, 6), RUBBER))
    for x, y in ((56, 200), (76, 206), (66, 188), (84, 192)):
        out.append(shape(rounded([(x - 9, y - 6), (x + 8, y - 7), (x + 9, y + 6), (x - 8, y + 7)], 4),
                         PORCELAIN, w=SW_D))
    out += g.bubbles([(62, 160, 5), (78, 144, 4), (66, 130, 4)])
    out += tube(190, MILKY, hw=28, top=80, bot=236, level=126, surface=True)
    out.append(g.tube_inner(path, 7))
    out += g.bubbles([(184, 200, 4), (196, 176, 5), (186, 156, 3)])
    return out


def litmus(paper, dipped):
    out = g.beaker(level=150, col=COLOURLESS)
    out.append(stroke([(66, 150), (190, 150)], w=SW_D))
    out.append(shape(rrect(112, 24, 144, 140, 3), paper, w=SW_D))
    out.append(shape(rrect(112, 140, 144, 200, 3), dipped, w=SW_D))
    return out


def standard_solution():
    """Weighed crystals tipped from a weighing boat through a funnel into a volumetric flask."""
    cx = 150
    out = g.volumetric_flask(cx=cx, mark=106, col="#D4ECFF", top=64)[:-2]  # no stopper
    funnel = rounded([(cx + 46, 16), (cx + 8, 62), (cx + 6, 96), (cx - 6, 96), (cx - 8, 62),
                      (cx - 46, 16)], [0, 8, 2, 2, 8, 0])
    out += g.vessel(funnel, open_top=False)
    out.append(ellipse(cx, 16, 46, 8, GLASS))
    out.append(g.rotated([ellipse(56, 54, 30, 10, BLUE, w=SW_D),
                          shape(rrect(10, 52, 92, 74, 6), PORCELAIN)], 22, 92, 62))
    out += [circle(x, y, 4, BLUE, w=2) for x, y in ((104, 70), (114, 58), (124, 46), (138, 36),
                                                   (150, 44), (160, 34), (146, 56))]
    return [g.group(out, transform="translate(-14 14)")]


def copper_in_silver_nitrate():
    out = g.beaker(level=96, col="#CFE9FF")
    coil = [(128 + 30 * math.sin(t / 5), 30 + t * 1.0) for t in range(0, 150, 2)]
    out.append(stroke(coil, COPPER, 7))
    for i in range(0, len(coil), 6):
        x, y = coil[i]
        if y > 100:
            out.append(stroke([(x, y), (x + (10 if i % 12 else -10), y - 8)], SILVER, 5))
            out.append(circle(x, y, 4, SILVER, line=False))
    return out


def nail_in_copper_sulfate():
    out = tube(128, "#5FA8F5", hw=34, top=20, bot=232, level=90)
    out.append(shape(rrect(110, 14, 146, 26, 4), METAL_MID))
    out.append(shape(rounded([(122, 26), (134, 26), (134, 196), (128, 214), (122, 196)], 2), METAL))
    out.append(shape(rounded([(122, 96), (134, 96), (134, 196), (128, 214), (122, 196)], 2), COPPER))
    return out


def ammonia_meets_hcl():
    out = []
    for cx in (66, 190):
        body = rounded([(cx + 16, 118), (cx + 16, 134), (cx + 46, 150), (cx + 46, 232), (cx - 46, 232),
                        (cx - 46, 150), (cx - 16, 134), (cx - 16, 118)], [0, 4, 18, 12, 12, 18, 4, 0])
        out.append(fill_only(body, GLASS))
        out.append(fill_only(g.clip_y(body, 170, 999), COLOURLESS))
        out.append(stroke(body))
    cloud = [(128, 92, 26), (100, 100, 20), (156, 100, 20), (112, 76, 18), (146, 76, 18),
             (128, 60, 16), (84, 112, 12), (172, 112, 12)]
    out += [circle(x, y, r + 4, METAL_MID, line=False) for x, y, r in cloud]
    out += [circle(x, y, r, "#FFFFFF", line=False) for x, y, r in cloud]
    return out


# ---------------------------------------------------------------- catalogue

def _row(*cols):
    return lambda: indicator_row(cols)


PLAIN = {
    "lab 200": lambda: crystals(CUSO4, "#9CC8FF"),        # copper(II) sulfate pentahydrate
    "lab 201": lambda: crystals(KMNO4, "#9A6FC4"),        # potassium permanganate
    "lab 202": lambda: crystals(DICHROMATE, "#FFC27A"),   # potassium dichromate
    "lab 203": lambda: crystals("#FFFFFF", MILKY),        # anhydrous salt, white
    "lab 204": lambda: precipitate_tube(CREAM),           # silver bromide
    "lab 205": lambda: crystals(FESO4, "#E2F2D6"),        # iron(II) sulfate heptahydrate
    "lab 206": _row(COLOURLESS, COLOURLESS, PINK),          # phenolphthalein
    "lab 207": _row(RED, YELLOW, YELLOW),                   # methyl orange
    "lab 208": _row(YELLOW, GREEN, DEEP_BLUE),              # bromothymol blue
    "lab 209": _row(RED, PURPLE, DEEP_BLUE),                # litmus
    "lab 210": _row(RED, GREEN, PURPLE),                    # universal indicator
    "lab 211": lambda: precipitate_tube("#FFFFFF"),         # silver chloride
    "lab 212": lambda: precipitate_tube(PALE_BLUE),         # copper(II) hydroxide
    "lab 213": lambda: precipitate_tube(RUST),              # iron(III) hydroxide
    "lab 214": lambda: precipitate_tube(DIRTY_GREEN),       # iron(II) hydroxide
    "lab 215": lambda: precipitate_tube(YELLOW),            # silver iodide
    "lab 216": lambda: solution_tube(DEEP_BLUE),            # copper with excess ammonia
    "lab 217": lambda: flame_test("na"),
    "lab 218": lambda: flame_test("k"),
    "lab 219": lambda: flame_test("cu"),
    "lab 220": lambda: flame_test("li"),
    "lab 221": lambda: flame_test("ca"),
    "lab 222": titration,
    "lab 223": gas_from_metal,
    "lab 224": limewater,
    "lab 225": lambda: litmus(DEEP_BLUE, RED),              # blue litmus in acid
    "lab 226": lambda: litmus(RED, DEEP_BLUE),              # red litmus in base
    "lab 227": standard_solution,
    "lab 228": copper_in_silver_nitrate,
    "lab 229": nail_in_copper_sulfate,
    "lab 230": ammonia_meets_hcl,
    "lab 231": lambda: solution_tube(PURPLE),               # permanganate
}
WITH_WORDS = {"lab 199": labelled_bottle, "rea 199": titration_labelled}


def main(argv):
    return g.write_phase_pictures(argv, g.phase_pictures(PLAIN, WITH_WORDS))


if __name__ == "__main__":
    sys.exit(main(sys.argv))

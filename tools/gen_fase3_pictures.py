#!/usr/bin/env python3
"""Draws the lab-safety pictures of the Fase3 question banks as SVG.

Writes data/imgPr&Op/lab 150.svg onwards, and the labelled pictures lab 193 and lab 196 in
their three language variants. The nine hazard pictograms are our own drawings made from
the published descriptions of the symbols: a white square standing on a point with a red
border and a black symbol. Same renderer limits and style as tools/gen_lab_pictures.py,
whose drawing helpers this file uses.

Usage: python3 tools/gen_fase3_pictures.py [output root, default: the repository]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_lab_pictures as g  # noqa: E402

from gen_lab_pictures import (  # noqa: E402
    BLUE, GREEN, ORANGE, PINK, PORCELAIN, METAL, METAL_MID, METAL_DARK, RUBBER, PLASTIC,
    TEXT, HAZARD_RED, GLASS, SW_D,
    shape, fill_only, stroke, circle, ellipse, rrect, rect_pts, rounded, spline, label)

INK = "#000000"       # pictogram symbols are black (red diamond, white ground)
YELLOW = "#FFBB44"    # safety cabinets and sharps bins
WHITE = "#FFFFFF"
WORD_SIZE = 34        # words of the labelled pictures, shown in T2 questions


# ---------------------------------------------------------------- hazard pictograms

def diamond(symbol):
    """Red-bordered white square on its point around the symbol."""
    frame = rounded([(128, 14), (242, 128), (128, 242), (14, 128)], 10)
    return [shape(frame, WHITE, w=14, color=HAZARD_RED)] + symbol


def ink(pts):
    return fill_only(pts, INK)


def bar(x0, x1, y, h=10):
    return ink(rrect(x0, y - h / 2, x1, y + h / 2, 2))


def flame_shape(cx, base, h, hw):
    """Flame with three tongues, base width 2*hw, height h."""
    k = h / 100
    pts = [(-1.0, 0), (-1.2, -24), (-0.9, -46), (-0.5, -60), (-0.35, -44), (-0.1, -68),
           (0.05, -100), (0.35, -70), (0.55, -52), (0.8, -66), (1.1, -42), (1.15, -20), (1.0, 0)]
    return spline([(cx + x * hw, base + y * k) for x, y in pts], 5)


def flame_tongue(cx, base, h, hw):
    k = h / 100
    pts = [(-0.55, 0), (-0.6, -20), (-0.2, -42), (0.05, -28), (0.3, -46), (0.6, -22), (0.5, 0)]
    return spline([(cx + x * hw, base + y * k) for x, y in pts], 5)


def ghs_flame():
    return diamond([ink(flame_shape(128, 176, 110, 40)),
                    fill_only(flame_tongue(128, 176, 110, 40), WHITE),
                    bar(88, 168, 184)])


def ghs_flame_over_circle():
    return diamond([circle(128, 166, 24, WHITE, w=12, color=INK),
                    ink(flame_shape(128, 140, 80, 30)),
                    fill_only(flame_tongue(128, 140, 80, 30), WHITE),
                    bar(94, 162, 202, 9)])


def ghs_exploding_bomb():
    out = [circle(112, 160, 28, INK, line=False),
           g.rotated([ink(rrect(124, 118, 144, 134, 3))], -45, 134, 126),
           stroke(spline([(138, 122), (148, 108), (160, 104)], 6), INK, 5)]
    cx, cy = 164, 100
    for a in range(-160, 60, 36):
        r = math.radians(a)
        out.append(stroke([(cx + 12 * math.cos(r), cy + 12 * math.sin(r)),
                           (cx + 28 * math.cos(r), cy + 28 * math.sin(r))], INK, 6))
    for x, y, s, a in ((84, 114, 9, 20), (176, 150, 8, 60), (150, 192, 7, 10), (100, 72, 6, 45)):
        tri = [(x - s, y + s * 0.6), (x + s, y + s * 0.8), (x + s * 0.1, y - s)]
        out.append(g.rotated([ink(tri)], a, x, y))
    return diamond(out)


def ghs_gas_cylinder():
    body = [ink(rrect(68, 132, 166, 176, 22)),
            ink(rounded([(160, 138), (176, 146), (176, 162), (160, 170)], 4)),
            ink(rrect(174, 144, 186, 164, 2)),
            ink(rrect(184, 140, 192, 168, 2))]
    return diamond([g.rotated(body, -24, 130, 154)])


def tube_pouring(cx, cy, ang):
    """Test tube tipped by ang degrees, mouth down, liquid at the mouth."""
    body = rounded([(cx - 9, cy + 28), (cx - 9, cy - 28), (cx + 9, cy - 28), (cx + 9, cy + 28)],
                   [0, 9, 9, 0])
    liquid = rect_pts(cx - 6, cy + 10, cx + 6, cy + 28)
    return g.rotated([fill_only(body, WHITE), ink(liquid),
                      stroke(body, INK, 5)], ang, cx, cy)


def drop_pts(cx, cy, r):
    return spline([(cx, cy - 2.4 * r), (cx + r, cy - 0.3 * r), (cx + 0.6 * r, cy + 0.8 * r),
                   (cx, cy + r), (cx - 0.6 * r, cy + 0.8 * r), (cx - r, cy - 0.3 * r),
                   (cx, cy - 2.4 * r)], 4)


def drop(cx, cy, r):
    return ink(drop_pts(cx, cy, r))


def ghs_corrosion():
    """Two tipped tubes dripping onto a metal bar (left) and a hand (right)."""
    out = [tube_pouring(96, 88, -40), tube_pouring(160, 88, 40)]
    out += [drop(112, 128, 5), drop(110, 148, 4), drop(144, 128, 5), drop(146, 148, 4)]
    out.append(ink(rounded([(78, 168), (126, 168), (126, 192), (78, 192)], [6, 10, 10, 6])))
    out.append(stroke([(92, 170), (106, 158)], INK, 9))
    for y in (174, 180, 186):
        out.append(stroke([(110, y), (128, y)], WHITE, 2))
    out += [circle(104, 168, 5, WHITE, line=False), circle(116, 169, 3, WHITE, line=False)]
    out.append(ink(rect_pts(136, 170, 180, 192)))
    out += [circle(146, 170, 6, WHITE, line=False), circle(160, 170, 4, WHITE, line=False)]
    out.append(bar(90, 166, 204, 8))
    # the published symbol has the metal on the left and the hand on the right
    return diamond([g.group(out, transform="matrix(-1 0 0 1 256 0)")])


def bone(a, b):
    out = [stroke([a, b], INK, 10)]
    ang = math.atan2(b[1] - a[1], b[0] - a[0])
    nx, ny = -math.sin(ang), math.cos(ang)
    for x, y in (a, b):
        for side in (-1, 1):
            out.append(circle(x + side * 6 * nx, y + side * 6 * ny, 7, INK, line=False))
    return out


def ghs_skull():
    out = bone((98, 154), (158, 190)) + bone((158, 154), (98, 190))
    out.append(circle(128, 108, 34, INK, line=False))
    out.append(ink(rrect(108, 118, 148, 154, 8)))
    out += [circle(115, 108, 9, WHITE, line=False), circle(141, 108, 9, WHITE, line=False)]
    out.append(fill_only([(128, 118), (123, 130), (133, 130)], WHITE))
    for x in (116, 124, 132, 140):
        out.append(stroke([(x, 142), (x, 154)], WHITE, 3))
    return diamond(out)


def ghs_exclamation():
    return diamond([ink(rounded([(116, 66), (140, 66), (134, 156), (122, 156)], 6)),
                    circle(128, 182, 12, INK, line=False)])


def star(cx, cy, ro, ri, n=8, rot=-90):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + 180 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ghs_health():
    body = rounded([(114, 104), (142, 104), (166, 118), (174, 156), (152, 196), (104, 196),
                    (82, 156), (90, 118)], [6, 6, 16, 14, 6, 6, 14, 16])
    return diamond([circle(128, 80, 20, INK, line=False), ink(body),
                    fill_only(star(128, 150, 26, 10), WHITE)])


def ghs_environment():
    out = [stroke([(104, 182), (104, 90)], INK, 9)]
    for a, b in (((104, 150), (82, 130)), ((104, 128), (126, 104)), ((104, 112), (86, 90)),
                 ((104, 160), (124, 146)), ((86, 130), (78, 134)), ((126, 104), (134, 106))):
        out.append(stroke([a, b], INK, 6))
    out.append(ellipse(150, 170, 22, 10, INK, line=False))
    out.append(ink([(168, 170), (186, 158), (184, 182)]))
    out.append(stroke([(134, 166), (140, 172)], WHITE, 3))
    out.append(stroke([(140, 166), (134, 172)], WHITE, 3))
    out.append(bar(80, 176, 186, 6))
    return diamond(out)


# ---------------------------------------------------------------- protective equipment

def goggles():
    out = [stroke([(38, 118), (14, 122)], RUBBER, 14), stroke([(218, 118), (242, 122)], RUBBER, 14)]
    frame = rounded([(36, 82), (220, 82), (230, 150), (176, 174), (150, 152), (128, 146),
                     (106, 152), (80, 174), (26, 150)], [20, 20, 20, 16, 12, 8, 12, 16, 20])
    out.append(shape(frame, GREEN))
    lens = rounded([(50, 96), (206, 96), (214, 142), (176, 158), (150, 140), (128, 134),
                    (106, 140), (80, 158), (42, 142)], [14, 14, 14, 12, 10, 6, 10, 12, 14])
    out.append(shape(lens, GLASS, w=SW_D))
    for x in (66, 88, 168, 190):
        out.append(circle(x, 89, 3, PORCELAIN, w=2))
    out += [stroke([(68, 110), (84, 104)], PORCELAIN, 5), stroke([(160, 110), (176, 104)], PORCELAIN, 5)]
    return out


def face_shield():
    out = [ellipse(128, 58, 86, 22, METAL_DARK)]
    visor = rounded([(44, 62), (212, 62), (218, 186), (184, 226), (72, 226), (38, 186)],
                    [6, 6, 30, 28, 28, 30])
    out.append(shape(visor, GLASS))
    out.append(shape(rrect(40, 50, 216, 76, 10), ORANGE))
    out.append(circle(40, 63, 10, METAL_MID))
    out += [stroke([(78, 100), (68, 160)], PORCELAIN, 7), stroke([(96, 96), (90, 124)], PORCELAIN, 7)]
    return out


def lab_coat():
    out = []
    left = rounded([(84, 46), (58, 78), (26, 196), (52, 206), (80, 120)], [10, 12, 6, 6, 8])
    right = [(256 - x, y) for x, y in left]
    out += [shape(left, PORCELAIN), shape(right, PORCELAIN)]
    body = rounded([(92, 34), (164, 34), (184, 60), (194, 232), (62, 232), (72, 60)],
                   [8, 8, 12, 8, 8, 12])
    out.append(shape(body, PORCELAIN))
    out.append(shape([(104, 34), (128, 62), (152, 34)], BLUE, w=4))
    out.append(stroke([(92, 34), (128, 126), (164, 34)], w=4))
    out.append(stroke([(128, 126), (128, 232)], w=SW_D))
    for y in (148, 180, 212):
        out.append(circle(136, y, 5, METAL_MID, w=2))
    out.append(shape(rect_pts(146, 180, 178, 208), PORCELAIN, w=SW_D))
    out.append(shape(rect_pts(150, 80, 172, 98), PORCELAIN, w=SW_D))
    out.append(stroke([(156, 74), (156, 92)], BLUE, 4))
    return out


def glove():
    fingers = [((104, 124), (96, 46)), ((128, 118), (128, 32)), ((152, 122), (158, 44)),
               ((172, 136), (186, 76))]
    parts = [("line", [a, b], 26) for a, b in fingers]
    parts.append(("line", [(96, 160), (56, 118)], 28))
    parts.append(("poly", rounded([(88, 118), (182, 122), (178, 200), (98, 200)], [20, 20, 10, 10])))
    out = g.blob(parts, BLUE)
    out.append(shape(rrect(90, 194, 180, 238, 8), BLUE))
    out.append(stroke([(94, 208), (176, 208)], w=SW_D))
    return out


def respirator():
    out = [stroke(spline([(60, 110), (40, 60), (128, 34), (216, 60), (196, 110)], 8), RUBBER, 8),
           stroke([(66, 170), (22, 196)], RUBBER, 8), stroke([(190, 170), (234, 196)], RUBBER, 8)]
    mask = rounded([(128, 70), (180, 106), (184, 170), (150, 206), (106, 206), (72, 170), (76, 106)],
                   [14, 18, 16, 14, 14, 16, 18])
    out.append(shape(mask, PLASTIC))
    for cx in (64, 192):
        out.append(circle(cx, 160, 34, METAL_DARK))
        out.append(circle(cx, 160, 22, PINK, w=SW_D))
    out.append(shape(rrect(112, 168, 144, 196, 8), METAL_MID, w=4))
    for x in (120, 128, 136):
        out.append(stroke([(x, 176), (x, 188)], w=SW_D))
    return out


# ---------------------------------------------------------------- emergency equipment

def eyewash():
    out = [shape(rrect(118, 140, 138, 222, 4), METAL), shape(rrect(84, 220, 172, 236, 6), METAL_DARK)]
    for cx in (100, 156):
        # three fanning streams of water, not a flame
        for dx in (-1, 0, 1):
            out.append(stroke(spline([(cx + 3 * dx, 100), (cx + 6 * dx, 76), (cx + 14 * dx, 50)], 6),
                              BLUE, 5))
        out.append(shape(rrect(cx - 9, 100, cx + 9, 114, 4), GREEN, w=4))
    bowl = g.arc(128, 112, 94, 40, 0, 180)
    out.append(shape(bowl, METAL))
    out.append(ellipse(128, 112, 94, 12, METAL_MID))
    for cx in (100, 156):
        out.append(shape(rrect(cx - 9, 98, cx + 9, 112, 4), GREEN, w=4))
    out.append(stroke([(212, 140), (236, 168)], METAL_DARK, 8))
    out.append(shape(rrect(222, 160, 248, 204, 6), GREEN))
    return out


def safety_shower():
    out = [shape(rrect(28, 20, 44, 236, 4), METAL), shape(rrect(28, 20, 160, 36, 6), METAL),
           shape(rrect(10, 228, 62, 242, 5), METAL_DARK)]
    head = rounded([(130, 36), (190, 36), (226, 78), (94, 78)], [4, 4, 6, 6])
    out.append(shape(head, GREEN))
    for i in range(7):
        x = 104 + i * 19
        out.append(stroke([(x, 92), (x + (i - 3) * 5, 160)], BLUE, 6))
    out.append(stroke([(200, 78), (200, 186)], METAL_DARK, 4))
    out.append(shape([(200, 182), (226, 222), (174, 222)], GREEN))
    out.append(fill_only([(200, 196), (212, 214), (188, 214)], WHITE))
    return out


def extinguisher():
    out = [stroke(spline([(142, 60), (196, 58), (214, 96), (208, 170), (196, 200)], 8), TEXT, 9),
           shape(rrect(188, 196, 204, 224, 4), TEXT, w=4)]
    body = rounded([(88, 72), (168, 72), (172, 236), (84, 236)], [34, 34, 8, 8])
    out.append(shape(body, HAZARD_RED))
    out.append(shape(rrect(96, 132, 160, 190, 6), PORCELAIN, w=SW_D))
    out.append(shape(rrect(110, 38, 146, 76, 6), METAL))
    out.append(shape(rounded([(96, 40), (150, 40), (150, 26), (94, 14)], [4, 4, 4, 4]), METAL_DARK))
    out.append(shape(rrect(130, 48, 170, 60, 5), METAL_DARK))
    out.append(circle(102, 56, 10, PORCELAIN, w=4))
    out.append(stroke([(102, 56), (106, 50)], TEXT, 3))
    return out


def fire_blanket():
    out = [shape(rrect(50, 24, 206, 190, 14), HAZARD_RED)]
    out.append(shape(rrect(64, 160, 192, 206, 6), PORCELAIN))
    for x in (94, 162):
        out.append(stroke([(x, 178), (x, 226)], TEXT, 6))
        out.append(shape(rrect(x - 12, 222, x + 12, 240, 5), TEXT, w=4))
    out.append(fill_only(flame_shape(128, 138, 70, 24), WHITE))
    out.append(stroke([(92, 146), (164, 146)], WHITE, 8))
    return out


def fume_hood():
    out = [shape(rrect(20, 14, 236, 240, 10), METAL)]
    out.append(shape(rect_pts(40, 60, 216, 214), "#F3F6F9", w=4))
    out.append(g.placed(g.erlenmeyer, 0.34, 102, 178, 156, PINK))
    out.append(g.placed(g.beaker, 0.3, 160, 184, 128, BLUE))
    out.append(shape(rect_pts(40, 60, 216, 136), GLASS, w=4))
    out.append(shape(rrect(40, 130, 216, 146, 4), METAL_MID, w=4))
    out.append(shape(rrect(98, 138, 158, 150, 5), METAL_DARK, w=3))
    out.append(shape(rect_pts(40, 212, 216, 226), METAL_DARK, w=4))
    for x in range(56, 204, 20):
        out.append(stroke([(x, 28), (x + 10, 28)], METAL_DARK, 4))
    out.append(stroke([(56, 76), (80, 100)], PORCELAIN, 5))
    return out


def spill_kit():
    out = [shape(rounded([(34, 80), (158, 80), (148, 232), (44, 232)], [6, 6, 10, 10]), YELLOW)]
    out.append(shape(rrect(26, 66, 166, 88, 6), YELLOW))
    out.append(stroke(spline([(66, 66), (96, 40), (126, 66)], 6), METAL_DARK, 6))
    out.append(shape(rrect(54, 124, 138, 184, 6), PORCELAIN, w=SW_D))
    # a drip and its puddle: what the kit is for
    out.append(ellipse(96, 172, 30, 6, BLUE, line=False))
    out.append(fill_only(drop_pts(96, 150, 9), BLUE))
    sock = spline([(170, 226), (206, 214), (228, 180), (214, 140), (186, 128)], 6)
    out.append(g.tube_outer(sock, 26))
    out.append(g.tube_inner(sock, 26, PORCELAIN))
    for p in sock[6::6]:
        out.append(circle(p[0], p[1], 3, METAL_MID, line=False))
    return out


def sharps_bin():
    out = [shape(rounded([(52, 96), (204, 96), (194, 236), (62, 236)], [6, 6, 10, 10]), YELLOW)]
    out.append(shape(rrect(42, 70, 214, 100, 8), HAZARD_RED))
    # a syringe going in through the slot of the lid
    syringe = [shape(rrect(114, 4, 142, 14, 3), PLASTIC, w=4),
               stroke([(128, 14), (128, 22)], w=6),
               shape(rrect(112, 20, 144, 60, 5), GLASS),
               fill_only(rect_pts(116, 40, 140, 56), PINK),
               stroke([(128, 60), (128, 84)], METAL_DARK, 4)]
    out.append(g.rotated(syringe, 24, 128, 84))
    out.append(shape(rrect(96, 78, 160, 90, 5), TEXT, w=3))
    for x in range(68, 190, 16):
        out.append(stroke([(x, 128), (x + 8, 128)], HAZARD_RED, 4))
    return out


def waste_carboy():
    body = rounded([(48, 80), (200, 80), (208, 236), (40, 236)], [18, 18, 12, 12])
    out = [shape(body, PLASTIC)]
    out.append(stroke(spline([(154, 80), (170, 50), (196, 50), (198, 80)], 6), PLASTIC, 12))
    out.append(stroke(spline([(154, 80), (170, 50), (196, 50), (198, 80)], 6), w=SW_D))
    out.append(shape(rrect(70, 62, 110, 84, 4), METAL_DARK))
    funnel = rounded([(44, 18), (136, 18), (98, 58), (98, 70), (82, 70), (82, 58)], [4, 4, 6, 0, 0, 6])
    out.append(shape(funnel, GLASS))
    out.append(shape(rrect(66, 124, 182, 200, 6), PORCELAIN, w=SW_D))
    out.append(fill_only(g.clip_y(body, 210, 236), ORANGE))
    out.append(stroke(body, closed=True))
    for y in (146, 162, 178):
        out.append(stroke([(82, y), (166, y)], METAL_MID, 4))
    return out


def first_aid():
    out = [stroke(spline([(96, 58), (96, 34), (160, 34), (160, 58)], 6), METAL_DARK, 10)]
    out.append(shape(rrect(24, 58, 232, 222, 18), GREEN))
    out.append(stroke([(24, 90), (232, 90)], w=SW_D))
    out.append(fill_only(rect_pts(112, 110, 144, 206), WHITE))
    out.append(fill_only(rect_pts(80, 142, 176, 174), WHITE))
    return out


def flammables_cabinet():
    out = [shape(rrect(34, 18, 222, 236, 8), YELLOW)]
    out.append(stroke([(128, 30), (128, 224)], w=4))
    out += [shape(rrect(112, 110, 120, 146, 3), METAL_DARK, w=3),
            shape(rrect(136, 110, 144, 146, 3), METAL_DARK, w=3)]
    mini = rounded([(82, 156), (114, 188), (82, 220), (50, 188)], 3)
    out.append(shape(mini, WHITE, w=5, color=HAZARD_RED))
    out.append(fill_only(flame_shape(82, 204, 30, 10), INK))
    for y in (44, 64, 84):
        out.append(stroke([(150, y), (204, y)], METAL_DARK, 4))
    out.append(shape(rect_pts(40, 230, 216, 242), METAL_DARK, w=4))
    return out


# ---------------------------------------------------------------- pictures with words

WORDS = {
    "danger": {"es": "peligro", "en": "danger", "pt": "perigo"},
    "eyewash": {"es": "lavaojos", "en": "eyewash", "pt": "lava-olhos"},
}


def bottle_label(lang):
    """Reagent bottle whose label shows the corrosion pictogram and the stronger signal word."""
    out = [shape(rrect(98, 14, 158, 44, 6), PLASTIC)]
    body = rounded([(104, 40), (152, 40), (152, 58), (220, 92), (220, 242), (36, 242), (36, 92),
                    (104, 58)], [0, 0, 10, 24, 12, 12, 24, 10])
    out.append(shape(body, "#C98A4B"))
    out.append(shape(rrect(48, 104, 208, 232, 10), PORCELAIN, w=4))
    mini = g.placed(ghs_corrosion, 0.34, 128, 146)
    out.append(mini)
    word, _ = label(WORDS["danger"][lang], 128, 220, "middle", maxw=150, size=WORD_SIZE)
    out.append(word)
    return out


def eyewash_sign(lang):
    """Green safe-condition sign with the eye and its rinsing water, and the station's name."""
    out = [shape(rrect(28, 14, 228, 244, 16), PORCELAIN, w=4)]
    out.append(shape(rrect(48, 28, 208, 172, 10), GREEN, w=4))
    lid = spline([(82, 118), (104, 96), (128, 92), (152, 96), (174, 118)], 6) + \
        spline([(174, 118), (152, 138), (128, 142), (104, 138), (82, 118)], 6)[1:]
    out.append(fill_only(lid, WHITE))
    out.append(circle(128, 118, 14, GREEN, line=False))
    out.append(circle(128, 118, 6, WHITE, line=False))
    for x, lean in ((100, -6), (128, 0), (156, 6)):
        out.append(stroke([(x + lean, 44), (x, 78)], WHITE, 7))
    word, _ = label(WORDS["eyewash"][lang], 128, 220, "middle", maxw=190, size=WORD_SIZE)
    out.append(word)
    return out


# ---------------------------------------------------------------- catalogue

PLAIN = {
    "lab 150": ghs_exploding_bomb, "lab 151": ghs_flame, "lab 152": ghs_flame_over_circle,
    "lab 153": ghs_gas_cylinder, "lab 154": ghs_corrosion, "lab 155": ghs_skull,
    "lab 156": ghs_exclamation, "lab 157": ghs_health, "lab 158": ghs_environment,
    "lab 159": goggles, "lab 160": face_shield, "lab 161": lab_coat, "lab 162": glove,
    "lab 163": eyewash, "lab 164": safety_shower, "lab 165": extinguisher,
    "lab 166": fire_blanket, "lab 167": fume_hood, "lab 168": spill_kit,
    "lab 169": sharps_bin, "lab 170": respirator, "lab 171": waste_carboy,
    "lab 172": first_aid, "lab 173": flammables_cabinet,
}
WITH_WORDS = {"lab 193": bottle_label, "lab 196": eyewash_sign}


def main(argv):
    return g.write_phase_pictures(argv, g.phase_pictures(PLAIN, WITH_WORDS))


if __name__ == "__main__":
    sys.exit(main(sys.argv))

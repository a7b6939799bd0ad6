#!/usr/bin/env python3
"""Draws the equipment pictures of the second phase's question banks as SVG.

Writes data/imgPr&Op/lab 100.svg ... lab 134.svg and the labelled pictures lab 77 and
lab 116 in their three language variants. Same look and SVG subset as the first phase's
pictures, whose drawing helpers it reuses. Python 3 standard library only.

Usage: python3 tools/gen_fase2_pictures.py [output root, default: the repository]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_lab_pictures as g  # noqa: E402

from gen_lab_pictures import (  # noqa: E402
    BLUE, GREEN, ORANGE, PINK, PORCELAIN, PORCELAIN_SHADE, METAL, METAL_MID, METAL_DARK,
    RUBBER, PLASTIC, TEXT, HAZARD_RED, GLASS, SW_D,
    shape, stroke, circle, ellipse, fill_only, rrect, rect_pts, spline, blob, placed, rotated)

YELLOW = "#FFBB44"
CASE = "#EEF2F6"          # painted housings of instruments
SCREEN = TEXT             # dark displays
SAND = "#E3C38A"
WORD_SIZE = 26            # words in the labelled pictures (shown 290 units tall)


# ---------------------------------------------------------------- shared parts

def display(x0, y0, x1, y1, bar=GREEN):
    """Dark screen with a lit reading bar; no digits, so the picture needs no language."""
    return [shape(rrect(x0, y0, x1, y1, 4), SCREEN, w=4),
            fill_only(rect_pts(x0 + 8, y0 + 7, x0 + (x1 - x0) * 0.62, y1 - 7), bar)]


def knob(cx, cy, r=13, ang=-50):
    a = math.radians(ang)
    return [circle(cx, cy, r, METAL_MID, w=4),
            stroke([(cx, cy), (cx + r * 0.8 * math.cos(a), cy + r * 0.8 * math.sin(a))], TEXT, 4)]


def feet(xs, y):
    return [shape(rrect(x - 10, y, x + 10, y + 12, 3), METAL_DARK) for x in xs]


def rod(pts, bw=10, fill=METAL):
    return blob([("line", pts, bw)], fill)


# ---------------------------------------------------------------- balances and weighing

def top_loading_balance():
    out = feet((44, 212), 214)
    out.append(shape(rect_pts(118, 112, 138, 150), METAL_MID, w=4))
    out.append(ellipse(128, 108, 92, 14, METAL))
    out.append(shape(rrect(20, 146, 236, 216, 14), CASE))
    out += display(38, 164, 138, 196)
    for x in (166, 196):
        out.append(circle(x, 180, 10, METAL_MID, w=4))
    return out


def calibration_weights():
    out = []
    for cx, hw, top in ((68, 34, 112), (142, 24, 144), (196, 17, 168)):
        neck = max(6, hw // 3)
        out.append(shape(rrect(cx - neck, top - hw * 0.55, cx + neck, top + 4, 2), METAL))
        out.append(circle(cx, top - hw * 0.7, hw * 0.42, METAL))
        out.append(shape(rrect(cx - hw, top, cx + hw, 222, 6), METAL))
        out.append(stroke([(cx - hw + 8, top + 14), (cx - hw + 8, 212)], PORCELAIN, 4))
    tip, hinge = (150, 96), (236, 22)
    out += rod([hinge, (tip[0] - 3, tip[1] - 10)], 6)
    out += rod([hinge, (tip[0] + 10, tip[1] + 2)], 6)
    return out


def weighing_boat():
    top = [(40, 104), (168, 70), (228, 128), (92, 172)]
    bot = [(76, 118), (164, 96), (200, 132), (102, 158)]
    out = [shape(top, PORCELAIN), shape(bot, PORCELAIN_SHADE, w=4)]
    for a, b in zip(top, bot):
        out.append(stroke([a, b], w=4))
    heap = spline([(104, 140), (124, 112), (146, 104), (170, 118), (182, 134)], 6)
    out.append(shape(heap, ORANGE, w=4))
    return [g.group(out, transform="translate(0 24)")]


def level_window(cx, cy, r, ring=0.3, bubble=0.24, w=4, rim=g.SW):
    """Bezel with ticks, glass, target ring and an off-centre bubble; r is the bezel radius."""
    out = [circle(cx, cy, r, METAL, w=rim), circle(cx, cy, r * 0.8, GLASS, w=rim)]
    out.append(circle(cx, cy, r * ring, "none", w=w, color=TEXT))
    bx, by = cx + r * 0.32, cy - r * 0.24
    out.append(circle(bx, by, r * bubble, PORCELAIN, w=w))
    out.append(circle(bx - r * 0.08, by - r * 0.08, max(2.5, r * 0.06), "#FFFFFF", line=False))
    for a in (0, 90, 180, 270):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        out.append(stroke([(cx + r * 0.84 * c, cy + r * 0.84 * s), (cx + r * 0.96 * c, cy + r * 0.96 * s)],
                          METAL_DARK, w))
    return out


def level_bubble():
    return level_window(128, 128, 100)


# ---------------------------------------------------------------- heating

def stirrer_body(y0=150, knobs=2):
    out = [shape(rrect(24, y0 - 14, 232, y0 + 4, 4), PORCELAIN)]
    out.append(shape(rrect(32, y0, 224, 226, 14), CASE))
    xs = (84, 172) if knobs == 2 else (128,)
    for x in xs:
        out += knob(x, y0 + 40, 16)
    out.append(circle(208, y0 + 20, 5, HAZARD_RED, line=False))
    return out


def hot_plate_stirrer():
    out = [placed(g.beaker, 0.55, 128, 90, 96, BLUE)]
    out.append(shape(rrect(104, 124, 152, 132, 4), PORCELAIN, w=4))
    out.append(stroke(g.arc(128, 104, 22, 6, 200, 340), "#FFFFFF", 4))
    out += stirrer_body(150)
    return out


def water_bath():
    out = [shape(rrect(22, 78, 234, 214, 12), METAL)]
    out.append(fill_only(rect_pts(34, 90, 222, 200), METAL_DARK))
    out.append(placed(g.erlenmeyer, 0.42, 86, 98, 150, PINK))
    out.append(placed(g.erlenmeyer, 0.42, 170, 98, 150, GREEN))
    out.append(fill_only(rect_pts(34, 120, 222, 200), BLUE))
    out.append(stroke([(34 + i * 9.4, 120 + (3 if i % 2 else -3)) for i in range(21)], "#FFFFFF", 3))
    out.append(shape(rrect(22, 78, 234, 214, 12), "none"))
    out.append(shape(rrect(22, 196, 234, 232, 8), CASE))
    out += display(40, 204, 120, 224)
    out += knob(194, 214, 11)
    return out


def sand_bath():
    out = [placed(g.round_flask, 0.6, 128, 64, 164, ORANGE, cork=False)]
    sand = g.spline([(40, 118), (90, 112), (128, 110), (166, 112), (216, 118)], 6) + \
        [(216, 142), (40, 142)]
    out.append(fill_only(sand, SAND))
    for x, y in ((60, 128), (84, 134), (112, 126), (150, 132), (178, 126), (198, 134), (134, 138)):
        out.append(circle(x, y, 2.5, "#B8955A", line=False))
    out.append(g.stroke([(34, 104), (34, 148), (222, 148), (222, 104)], METAL_DARK))
    out += stirrer_body(164, knobs=1)
    return out


def drying_oven():
    out = feet((64, 192), 222)
    out.append(shape(rrect(34, 18, 222, 224, 12), CASE))
    out += display(48, 30, 128, 52, ORANGE)
    out += knob(192, 41, 10)
    out.append(shape(rrect(48, 64, 208, 212, 8), CASE))
    out.append(shape(rrect(64, 80, 176, 196, 6), GLASS))
    for y in (124, 168):
        out.append(stroke([(66, y), (174, y)], METAL_DARK, 4))
    out.append(placed(g.watch_glass, 0.3, 98, 114))
    out.append(placed(g.beaker, 0.26, 146, 144, 160, BLUE))
    out.append(shape(rrect(186, 112, 198, 168, 5), METAL_MID, w=4))
    return out


def muffle_furnace():
    out = feet((58, 198), 214)
    out.append(shape(rrect(24, 44, 232, 216, 14), METAL))
    out.append(shape(rrect(40, 64, 168, 196, 10), METAL_DARK))
    out.append(shape(rrect(60, 92, 148, 170, 4), ORANGE))
    out.append(fill_only(rect_pts(66, 150, 142, 164), YELLOW))
    out += g.small_crucible(104, 152)
    out += display(180, 70, 220, 96, HAZARD_RED)
    out += knob(200, 130, 13)
    out.append(circle(200, 170, 6, HAZARD_RED, line=False))
    return out


def bunsen_luminous():
    cx = 128
    outer = spline([(cx - 14, 100), (cx - 30, 70), (cx - 20, 40), (cx - 6, 16), (cx + 4, 6),
                    (cx + 6, 26), (cx + 24, 44), (cx + 30, 72), (cx + 14, 100)], 6)
    inner = spline([(cx - 8, 100), (cx - 14, 76), (cx - 4, 50), (cx + 6, 34), (cx + 14, 70),
                    (cx + 8, 100)], 6)
    out = [fill_only(outer, YELLOW), fill_only(inner, "#FFE08A")]
    out += g.bunsen(flame=False)
    out.append(fill_only(rrect(cx - 11, 176, cx + 11, 192, 3), METAL_MID))  # air hole shut
    return [g.group(out, transform="translate(-10 0)")]


def alcohol_burner():
    cx = 128
    out = [fill_only(spline([(cx - 10, 92), (cx - 16, 70), (cx - 4, 40), (cx + 2, 28),
                             (cx + 8, 46), (cx + 16, 70), (cx + 10, 92)], 6), YELLOW)]
    # burning alcohol is blue at the wick, yellow only at the tip
    out.append(fill_only(spline([(cx - 10, 92), (cx - 13, 78), (cx, 62), (cx + 13, 78),
                                 (cx + 10, 92)], 6), g.FLAME_OUT))
    out.append(stroke([(cx, 84), (cx, 104)], TEXT, 6))
    body = g.rounded([(cx - 20, 116), (cx + 20, 116), (cx + 20, 134), (cx + 84, 160), (cx + 84, 226),
                      (cx - 84, 226), (cx - 84, 160), (cx - 20, 134)], [2, 2, 30, 18, 14, 14, 18, 30])
    out += g.vessel(body, [(180, 999, PINK)], open_top=False)
    out.append(shape(rrect(cx - 24, 100, cx + 24, 118, 5), METAL))
    return out


def heating_mantle():
    out = [placed(g.round_flask, 0.62, 128, 98, 150, GREEN, cork=False)]
    out.append(shape(g.rounded([(24, 130), (232, 130), (232, 222), (24, 222)], [0, 0, 14, 14]), CASE))
    out.append(shape(g.arc(128, 130, 104, 22, 0, 180) + [(24, 130)], "#C9B99A", w=4))
    out += knob(84, 184, 16)
    out.append(circle(176, 184, 6, HAZARD_RED, line=False))
    return out


# ---------------------------------------------------------------- supports

def three_prong_clamp():
    out = rod([(14, 128), (120, 128)], 12)
    up = spline([(116, 128), (150, 98), (192, 84), (232, 92)], 6)
    mid = [(116, 128), (236, 128)]
    dn = spline([(116, 128), (150, 158), (192, 172), (232, 164)], 6)
    out += blob([("line", up, 9), ("line", mid, 9), ("line", dn, 9)], METAL)
    out += blob([("line", [(206, 86), (232, 92)], 13), ("line", [(210, 128), (236, 128)], 13),
                 ("line", [(206, 170), (232, 164)], 13)], RUBBER)
    out += rod([(156, 60), (156, 110)], 8, METAL_MID)
    out.append(shape(rrect(138, 48, 174, 62, 6), METAL_MID))
    out.append(shape(rrect(104, 114, 130, 142, 5), METAL_DARK))
    return out


def boss_head():
    out = rod([(92, 14), (92, 242)], 14)
    out.append(shape(rrect(62, 84, 194, 172, 12), METAL_DARK))
    out += rod([(150, 128), (246, 128)], 14)
    out.append(circle(92, 128, 11, METAL, w=4))
    out.append(circle(150, 128, 11, METAL, w=4))
    out += rod([(92, 84), (92, 56)], 10, METAL_MID)
    out.append(shape(rrect(66, 40, 118, 56, 6), METAL_MID))
    out += rod([(150, 172), (150, 200)], 10, METAL_MID)
    out.append(shape(rrect(124, 200, 176, 216, 6), METAL_MID))
    return out


def clay_triangle():
    pts = [(128 + 92 * math.cos(math.radians(a)), 140 + 92 * math.sin(math.radians(a)))
           for a in (-90, 30, 150)]
    out = []
    for i in range(3):
        a, b = pts[i], pts[(i + 1) % 3]
        ext = (a[0] + (a[0] - 128) * 0.22, a[1] + (a[1] - 140) * 0.22)
        out += rod([a, ext], 5, METAL_MID)
    for i in range(3):
        a, b = pts[i], pts[(i + 1) % 3]
        out += rod([a, b], 5, METAL_MID)
        out += rod([g._lerp(a, b, 0.2), g._lerp(a, b, 0.8)], 16, PORCELAIN_SHADE)
    return out


def burette_clamp():
    out = rod([(128, 60), (128, 244)], 12)
    out += [shape(rrect(44 - 14, 8, 44 + 14, 248, 6), GLASS), shape(rrect(212 - 14, 8, 212 + 14, 248, 6), GLASS)]
    for x in (44, 212):
        out += g.grads(x - 14, 30, 230, 20, major=5, short=8, long=14, w=SW_D)
    out.append(shape(rrect(60, 100, 196, 124, 10), METAL))
    for x, s in ((44, 1), (212, -1)):
        jaw = spline([(x + s * 20, 96), (x + s * 8, 86), (x - s * 12, 92), (x - s * 22, 112),
                      (x - s * 12, 132), (x + s * 8, 138), (x + s * 20, 128)], 5)
        out += blob([("line", jaw, 8)], METAL)
        out.append(shape(rrect(min(x + s * 14, x + s * 34), 94, max(x + s * 14, x + s * 34), 130, 6),
                         RUBBER, w=4))
    out.append(shape(rrect(114, 92, 142, 132, 6), METAL_DARK))
    out += rod([(128, 132), (128, 164)], 8, METAL_MID)
    out.append(shape(rrect(104, 162, 152, 176, 6), METAL_MID))
    return out


# ---------------------------------------------------------------- measuring

def ph_meter():
    out = rod([(206, 30), (206, 224)], 10)
    out.append(shape(rrect(168, 222, 244, 236, 6), METAL_DARK))
    out += rod([(160, 52), (212, 52)], 10, METAL_MID)
    out.append(placed(g.beaker, 0.42, 158, 180, 140, PINK))
    out += ph_electrode_body(158, 44, 200, 8)
    out.append(stroke(spline([(158, 40), (150, 22), (110, 24), (70, 60), (60, 120)], 6), TEXT, 5))
    out.append(shape(rrect(12, 118, 122, 230, 12), CASE))
    out += display(24, 132, 110, 166)
    for x in (40, 67, 94):
        out.append(circle(x, 200, 9, METAL_MID, w=4))
    return out


def ph_electrode_body(cx, top, bot, hw):
    out = [shape(rrect(cx - hw - 2, top, cx + hw + 2, top + 34, 5), SCREEN, w=4)]
    body = g.rounded([(cx - hw, top + 34), (cx + hw, top + 34), (cx + hw, bot - 12),
                      (cx - hw, bot - 12)], 0)
    out.append(shape(body, GLASS, w=4))
    out.append(stroke([(cx, top + 40), (cx, bot - 8)], METAL_DARK, 2))
    out.append(circle(cx, bot - 6, hw + 1, GLASS, w=4))
    return out


def ph_electrode():
    cx = 128
    out = [stroke(spline([(cx, 24), (cx - 10, 10), (cx - 60, 8)], 6), TEXT, 8)]
    out.append(shape(rrect(cx - 22, 20, cx + 22, 74, 10), SCREEN, w=5))
    # the bulb hangs under the shaft, a little narrower where the glass is joined
    out.append(ellipse(cx, 210, 17, 22, "#DDF3FA"))
    out.append(shape(rrect(cx - 18, 74, cx + 18, 202, 3), GLASS))
    out.append(fill_only(rect_pts(cx - 13, 150, cx + 13, 199), "#DDF3FA"))
    out.append(stroke([(cx, 86), (cx, 214)], METAL_DARK, 3))
    out.append(circle(cx, 214, 4, METAL_DARK, line=False))
    out.append(shape(rrect(cx - 26, 96, cx + 26, 110, 5), PLASTIC, w=4))
    out.append(circle(cx + 10, 186, 3, TEXT, line=False))
    return out


def buffer_bottles():
    out = []
    for cx, cap, num in ((52, HAZARD_RED, "4"), (128, YELLOW, "7"), (204, BLUE, "10")):
        out.append(shape(rrect(cx - 34, 82, cx + 34, 230, 12), GLASS))
        out.append(fill_only(rrect(cx - 31, 112, cx + 31, 227, 10), cap))
        out.append(shape(rrect(cx - 34, 82, cx + 34, 230, 12), "none"))
        out.append(shape(rrect(cx - 20, 50, cx + 20, 82, 6), cap))
        out.append(shape(rrect(cx - 28, 132, cx + 28, 196, 6), PORCELAIN, w=4))
        word, _ = g.label(num, cx, 180, anchor="middle", size=36, min_size=36)
        out.append(word)
    return out


def hydrometer():
    cx = 128
    cyl = g.rounded([(cx + 56, 12), (cx + 50, 20), (cx + 50, 212), (cx - 50, 212), (cx - 50, 20),
                     (cx - 56, 12)], [0, 3, 8, 8, 3, 0])
    out = [shape(rrect(cx - 74, 212, cx + 74, 232, 8), GLASS)]
    out += g.vessel(cyl, [(70, 999, BLUE)])
    out.append(shape(rrect(cx - 7, 24, cx + 7, 112, 5), GLASS, w=4))
    out += g.grads(cx - 7, 34, 100, 11, major=4, short=6, long=11, w=2)
    bulb = g.rounded([(cx - 7, 112), (cx + 7, 112), (cx + 20, 128), (cx + 20, 178), (cx + 10, 192),
                      (cx - 10, 192), (cx - 20, 178), (cx - 20, 128)], 6)
    out.append(shape(bulb, GLASS, w=4))
    out.append(shape(rrect(cx - 9, 190, cx + 9, 202, 4), GLASS, w=4))
    for x, y in ((cx - 4, 196), (cx + 4, 197)):
        out.append(circle(x, y, 3, METAL_DARK, line=False))
    return out


def conductivity_meter():
    out = [stroke(spline([(60, 40), (72, 16), (140, 14), (178, 30), (180, 50)], 6), TEXT, 5)]
    out.append(placed(g.beaker, 0.44, 180, 180, 130, GREEN))
    probe = rrect(166, 44, 194, 200, 8)
    out.append(shape(probe, SCREEN, w=4))
    out.append(fill_only(rrect(170, 156, 190, 196, 4), "#DDF3FA"))
    for x in (174, 186):
        out.append(fill_only(rect_pts(x - 3, 160, x + 3, 194), METAL_DARK))
    out.append(shape(rrect(20, 40, 110, 214, 18), PLASTIC))
    out += display(32, 60, 98, 100)
    for y in (130, 166):
        for x in (46, 84):
            out.append(circle(x, y, 9, CASE, w=4))
    return out


def digital_thermometer():
    out = [shape(rrect(94, 16, 162, 118, 20), BLUE)]
    out += display(106, 34, 150, 66)
    out.append(circle(128, 92, 10, CASE, w=4))
    out.append(shape(rrect(120, 118, 136, 132, 3), PLASTIC, w=4))
    tip = [(124, 132), (132, 132), (132, 224), (128, 240), (124, 224)]
    out.append(shape(tip, METAL, w=5))
    return out


# ---------------------------------------------------------------- centrifuge

def centrifuge():
    out = [shape(g.rounded([(48, 96), (208, 96), (190, 18), (66, 18)], 12), CASE)]
    out.append(shape(g.rounded([(60, 90), (196, 90), (182, 30), (74, 30)], 8), GLASS, w=4))
    out.append(shape(rrect(20, 96, 236, 226, 22), CASE))
    out.append(ellipse(128, 128, 90, 24, METAL_DARK))
    out.append(ellipse(128, 126, 68, 16, METAL, w=4))
    for i in range(6):
        a = math.radians(i * 60)
        x, y = 128 + 48 * math.cos(a), 126 + 11 * math.sin(a)
        out.append(ellipse(x, y, 9, 4, BLUE if i in (0, 3) else METAL_DARK, w=3))
    out.append(ellipse(128, 126, 10, 4, METAL_DARK, w=3))
    out += display(40, 176, 130, 206)
    out += knob(180, 191, 15)
    return out


def rotor(slots, filled):
    out = [circle(128, 128, 106, METAL_DARK), circle(128, 128, 94, METAL)]
    out.append(circle(128, 128, 20, METAL_DARK, w=4))
    out.append(circle(128, 128, 7, METAL, line=False))
    for i in range(slots):
        a = math.radians(-90 + i * 360 / slots)
        x, y = 128 + 66 * math.cos(a), 128 + 66 * math.sin(a)
        if i in filled:
            out.append(circle(x, y, 20, BLUE, w=5))
            out.append(circle(x, y, 9, "#FFFFFF", line=False))
        else:
            out.append(circle(x, y, 17, SCREEN, w=4))
    return out


def stir_bars():
    out = []
    for cx, cy, hl, hw, ang in ((118, 104, 90, 20, -18), (150, 190, 56, 14, -18)):
        bar = g.rrect(cx - hl, cy - hw, cx + hl, cy + hw, hw)
        piece = [shape(bar, PORCELAIN), shape(g.rrect(cx - 8, cy - hw - 5, cx + 8, cy + hw + 5, 5), PORCELAIN, w=4)]
        out.append(rotated(piece, ang, cx, cy))
    return out


# ---------------------------------------------------------------- storage and hood

def vacuum_desiccator():
    out = g.desiccator()
    out.append(shape(rrect(112, 28, 144, 48, 6), GLASS))
    out += [g.tube_outer([(144, 38), (196, 38)], 10), g.tube_inner([(140, 38), (196, 38)], 10)]
    out.append(shape(rrect(160, 20, 176, 56, 5), PORCELAIN, w=4))
    return out


def silica_gel(colour, shade):
    out = []
    dish = g.rounded([(24, 130), (232, 130), (220, 206), (36, 206)], [4, 4, 14, 14])
    out.append(shape(dish, GLASS))
    spots = []
    for row, y in enumerate((192, 176, 160, 146)):
        x0 = 46 + (row % 2) * 10 + row * 6
        for k in range(int((164 - row * 12) / 20) + 1):
            spots.append((x0 + k * 20, y))
    for i, (x, y) in enumerate(spots):
        out.append(circle(x, y, 9, colour if i % 3 else shade, w=SW_D))
    out.append(stroke([(24, 130), (36, 206), (220, 206), (232, 130)]))
    return [g.group(out, transform="translate(0 -20)")]


def fume_hood():
    out = [shape(rrect(104, 4, 152, 22, 4), METAL)]
    out.append(shape(rrect(18, 20, 238, 240, 10), CASE))
    out.append(shape(rrect(36, 44, 220, 170, 6), GLASS))
    out.append(placed(g.ring_stand, 0.34, 96, 120))
    out.append(placed(g.erlenmeyer, 0.3, 170, 140, 150, PINK))
    out.append(stroke([(36, 166), (220, 166)], METAL_DARK, 4))
    out.append(shape(rect_pts(30, 40, 226, 98), "#D4EEF8", w=4))
    out.append(shape(rrect(30, 96, 226, 108, 4), METAL_DARK))
    out.append(shape(rrect(36, 178, 124, 232, 6), CASE))
    out.append(shape(rrect(132, 178, 220, 232, 6), CASE))
    for x in (112, 144):
        out.append(circle(x, 205, 5, METAL_DARK, line=False))
    out.append(circle(204, 30, 5, GREEN, line=False))
    return out


# ---------------------------------------------------------------- labelled pictures

WORDS = {
    "barrel": {"es": "tubo", "en": "barrel", "pt": "tubo"},
    "inlet": {"es": "entrada de gas", "en": "gas inlet", "pt": "entrada de gás"},
    "pan": {"es": "plato", "en": "pan", "pt": "prato"},
    "display": {"es": "pantalla", "en": "display", "pt": "visor"},
}


def word(text, x, y, anchor="start", maxw=240):
    elem, box = g.label(text, x, y, anchor=anchor, maxw=maxw, size=WORD_SIZE, min_size=WORD_SIZE)
    if box[2] - box[0] > maxw + g.TEXT_W + 1:
        raise ValueError(f"{text!r} is too wide at the size the quiz needs")
    return elem, box


def marker(n, cx, cy, to):
    """Numbered disc with a leader to the part the question asks about."""
    out = g.leader((cx, cy), to)
    out.append(circle(cx, cy, 19, "#FFFFFF", w=4, color=TEXT))
    elem, _ = g.label(str(n), cx, cy + 10, anchor="middle", size=WORD_SIZE, min_size=WORD_SIZE)
    return out + [elem]


def bunsen_flame_labelled(lang):
    cx = 92
    outer = spline([(cx - 14, 124), (cx - 30, 92), (cx - 24, 56), (cx - 8, 24), (cx, 8),
                    (cx + 8, 24), (cx + 24, 56), (cx + 30, 92), (cx + 14, 124)], 6)
    inner = spline([(cx - 11, 124), (cx - 12, 100), (cx, 70), (cx + 12, 100), (cx + 11, 124)], 6)
    out = [fill_only(outer, g.FLAME_OUT), fill_only(inner, g.FLAME_IN)]
    out.append(placed(g.bunsen, 0.8, cx, 150, flame=False))
    out += marker(1, 26, 36, (cx, 60))
    out += marker(2, 26, 130, (cx - 3, 108))
    t, box = word(WORDS["barrel"][lang], 136, 104, maxw=114)
    out += [t] + g.leader((box[0] - 4, box[3] - 4), (cx + 11, 150))
    t, box = word(WORDS["inlet"][lang], 136, 164, maxw=114)
    out += [t] + g.leader((box[0] + 30, box[3] + 2), (cx + 52, 224))
    return out


def balance_labelled(lang):
    out = feet((44, 172), 198)
    out.append(shape(rect_pts(98, 96, 118, 130), METAL_MID, w=4))
    out.append(ellipse(108, 92, 78, 13, METAL))
    out.append(shape(rrect(20, 126, 200, 200, 12), CASE))
    out += display(32, 138, 112, 168)
    for x in (58, 86):
        out.append(shape(rrect(x - 9, 178, x + 9, 188, 3), METAL_MID, w=3))
    # the level drawn as the level picture of the banks, bezel and all, big and clear of
    # the keys so that at phone size it cannot pass for a switch
    out += level_window(164, 163, 31, ring=0.36, bubble=0.3, w=3, rim=4)
    t, box = word(WORDS["pan"][lang], 20, 50, maxw=150)
    out += [t] + g.leader(((box[0] + box[2]) / 2, box[3] + 2), (70, 86))
    t, box = word(WORDS["display"][lang], 24, 244, maxw=170)
    out += [t] + g.leader((64, box[1] - 2), (64, 168))
    out += marker(1, 228, 100, (184, 140))
    out += marker(2, 228, 226, (178, 210))
    return out


# ---------------------------------------------------------------- catalogue

PLAIN = {
    "lab 100": top_loading_balance, "lab 101": hot_plate_stirrer, "lab 102": water_bath,
    "lab 103": drying_oven, "lab 104": muffle_furnace, "lab 105": ph_meter,
    "lab 106": hydrometer, "lab 107": conductivity_meter, "lab 108": centrifuge,
    "lab 109": lambda: rotor(8, {0, 4}), "lab 110": lambda: rotor(8, {0, 1}),
    "lab 111": lambda: rotor(6, {0, 2, 4}), "lab 112": lambda: rotor(6, {0, 1, 2}),
    "lab 113": fume_hood, "lab 114": sand_bath, "lab 115": three_prong_clamp,
    "lab 117": boss_head, "lab 118": digital_thermometer, "lab 119": calibration_weights,
    "lab 120": buffer_bottles, "lab 121": stir_bars, "lab 122": vacuum_desiccator,
    "lab 123": clay_triangle, "lab 124": bunsen_luminous, "lab 125": alcohol_burner,
    "lab 126": heating_mantle, "lab 127": burette_clamp, "lab 128": level_bubble,
    "lab 129": weighing_boat, "lab 130": ph_electrode,
    "lab 131": lambda: silica_gel(BLUE, "#2A9BC4"), "lab 132": lambda: silica_gel(PINK, "#E06AD8"),
    "lab 133": lambda: rotor(6, {0, 1, 2, 4}), "lab 134": lambda: rotor(6, {0, 1, 3, 4}),
}
WITH_WORDS = {"lab 77": bunsen_flame_labelled, "lab 116": balance_labelled}


def main(argv):
    return g.write_phase_pictures(argv, g.phase_pictures(PLAIN, WITH_WORDS))


if __name__ == "__main__":
    sys.exit(main(sys.argv))

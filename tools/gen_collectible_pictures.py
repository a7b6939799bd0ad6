#!/usr/bin/env python3
"""Draws the collectible pictures as SVG, in the style of the lab pictures.

Writes data/imgColeccionables/<KEY>.svg for every collectible of the catalogue (each piece
centred on a disc of its category colour), and data/img/imgColecBloqueado.svg (the locked
placeholder) and data/img/btnVerAnuncio.svg (the video button of the locked popup).
Python 3 standard library only; reuses the drawing helpers of gen_lab_pictures.py.

Usage: python3 tools/gen_collectible_pictures.py [output root, default: the repository]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_lab_pictures as lab  # noqa: E402
from gen_lab_pictures import (BLUE, GREEN, ORANGE, PINK, GLASS, METAL, METAL_MID, METAL_DARK,  # noqa: E402
                              PORCELAIN, PORCELAIN_SHADE, PLASTIC, RUBBER, TEXT, HAZARD_RED, SW_D,
                              circle, ellipse, fill_only, group, placed, rounded, rrect, rect_pts,
                              shape, stroke, vessel)

CATEGORY = {"C": "#F6F6F6", "IM": "#54E2A5", "IF": "#41D4F1", "M": "#EE474C", "E": "#0064FD",
            "P": "#FF8934", "S": "#FE85FD"}
RING = "#1B2A49"
AMBER, YELLOW, WHITE = "#B8641E", "#FFD23F", "#FFFFFF"
CLEAR = "#EEF7FB"  # a colourless liquid, a shade off the glass
SCALE = 0.74


# ---------------------------------------------------------------- pieces the lab set lacks

def coil_condenser():
    out = [shape(rrect(104, 30, 152, 226, 20), GLASS)]
    out.append(stroke([(128, 14), (128, 44)], w=8))
    pts = []
    for i in range(15):
        y = 52 + i * 11
        pts.append((112 if i % 2 else 144, y))
    out.append(stroke(pts, BLUE, w=5))
    out.append(stroke([(128, 212), (128, 242)], w=8))
    for y in (60, 196):
        out.append(shape(rrect(152, y - 8, 182, y + 8, 6), GLASS, w=4))
    return out


def micropipette():
    out = [shape(rrect(112, 22, 144, 40, 6), METAL_MID, w=4)]            # plunger button
    out.append(shape(rrect(100, 38, 156, 170, 22), PLASTIC))              # body
    out.append(shape(rrect(110, 70, 146, 104, 6), WHITE, w=4))            # volume window
    for x in (118, 128, 138):
        out.append(stroke([(x, 78), (x, 96)], TEXT, w=SW_D))
    out.append(shape(rounded([(146, 170), (136, 204), (120, 204), (110, 170)], [2, 4, 4, 2]), METAL))
    out.append(shape([(134, 204), (130, 244), (126, 244), (122, 204)], "#EAF6FB", w=4))  # tip
    return out


def crystallizing_dish():
    body = rounded([(216, 120), (212, 196), (44, 196), (40, 120)], [0, 12, 12, 0])
    out = vessel(body, [(160, 999, BLUE)])
    for cx, cy, s in ((90, 176, 12), (128, 170, 16), (168, 178, 11)):
        out.append(shape([(cx, cy - s), (cx + s * 0.7, cy), (cx, cy + s * 0.6), (cx - s * 0.7, cy)],
                         WHITE, w=3))
    return out


def muffle():
    out = [shape(rrect(40, 50, 216, 214, 14), METAL)]
    out.append(shape(rrect(62, 78, 168, 190, 8), METAL_MID))
    out.append(shape(rrect(82, 100, 148, 150, 6), ORANGE, w=4))
    out.append(fill_only(rrect(94, 112, 136, 138, 4), YELLOW))
    out.append(circle(192, 96, 12, WHITE, w=4))
    out.append(circle(192, 136, 12, WHITE, w=4))
    out.append(shape(rrect(60, 214, 84, 228, 3), METAL_DARK, w=4))
    out.append(shape(rrect(172, 214, 196, 228, 3), METAL_DARK, w=4))
    return out


def ph_meter():
    out = [shape(rrect(30, 60, 130, 200, 14), PLASTIC)]
    out.append(shape(rrect(44, 76, 116, 116, 6), "#CFF5E4", w=4))
    out.append(stroke([(58, 96), (70, 96)], TEXT, w=5))
    out.append(stroke([(78, 88), (78, 104)], TEXT, w=5))
    out.append(stroke([(90, 88), (102, 88), (102, 104), (90, 104)], TEXT, w=5))
    for x in (60, 100):
        out.append(circle(x, 160, 12, WHITE, w=4))
    out.append(stroke([(130, 90), (168, 60), (184, 60)], w=4))
    beaker = rounded([(230, 120), (226, 226), (150, 226), (146, 120)], [0, 10, 10, 0])
    out += vessel(beaker, [(170, 999, PINK)])
    out.append(shape(rrect(178, 52, 192, 206, 6), GLASS, w=4))
    out.append(circle(185, 206, 9, WHITE, w=4))
    return out


def water_bath():
    out = [shape(rrect(28, 110, 228, 222, 14), METAL)]
    out.append(fill_only(rrect(40, 128, 216, 176, 4), BLUE))
    out.append(placed(lab.erlenmeyer, 0.45, 128, 106, 150, PINK))
    waves = [(44 + i * 10, 128 + (4 if i % 2 else -2)) for i in range(18)]
    out.append(stroke(waves, WHITE, w=4))
    out.append(shape(rrect(40, 190, 96, 210, 6), "#CFF5E4", w=4))
    out.append(circle(190, 200, 10, WHITE, w=4))
    return out


def hot_plate():
    out = [shape(rrect(34, 150, 222, 214, 14), METAL)]
    out.append(shape(rrect(46, 128, 210, 152, 8), WHITE))
    out.append(ellipse(128, 140, 56, 8, ORANGE, w=3))
    out.append(circle(72, 184, 13, METAL_DARK, w=4))
    out.append(circle(184, 184, 13, METAL_DARK, w=4))
    out.append(placed(lab.beaker, 0.42, 128, 88, 140, BLUE))
    return out


def paper_circles(band):
    out = []
    for i, dy in enumerate((20, 10, 0)):
        out.append(ellipse(128, 150 + dy, 92, 36, WHITE))
    out.append(stroke([(60, 150), (196, 150)], w=SW_D))
    out.append(stroke([(128, 116), (128, 184)], w=SW_D))
    out.append(shape(rrect(96, 60, 160, 96, 8), band, w=4))
    return out


def fritted_crucible():
    body = rounded([(184, 56), (170, 206), (86, 206), (72, 56)], [0, 10, 10, 0])
    out = vessel(body, [(150, 180, BLUE)])
    out.append(fill_only(rrect(84, 180, 172, 200, 4), "#D8D2C4"))
    for x in range(94, 166, 12):
        out.append(circle(x, 190, 2.5, METAL_DARK, line=False))
    out.append(stroke(body, closed=False))
    return out


def top_loading_balance():
    out = [shape(rrect(34, 150, 222, 222, 16), "#EEF2F6")]
    out.append(shape(rrect(54, 168, 140, 198, 6), TEXT, w=4))
    out.append(fill_only(rect_pts(62, 176, 102, 190), GREEN))
    out.append(circle(178, 184, 12, METAL_MID, w=4))
    out.append(shape(rrect(118, 120, 138, 150, 4), METAL_MID, w=4))
    out.append(ellipse(128, 116, 74, 12, METAL))
    out.append(placed(lab.watch_glass, 0.4, 128, 96))
    return out


def weights():
    out = [shape(rrect(24, 150, 232, 222, 14), "#8E4139")]
    out.append(fill_only(rrect(34, 160, 222, 212, 10), "#B4574C"))
    for x, h, r in ((62, 70, 18), (112, 56, 15), (154, 44, 12), (190, 34, 10)):
        top = 186 - h
        out.append(shape(rrect(x - r, top, x + r, 190, 4), METAL))
        out.append(shape(rrect(x - r * 0.45, top - r * 0.8, x + r * 0.45, top + 2, 3), METAL))
        out.append(circle(x, top - r * 0.9, r * 0.5, METAL))
    return out


def bottle(liquid, glass=GLASS, cap=PLASTIC, hazard=False, solid=None, fumes=False):
    body = rounded([(178, 92), (190, 112), (190, 224), (66, 224), (66, 112), (78, 92)],
                   [4, 12, 12, 12, 12, 4])
    out = [shape(body, glass)]
    if liquid:
        part = lab.clip_y(body, 150, 999)
        out.append(fill_only(part, liquid))
    if solid:
        for i in range(9):
            x, y = 84 + (i % 5) * 22, 206 - (i // 5) * 16
            out.append(circle(x, y, 8, solid, w=3))
    out.append(stroke(body, closed=True))
    out.append(shape(rrect(100, 54, 156, 92, 6), cap))
    out.append(shape(rrect(84, 124, 172, 176, 6), WHITE, w=4))
    out.append(fill_only(rect_pts(90, 130, 166, 140), liquid or glass))
    if hazard:
        cx, cy = 128, 158
        out.append(shape([(cx, cy - 16), (cx + 16, cy), (cx, cy + 16), (cx - 16, cy)], WHITE, w=3,
                         color=HAZARD_RED))
    if fumes:
        for x in (112, 140):
            out.append(stroke([(x, 46), (x - 8, 34), (x, 22), (x - 8, 10)], METAL_MID, w=4))
    return out


def dropper_bottle(liquid, band=None):
    body = rounded([(176, 110), (186, 126), (186, 224), (70, 224), (70, 126), (80, 110)],
                   [4, 12, 12, 12, 12, 4])
    out = vessel(body, [(140, 999, liquid)], open_top=False)
    out.append(shape(rrect(104, 80, 152, 110, 6), METAL_DARK))
    out.append(shape(rounded([(142, 80), (142, 40), (114, 40), (114, 80)], [2, 14, 14, 2]), RUBBER))
    out.append(shape(rrect(88, 160, 168, 200, 6), WHITE, w=4))
    out.append(fill_only(rect_pts(94, 166, 162, 176), band or liquid))
    return out


def salt_jar():
    body = rounded([(196, 96), (196, 222), (60, 222), (60, 96)], [10, 14, 14, 10])
    out = [shape(body, GLASS)]
    for i in range(14):
        x, y = 76 + (i % 7) * 17, 210 - (i // 7) * 18
        out.append(shape(rect_pts(x - 6, y - 6, x + 6, y + 6), WHITE, w=3))
    out.append(stroke(body, closed=True))
    out.append(shape(rrect(54, 70, 202, 98, 8), BLUE))
    out.append(shape(rrect(84, 120, 172, 160, 6), WHITE, w=4))
    return out


# ---------------------------------------------------------------- the collection

PIECES = {
    "VASO DE PRECIPITADOS": lab.beaker, "PROBETA GRADUADA": lab.graduated_cylinder,
    "MATRAZ AFORADO": lab.volumetric_flask, "VIDRIO DE RELOJ": lab.watch_glass,
    "KITASATO": lab.kitasato, "BALON DE DESTILACION": lab.distillation_flask,
    "CRISTALIZADOR": crystallizing_dish, "SERPENTIN": coil_condenser,
    "VARILLA DE VIDRIO": lab.stirring_rod, "DESECADORES": lab.desiccator,
    "TUBO DE ENSAYO": lab.test_tube, "ERLENMEYER": lab.erlenmeyer,
    "PLACA DE PETRI": lab.petri_dish, "EMBUDO DE DECANTACION": lab.separatory_funnel,
    "PIPETA DE MOHR": lab.mohr_pipette, "PIPETA PASTEUR": lab.dropper,
    "PIPETA AUTOMATICA": micropipette, "PIPETA VOLUMETRICA": lab.bulb_pipette,
    "BURETA GRADUADA": lab.burette, "PERILLA DE SUCCION": lab.pipette_filler,
    "MECHERO BUNSEN": lab.bunsen, "TRIPODE": lab.tripod, "MALLA BESTUR": lab.wire_gauze,
    "MUFLA": muffle, "MEDIDOR DE PH O PEACHIMETRO": ph_meter, "BANOS DE AGUA": water_bath,
    "PLANCHAS DE CALENTAMIENTO": hot_plate, "TERMOMETRO": lab.thermometer,
    "SOPORTE UNIVERSAL": lab.ring_stand,
    "EMBUDO BUCHNER": lab.buchner, "PAPEL DE FILTRO CUALITATIVO": lambda: paper_circles(GREEN),
    "PAPEL DE FILTRO CUANTITATIVO": lambda: paper_circles(BLUE),
    "CRISOLES DE PLACA DE VIDRIO FILTRANTE": fritted_crucible, "EMBUDO DE VIDRIO": lab.funnel,
    "BALANZA TECNICA": top_loading_balance, "BALANZA ANALITICA": lab.balance,
    "PESAFILTROS O PESASUSTANCIAS": lab.weighing_bottle, "CRISOLES": lab.crucible,
    "JUEGO DE PESAS": weights,
    "ACIDO ACETICO": lambda: bottle(CLEAR, cap=WHITE, hazard=True),
    "ACIDO CLORHIDRICO": lambda: bottle(CLEAR, hazard=True, fumes=True),
    "NITRATO DE PLATA": lambda: bottle(None, glass=AMBER, solid=WHITE, hazard=True),
    "AGUA OXIGENADA": lambda: bottle(None, glass="#6B4A3A", cap=WHITE),
    "HIDROXIDO DE SODIO": lambda: bottle(None, glass=PLASTIC, cap=BLUE, solid=WHITE, hazard=True),
    "ACETONA": lambda: bottle("#DDF3FB", cap=ORANGE, hazard=True),
    "HIDROXIDO AMONICO": lambda: bottle("#E4F0FF", cap=GREEN, hazard=True, fumes=True),
    # The indicator solution is colourless: only its label is pink.
    "FENOLFTALEINA": lambda: dropper_bottle(CLEAR, band=PINK),
    "AMARILLO DE METILO": lambda: dropper_bottle(YELLOW),
    "CLORURO DE SODIO": salt_jar,
    "MORTERO": lab.mortar, "PINZAS PARA TUBOS DE ENSAYOS": lab.test_tube_holder,
    "PINZAS PARA CRISOLES": lab.crucible_tongs, "FRASCO LAVADOR O PISETA": lab.wash_bottle,
    "ESPATULA": lab.spatula, "CAPSULA DE PORCELANA": lab.evaporating_dish,
    "GRADILLA": lab.test_tube_rack,
}


def catalogue(root):
    """(code, key) of every line of the Spanish catalogue, the source of the keys."""
    path = os.path.join(root, "data", "Varios", "TxtVariosSpanish", "txtColeccionables.txt")
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.strip().split(";")
            if len(fields) >= 2:
                out.append((fields[0], fields[1]))
    return out


def collectible(code, draw):
    return [circle(128, 128, 120, CATEGORY[code], color=RING, w=6), placed(draw, SCALE, 128, 128)]


def locked():
    # Darkest navy: 3:1 even on the blue category ring.
    out = [circle(128, 128, 120, "#0B1326", color="#0B1326", w=6)]
    out.append(stroke(lab.arc(128, 112, 30, 26, 180, 360), "#F7F6E1", w=14))
    out.append(shape(rrect(84, 108, 172, 178, 14), "#F7F6E1", color="#F7F6E1", w=4))
    out.append(circle(128, 136, 9, "#0B1326", line=False))
    out.append(fill_only(rect_pts(124, 136, 132, 160), "#0B1326"))
    return out


def video_button():
    out = [shape(rrect(12, 40, 244, 216, 40), "#00CD9A", color="#00A37A", w=6)]
    out.append(shape([(40, 96), (84, 128), (40, 160)], "#1B2A49", color="#1B2A49", w=6))
    return out


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    lab.T = lab.LIGHT
    written = 0
    missing = []
    for code, key in catalogue(root):
        draw = PIECES.get(key)
        if draw is None or code not in CATEGORY:
            missing.append(key)
            continue
        path = os.path.join(root, "data", "imgColeccionables", key + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(lab.document(collectible(code, draw)))
        lab.check(path)
        written += 1
    for name, draw in (("imgColecBloqueado", locked), ("btnVerAnuncio", video_button)):
        path = os.path.join(root, "data", "img", name + ".svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(lab.document(draw()))
        lab.check(path)
        written += 1
    if missing:
        print("no picture for: " + ", ".join(missing), file=sys.stderr)
        return 1
    print(f"wrote {written} pictures")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

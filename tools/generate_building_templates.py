#!/usr/bin/env python3
"""Writes the building templates, content/templates/buildings/<Kind><era>.json for every kind and era, and
the tile template content/templates/tile.json, with the look a revealed tile draws,
content/templates/tile_look.json, which lists all of them as the buildings a tile can carry.

Every template is a small model of simple shapes on a tile (corner radius 1.5, top face at y = 0.125) with a
BuildingController whose record is "$<Kind><era>". Each kind has its own silhouette and accent colour, and
every era has its own palette (walls, trim, roofs, plinth) and grows a little more: an annex, a flag, an
extra storey, a golden spire. Producing kinds also carry the bonus pop-up's BonusResourceController.

The tile: on the "Not see" layer until revealed, with a fog over it until then, and the construction
visuals. Its look, made when it is first revealed: a hexagonal slab (corner radius 1.5, flat sides facing
its six neighbours at 0, 60, ..., 300 degrees from +z), its six border segments in side order, a decoration
per terrain, and the price label and upgrade marker on a world-space canvas.
The output is the same on every run.
"""
import argparse
import json
import math
import os

ERAS = range(6)
GROUND = 0.125
# Each era has its own palette, so a player tells the eras apart at a glance, from above too: walls, trim
# (beams, posts, frames), roofs and the plinth every building stands on.
#   0 wood and thatch, 1 mud brick, 2 stone with red roofs, 3 timber frame, 4 brick and iron, 5 white and glass.
MATERIAL = ["#A0764B", "#D9A441", "#8FA3B8", "#F3E6C4", "#B23A2A", "#F5F7FA"]
TRIM = ["#5D4037", "#9C6B22", "#5C6F82", "#3E2A1E", "#2F3437", "#26C6DA"]
ROOF = ["#D4B25A", "#B5702C", "#C0392B", "#5A3A2A", "#3A3F44", "#4DD0E1"]
PLINTH = ["#7A5A3A", "#C8943A", "#6F8296", "#4E342E", "#2F3437", "#B2EBF2"]
GOLD = "#FFC107"

# Kinds whose first product is a stock: they offer bonus pop-ups.
PRODUCING = {"Capital", "Hunters house", "Sawmill", "Mine", "Farm", "Fishing farm", "Poultry farm", "Market",
             "Bank", "Oil derrick", "Bakery", "Cosmodrome"}


class Model:
    def __init__(self):
        self.parts = []

    def add(self, shape, size, pos, color, rot=None):
        part = {"name": f"Part {len(self.parts)}", "layer": "Building",
                "position": [round(v, 4) for v in pos],
                "components": [{"type": "MeshRenderer", "fields": {
                    "shape": shape, "size": [round(v, 4) for v in size], "color": color}}]}
        if rot:
            part["rotation"] = rot
        self.parts.append(part)

    # Shapes standing on the ground (or on `base`), placed by their foot.
    def stand(self, shape, w, h, d, x, z, color, base=GROUND, rot=None):
        self.add(shape, (w, h, d), (x, base + h / 2, z), color, rot)
        return base + h


def tall(era):
    return 1 + 0.2 * era


def era_extras(m, kind, era, top, accent):
    """What every kind gains with the eras."""
    m.stand("HexPrism", 2.3, 0.05, 2.3, 0, 0, PLINTH[era], base=GROUND - 0.02)
    if era >= 3:
        pole = m.stand("Cylinder", 0.04, 0.9, 0.04, 0.85, -0.55, "#424242")
        m.add("Box", (0.28, 0.16, 0.02), (0.99, pole - 0.1, -0.55), accent)
    if era >= 5:
        m.stand("Cone", 0.22, 0.45, 0.22, 0, 0, GOLD, base=top)


def capital(m, e, mat, accent):
    h = tall(e)
    top = m.stand("Box", 0.9, 0.7 * h, 0.9, 0, 0, mat)
    if e >= 4:
        top = m.stand("Box", 0.7, 0.35 * h, 0.7, 0, 0, MATERIAL[e], base=top)
    roof = m.stand("Pyramid", 1.0 if e < 4 else 0.8, 0.45, 1.0 if e < 4 else 0.8, 0, 0, ROOF[e], base=top)
    towers = [(-0.55, -0.55), (0.55, 0.55)] + ([(0.55, -0.55), (-0.55, 0.55)] if e >= 1 else [])
    for x, z in towers:
        t = m.stand("Cylinder", 0.3, 0.95 * h, 0.3, x, z, TRIM[e])
        m.stand("Cone", 0.38, 0.35, 0.38, x, z, accent, base=t)
    return roof


def house(m, e, mat, accent):
    h = tall(e)
    top = m.stand("Box", 0.75, 0.45 * h, 0.6, 0, 0, mat)
    if e >= 4:
        top = m.stand("Box", 0.75, 0.35 * h, 0.6, 0, 0, mat, base=top)
    roof = m.stand("Pyramid", 0.85, 0.4, 0.7, 0, 0, ROOF[e], base=top)
    m.stand("Box", 0.16, 0.25, 0.02, 0, -0.31, TRIM[e])  # door
    if e >= 2:
        t = m.stand("Box", 0.5, 0.35 * h, 0.45, 0.65, 0.55, mat)
        m.stand("Pyramid", 0.6, 0.3, 0.55, 0.65, 0.55, ROOF[e], base=t)
    return roof


def hunters_house(m, e, mat, accent):
    h = tall(e)
    top = m.stand("Cylinder", 0.7, 0.4 * h, 0.7, 0, 0, mat)
    roof = m.stand("Cone", 0.9, 0.55, 0.9, 0, 0, ROOF[e], base=top)
    m.stand("Box", 0.04, 0.8, 0.04, 0.55, 0.1, "#5D4037", rot=[0, 0, 15])  # spear
    for i in range(1 + min(e, 3)):  # hides drying on racks
        m.stand("Box", 0.3, 0.22, 0.03, -0.6 + 0.05 * i, -0.3 + 0.25 * i, "#C8A27A")
    return roof


def sawmill(m, e, mat, accent):
    h = tall(e)
    top = m.stand("Box", 0.9, 0.4 * h, 0.55, 0, 0.2, mat)
    roof = m.stand("Box", 1.0, 0.08, 0.65, 0, 0.2, ROOF[e], base=top)
    m.add("Cylinder", (0.45, 0.04, 0.45), (0.5, GROUND + 0.3, -0.2), "#B0BEC5", [90, 0, 0])  # saw blade
    for i in range(2 + e):  # log pile
        row, col = divmod(i, 3)
        m.add("Cylinder", (0.16, 0.8, 0.16), (-0.45 + 0.17 * col, GROUND + 0.08 + 0.15 * row, -0.45),
              "#6D4C41", [0, 90, 90])
    return roof


def mine(m, e, mat, accent):
    h = tall(e)
    top = m.stand("Pyramid", 1.3, 0.6 * h, 1.3, 0, 0.15, "#757575")
    m.stand("Box", 0.35, 0.3, 0.1, 0, -0.45, "#212121")  # entrance
    m.stand("Box", 0.45, 0.08, 0.12, 0, -0.45, TRIM[e], base=GROUND + 0.3)  # its lintel
    m.stand("Box", 0.25, 0.14, 0.18, 0.55, -0.55, accent)  # ore cart
    if e >= 2:  # head frame
        for x in (-0.3, 0.3):
            m.stand("Box", 0.05, 0.9 * h, 0.05, x, -0.7, TRIM[e])
        m.add("Box", (0.65, 0.06, 0.06), (0, GROUND + 0.9 * h, -0.7), TRIM[e])
    return top


def farm(m, e, mat, accent):
    strips = 2 + e
    for i in range(strips):
        color = "#FDD835" if i % 2 == 0 else "#9CCC65"
        m.stand("Box", 0.2, 0.05, 1.1, -0.95 + 0.22 * i, -0.1, color)
    h = tall(e)
    top = m.stand("Box", 0.55, 0.4 * h, 0.5, 0.55, 0.3, mat)  # barn
    roof = m.stand("Pyramid", 0.65, 0.3, 0.6, 0.55, 0.3, ROOF[e], base=top)
    if e >= 2:  # silo
        s = m.stand("Cylinder", 0.3, 0.7 * h, 0.3, 0.6, -0.4, mat)
        m.stand("Cone", 0.32, 0.2, 0.32, 0.6, -0.4, ROOF[e], base=s)
    return roof


def fishing_farm(m, e, mat, accent):
    m.stand("Cylinder", 1.2, 0.04, 1.0, -0.3, 0, "#4FC3F7")  # pond
    m.stand("Box", 0.9, 0.05, 0.22, 0.1, -0.05, "#8D6E63", base=GROUND + 0.04)  # pier
    h = tall(e)
    top = m.stand("Box", 0.45, 0.35 * h, 0.4, 0.6, 0.5, mat)
    roof = m.stand("Pyramid", 0.55, 0.25, 0.5, 0.6, 0.5, ROOF[e], base=top)
    for i in range(1 + e // 2):  # boats
        m.stand("Box", 0.3, 0.08, 0.12, -0.5, -0.35 + 0.3 * i, "#FAFAFA", base=GROUND + 0.04)
    return roof


def poultry_farm(m, e, mat, accent):
    h = tall(e)
    top = m.stand("Box", 0.85, 0.35 * h, 0.5, 0, 0.3, mat)
    roof = m.stand("Pyramid", 0.95, 0.3, 0.6, 0, 0.3, ROOF[e], base=top)
    for i in range(3 + e):  # hens
        a = 2 * math.pi * i / (3 + e)
        m.stand("Box", 0.1, 0.1, 0.12, 0.45 * math.cos(a), -0.4 + 0.2 * math.sin(a), "#FFFFFF")
    for x in (-0.7, 0.7):  # fence posts
        m.stand("Box", 0.04, 0.2, 0.7, x, -0.35, mat)
    return roof


def market(m, e, mat, accent):
    colours = ["#E53935", "#FDD835", "#1E88E5", "#43A047", "#8E24AA", "#FB8C00"]
    stalls = 2 + (e + 1) // 2
    top = GROUND
    for i in range(stalls):
        a = 2 * math.pi * i / stalls
        x, z = 0.55 * math.sin(a), 0.55 * math.cos(a)
        t = m.stand("Box", 0.35, 0.22, 0.3, x, z, mat)
        top = max(top, m.stand("Pyramid", 0.5, 0.25, 0.45, x, z, colours[i % len(colours)], base=t + 0.12))
    if e >= 2:  # market hall
        t = m.stand("Box", 0.4, 0.45 * tall(e), 0.4, 0, 0, mat)
        top = m.stand("Pyramid", 0.5, 0.3, 0.5, 0, 0, ROOF[e], base=t)
    return top


def bank(m, e, mat, accent):
    h = tall(e)
    body = m.stand("Box", 1.0, 0.55 * h, 0.7, 0, 0.15, mat)
    for i in range(4 + (e >= 3) * 2):
        cols = 4 + (e >= 3) * 2
        m.stand("Cylinder", 0.09, 0.5 * h, 0.09, -0.45 + 0.9 * i / (cols - 1), -0.3, "#FFFFFF")
    m.add("Box", (1.1, 0.06, 0.95), (0, body + 0.03, 0.05), accent)
    roof = m.stand("Pyramid", 1.1, 0.3, 0.95, 0, 0.05, ROOF[e], base=body + 0.06)
    return roof


def oil_derrick(m, e, mat, accent):
    h = tall(e)
    top = m.stand("Pyramid", 0.55, 1.5 * h, 0.55, -0.3, 0, TRIM[e])
    t = m.stand("Cylinder", 0.55, 0.45, 0.55, 0.5, 0.35, accent)  # tank
    m.stand("Cylinder", 0.57, 0.04, 0.57, 0.5, 0.35, "#FAFAFA", base=t)
    for i in range(e // 2):
        m.stand("Cylinder", 0.4, 0.35, 0.4, 0.55, -0.45 + 0.0 * i, accent)
    m.add("Box", (0.6, 0.06, 0.06), (0.1, GROUND + 0.15, 0.2), "#455A64")  # pipe
    return top


def bakery(m, e, mat, accent):
    h = tall(e)
    top = m.stand("Box", 0.8, 0.45 * h, 0.6, 0, 0.1, mat)
    if e >= 4:
        top = m.stand("Box", 0.8, 0.3 * h, 0.6, 0, 0.1, mat, base=top)
    roof = m.stand("Pyramid", 0.9, 0.35, 0.7, 0, 0.1, ROOF[e], base=top)
    m.stand("Box", 0.14, 0.5 + 0.1 * e, 0.14, 0.25, 0.25, "#6D4C41", base=top)  # chimney
    m.stand("Cylinder", 0.3, 0.12, 0.18, -0.45, -0.45, "#D7A15B")  # a loaf by the door
    return roof


def cosmodrome(m, e, mat, accent):
    m.stand("Cylinder", 1.6, 0.08, 1.6, 0, 0, TRIM[e])  # pad
    h = tall(e)
    body = m.stand("Cylinder", 0.3, 1.1 * h, 0.3, 0, 0, "#FAFAFA", base=GROUND + 0.08)
    nose = m.stand("Cone", 0.3, 0.35, 0.3, 0, 0, accent, base=body)
    for x, z in [(0.18, 0), (-0.18, 0), (0, 0.18), (0, -0.18)]:
        m.stand("Box", 0.06 if z == 0 else 0.03, 0.3, 0.03 if z == 0 else 0.06, x, z, accent, base=GROUND + 0.08)
    m.stand("Box", 0.12, 1.0 * h, 0.12, 0.45, 0, mat, base=GROUND + 0.08)  # service tower
    return nose


def temple(m, e, mat, accent):
    top = GROUND
    steps = 3 + e // 2
    for i in range(steps):
        w = 1.2 - 0.25 * i
        top = m.stand("Box", w, 0.22, w, 0, 0, accent if i % 2 == 0 else mat, base=top)
    return m.stand("Cone", 0.3, 0.4, 0.3, 0, 0, GOLD, base=top)


def small_settlement(m, e, mat, accent):
    count = 3 + e
    m.stand("Cylinder", 0.22, 0.18, 0.22, 0, 0, TRIM[e])  # well
    top = GROUND
    for i in range(count):
        a = 2 * math.pi * i / count
        x, z = 0.7 * math.sin(a), 0.7 * math.cos(a)
        t = m.stand("Box", 0.3, 0.22 * tall(e), 0.3, x, z, mat)
        top = max(top, m.stand("Pyramid", 0.36, 0.2, 0.36, x, z, ROOF[e], base=t))
    return top


def miracle(m, e, mat, accent):
    top = GROUND
    tiers = 2 + e
    for i in range(tiers):
        w = 1.7 - 1.2 * i / tiers
        top = m.stand("Box" if e % 2 else "HexPrism", w, 0.18, w, 0, 0, accent if i % 2 else mat, base=top)
    top = m.stand("Pyramid", 0.5, 0.5 + 0.1 * e, 0.5, 0, 0, GOLD, base=top)
    for i in range(min(e, 4)):  # obelisks
        a = math.pi / 4 + math.pi / 2 * i
        m.stand("Box", 0.1, 0.8 + 0.1 * e, 0.1, 1.0 * math.sin(a), 1.0 * math.cos(a), GOLD)
    return top


KINDS = [
    ("Capital", capital, "#C62828"),
    ("House", house, "#8D3B2B"),
    ("Hunters house", hunters_house, "#2E7D32"),
    ("Sawmill", sawmill, "#558B2F"),
    ("Mine", mine, "#8D6E63"),
    ("Farm", farm, "#C62828"),
    ("Fishing farm", fishing_farm, "#00897B"),
    ("Poultry farm", poultry_farm, "#FB8C00"),
    ("Market", market, "#E53935"),
    ("Bank", bank, GOLD),
    ("Oil derrick", oil_derrick, "#EF6C00"),
    ("Bakery", bakery, "#FF8A65"),
    ("Cosmodrome", cosmodrome, "#D32F2F"),
    ("Temple", temple, "#7E57C2"),
    ("Small settlement", small_settlement, "#43A047"),
    ("Miracle", miracle, "#E0C080"),
]


def template(kind, build, accent, era):
    name = f"{kind}{era}"
    m = Model()
    top = build(m, era, MATERIAL[era], accent)
    era_extras(m, kind, era, top, accent)
    components = [{"type": "BuildingController", "fields": {"buildingData": f"${name}"}}]
    if kind in PRODUCING:
        components.append({"type": "BonusResourceController", "fields": {
            "buildingController": f"/{name}:BuildingController",
            "templateBonusTypeResource": "@templates/bonus/bonus_type_resource"}})
    return name, {"object": {"name": name, "layer": "Building", "components": components, "children": m.parts}}


CORNER_RADIUS = 1.5
APOTHEM = CORNER_RADIUS * math.sqrt(3) / 2
TERRAINS = ["Default", "Animals", "Lake", "Wood", "Stone", "Oil"]


def part(name, shape, size, pos, color, rot=None):
    # Hidden with its tile until the tile is revealed.
    o = {"name": name, "layer": "Not see", "position": [round(v, 4) for v in pos],
         "components": [{"type": "MeshRenderer", "fields": {
             "shape": shape, "size": [round(v, 4) for v in size], "color": color}}]}
    if rot:
        o["rotation"] = rot
    return o


def border_segment(side):
    angle = 60 * side
    r = APOTHEM - 0.08
    pos = (r * math.sin(math.radians(angle)), GROUND + 0.012, r * math.cos(math.radians(angle)))
    seg = part(f"Side {side}", "BorderSegment", (CORNER_RADIUS - 0.02, 0.02, 0.13), pos, "#FFFFFF", [0, angle, 0])
    seg["active"] = False
    return seg


def ring(n, radius, start=0.0):
    for i in range(n):
        a = math.radians(start + 360 * i / n)
        yield radius * math.sin(a), radius * math.cos(a)


def decoration(terrain):
    parts = []
    if terrain == "Default":
        for i, (x, z) in enumerate(ring(3, 0.8, 20)):
            parts.append(part(f"Bush {i}", "Cylinder", (0.22, 0.14, 0.22), (x, GROUND + 0.07, z), "#689F38"))
    elif terrain == "Animals":
        for i, (x, z) in enumerate(ring(3, 0.6, 40)):
            parts.append(part(f"Deer {i}", "Box", (0.28, 0.18, 0.12), (x, GROUND + 0.2, z), "#8D6E63", [0, 30 * i, 0]))
            parts.append(part(f"Deer {i} head", "Box", (0.1, 0.1, 0.1), (x + 0.16, GROUND + 0.33, z), "#6D4C41"))
        parts.append(part("Grass", "Cylinder", (0.5, 0.06, 0.5), (-0.3, GROUND + 0.03, -0.2), "#AFB42B"))
    elif terrain == "Lake":
        parts.append(part("Water", "HexPrism", (2.2, 0.04, 2.2), (0, GROUND + 0.02, 0), "#4FC3F7", [0, 30, 0]))
        parts.append(part("Reeds", "Cylinder", (0.08, 0.3, 0.08), (0.9, GROUND + 0.15, 0.2), "#7CB342"))
    elif terrain == "Wood":
        for i, (x, z) in enumerate(list(ring(5, 0.75, 10)) + [(0, 0)]):
            parts.append(part(f"Trunk {i}", "Cylinder", (0.08, 0.2, 0.08), (x, GROUND + 0.1, z), "#5D4037"))
            parts.append(part(f"Crown {i}", "Cone", (0.42, 0.6, 0.42), (x, GROUND + 0.5, z), "#2E7D32"))
    elif terrain == "Stone":
        for i, (x, z) in enumerate(ring(4, 0.6, 30)):
            s = 0.3 + 0.08 * (i % 3)
            parts.append(part(f"Rock {i}", "Pyramid", (s, s * 0.8, s), (x, GROUND + s * 0.4, z), "#8D8D8D", [0, 25 * i, 0]))
    elif terrain == "Oil":
        parts.append(part("Pool", "Cylinder", (0.8, 0.03, 0.6), (0.2, GROUND + 0.015, -0.1), "#212121"))
        parts.append(part("Rock", "Pyramid", (0.3, 0.25, 0.3), (-0.6, GROUND + 0.125, 0.5), "#6D6D6D"))
    return {"name": terrain, "layer": "Not see", "active": False, "children": parts}


# Cloud puffs over a hidden tile: (x, z, diameter, height, colour). The tile turns its fog by a multiple of
# 60 degrees, so neighbouring clouds differ.
FOG_PUFFS = [(-0.5, 0.4, 1.5, 0.05, "#65798F"), (0.55, 0.35, 1.1, 0.07, "#6F8398"),
             (0.1, -0.55, 1.4, 0.06, "#6A7E94"), (-0.3, -0.25, 0.8, 0.09, "#7A8DA2")]


def fog():
    """A dim blue-grey ground with a few lighter puffs, drawn (not on "Not see") but with no collider."""
    base = {"name": "Ground", "layer": "Default", "position": [0, 0.02, 0], "rotation": [0, 30, 0],
            "components": [{"type": "MeshRenderer", "fields": {
                "shape": "HexPrism", "size": [2 * CORNER_RADIUS + 0.02, 0.04, 2 * CORNER_RADIUS + 0.02],
                "color": "#52667E"}}]}
    puffs = [{"name": f"Puff {i}", "layer": "Default", "position": [x, 0.04 + h / 2, z],
              "components": [{"type": "MeshRenderer", "fields": {
                  "shape": "Cylinder", "size": [d, h, d * 0.8], "color": c}}]}
             for i, (x, z, d, h, c) in enumerate(FOG_PUFFS)]
    return {"name": "Fog", "layer": "Default", "children": [base] + puffs}


def tile_template():
    root = "/Tile"
    tile_fields = {
        "colorOpenTile": "#FFE082",
        # Covers the six adjacent tiles (their nearest sides are 1.3 away) but not the next ring (3.0 away).
        "radiusCheckNeighboring": 2.0,
        # Reveals the second ring; research widens it to 8 or 12.
        "radiusVisibility": 4.0,
        "fog": f"{root}/Fog",
        "uIBuildingProgress": "@templates/ui/building_progress",
        "particleConstruction": "@templates/effects/construction",
        "particleConstructionComplite": "@templates/effects/construction_complete",
    }
    return {"object": {
        "name": "Tile", "layer": "Not see",
        "components": [
            {"type": "TileController", "fields": tile_fields},
            {"type": "Collider", "fields": {"shape": "HexPrism", "radius": CORNER_RADIUS, "height": 0.25, "hexAngle": 0}},
            # The ground, border, decoration and label holder are made when the tile is first revealed.
            {"type": "TileLook", "fields": {"templateLook": "@templates/tile_look"}},
        ],
        "children": [fog()]}}


def tile_look_template(building_names):
    """What a revealed tile draws, made under the tile when it is first revealed: the tile moves its ground,
    border and decoration to the "Tile" layer with its own object, shows the border of an open tile and the
    decoration of its terrain, and the price label or upgrade marker on the world-space canvas; the tile takes
    the list of building templates from it too."""
    root = "/Look"
    canvas = {
        "name": "Canvas", "layer": "UI", "active": False, "position": [0, 0.9, 0],
        # Sized for the usual zoom; it shrinks as the camera pulls out and fades before it gets unreadable.
        "components": [{"type": "Canvas", "fields": {"renderMode": "WorldSpace", "scaleWithDistance": True}},
                       {"type": "RectTransform", "fields": {"sizeDelta": [150, 40]}}],
        "children": [
            {"name": "Price", "layer": "UI", "active": False, "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                {"type": "RichText", "fields": {"text": "", "fontSize": 22, "alignment": "Center",
                                                "verticalAlignment": "Middle", "wordWrapping": False,
                                                "raycastTarget": False}}]},
            {"name": "Upgrade", "layer": "UI", "active": False, "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": [40, 40]}},
                {"type": "Image", "fields": {"sprite": "icons/NumberEra", "raycastTarget": False}}]},
        ]}
    return {"object": {
        "name": "Look", "layer": "Not see",
        "components": [
            {"type": "TileTerrainView", "fields": {
                "ground": f"{root}/Mesh:MeshRenderer", "models": [f"{root}/Terrain/{t}" for t in TERRAINS]}},
            {"type": "TileLookParts", "fields": {
                "partsBorder": [f"{root}/Borders/Side {k}" for k in range(6)],
                "canvasTile": f"{root}/Canvas",
                "textPriceOpenTileGO": f"{root}/Canvas/Price",
                "textPriceOpenTile": f"{root}/Canvas/Price:RichText",
                "imageBuildingUpgrade": f"{root}/Canvas/Upgrade",
                "goForChangeLayer": [f"{root}/Mesh", f"{root}/Borders", f"{root}/Terrain"],
                "buildings": [f"@templates/buildings/{n}" for n in building_names]}},
        ],
        "children": [
            # The mesh's hexagon has a corner along +z; turned by 30 degrees a flat side faces +z.
            part("Mesh", "HexPrism", (2 * CORNER_RADIUS - 0.06, 0.25, 2 * CORNER_RADIUS - 0.06), (0, 0, 0),
                 "#7FA65A", [0, 30, 0]),
            {"name": "Borders", "layer": "Not see", "children": [border_segment(k) for k in range(6)]},
            {"name": "Terrain", "layer": "Not see", "children": [decoration(t) for t in TERRAINS]},
            canvas,
        ]}}


def write_json(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--content", default=os.path.join(here, "..", "content"))
    args = parser.parse_args()
    out_dir = os.path.join(args.content, "templates", "buildings")
    os.makedirs(out_dir, exist_ok=True)
    names = []
    for kind, build, accent in KINDS:
        for era in ERAS:
            name, doc = template(kind, build, accent, era)
            write_json(os.path.join(out_dir, name + ".json"), doc)
            names.append(name)
    write_json(os.path.join(args.content, "templates", "tile.json"), tile_template())
    write_json(os.path.join(args.content, "templates", "tile_look.json"), tile_look_template(names))
    print(f"generate_building_templates: {len(names)} templates in {out_dir}")


if __name__ == "__main__":
    main()

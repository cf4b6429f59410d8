#!/usr/bin/env python3
"""Writes the two promotional levels and what they place: content/scenes/promo1.json and promo2.json (each a
variant of the main level: no ads, the tutorial finished, the scene's timeline, its hand pointer or zoom, its
resource effects, the final text and the spring and winter dressings), and the templates under
content/templates/promo/ and content/templates/seasons/.

The scripted tiles are picked from the main map as the timelines grow the settlement: each is the free tile
of the wanted terrain nearest the capital that touches the tiles open by then, so every purchase is one a
player could make. Run from anywhere: python3 tools/generate_promo.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from format_json import dump  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")

PANEL, INK, ACCENT, HUD_BAR, WHITE = "#F6F1E7", "#2E2A24", "#3EBB70", "#1F2A36", "#FFFFFF"
TILE_STEP = 2.5981  # distance between the centres of neighbouring tiles
ICONS = {"Sawmill": "Wood", "Mine": "Stone", "Farm": "Food", "Bakery": "Food", "Poultry farm": "Food",
         "House": "People", "Market": "Money", "Bank": "Money"}
# Everything of the main level the promotional levels do without: the ads and their reward tabs, and the
# loading screen, which would hide the first second of the footage.
LEAVE_OUT = ["/Ads:ADManager", "/Rewards", "/Loading"]

# Scene 1: kind, terrain of its tile. Era 0 buildings; the first five switch to their era-2 looks.
SCENE1 = [("Sawmill", "Wood"), ("Farm", "Default"), ("House", "Default"), ("House", "Default"),
          ("House", "Default"), ("Temple", "Default")]
# Scene 2: five blocks; the fourth tile of block b gets the Miracle of era b.
SCENE2 = [
    [("Sawmill", "Wood"), ("Mine", "Stone"), ("Farm", "Default")],
    [("House", "Default"), ("House", "Default"), ("Farm", "Default")],
    [("Market", "Default"), ("Bakery", "Default"), ("House", "Default")],
    [("Bank", "Default"), ("House", "Default"), ("Poultry farm", "Default")],
    [("House", "Default"), ("Market", "Default"), ("House", "Default")],
]
SCENE2_PARTICLE_TILES = [1, 2, 5, 9, 10, 13, 17]


def main_map():
    with open(os.path.join(CONTENT, "scenes", "main.json")) as f:
        scene = json.load(f)
    level = next(o for o in scene["objects"] if o["name"] == "Map")
    holder = next(c for c in level["children"] if c["name"] == "Tiles")
    tiles = []
    for tile in holder["children"]:
        terrain = tile.get("overrides", {}).get("TileController", {}).get("tileResource", "Default")
        tiles.append({"name": tile["name"], "position": tile["position"], "terrain": terrain})
    return tiles


def distance(a, b):
    return math.hypot(a["position"][0] - b["position"][0], a["position"][2] - b["position"][2])


def pick_tiles(tiles, terrains):
    """The tiles the timeline buys, in order: each touches the open ones and is the nearest to the capital."""
    open_tiles, picked = [tiles[0]], []
    for terrain in terrains:
        free = [t for t in tiles if t not in open_tiles and t["terrain"] == terrain and
                any(distance(t, o) < TILE_STEP * 1.05 for o in open_tiles)]
        if not free:
            sys.exit(f"no free {terrain} tile next to the settlement for the promotional scene")
        tile = min(free, key=lambda t: (distance(t, tiles[0]), tiles.index(t)))
        open_tiles.append(tile)
        picked.append(tile)
    return picked


def tile_ref(tile):
    return f"/Map/Tiles/{tile['name']}:TileController"


def building(kind, era):
    return f"@templates/buildings/{kind}{era}"


def rect(anchor_min, anchor_max, pivot, size):
    return {"type": "RectTransform",
            "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot, "sizeDelta": size}}


def common_fields():
    return {"tutorialController": "/Tutorial:TutorialController",
            "resourcesController": "/Economy:ResourcesController",
            "pricesController": "/Economy:PricesController", "uIController": "/UI:UIController",
            "templateConstraction": "@templates/promo/construction_effect",
            "finalText": "/Promo Text/Card"}


def resource_effects(tiles_and_icons):
    children = []
    for n, (tile, icon) in enumerate(tiles_and_icons, start=1):
        x, _, z = tile["position"]
        children.append({"template": "templates/promo/resource_effect", "name": f"Resource {n}", "active": False,
                         "position": [x + 0.55, 1.6, z + 0.35],
                         "overrides": {"Icon:MeshRenderer": {"icon": icon}}})
    return {"name": "Resource Effects", "children": children}


def final_text(title, line):
    def text(name, value, size, color, y, height):
        return {"name": name, "position": [0, y, 0],
                "components": [rect([0, 0.5], [1, 0.5], [0.5, 0.5], [-40, height]),
                               {"type": "RichText", "fields": {"text": value, "fontSize": size, "color": color,
                                                               "alignment": "Center", "verticalAlignment": "Middle",
                                                               "wordWrapping": True, "raycastTarget": False}}]}
    # High on the screen, over the fog, so the settlement it crowns stays in view.
    card = {"name": "Card", "active": False, "position": [0, 290, 0],
            "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [460, 168]),
                           {"type": "Image", "fields": {"color": HUD_BAR, "cornerRadius": 20, "raycastTarget": False,
                                                        "shadowOffset": [0, -4], "shadowSoftness": 10,
                                                        "shadowColor": "#00000059"}}],
            "children": [text("Title", title, 36, WHITE, 26, 52),
                         {"name": "Accent", "position": [0, -8, 0],
                          "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [96, 6]),
                                         {"type": "Image", "fields": {"color": ACCENT, "cornerRadius": 3,
                                                                      "raycastTarget": False}}]},
                         text("Line", line, 22, "#A9E4BF", -44, 56)]}
    return {"name": "Promo Text",
            "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0]),
                           {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 40}}],
            "children": [card]}


def seasons():
    return [{"name": "Seasons", "components": [{"type": "Controller", "fields": {
                "spring": "/Seasons/Spring", "winter": "/Seasons/Winter"}}],
             "children": [{"template": "templates/seasons/spring", "name": "Spring"},
                          {"template": "templates/seasons/winter", "name": "Winter", "active": False}]}]


def variant(objects, set_fields=None):
    scene = {"base": "scenes/main", "leaveOut": LEAVE_OUT,
             "set": {"/Tutorial:TutorialController": {"aDVScene": True}}}
    scene["set"].update(set_fields or {})
    scene["objects"] = objects + seasons()
    return scene


def scene1(tiles):
    picked = pick_tiles(tiles, [terrain for _, terrain in SCENE1])
    fields = common_fields()
    for n, ((kind, _), tile) in enumerate(zip(SCENE1, picked), start=1):
        fields[f"tileController{n}"] = tile_ref(tile)
        fields[f"templateBuilding{n}"] = building(kind, 0)
        if n <= 5:
            fields[f"templateBuilding{n}_2"] = building(kind, 2)
    fields["templateCapital_2"] = building("Capital", 2)
    fields["transformPoiner"] = "/Hand Pointer"
    for n in (1, 2):
        fields[f"particleResource{n}"] = f"/Resource Effects/Resource {n}"
    effects = resource_effects([(picked[n], ICONS[SCENE1[n][0]]) for n in (0, 1)])
    objects = [{"name": "Promo", "components": [{"type": "ADVScene1Controller", "fields": fields}]},
               {"template": "templates/promo/hand_pointer", "name": "Hand Pointer"},
               effects, final_text("Hexstead", "Tap a tile. Watch your town grow.")]
    return variant(objects)


def scene2(tiles):
    kinds, terrains = [], []
    for block, entries in enumerate(SCENE2):
        for kind, terrain in entries:
            kinds.append((kind, block))
            terrains.append(terrain)
        kinds.append(("Miracle", block))
        terrains.append("Default")
    picked = pick_tiles(tiles, terrains)
    fields = common_fields()
    fields["pinchCamera"] = "/Camera Rig/Main Camera:PinchZoomCamera"
    fields["timeStep"] = 0.5
    for n, ((kind, block), tile) in enumerate(zip(kinds, picked), start=1):
        fields[f"tileController{n}"] = tile_ref(tile)
        fields[f"templateBuilding{n}"] = building(kind, block)
    for era in range(1, 6):
        for n in [4 * b + k for b in range(era) for k in (1, 2, 3)]:
            fields[f"templateBuilding{n}_{era}"] = building(kinds[n - 1][0], era)
        fields[f"templateCapital_{era}"] = building("Capital", era)
    for n, tile in enumerate(SCENE2_PARTICLE_TILES, start=1):
        fields[f"particleResource{n}"] = f"/Resource Effects/Resource {n}"
    effects = resource_effects([(picked[t - 1], ICONS[kinds[t - 1][0]]) for t in SCENE2_PARTICLE_TILES])
    objects = [{"name": "Promo", "components": [{"type": "ADVScene2Controller", "fields": fields}]},
               effects, final_text("Hexstead", "From the first hut to the space age.")]
    return variant(objects, {"/Camera Rig/Main Camera:PinchZoomCamera": {"zoom": 20}})


def construction_effect():
    with open(os.path.join(CONTENT, "templates", "effects", "construction_complete.json")) as f:
        burst = json.load(f)["object"]
    burst["name"] = "Promo Construction"
    burst["components"] = [{"type": "SelfRemovingEffect", "fields": {"lifeSeconds": 0.8, "startScale": 0.4}}]
    return {"object": burst}


def shape(name, kind, size, color, position, layer=None):
    entry = {"name": name, "position": position,
             "components": [{"type": "MeshRenderer", "fields": {"shape": kind, "size": size, "color": color}}]}
    if layer:
        entry["layer"] = layer
    return entry


def hand_pointer():
    return {"object": {"name": "Hand Pointer", "layer": "Effects", "children": [
        {"name": "Hand", "layer": "Effects", "components": [{"type": "MeshRenderer", "fields": {
            "shape": "Billboard", "size": [1.7, 1.7, 1.7], "offset": [0, 4.4, 0], "color": WHITE,
            "icon": "Hand"}}]}]}}


def resource_effect():
    return {"object": {"name": "Resource Effect", "layer": "Effects",
                       "components": [{"type": "RisingResource", "fields": {"rise": 1.1, "seconds": 1.2}}],
                       "children": [{"name": "Icon", "layer": "Effects", "components": [
                           {"type": "MeshRenderer", "fields": {"shape": "Billboard", "size": [0.8, 0.8, 0.8],
                                                               "color": WHITE, "icon": "Money"}}]}]}}


def free_ground(tiles, count, salt):
    """Tiles of plain ground in the first rings; a decoration there shows until the tile is bought."""
    near = [t for t in tiles[1:90] if t["terrain"] == "Default"]
    # Nearest first, so the dressing shows where the camera looks; the salt varies which of a ring.
    near.sort(key=lambda t: (round(distance(t, tiles[0]) / TILE_STEP), (tiles.index(t) * 7919 + salt) % 101))
    return near[:count]


def decoration(name, tile, shapes):
    """Shapes over one tile, shown only once the tile is out of the fog."""
    return {"name": name, "components": [{"type": "SeasonDecoration", "fields": {}}],
            "position": tile["position"], "children": shapes}


def spring(tiles):
    children = []
    petals = ["#F48FB1", "#FFF176", "#FFFFFF", "#CE93D8"]
    for i, tile in enumerate(free_ground(tiles, 40, 11)):
        shapes = []
        for k in range(3):
            a = i * 2.4 + k * 2.1
            shapes.append(shape(f"Flower {k}", "Cylinder", [0.32, 0.1, 0.32], petals[(i + k) % 4],
                                [round(0.62 * math.cos(a), 3), 0.2, round(0.62 * math.sin(a), 3)]))
        if i % 3 == 0:
            shapes.append(shape("Blossom Trunk", "Cylinder", [0.16, 0.6, 0.16], "#7B5B3A", [-0.5, 0.45, 0.4]))
            shapes.append(shape("Blossom Crown", "Cone", [0.9, 1.0, 0.9], "#F8BBD0", [-0.5, 1.15, 0.4]))
        children.append(decoration(f"Flowers {i}", tile, shapes))
    return {"object": {"name": "Spring", "components": [{"type": "WorldLook", "fields": {
        "tint": "#FAFFF2", "background": "#5E9FC4"}}], "children": children}}


def winter(tiles):
    children = []
    for i, tile in enumerate(free_ground(tiles, 16, 71)):
        shapes = [shape("Drift", "Cylinder", [1.2, 0.16, 0.8], "#F4F8FF", [0.3, 0.2, -0.35])]
        if i % 2 == 0:
            shapes += [shape("Snowman Body", "Cylinder", [0.7, 0.6, 0.7], WHITE, [-0.4, 0.45, 0.3]),
                       shape("Snowman Head", "Cylinder", [0.45, 0.4, 0.45], WHITE, [-0.4, 0.95, 0.3]),
                       shape("Snowman Nose", "Cone", [0.1, 0.1, 0.1], "#FF8A3D", [-0.4, 0.97, 0.05])]
        children.append(decoration(f"Snow {i}", tile, shapes))
    return {"object": {"name": "Winter", "components": [{"type": "WorldLook", "fields": {
        "tint": "#C9D9F0", "snow": 0.92, "snowColor": "#F2F6FC", "snowLeastUp": 0.15, "background": "#8FA6BF"}}],
        "children": children}}


def write(relative, data):
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dump(data) + "\n")
    print(f"wrote {os.path.normpath(path)}")


def main():
    tiles = main_map()
    promo1, promo2 = scene1(tiles), scene2(tiles)
    write("scenes/promo1.json", promo1)
    write("scenes/promo2.json", promo2)
    write("templates/promo/construction_effect.json", construction_effect())
    write("templates/promo/hand_pointer.json", hand_pointer())
    write("templates/promo/resource_effect.json", resource_effect())
    write("templates/seasons/spring.json", spring(tiles))
    write("templates/seasons/winter.json", winter(tiles))


if __name__ == "__main__":
    main()

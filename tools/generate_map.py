#!/usr/bin/env python3
"""Writes the main level's map: the tiles below "Map/Tiles" in content/scenes/main.json.

Tile numbers are positions below "Map/Tiles" and are stored in players' save files, so the order must never
change: tile 0 at the origin (the capital's tile), then ring after ring outwards, each ring starting straight
ahead (+z) and walking round. The output is the same on every run.

A tile's six neighbours lie at 0, 60, ..., 300 degrees from +z. The rest of the scene file is kept as it is;
without a scene file a new one is written with the level's fixed objects.
"""
import argparse
import hashlib
import json
import math
import os
import sys

TERRAINS = ["Default", "Animals", "Lake", "Wood", "Stone", "Oil"]

# Axial steps of the six neighbours, at 0, 60, ... 300 degrees from +z.
STEPS = [(1, 0), (0, 1), (-1, 1), (-1, 0), (0, -1), (1, -1)]

# The capital's ring: something of each early terrain next to the start, and free land for houses.
FIRST_RING = ["Default", "Wood", "Default", "Animals", "Default", "Stone"]
# Where a lake is put in the second ring for the first fishing farm.
SECOND_RING_LAKE = 4

# Terrain patches: (terrain, threshold, first ring it may appear in).
PATCHES = [("Wood", 0.62, 2), ("Stone", 0.66, 2), ("Animals", 0.67, 2), ("Lake", 0.69, 2), ("Oil", 0.70, 5)]


def ring_order(rings):
    yield 0, (0, 0)
    for k in range(1, rings + 1):
        q, r = k, 0
        for side in range(6):
            dq, dr = STEPS[(side + 2) % 6]
            for _ in range(k):
                yield k, (q, r)
                q, r = q + dq, r + dr


def position(q, r, spacing):
    # +z is the 0-degree neighbour, the 60-degree one is turned towards +x.
    x = r * spacing * math.sin(math.radians(60))
    z = q * spacing + r * spacing * math.cos(math.radians(60))
    return [round(x, 4), 0, round(z, 4)]


def noise(q, r, salt):
    digest = hashlib.sha256(f"{salt}:{q}:{r}".encode()).digest()
    return int.from_bytes(digest[:4], "big") / 2**32


def patchiness(q, r, salt):
    # A tile's own value blended with its neighbours', so terrains come in patches.
    around = [noise(q + dq, r + dr, salt) for dq, dr in STEPS]
    return 0.4 * noise(q, r, salt) + 0.6 * sum(around) / 6


def terrain(ring, index_in_ring, q, r):
    if ring == 0:
        return "Default"
    if ring == 1:
        return FIRST_RING[index_in_ring]
    if ring == 2 and index_in_ring == SECOND_RING_LAKE:
        return "Lake"
    best, best_value = "Default", 0.0
    for name, threshold, first_ring in PATCHES:
        value = patchiness(q, r, name)
        if ring >= first_ring and value > threshold and value - threshold > best_value:
            best, best_value = name, value - threshold
    return best


def tiles(rings, spacing):
    out, counts = [], {}
    index_in_ring, last_ring = 0, 0
    for n, (ring, (q, r)) in enumerate(ring_order(rings)):
        index_in_ring = index_in_ring + 1 if ring == last_ring else 0
        last_ring = ring
        kind = terrain(ring, index_in_ring, q, r)
        counts[kind] = counts.get(kind, 0) + 1
        tile = {"template": "templates/tile", "name": f"Tile {n}", "position": position(q, r, spacing)}
        if kind != "Default":
            tile["overrides"] = {"TileController": {"tileResource": kind}}
        out.append(tile)
    missing = [t for t in TERRAINS if t not in counts]
    if missing:
        sys.exit(f"generate_map: no tile of terrain {', '.join(missing)}; change the patch thresholds")
    return out, counts


def new_scene(study_count):
    def obj(name, *components, children=None):
        o = {"name": name, "components": [{"type": t, "fields": f} for t, f in components]}
        if children is not None:
            o["children"] = children
        return o

    player = {
        "tutorialController": "/Tutorial:TutorialController",
        "miracleBuyUIController": "/UI/Miracle:MiracleBuyUIController",
        "levelController": "/Level Controller:LevelController",
        "resourcesController": "/Economy:ResourcesController",
        "pricesController": "/Economy:PricesController",
        "wrapTiles": "/Map/Tiles",
        "studyDatas": [f"$Study{i}" for i in range(study_count)],
    }
    prices = {
        "priceDefaultOpenTile": 100,
        "valueCoefficientPriceOpenTile": 1.5,
        "valueCoefficientPriceResourceOpenTile": 1.5,
        "valueCoefficientPriceBuildings": 1.12,
        "valueCoefficientPriceUpgradeBuildings": 1.12,
        "valueCoefficientPriceStudy": 1.5,
    }
    return {"objects": [
        obj("PlayerData", ("PlayerData", player)),
        obj("GameData", ("GameData", {})),
        obj("GameHelper", ("GameHelper", {})),
        obj("Level", ("Level", {})),
        obj("Economy", ("ResourcesController", {"taxDefaultPeople": 0.2}), ("PricesController", prices)),
        obj("Level Controller", ("LevelController", {})),
        obj("Tutorial", ("TutorialController", {})),
        obj("UI", children=[obj("Miracle", ("MiracleBuyUIController", {}))]),
        obj("Research"),
        obj("Ads"),
        obj("Map", children=[obj("Tiles", children=[])]),
    ]}


def find(objects, name):
    return next((o for o in objects if o.get("name") == name), None)


def study_count(content):
    path = os.path.join(content, "records", "research.json")
    with open(path) as f:
        return sum(1 for r in json.load(f)["records"] if r["type"] == "StudyData")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--content", default=os.path.join(here, "..", "content"))
    parser.add_argument("--rings", type=int, default=12, help="rings around the capital's tile")
    parser.add_argument("--corner-radius", type=float, default=1.5,
                        help="centre-to-corner size of a tile; neighbours are sqrt(3) times this apart")
    args = parser.parse_args()

    scene_path = os.path.join(args.content, "scenes", "main.json")
    if os.path.exists(scene_path):
        with open(scene_path) as f:
            scene = json.load(f)
    else:
        scene = new_scene(study_count(args.content))
    map_object = find(scene["objects"], "Map")
    if map_object is None:
        sys.exit("generate_map: the scene has no \"Map\" object")
    tiles_object = find(map_object.setdefault("children", []), "Tiles")
    if tiles_object is None:
        tiles_object = {"name": "Tiles", "children": []}
        map_object["children"].append(tiles_object)

    spacing = args.corner_radius * math.sqrt(3)
    tiles_object["children"], counts = tiles(args.rings, spacing)

    os.makedirs(os.path.dirname(scene_path), exist_ok=True)
    with open(scene_path, "w") as f:
        f.write(dump(scene) + "\n")
    total = sum(counts.values())
    print(f"{scene_path}: {total} tiles, " + ", ".join(f"{t} {counts.get(t, 0)}" for t in TERRAINS))


def dump(value, indent=0):
    # Objects and lists of objects spread over lines; a tile, a number list or a leaf stays on one line.
    pad = "  " * indent
    if isinstance(value, dict) and ("template" in value or not any(isinstance(v, (dict, list)) for v in value.values())):
        return json.dumps(value)
    if isinstance(value, dict):
        items = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + f"\n{pad}}}"
    if isinstance(value, list) and value and any(isinstance(v, (dict, list)) for v in value) and \
            not all(isinstance(v, str) for v in value):
        items = [f"{pad}  {dump(v, indent + 1)}" for v in value]
        return "[\n" + ",\n".join(items) + f"\n{pad}]"
    return json.dumps(value)


if __name__ == "__main__":
    main()

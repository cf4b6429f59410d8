# Writes content/records/ (buildings, the Miracle, research) from the tables below. Run from anywhere:
#   python3 tools/generate_records.py
# The order of the records is kept: kinds in table order, each kind's eras 0 to 5.
import json
import os

ERAS = range(6)
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

def r(x):
    # tidy numbers: 3 significant digits
    if x == 0: return 0
    from math import log10, floor
    d = 3 - int(floor(log10(abs(x)))) - 1
    v = round(x, max(d, 0) if d > 0 else d)
    return int(v) if float(v).is_integer() else v

# name: (people, extraction[(type, count)], consumption[(type,count)], price[(type,count)], time, flags)
KINDS = {
  "Capital":       dict(people=5, ext=[("Money", 2), ("Food", 1)], con=[], price=[], time=20, upg=0),
  "House":         dict(people=4, ext=[], con=[("Food", 0.5)], price=[("Money", 40), ("Wood", 10)], time=10),
  "Hunters house": dict(people=0, ext=[("Food", 1.5)], con=[], price=[("Money", 30)], time=8),
  "Sawmill":       dict(people=0, ext=[("Wood", 1.5)], con=[], price=[("Money", 30)], time=8),
  "Mine":          dict(people=0, ext=[("Stone", 1)], con=[("Food", 0.3)], price=[("Money", 60), ("Wood", 20)], time=15),
  "Farm":          dict(people=0, ext=[("Food", 3)], con=[("Wood", 0.2)], price=[("Money", 80), ("Wood", 20)], time=15),
  "Fishing farm":  dict(people=0, ext=[("Food", 2.5)], con=[], price=[("Money", 60), ("Wood", 15)], time=12),
  "Poultry farm":  dict(people=0, ext=[("Food", 4)], con=[("Money", 0.5)], price=[("People", 10), ("Money", 150), ("Wood", 30), ("Stone", 10)], time=20),
  "Market":        dict(people=0, ext=[("Money", 5)], con=[("Food", 1)], price=[("People", 15), ("Money", 200), ("Wood", 40), ("Stone", 20)], time=25),
  "Bank":          dict(people=0, ext=[("Money", 4)], con=[], price=[("People", 30), ("Money", 500), ("Stone", 50)], time=40,
                        boosterExchange=True, procentBoosterExchange=10),
  "Oil derrick":   dict(people=0, ext=[("Money", 8)], con=[("Food", 1)], price=[("People", 40), ("Money", 800), ("Wood", 100), ("Stone", 80)], time=45),
  "Bakery":        dict(people=0, ext=[("Food", 6)], con=[("Wood", 0.5)], price=[("People", 20), ("Money", 300), ("Wood", 50), ("Stone", 30)], time=30),
  "Cosmodrome":    dict(people=0, ext=[("Money", 20)], con=[("Food", 3), ("Stone", 1)], price=[("People", 100), ("Money", 5000), ("Stone", 500)], time=90,
                        boosterResearch=True, procentBoosterResearch=10),
  "Temple":        dict(people=0, ext=[], con=[("Money", 0.5)], price=[("Money", 120), ("Stone", 10)], time=20,
                        boosterResearch=True, procentBoosterResearch=5),
  "Small settlement": dict(people=0, ext=[("People", 10)], con=[("Food", 0.5)], price=[("Money", 100), ("Wood", 30)], time=15, booster=True),
}

PROD = 2.0      # production and consumption per era
PEOPLE = 1.5    # inhabitants per era
PRICE = 3.0     # prices per era
TIME = 0.5      # extra construction time per era, as a share of era 0
BOOST = 5       # booster percentage points per era

def pic(name, era): return "buildings/" + name.lower().replace(" ", "_") + str(era)

# The object a tile places for this record: templates/buildings/<Kind><era>.json.
def template(name, era): return "@templates/buildings/%s%d" % (name, era)

def kind_records(name, k):
    refs = ["$%s%d" % (name, e) for e in ERAS]
    out = []
    for e in ERAS:
        money_next = next((c for t, c in k["price"] if t == "Money"), 0) * PRICE ** (e + 1)
        upg = k.get("upg", None)
        if upg is None: upg = r(money_next * 0.75)
        if name == "Capital": upg = r(100 * PRICE ** e)
        if e == 5: upg = 0
        booster = k.get("booster", False)
        ext = [(t, c + BOOST * e if booster else r(c * PROD ** e)) for t, c in k["ext"]]
        # The ledger never charges a booster, so its record lists no consumption a card would show.
        con = [] if booster else k["con"]
        f = {
            "nameBuilding": name, "numberEraBuilding": e, "imageBuilding": pic(name, e),
            "buildingDatas": refs, "templateBuilding": template(name, e),
            "timeConstruction": r(k["time"] * (1 + TIME * e)),
            "people": r(k["people"] * PEOPLE ** e),
            "booster": booster,
            "boosterResearch": k.get("boosterResearch", False),
            "procentBoosterResearch": k.get("procentBoosterResearch", 0) + (BOOST * e if k.get("boosterResearch") else 0),
            "boosterExchange": k.get("boosterExchange", False),
            "procentBoosterExchange": k.get("procentBoosterExchange", 0) + (BOOST * e if k.get("boosterExchange") else 0),
            "resourceExtractionType": [t for t, _ in ext],
            "resourceExtractionCount": [c for _, c in ext],
            "resourceConsumptionType": [t for t, _ in con],
            "resourceConsumptionCount": [r(c * PROD ** e) for _, c in con],
            "priceUpgrade": upg,
            "priceTypeResource": [t for t, _ in k["price"]],
            "price": [r(c * (PEOPLE if t == "People" else PRICE) ** e) for t, c in k["price"]],
        }
        out.append({"type": "BuildingData", "assetName": "%s%d" % (name, e), "fields": f})
    return out

buildings = []
for name, k in KINDS.items():
    buildings += kind_records(name, k)

# Per era the Miracle asks twice the population and four times the stocks. An era's house holds 1.5 times
# the people of the last era's and its buildings produce twice as much, so the houses a Miracle needs grow
# by a third per era and its saving time about doubles; each building on the map also raises the price by
# 3 %. The Iron and Classical Ages' Miracles ask a half and seven tenths more than that: with the plain
# rule a player who had saved through a long Bronze Age passed the Iron Age in about an hour and the
# Classical Age in less time than the Iron Age, and every age is meant to last longer than the one before.
# With these numbers the autoplayer's three players reach the Space Age's end in 22 to 24 hours, each age
# longer than the last, the Space Age taking about thirteen of them.
MIRACLE_PEOPLE = 2
MIRACLE_PRICE = 4
MIRACLE_ERA_FACTOR = {2: 1.5, 3: 1.7}
# The first two Miracles end the tutorial's stages. The Stone Age's: the capital and the three Houses it
# teaches house 17 people, and the Mine comes only after it, so it asks for 15 people and no stone. The
# Bronze Age's: the upgraded capital and Houses house 25.5 people; its stocks take most of an hour to save,
# so the Bronze Age lasts longer than the Stone Age, which the tutorial's first stages fill.
TUTORIAL_MIRACLES = {
    0: (["People", "Money", "Food", "Wood"], [15, 300, 60, 80]),
    1: (["People", "Money", "Food", "Wood", "Stone"], [25, 1170, 780, 1040, 312]),
}

def miracle():
    refs = ["$Miracle%d" % e for e in ERAS]
    out = []
    def fields(e, master=False):
        return {
            "nameBuilding": "Miracle", "numberEraBuilding": e, "imageBuilding": "miracles/miracle%d" % e,
            "buildingDatas": refs, "templateBuilding": template("Miracle", e),
            "timeConstruction": r(60 * (1 + e)), "people": 0,
            "booster": False, "boosterResearch": False, "procentBoosterResearch": 0,
            "boosterExchange": False, "procentBoosterExchange": 0,
            "resourceExtractionType": ["NumberEra"], "resourceExtractionCount": [e + 1],
            "resourceConsumptionType": [], "resourceConsumptionCount": [],
            "priceUpgrade": 0,
            "priceTypeResource": TUTORIAL_MIRACLES[e][0] if e in TUTORIAL_MIRACLES else
                                 ["People", "Money", "Food", "Wood", "Stone"],
            "price": TUTORIAL_MIRACLES[e][1] if e in TUTORIAL_MIRACLES else
                     [r(20 * MIRACLE_PEOPLE ** e)] +
                     [r(c * MIRACLE_PRICE ** e * MIRACLE_ERA_FACTOR.get(e, 1)) for c in (500, 100, 150, 50)],
        }
    out.append({"type": "BuildingData", "assetName": "Miracle", "fields": fields(0, True)})
    for e in ERAS:
        out.append({"type": "BuildingData", "assetName": "Miracle%d" % e, "fields": fields(e)})
    return out

# number: (component, name, description, era, price, levels, coefficient)
STUDIES = [
  ("StudyHuntersHouseMining", "Tracking", "Hunters houses bring in more food.", 0, 40, 10, 10),
  ("StudySawmillMining", "Sharper saws", "Sawmills cut more wood.", 0, 20, 10, 10),
  ("StudyFarmMining", "Crop rotation", "Farms grow more food.", 0, 60, 10, 10),
  ("StudyQuarryMining", "Iron picks", "Mines dig more stone.", 0, 40, 10, 10),
  ("StudyConstructionTime", "Scaffolding", "Every construction takes less time.", 0, 150, 10, 5),
  ("StudyBuildingCost", "Masonry", "Buildings and upgrades cost less.", 1, 300, 10, 1.1),
  ("StudyCostOfTiles", "Surveying", "New land costs less.", 1, 300, 10, 1.1),
  ("StudyTaxIncrease", "Tax office", "Every inhabitant pays more tax.", 1, 250, 10, 10),
  ("StudyFishingFarmMining", "Nets", "Fishing farms catch more fish.", 1, 200, 10, 10),
  ("StudyPoultryFarmMining", "Coops", "Poultry farms raise more birds.", 1, 300, 10, 10),
  ("StudyViewRange", "Watchtowers", "Every open tile sees farther.", 1, 500, 2, 50),
  ("StudyMarketMining", "Trade routes", "Markets earn more money.", 2, 800, 10, 10),
  ("StudyBakeryMining", "Ovens", "Bakeries bake more bread.", 2, 800, 10, 10),
  ("StudySawmillMining2", "Steam saws", "Sawmills cut even more wood.", 3, 2000, 10, 5),
  ("StudyQuarryMining2", "Blasting", "Mines dig even more stone.", 3, 2000, 10, 5),
  ("StudyTaxIncrease2", "Tax law", "Every inhabitant pays even more tax.", 3, 2500, 10, 5),
  ("StudyOilLocation", "Geology", "Shows every oil field on the map.", 3, 5000, 1, 100),
  ("StudyBankMining", "Credit", "Banks earn more money.", 3, 4000, 10, 10),
  ("StudyOilDerrickMining", "Drilling", "Oil derricks pump more oil.", 4, 15000, 10, 10),
  ("StudyWholeMap", "Cartography", "Shows the whole map.", 4, 20000, 1, 100),
  ("StudyCosmodromeMining", "Rocketry", "Cosmodromes earn more money.", 5, 100000, 10, 10),
]

studies = []
for n, (comp, name, desc, era, price, levels, coef) in enumerate(STUDIES):
    studies.append({"type": "StudyData", "assetName": "Study%d" % n, "fields": {
        "numberStudy": n, "numberEraStudy": era, "nameStudy": name, "descriptionStudy": desc,
        "price": price, "maxStudyProgression": levels, "coefficient": coef,
        "imageStudy": "research/" + comp[5:].lower()}})

def dump(path, records):
    lines = []
    for rec in records:
        fields = ",\n".join('    %s: %s' % (json.dumps(k), json.dumps(v)) for k, v in rec["fields"].items())
        lines.append('  {"type": %s, "assetName": %s, "fields": {\n%s\n  }}' % (
            json.dumps(rec["type"]), json.dumps(rec["assetName"]), fields))
    with open(path, "w") as f:
        f.write('{"records": [\n' + ",\n".join(lines) + "\n]}\n")

dump(os.path.join(CONTENT, "records", "buildings.json"), buildings)
dump(os.path.join(CONTENT, "records", "miracle.json"), miracle())
dump(os.path.join(CONTENT, "records", "research.json"), studies)
print(len(buildings), len(studies))
print("\n".join("%2d %s" % (n, s[0]) for n, s in enumerate(STUDIES)))

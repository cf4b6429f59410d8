#include "level/content_validator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/building_data.h"
#include "core/tile_resource.h"
#include "core/type_resource.h"
#include "platform/log.h"
#include "platform/scene_loader.h"

namespace hex {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kMiracle = "Miracle";
constexpr double kNearestBuyableDistance =
    2.5;  // tile prices grow from zero at this distance from the centre
constexpr double kOriginTolerance = 1e-3;
// Research numbers the tutorial and the price rule give a role.
constexpr int kTutorialResearchA = 1, kTutorialResearchB = 3, kTutorialResearchLevel = 5;
constexpr int kTwoLevelResearch = 10, kTwoLevelResearchMaxLevels = 2;

const std::set<std::string> kRecordTypes = {"BuildingData", "StudyData",     "TileData",
                                            "PricesData",   "ResourcesData", "ResourceType"};
const std::set<std::string> kStockNames = {"Money", "Food", "Wood", "Stone"};

struct BuildingRecord {
  std::string file;
  std::string name;
  const json* fields;
};

std::string Text(const json& j) {
  return j.is_string() ? j.get<std::string>() : j.dump();
}

bool IsWhole(const json& j, double low, double high) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  return v == std::floor(v) && v >= low && v <= high;
}

const json kNull;
const json kZero = 0;
const json kEmptyArray = json::array();
const json kEmptyObject = json::object();
const json kDefaultTerrain = "Default";
const json kUnnamed = "?";
const json kOrigin = {0, 0, 0};

// The named field, or `fallback` (one of the constants above, which outlive every use).
const json& FieldOr(const json& fields, const char* name, const json& fallback) {
  auto it = fields.find(name);
  return it == fields.end() ? fallback : *it;
}

class Checker {
 public:
  Checker(const ContentFiles& files, std::string contentDir)
      : files_(files), contentDir_(std::move(contentDir)) {}

  std::vector<std::string> Run() {
    for (const auto& [file, content] : files_.records) CollectRecords(file, content);
    for (const auto& [name, record] : buildings_) CheckBuilding(record);
    CheckKindsComplete();
    CheckMiracle();
    CheckResearchNumbers();
    CheckTexts();
    CheckScene();
    return std::move(problems_);
  }

 private:
  void Problem(const std::string& file, const std::string& record, const std::string& field,
               const std::string& what) {
    problems_.push_back(file + ": " + record + ": " + field + ": " + what);
  }

  // --- Records -------------------------------------------------------------------------------------------

  void CollectRecords(const std::string& file, const json& content) {
    if (content.is_discarded()) return;
    if (!content.is_object() || !content.contains("records") || !content["records"].is_array()) {
      Problem(file, "-", "records", "the file must hold an object with a list \"records\"");
      return;
    }
    const json& records = content["records"];
    for (size_t i = 0; i < records.size(); ++i) CollectRecord(file, i, records[i]);
  }

  void CollectRecord(const std::string& file, size_t index, const json& record) {
    std::string label = "record " + std::to_string(index);
    if (!record.is_object()) return Problem(file, label, "-", "a record must be an object");
    const json& name = FieldOr(record, "assetName", kNull);
    if (!name.is_string() || name.get<std::string>().empty())
      return Problem(file, label, "assetName", "every record needs a name");
    label = name.get<std::string>();
    const json& type = FieldOr(record, "type", kNull);
    if (!type.is_string() || !kRecordTypes.count(type.get<std::string>()))
      return Problem(file, label, "type", "unknown record type " + Text(type));
    auto [first, isNew] = recordFiles_.emplace(label, file);
    if (!isNew) return Problem(file, label, "assetName", "the name is already used in " + first->second);
    const json& fields = FieldOr(record, "fields", kEmptyObject);
    if (!fields.is_object()) return Problem(file, label, "fields", "must be an object");
    if (type == "BuildingData") buildings_[label] = {file, label, &fields};
    if (type == "StudyData") CheckStudy(file, label, fields);
  }

  void CheckBuilding(const BuildingRecord& b) {
    const json& f = *b.fields;
    const json& kind = FieldOr(f, "nameBuilding", kNull);
    if (!kind.is_string() || kind.get<std::string>().empty())
      return Problem(b.file, b.name, "nameBuilding", "every building needs its kind's name");
    const json& era = FieldOr(f, "numberEraBuilding", kZero);
    if (!IsWhole(era, 0, ContentValidator::kLastBuildingEra))
      Problem(b.file, b.name, "numberEraBuilding", "must be a whole era from 0 to 5, not " + Text(era));
    else if (!IsMaster(b) && b.name != VariantName(kind.get<std::string>(), era.get<float>()))
      Problem(b.file, b.name, "assetName",
              "must be the kind's name followed by its era (" +
                  VariantName(kind.get<std::string>(), era.get<float>()) + ") so the game can find it");
    CheckPair(b, "resourceExtractionType", "resourceExtractionCount", false);
    CheckPair(b, "resourceConsumptionType", "resourceConsumptionCount", true);
    CheckPair(b, "priceTypeResource", "price", false);
    for (const char* number : {"timeConstruction", "people", "priceUpgrade"}) {
      const json& v = FieldOr(f, number, kZero);
      if (!v.is_number() || v.get<double>() < 0)
        Problem(b.file, b.name, number, "must be 0 or more, not " + Text(v));
    }
    CheckTemplate(b);
    CheckVariantList(b, kind.get<std::string>());
  }

  bool IsMaster(const BuildingRecord& b) const {
    return b.name == Text(FieldOr(*b.fields, "nameBuilding", kNull));
  }

  void CheckPair(const BuildingRecord& b, const char* typesName, const char* countsName, bool stocksOnly) {
    const json& types = FieldOr(*b.fields, typesName, kEmptyArray);
    const json& counts = FieldOr(*b.fields, countsName, kEmptyArray);
    if (!types.is_array() || !counts.is_array()) return Problem(b.file, b.name, typesName, "must be lists");
    if (types.size() != counts.size())
      Problem(b.file, b.name, countsName,
              "has " + std::to_string(counts.size()) + " entries but " + typesName + " has " +
                  std::to_string(types.size()) + "; the two lists go together");
    const EnumInfo& info = EnumTraits<TypeResource>::Info();
    for (const json& t : types) {
      int value = 0;
      if (!t.is_string() || !info.ValueOf(t.get<std::string>(), value))
        Problem(b.file, b.name, typesName, "unknown resource " + Text(t));
      else if (stocksOnly && !kStockNames.count(t.get<std::string>()))
        Problem(b.file, b.name, typesName,
                "only Money, Food, Wood and Stone can be consumed, not " + Text(t));
    }
    for (const json& c : counts) {
      bool ok = c.is_number() && (stocksOnly ? c.get<double>() > 0 : c.get<double>() >= 0);
      if (!ok)
        Problem(b.file, b.name, countsName,
                (stocksOnly ? "amounts must be above 0, not " : "amounts must be 0 or more, not ") + Text(c));
    }
  }

  void CheckTemplate(const BuildingRecord& b) {
    const json& t = FieldOr(*b.fields, "templateBuilding", kNull);
    if (t.is_null()) return;
    std::string text = Text(t);
    if (!t.is_string() || !text.starts_with("@templates/"))
      return Problem(b.file, b.name, "templateBuilding", "must be null or \"@templates/...\", not " + text);
    if (!fs::exists(fs::path(contentDir_) / (text.substr(1) + ".json")))
      Problem(b.file, b.name, "templateBuilding", "no template file " + text.substr(1) + ".json");
  }

  void CheckVariantList(const BuildingRecord& b, const std::string& kind) {
    const json& list = FieldOr(*b.fields, "buildingDatas", kEmptyArray);
    if (!list.is_array()) return Problem(b.file, b.name, "buildingDatas", "must be a list");
    std::set<std::string> listed;
    for (const json& entry : list) {
      std::string text = Text(entry);
      if (!entry.is_string() || !text.starts_with("$")) {
        Problem(b.file, b.name, "buildingDatas", "entries must be \"$Name\" references, not " + text);
        continue;
      }
      std::string name = text.substr(1);
      auto target = buildings_.find(name);
      if (target == buildings_.end())
        Problem(b.file, b.name, "buildingDatas", "no building record named " + name);
      else if (Text(FieldOr(*target->second.fields, "nameBuilding", kNull)) != kind)
        Problem(b.file, b.name, "buildingDatas", name + " is not a variant of " + kind);
      else if (!listed.insert(name).second)
        Problem(b.file, b.name, "buildingDatas", name + " is listed twice");
    }
    for (const auto& [name, other] : buildings_) {
      if (IsMaster(other) || Text(FieldOr(*other.fields, "nameBuilding", kNull)) != kind) continue;
      if (!listed.count(name))
        Problem(b.file, b.name, "buildingDatas", "misses the variant " + name + " of its kind");
    }
  }

  void CheckKindsComplete() {
    for (const std::string& kind : ContentValidator::KindNames())
      for (int era = 0; era <= ContentValidator::kLastBuildingEra; ++era) {
        std::string name = VariantName(kind, static_cast<float>(era));
        auto it = buildings_.find(name);
        if (it == buildings_.end())
          Problem("records", name, "assetName",
                  "missing: the kind " + kind + " needs a variant for every era from 0 to 5");
        else if (Text(FieldOr(*it->second.fields, "nameBuilding", kNull)) != kind)
          Problem(it->second.file, name, "nameBuilding", "must be " + kind + " for a record of this name");
      }
  }

  void CheckMiracle() {
    auto master = buildings_.find(kMiracle);
    if (master == buildings_.end())
      Problem("records", kMiracle, "assetName", "missing: the Miracle's master record lists its era records");
    for (int era = 0; era <= ContentValidator::kLastBuildingEra; ++era) {
      auto it = buildings_.find(VariantName(kMiracle, static_cast<float>(era)));
      if (it == buildings_.end()) continue;  // reported with the other kinds
      const BuildingRecord& b = it->second;
      const json& types = FieldOr(*b.fields, "resourceExtractionType", kEmptyArray);
      const json& counts = FieldOr(*b.fields, "resourceExtractionCount", kEmptyArray);
      bool advances = false;
      for (size_t i = 0; types.is_array() && i < types.size() && counts.is_array() && i < counts.size(); ++i)
        advances |= types[i] == "NumberEra" && counts[i] == era + 1;
      if (!advances)
        Problem(b.file, b.name, "resourceExtractionType",
                "needs a NumberEra entry of " + std::to_string(era + 1) +
                    " so that completing it moves to the next era");
      const json& price = FieldOr(*b.fields, "priceTypeResource", kEmptyArray);
      if (!price.is_array() || price.empty() || price[0] != "People")
        Problem(b.file, b.name, "priceTypeResource", "the population requirement (People) must come first");
    }
  }

  // --- Research ------------------------------------------------------------------------------------------

  void CheckStudy(const std::string& file, const std::string& name, const json& f) {
    const json& number = FieldOr(f, "numberStudy", kNull);
    // The game holds research numbers as ints; a larger number must not wrap onto a small one.
    const bool numbered = number.is_number_integer() && IsWhole(number, 0, INT_MAX);
    if (!numbered) {
      Problem(file, name, "numberStudy", "must be a whole number from 0, not " + Text(number));
    } else {
      auto [first, isNew] = studyNumbers_.emplace(number.get<int>(), name);
      if (!isNew)
        Problem(file, name, "numberStudy", "number " + Text(number) + " is already used by " + first->second);
    }
    const json& levels = FieldOr(f, "maxStudyProgression", kNull);
    if (!IsWhole(levels, 1, 1e6))
      Problem(file, name, "maxStudyProgression",
              "must be a whole number of levels from 1, not " + Text(levels));
    const json& era = FieldOr(f, "numberEraStudy", kZero);
    if (!IsWhole(era, 0, ContentValidator::kLastBuildingEra))
      Problem(file, name, "numberEraStudy", "must be a whole era from 0 to 5, not " + Text(era));
    const json& price = FieldOr(f, "price", kNull);
    if (!price.is_number() || price.get<double>() <= 0)
      Problem(file, name, "price", "must be above 0, not " + Text(price));
    if (!numbered || !levels.is_number()) return;
    int n = number.get<int>();
    double max = levels.get<double>();
    if ((n == kTutorialResearchA || n == kTutorialResearchB) && max < kTutorialResearchLevel)
      Problem(file, name, "maxStudyProgression",
              "the tutorial has the player buy this research up to level 5");
    if (n == kTwoLevelResearch && max > kTwoLevelResearchMaxLevels)
      Problem(file, name, "maxStudyProgression", "research 10 is priced for two levels at most");
  }

  void CheckResearchNumbers() {
    int count = static_cast<int>(studyNumbers_.size());
    for (const auto& [number, name] : studyNumbers_)
      if (number >= count)
        Problem(recordFiles_[name], name, "numberStudy",
                "research numbers must run from 0 to " + std::to_string(count - 1) + " without gaps, not " +
                    std::to_string(number));
    for (int n = 0; n < count; ++n)
      if (!studyNumbers_.count(n))
        Problem("records", "-", "numberStudy", "no research carries number " + std::to_string(n));
  }

  // --- Texts and the main level --------------------------------------------------------------------------

  void CheckTexts() {
    const char* file = "texts/en.json";
    if (files_.texts.is_discarded()) return;
    if (files_.texts.is_null()) return Problem(file, "-", "-", "the English texts are missing");
    const json& eras = FieldOr(files_.texts, "eraNames", kNull);
    if (!eras.is_array() || eras.size() <= static_cast<size_t>(ContentValidator::kLastBuildingEra) ||
        !std::all_of(eras.begin(), eras.end(), [](const json& e) { return e.is_string(); }))
      Problem(file, "-", "eraNames", "needs a name for every era from 0 to 5");
  }

  void CheckScene() {
    const char* file = "scenes/main.json";
    const json& scene = files_.mainScene;
    if (scene.is_discarded()) return;
    if (scene.is_null()) return Problem(file, "-", "-", "the main level is missing");
    const json& objects = FieldOr(scene, "objects", kNull);
    if (!objects.is_array()) return Problem(file, "-", "objects", "must be a list of objects");
    std::string path;
    const json* player = FindComponent(objects, "PlayerData", "", path);
    if (!player) return Problem(file, "-", "PlayerData", "the main level needs the player state");
    const json& fields = FieldOr(*player, "fields", kEmptyObject);
    CheckStudyList(file, path, FieldOr(fields, "studyDatas", kEmptyArray));
    const json& wrap = FieldOr(fields, "wrapTiles", kNull);
    const json* tiles = wrap.is_string() ? FindObject(objects, wrap.get<std::string>()) : nullptr;
    if (!tiles)
      return Problem(file, path, "wrapTiles", "must name the object that holds the tiles, not " + Text(wrap));
    CheckTiles(file, wrap.get<std::string>(), FieldOr(*tiles, "children", kEmptyArray));
  }

  void CheckStudyList(const std::string& file, const std::string& path, const json& list) {
    std::set<std::string> listed;
    for (const json& entry : list) {
      std::string name = Text(entry).substr(entry.is_string() && Text(entry).starts_with("$") ? 1 : 0);
      bool known = recordFiles_.count(name) && std::any_of(studyNumbers_.begin(), studyNumbers_.end(),
                                                           [&](const auto& n) { return n.second == name; });
      if (!known)
        Problem(file, path, "studyDatas", "no research record " + Text(entry));
      else if (!listed.insert(name).second)
        Problem(file, path, "studyDatas", name + " is listed twice");
    }
    for (const auto& [number, name] : studyNumbers_)
      if (!listed.count(name)) Problem(file, path, "studyDatas", "misses the research " + name);
  }

  // A tile as the player state numbers it: the object's scene entry and, for a template instance, the
  // template's root entry, which supplies what the instance does not set.
  struct TileEntry {
    std::string path;
    const json* entry;
    const json* templateRoot;  // null for a plain object
    bool directlyBelowHolder;
  };

  // The template's root object entry, read once from the content directory; null when it cannot be read.
  const json* TemplateRoot(const json& entry) {
    const json& key = FieldOr(entry, "template", kNull);
    if (!key.is_string()) return nullptr;
    auto [it, isNew] = templateRoots_.emplace(key.get<std::string>(), json());
    if (isNew) {
      std::ifstream in(fs::path(contentDir_) / (key.get<std::string>() + ".json"));
      json doc = in ? json::parse(in, nullptr, false) : json();
      if (doc.is_object() && doc.contains("object") && doc["object"].is_object()) it->second = doc["object"];
    }
    return it->second.is_object() ? &it->second : nullptr;
  }

  static const json* TileComponent(const json* object) {
    if (!object) return nullptr;
    for (const json& c : FieldOr(*object, "components", kEmptyArray))
      if (c.is_object() && FieldOr(c, "type", kNull) == "TileController") return &c;
    return nullptr;
  }

  // Depth-first like the player state's collection of tiles: inactive objects and everything below them
  // are skipped, and an instance's template children come before its own.
  void CollectTiles(const json& objects, const std::string& parentPath, bool belowHolder,
                    std::vector<TileEntry>& tiles) {
    if (!objects.is_array()) return;
    for (const json& o : objects) {
      if (!o.is_object()) continue;
      const json* root = TemplateRoot(o);
      const json& active = FieldOr(o, "active", root ? FieldOr(*root, "active", kNull) : kNull);
      if (active == false) continue;
      std::string path =
          parentPath + "/" + Text(FieldOr(o, "name", root ? FieldOr(*root, "name", kUnnamed) : kUnnamed));
      if (TileComponent(&o) || TileComponent(root)) tiles.push_back({path, &o, root, belowHolder});
      if (root) CollectTiles(FieldOr(*root, "children", kEmptyArray), path, false, tiles);
      CollectTiles(FieldOr(o, "children", kEmptyArray), path, false, tiles);
    }
  }

  // The terrain the tile starts with: the instance's override, its own component, its template's.
  const json& TerrainOf(const TileEntry& tile) {
    const json& overrides = FieldOr(FieldOr(*tile.entry, "overrides", kEmptyObject), "TileController", kNull);
    if (overrides.is_object() && overrides.contains("tileResource")) return overrides["tileResource"];
    for (const json* object : {tile.entry, tile.templateRoot})
      if (const json* component = TileComponent(object)) {
        const json& fields = FieldOr(*component, "fields", kEmptyObject);
        if (fields.is_object() && fields.contains("tileResource")) return fields["tileResource"];
      }
    return kDefaultTerrain;
  }

  void CheckTiles(const std::string& file, const std::string& wrapPath, const json& children) {
    std::vector<TileEntry> tiles;
    CollectTiles(children, wrapPath, true, tiles);
    if (tiles.empty()) return Problem(file, wrapPath, "children", "the map has no tiles");
    for (size_t i = 0; i < tiles.size(); ++i) {
      const TileEntry& tile = tiles[i];
      CheckTerrain(file, tile);
      // Tiles nested deeper sit in their parent's frame; only those placed on the map itself are measured.
      if (tile.directlyBelowHolder) CheckTilePosition(file, tile, i);
    }
  }

  void CheckTerrain(const std::string& file, const TileEntry& tile) {
    const json& terrain = TerrainOf(tile);
    int value = 0;
    if (!terrain.is_string() || !EnumTraits<TileResource>::Info().ValueOf(terrain.get<std::string>(), value))
      Problem(file, tile.path, "tileResource", "unknown terrain " + Text(terrain));
  }

  void CheckTilePosition(const std::string& file, const TileEntry& tile, size_t idTile) {
    const json& p = FieldOr(*tile.entry, "position", kOrigin);
    if (!p.is_array() || p.size() != 3 ||
        !std::all_of(p.begin(), p.end(), [](const json& c) { return c.is_number(); }))
      return Problem(file, tile.path, "position", "must be [x, y, z]");
    double distance = std::hypot(p[0].get<double>(), p[2].get<double>());
    if (idTile == 0 && distance > kOriginTolerance)
      Problem(file, tile.path, "position", "tile 0 holds the capital and must lie at the centre of the map");
    if (idTile > 0 && distance <= kNearestBuyableDistance)
      Problem(file, tile.path, "position",
              "lies " + std::to_string(distance) +
                  " from the centre; tiles must be farther than 2.5 for positive prices");
  }

  static const json* FindObject(const json& objects, std::string_view path) {
    while (path.starts_with('/')) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const json& o : objects)
      if (o.is_object() && Text(FieldOr(o, "name", kNull)) == head) {
        if (slash == std::string_view::npos) return &o;
        return FindObject(FieldOr(o, "children", kEmptyArray), path.substr(slash + 1));
      }
    return nullptr;
  }

  static const json* FindComponent(const json& objects, const std::string& type, const std::string& parent,
                                   std::string& path) {
    for (const json& o : objects) {
      if (!o.is_object()) continue;
      std::string here = parent + "/" + Text(FieldOr(o, "name", kUnnamed));
      for (const json& c : FieldOr(o, "components", kEmptyArray))
        if (c.is_object() && FieldOr(c, "type", kNull) == type) {
          path = here;
          return &c;
        }
      if (const json* found = FindComponent(FieldOr(o, "children", kEmptyArray), type, here, path))
        return found;
    }
    return nullptr;
  }

  const ContentFiles& files_;
  std::string contentDir_;
  std::vector<std::string> problems_;
  std::map<std::string, std::string> recordFiles_;  // every record name, with its file
  std::map<std::string, BuildingRecord> buildings_;
  std::map<int, std::string> studyNumbers_;
  std::map<std::string, json> templateRoots_;  // by template key; null when unreadable
};

json ReadJson(const fs::path& path, const std::string& label, std::vector<std::string>& problems) {
  std::ifstream in(path);
  if (!in) return json();
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    problems.push_back(label + ": -: -: not valid JSON (" + e.what() + ")");
    return json(json::value_t::discarded);  // already reported
  }
}

}  // namespace

const std::vector<std::string>& ContentValidator::KindNames() {
  static const std::vector<std::string> names = {"Capital",      "Miracle",    "House",  "Hunters house",
                                                 "Sawmill",      "Mine",       "Farm",   "Fishing farm",
                                                 "Poultry farm", "Market",     "Bank",   "Oil derrick",
                                                 "Bakery",       "Cosmodrome", "Temple", "Small settlement"};
  return names;
}

std::vector<std::string> ContentValidator::Check(const ContentFiles& files, const std::string& contentDir) {
  return Checker(files, contentDir).Run();
}

std::vector<std::string> ContentValidator::CheckDirectory(const std::string& contentDir) {
  std::vector<std::string> problems;
  ContentFiles files;
  fs::path root(contentDir);
  std::error_code ec;
  if (fs::is_directory(root / "records", ec))
    for (const auto& entry : fs::recursive_directory_iterator(root / "records"))
      if (entry.is_regular_file() && entry.path().extension() == ".json") {
        std::string label = fs::relative(entry.path(), root).generic_string();
        files.records[label] = ReadJson(entry.path(), label, problems);
      }
  files.texts = ReadJson(root / "texts" / "en.json", "texts/en.json", problems);
  files.mainScene = ReadJson(root / "scenes" / "main.json", "scenes/main.json", problems);
  std::vector<std::string> found = Check(files, contentDir);
  problems.insert(problems.end(), found.begin(), found.end());
  return problems;
}

void ContentValidator::RequireValid(const std::string& contentDir) {
  std::vector<std::string> problems = CheckDirectory(contentDir);
  if (problems.empty()) return;
  std::string all;
  for (const std::string& p : problems) {
    Log::Error(p);
    all += p + "\n";
  }
  throw ContentError("The game's content has " + std::to_string(problems.size()) + " problems:\n" + all);
}

}  // namespace hex

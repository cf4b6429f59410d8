#include "level/content_validator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "core/player_data.h"
#include "core/study_data.h"
#include "economy/building_controller.h"
#include "map/tile_controller.h"
#include "map/tile_look.h"
#include "map/tile_look_parts.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/world.h"

namespace hex {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kMainScene = "scenes/main";
constexpr const char* kMainSceneFile = "scenes/main.json";
constexpr const char* kTextsFile = "texts/en.json";
constexpr const char* kMiracle = "Miracle";
// Tile prices grow from zero at this distance from the centre.
constexpr float kNearestBuyableDistance = 2.5f;
// Tile 0 may lie this far off the centre, which leaves room for rounding in its coordinates.
constexpr float kOriginTolerance = 1e-3f;
constexpr const char* kTileNamePrefix = "Tile ";

class AcrossChecker {
 public:
  AcrossChecker(const World& world, const SceneLoader& loader, std::vector<std::string>& problems)
      : world_(world), loader_(loader), problems_(problems) {
    // Records that could not be read whole are left out, so their unset fields do not cause
    // further messages in the checks that walk this list.
    for (BuildingData* b : world.AssetsOfType<BuildingData>())
      if (loader.FieldsRead(b)) buildings_.push_back(b);
  }

  void CheckRecordsAndTexts() {
    CheckKindsComplete();
    CheckMiracleMaster();
    for (const BuildingData* b : buildings_) CheckVariantList(*b);
    CheckResearchNumbers();
    CheckTexts();
  }

  void CheckMainLevel() {
    const PlayerData* player = world_.FindObjectOfType<PlayerData>(true);
    // Problem returns nothing, as this method does, so the problem is reported and the check left
    // in one statement.
    if (!player) return Problem(kMainSceneFile, "-", "PlayerData", "the main level needs the player state");
    if (!loader_.FieldsRead(player)) return;  // reported by the loader
    std::string path = player->GetGameObject().Path();
    CheckStudyList(path, player->studyDatas);
    if (!player->wrapTiles)
      return Problem(kMainSceneFile, path, "wrapTiles", "must name the object that holds the tiles");
    CheckTiles(*player->wrapTiles);
  }

 private:
  // A line reads "file: where: field: what", with "-" for a part that does not apply.
  void Problem(const std::string& file, const std::string& where, const std::string& field,
               const std::string& what) {
    problems_.push_back(file + ": " + where + ": " + field + ": " + what);
  }
  void RecordProblem(const Asset& record, const std::string& field, const std::string& what) {
    Problem(loader_.RecordFile(record.AssetName()), record.AssetName(), field, what);
  }

  // --- Buildings -----------------------------------------------------------------------------------------

  void CheckKindsComplete() {
    // The 16 kinds with eras 0 to 5 require 96 records, for example Farm0 to Farm5 for the kind
    // Farm.
    for (const std::string& kind : ContentValidator::KindNames())
      for (int era = 0; era <= ContentValidator::kLastBuildingEra; ++era) {
        std::string name = VariantName(kind, static_cast<float>(era));
        auto* variant = dynamic_cast<const BuildingData*>(world_.FindAsset(name));
        // The cast also gives null for an asset of another type, so a name taken by something that
        // is not a building counts as missing. A record found under the right name must state the
        // same kind.
        if (!variant)
          Problem("records", name, "assetName",
                  "missing: the kind " + kind + " needs a variant for every era from 0 to 5");
        else if (variant->nameBuilding != kind)
          RecordProblem(*variant, "nameBuilding", "must be " + kind + " for a record of this name");
      }
  }

  // The master bears the bare name without an era number, so the loop over kinds and eras does not
  // cover it.
  void CheckMiracleMaster() {
    if (!dynamic_cast<const BuildingData*>(world_.FindAsset(kMiracle)))
      Problem("records", kMiracle, "assetName", "missing: the Miracle's master record lists its era records");
  }

  // A building finds the variants of its kind in its own list, so the list holds each of them once.
  void CheckVariantList(const BuildingData& b) {
    if (b.nameBuilding.empty()) return;  // reported by the record itself
    // Holds the accepted entries. It reveals a repeated entry at once and, after the loop, the
    // variants that were left out.
    std::set<const BuildingData*> listed;
    for (const Ref<BuildingData>& variant : b.buildingDatas) {
      if (!variant)
        RecordProblem(b, "buildingDatas", "entries must be \"$Name\" references, not null");
      else if (variant->nameBuilding != b.nameBuilding)
        RecordProblem(b, "buildingDatas", variant->AssetName() + " is not a variant of " + b.nameBuilding);
      else if (!listed.insert(variant.Get()).second)
        RecordProblem(b, "buildingDatas", variant->AssetName() + " is listed twice");
    }
    // The opposite direction: each variant of the kind that was read whole must be in the list,
    // including this record itself if it is a variant. Masters stand for no era and are not
    // expected there.
    for (const BuildingData* other : buildings_)
      if (!other->IsMaster() && other->nameBuilding == b.nameBuilding && !listed.count(other))
        RecordProblem(b, "buildingDatas", "misses the variant " + other->AssetName() + " of its kind");
  }

  // --- Research ------------------------------------------------------------------------------------------

  // The player state keeps research progress by number, so the numbers run from 0 without gaps.
  void CheckResearchNumbers() {
    for (const StudyData* study : world_.AssetsOfType<StudyData>()) {
      if (!loader_.FieldsRead(study) || study->numberStudy < 0) continue;  // reported by the record itself
      // The first record with a number keeps it, and a later one is reported with the name of the
      // first.
      auto [first, isNew] = studyNumbers_.emplace(study->numberStudy, study);
      if (!isNew)
        RecordProblem(*study, "numberStudy",
                      "number " + std::to_string(study->numberStudy) + " is already used by " +
                          first->second->AssetName());
    }
    // Counts distinct numbers, so a duplicate does not widen the expected range. With 0, 1 and 3
    // in use the count is 3: number 3 is reported as out of range, and the last loop reports that
    // number 2 is missing.
    int count = static_cast<int>(studyNumbers_.size());
    for (const auto& [number, study] : studyNumbers_)
      if (number >= count)
        RecordProblem(*study, "numberStudy",
                      "research numbers must run from 0 to " + std::to_string(count - 1) +
                          " without gaps, not " + std::to_string(number));
    for (int n = 0; n < count; ++n)
      if (!studyNumbers_.count(n))
        Problem("records", "-", "numberStudy", "no research carries number " + std::to_string(n));
  }

  // --- Texts ---------------------------------------------------------------------------------------------

  void CheckTexts() {
    std::ifstream in(fs::path(loader_.ContentDir()) / kTextsFile);
    if (!in) return Problem(kTextsFile, "-", "-", "the English texts are missing");
    json texts;
    // A syntax error is turned into a problem here, so it does not end the whole check as an
    // escaping exception would.
    try {
      texts = json::parse(in);
    } catch (const json::exception& e) {
      return Problem(kTextsFile, "-", "-", std::string("not valid JSON (") + e.what() + ")");
    }
    // The last Miracle moves the player one era beyond the buildings' last, and that era is shown too.
    const auto lastEra = static_cast<size_t>(PlayerData::kLastEra);
    // A null pointer stands for both a file that is not an object and one without eraNames, so the
    // condition below needs a single test before it looks inside.
    const json* eras = texts.is_object() && texts.contains("eraNames") ? &texts["eraNames"] : nullptr;
    // Eras count from 0, so the list needs one name more than the last era's number: a last era of
    // 6 needs 7 names. Extra names are accepted, but each entry must be a string.
    if (!eras || !eras->is_array() || eras->size() <= lastEra ||
        !std::all_of(eras->begin(), eras->end(), [](const json& e) { return e.is_string(); }))
      Problem(kTextsFile, "-", "eraNames", "needs a name for every era from 0 to " + std::to_string(lastEra));
  }

  // --- The main level ------------------------------------------------------------------------------------

  void CheckStudyList(const std::string& path, const std::vector<Ref<StudyData>>& list) {
    // Order does not matter in this list; each research must be in it exactly once.
    std::set<const StudyData*> listed;
    for (const Ref<StudyData>& study : list) {
      if (!study)
        Problem(kMainSceneFile, path, "studyDatas", "entries must be \"$Name\" references, not null");
      else if (!listed.insert(study.Get()).second)
        Problem(kMainSceneFile, path, "studyDatas", study->AssetName() + " is listed twice");
    }
    // Research whose fields could not be read is expected too, since only the identity of the
    // record is compared here.
    for (const StudyData* study : world_.AssetsOfType<StudyData>())
      if (!listed.count(study))
        Problem(kMainSceneFile, path, "studyDatas", "misses the research " + study->AssetName());
  }

  // The player state numbers the tiles below the holder as it finds them, depth first, and saves open tiles
  // and buildings by number: an object there that is not a tile would give every tile after it the number
  // of another.
  void CheckTiles(GameObject& holder) {
    // Looks at the holder's direct children only. A problem here does not stop the checks below,
    // which work on the tiles that are found.
    for (size_t i = 0; i < holder.ChildCount(); ++i) {
      GameObject& child = *holder.Child(i);
      if (!child.GetComponent<TileController>())
        Problem(kMainSceneFile, child.Path(), "template",
                "is not a tile; every object below the tile holder must be an instance of templates/tile, or "
                "the tiles after it take the numbers of others");
    }
    // The index in this list is taken as the tile's number, so the search must meet the tiles in
    // the same order as the player state does.
    std::vector<TileController*> tiles = holder.GetComponentsInChildren<TileController>();
    if (tiles.empty()) return Problem(kMainSceneFile, holder.Path(), "children", "the map has no tiles");
    for (size_t id = 0; id < tiles.size(); ++id) CheckTilePosition(*tiles[id], id);
    CheckTileNames(tiles);
    CheckBuildingTemplates(tiles);
  }

  // A tile named "Tile 12" must be tile 12: a tile left out or added in the middle of the map would make the
  // numbers in saved games name other tiles. The first tile out of step is reported.
  void CheckTileNames(const std::vector<TileController*>& tiles) {
    for (size_t id = 0; id < tiles.size(); ++id) {
      const std::string& name = tiles[id]->GetGameObject().Name();
      // Tiles with other names make no claim about their number and are passed over.
      if (!name.starts_with(kTileNamePrefix)) continue;
      std::string number = name.substr(std::string_view(kTileNamePrefix).size());
      // A suffix that is empty or not all digits, as in "Tile 3b", is no number and is passed
      // over. The rest is compared as text, so a long number cannot overflow, but leading zeros
      // count as a difference.
      if (number.empty() ||
          !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
          number == std::to_string(id))
        continue;
      // Stops at the first mismatch, since one added or missing tile shifts all those after it. If
      // "Tile 12" is found at index 13, an extra tile stands somewhere before it.
      return Problem(
          kMainSceneFile, tiles[id]->GetGameObject().Path(), "name",
          "the player state numbers this tile " + std::to_string(id) +
              "; a tile before it is missing or added, so saved tile numbers would name other tiles");
    }
  }

  // A tile shows a building by finding the template named like its record ("Farm2") in its list. The tiles
  // of a map mostly share one list, which is judged once.
  void CheckBuildingTemplates(const std::vector<TileController*>& tiles) {
    std::map<std::string, std::pair<const TileController*, int>> missing;  // first tile lacking it, count
    std::set<std::vector<const GameObject*>> judged;
    std::vector<const GameObject*> list, lastList;
    std::vector<std::string> lastMissing;
    for (const TileController* tile : tiles) {
      list.clear();
      for (const Ref<GameObject>& building : BuildingsOf(*tile)) list.push_back(building.Get());
      if (tiles.front() == tile || list != lastList) {
        lastMissing = MissingTemplates(list);
        lastList = list;
        if (judged.insert(list).second)
          for (const GameObject* building : list)
            if (building) CheckBuildingTemplateOnce(*building);
      }
      for (const std::string& name : lastMissing) {
        auto [it, isNew] = missing.emplace(name, std::make_pair(tile, 0));
        ++it->second.second;
      }
    }
    for (const auto& [name, where] : missing)
      Problem(kMainSceneFile, where.first->GetGameObject().Path(), "buildings",
              "no building template named " + name + " to show that building" +
                  (where.second > 1 ? " (nor on " + std::to_string(where.second - 1) + " other tiles)" : ""));
  }

  // A tile takes the list of its look when it names none of its own.
  static const std::vector<Ref<GameObject>>& BuildingsOf(const TileController& tile) {
    const TileLook* look = tile.GetComponent<TileLook>();
    if (!tile.buildings.empty() || !look || !look->templateLook) return tile.buildings;
    const auto* parts = look->templateLook->GetComponent<TileLookParts>();
    return parts ? parts->buildings : tile.buildings;
  }

  // The variants (records that are not a kind's master) that no template of `list` is named after.
  std::vector<std::string> MissingTemplates(const std::vector<const GameObject*>& list) const {
    std::set<std::string> names;
    for (const GameObject* building : list)
      if (building) names.insert(building->Name());
    std::vector<std::string> lacking;
    for (const BuildingData* b : buildings_)
      if (!b->IsMaster() && !names.count(b->AssetName())) lacking.push_back(b->AssetName());
    return lacking;
  }

  void CheckBuildingTemplateOnce(const GameObject& building) {
    if (checkedTemplates_.insert(&building).second) CheckBuildingTemplate(building);
  }

  // The building a tile places works by its controller, which reads the record of the template's name.
  void CheckBuildingTemplate(const GameObject& building) {
    const std::string file = TemplateFileOf(building);
    const BuildingController* controller = building.GetComponent<BuildingController>();
    if (!controller)
      return Problem(file, building.Path(), "BuildingController", "a building template needs its controller");
    if (!loader_.FieldsRead(controller)) return;  // reported by the loader
    if (!controller->buildingData || controller->buildingData->AssetName() != building.Name())
      Problem(file, building.Path() + ":BuildingController", "buildingData",
              "must be $" + building.Name() + ", the record of the template's name");
  }

  // Building templates are kept below templates/buildings under their own names.
  std::string TemplateFileOf(const GameObject& root) const {
    std::string key = "templates/buildings/" + root.Name();
    // The file is named only if the template stored under that key is this very object. Otherwise
    // the general "templates" is reported rather than a file that may be the wrong one.
    return world_.FindTemplate(key) == &root ? key + ".json" : "templates";
  }

  // Prices grow with the distance from the centre, where the capital stands on tile 0.
  void CheckTilePosition(const TileController& tile, size_t idTile) {
    std::string path = tile.GetGameObject().Path();
    float distance = tile.GetTransform().Position().Length();
    if (idTile == 0 && distance > kOriginTolerance)
      Problem(kMainSceneFile, path, "position",
              "tile 0 holds the capital and must lie at the centre of the map");
    // Exactly 2.5 is refused as well: the distance rule of PricesController gives 0 there, so the
    // tile would be charged the fallback share instead of a price that follows its distance.
    if (idTile > 0 && distance <= kNearestBuyableDistance)
      Problem(kMainSceneFile, path, "position",
              "lies " + std::to_string(distance) +
                  " from the centre; tiles must be farther than 2.5 for positive prices");
  }

  const World& world_;
  const SceneLoader& loader_;
  std::vector<std::string>& problems_;
  std::vector<const BuildingData*> buildings_;  // those read whole
  std::map<int, const StudyData*> studyNumbers_;
  std::set<const GameObject*> checkedTemplates_;
};

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// A kind added here at once requires a record for each building era.
const std::vector<std::string>& ContentValidator::KindNames() {
  static const std::vector<std::string> names = {"Capital",      "Miracle",    "House",  "Hunters house",
                                                 "Sawmill",      "Mine",       "Farm",   "Fishing farm",
                                                 "Poultry farm", "Market",     "Bank",   "Oil derrick",
                                                 "Bakery",       "Cosmodrome", "Temple", "Small settlement"};
  return names;
}

void ContentValidator::CheckRecords(const World& world, const SceneLoader& loader,
                                    std::vector<std::string>& problems) {
  AcrossChecker(world, loader, problems).CheckRecordsAndTexts();
}

void ContentValidator::CheckMainLevel(const World& world, const SceneLoader& loader,
                                      std::vector<std::string>& problems) {
  AcrossChecker(world, loader, problems).CheckMainLevel();
}

std::vector<std::string> ContentValidator::CheckDirectory(const std::string& contentDir) {
  return CheckScenes(contentDir, OtherScenes(contentDir));
}

namespace {

// Leaves a level that was built without waking it.
struct Checked {};

}  // namespace

void ContentValidator::CheckBuiltScene(SceneLoader& loader, const std::string& scene,
                                       const std::function<void()>& check,
                                       std::vector<std::string>& problems) {
  try {
    loader.LoadScene(scene, [&] {
      check();
      throw Checked{};
    });
  } catch (const Checked&) {
  } catch (const ContentError& e) {
    problems.push_back(e.what());  // a file of the wrong form ends the check of that file
  }
}

std::vector<std::string> ContentValidator::CheckScenes(const std::string& contentDir,
                                                       const std::vector<std::string>& others) {
  std::vector<std::string> problems;
  World world;
  SceneLoader loader(world, contentDir);
  loader.CollectProblemsIn(problems);
  try {
    loader.LoadAllRecords();
    CheckRecords(world, loader, problems);
    CheckBuiltScene(
        loader, kMainScene, [&] { CheckMainLevel(world, loader, problems); }, problems);
  } catch (const ContentError& e) {
    problems.push_back(e.what());  // a records file of the wrong form
  }
  // The same world and loader: the records and templates are read once.
  for (const std::string& scene : others)
    if (scene != kMainScene)
      CheckBuiltScene(
          loader, scene, [] {}, problems);
  return Unique(problems);
}

void ContentValidator::LoadValidLevel(World& world, const std::string& contentDir, const std::string& scene,
                                      const std::function<void()>& beforeWaking) {
  std::vector<std::string> problems;
  SceneLoader loader(world, contentDir);
  loader.CollectProblemsIn(problems);
  struct Refused {};  // leaves the built level without waking it
  try {
    loader.LoadAllRecords();
    CheckRecords(world, loader, problems);
    if (scene != kMainScene)
      CheckBuiltScene(
          loader, kMainScene, [&] { CheckMainLevel(world, loader, problems); }, problems);
    loader.LoadScene(scene, [&] {
      if (scene == kMainScene) CheckMainLevel(world, loader, problems);
      if (!problems.empty()) throw Refused{};
      beforeWaking();
    });
  } catch (const Refused&) {
  } catch (const ContentError& e) {
    problems.push_back(e.what());
  }
  RefuseAny(Unique(problems));
}

std::vector<std::string> ContentValidator::OtherScenes(const std::string& contentDir) {
  std::vector<std::string> scenes;
  std::error_code ignored;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(contentDir) / "scenes", ignored))
    if (entry.is_regular_file(ignored) && entry.path().extension() == ".json" &&
        entry.path().stem() != "main")
      scenes.push_back("scenes/" + entry.path().stem().string());
  std::sort(scenes.begin(), scenes.end());
  return scenes;
}

// A problem of the main level also shows in the levels made from it; it is listed once.
std::vector<std::string> ContentValidator::Unique(const std::vector<std::string>& problems) {
  std::vector<std::string> unique;
  std::set<std::string> seen;
  for (const std::string& problem : problems)
    if (seen.insert(problem).second) unique.push_back(problem);
  return unique;
}

void ContentValidator::RequireValid(const std::string& contentDir, const std::string& scene) {
  RefuseAny(CheckScenes(contentDir, {scene}));
}

void ContentValidator::RefuseAny(const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  std::string all;
  for (const std::string& p : problems) {
    Log::Error(p);
    all += p + "\n";
  }
  throw ContentError("The game's content has " + std::to_string(problems.size()) + " problems:\n" + all);
}

}  // namespace hex

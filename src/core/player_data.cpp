/*
 * Keeps the player's progress in memory in step with a keyed save store, and repairs unusable
 * saved values while loading. Load reads the keys in a fixed order, because later steps check
 * against earlier results: tile ids against the collected map, constructions against the
 * buildings. Each loader replaces what it cannot use, and ReportDamage notes the key, so that the
 * last step of Load can write the value in use back. After that, the mutators change a member and
 * write its whole record straight away. Stock changes are the exception: callers change the
 * numbers directly inside a StockChange, whose end saves them.
 */
#include "core/player_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/building_data.h"
#include "core/building_kinds.h"
#include "core/resource_table.h"
#include "core/singleton.h"
#include "core/study_data.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/world.h"
#include "tutorial/tutorial_controller.h"

namespace hex {

namespace {

constexpr double kDebugResourceAmount = 1e12;
constexpr float kLastMiracleEra = 5;
constexpr size_t kListedInSentence = 5;

// "900, 1200 and 3 more", for sentences about skipped save entries.
template <class T, class Show>
std::string ListSome(const std::vector<T>& items, Show show) {
  // Shows at most kListedInSentence items and counts the rest: seven ids give five of them
  // followed by " and 2 more". `show` has to return a std::string, since the separator in front of
  // it is a plain character pointer.
  std::string text;
  for (size_t i = 0; i < items.size() && i < kListedInSentence; ++i) text += (i ? ", " : "") + show(items[i]);
  if (items.size() > kListedInSentence)
    text += " and " + std::to_string(items.size() - kListedInSentence) + " more";
  return text;
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// %g keeps six significant digits, so 1234567 reads 1.23457e+06. It also writes NaN and infinities
// as words, which the damage sentences need.
std::string NumberText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// The length is tested before either character is read. The casts matter because std::isdigit is
// undefined for negative char values, which a damaged entry can contain.
bool IsTwoDigitEra(const std::string& entry) {
  return entry.size() >= 2 && std::isdigit(static_cast<unsigned char>(entry[0])) &&
         std::isdigit(static_cast<unsigned char>(entry[1]));
}

// The era of a checked entry: its first two characters.
float EraOfEntry(const std::string& entry) {
  // "03House" gives 0 * 10 + 3 = 3. There is no check here: the entry must have passed
  // IsTwoDigitEra or come from BuildingEntry with an era from 0 to 99.
  return static_cast<float>((entry[0] - '0') * 10 + (entry[1] - '0'));
}

constexpr const char* kRewardPendingKey = "rewardForTutorialPending";
constexpr const char* kLastSaveTimeKey = "lastSaveTime";

}  // namespace

void PlayerData::Fields(FieldVisitor& v) {
  v("tutorialController", tutorialController);
  v.State("compliteAllTutorial", compliteAllTutorial);
  v.State("rewardForTutorialPending", rewardForTutorialPending);
  v("miracleBuyUIController", miracleBuyUIController);
  v("levelController", levelController);
  v("resourcesController", resourcesController);
  v("pricesController", pricesController);
  v("wrapTiles", wrapTiles);
  v.State("tileControllers", tileControllers);
  v.State("openTiles", openTiles);
  v.State("constructionTiles", constructionTiles);
  v.State("numberEra", numberEra);
  v.State("money", money);
  v.State("food", food);
  v.State("wood", wood);
  v.State("stone", stone);
  v("studyDatas", studyDatas);
  v.State("currentStudyProgressions", currentStudyProgressions);
  v("studyTimeConstruction", studyTimeConstruction);
  v.State("maxLevel", maxLevel);
  v.State("lastSaveTime", lastSaveTime);
  v.Operation("DebugAddResource",
              [this](const std::string& typeResource) { DebugAddResource(typeResource); });
}

void PlayerData::Awake() {
  ClaimSingleton(playerData, this);
}

void PlayerData::Start() {
  if (playerData != this) return;  // a second instance, on its way out
  CollectTiles();
  Load();
}

void PlayerData::OnDestroy() {
  ReleaseSingleton(playerData, this);
}

// A tile's number is its position among the children of wrapTiles, and the save file refers to
// tiles by that number. Reordering the children, or inserting one before others, would therefore
// move saved buildings to different tiles.
void PlayerData::CollectTiles() {
  tileControllers.clear();
  if (!wrapTiles) return;
  for (TileController* tile : wrapTiles->GetComponentsInChildren<TileController>()) {
    // Taken before the tile is appended, so the first tile gets 0 and idTile equals its index in
    // tileControllers.
    tile->idTile = static_cast<int>(tileControllers.size());
    tile->levelController = levelController;
    tile->resourcesController = resourcesController;
    tile->pricesController = pricesController;
    tileControllers.emplace_back(tile);
  }
}

// Needs a world that has a save store, since the pointer is dereferenced unchecked.
SaveStore& PlayerData::Store() const {
  return *GetWorld().GetSaveStore();
}

// repairKeys_ is a set, so a key with several kinds of damage yields several sentences but a
// single repair.
void PlayerData::ReportDamage(const std::string& key, const std::string& sentence) {
  loadProblems_.push_back(sentence);
  repairKeys_.insert(key);
  Store().ReportDamage(sentence);  // logs it and keeps a copy of the file as it is
}

// With 10 tiles, ids 0 to 9 pass while -1 and 10 fail. RestoreTileStates indexes tileControllers
// only after this test.
bool PlayerData::IsTileOnMap(int idTile) const {
  return idTile >= 0 && static_cast<size_t>(idTile) < tileControllers.size();
}

// --- Load -------------------------------------------------------------------------------------------------

void PlayerData::Load() {
  loadProblems_.clear();
  if (tileControllers.empty()) CollectTiles();  // loaded by another component before our own start
  // Open tiles, buildings and constructions must all be read before orphans can be dropped and
  // tile states restored. StartSetup then finds each tile's flags set, but the era, stocks and
  // research levels still hold whatever they had before this Load.
  LoadOpenTiles();
  LoadBuildings();
  LoadConstructionTiles();
  DropOrphanedConstructions();
  RestoreTileStates();
  for (auto& tile : tileControllers)
    if (tile) tile->StartSetup();
  LoadEra();
  LoadStocks();
  LoadLastSaveTime();
  LoadStudyProgressions();
  maxLevel = Store().GetInt("maxLevel").value_or(0);
  LoadTutorialStage();
  // Must stay last: the repair writes from the members, so running it earlier could save values
  // not loaded yet. It may also stamp a new write time in the store, which is harmless to
  // lastSaveTime because that was read above.
  RepairDamagedKeys();
}

// Damage the game tolerates stays tolerated only once: the copy of the file as it was is kept by now, and
// the values the game uses instead go back over the damaged keys, so the next start finds a clean save.
void PlayerData::RepairDamagedKeys() {
  // Keys the store itself marks as damaged join those the loaders found through ReportDamage.
  for (const std::string& key : Store().DamagedKeys()) repairKeys_.insert(key);
  if (repairKeys_.empty()) return;
  SaveStore::Batch batch(Store());
  // The era and the four stocks share one writer, so damage to one of them rewrites all five. The
  // set can then call SaveResources more than once, which only repeats the same values inside this
  // batch.
  for (const std::string& key : repairKeys_) {
    if (key == "openTiles")
      SaveOpenTiles();
    else if (key == "buildingsDictionary")
      SaveBuildingDictionary();
    else if (key == "constructionTiles")
      SaveConstractionTiles();
    else if (key == "currentStudyProgressions")
      SaveStudyProgression();
    else if (key == "maxLevel")
      Save();
    else if (key == "stageTutorial")
      Store().SetInt("stageTutorial", loadedStageTutorial_);
    else if (key == kRewardPendingKey)
      SetRewardForTutorialPending(rewardForTutorialPending);
    else if (key == "numberEra" || key == "money" || key == "food" || key == "wood" || key == "stone")
      SaveResources();
  }
  repairKeys_.clear();
}

void PlayerData::DropTilesOutsideMap(std::vector<int>& tiles, std::string_view listName,
                                     const std::string& key) {
  std::vector<int> outside;
  // The predicate both decides and records: each rejected id goes into `outside` for the sentence,
  // and the ids that stay keep their order.
  std::erase_if(tiles, [&](int id) {
    if (IsTileOnMap(id)) return false;
    outside.push_back(id);
    return true;
  });
  if (outside.empty()) return;
  ReportDamage(key, "The save file lists " + std::string(listName) + " that are not on the map of " +
                        std::to_string(tileControllers.size()) + " tiles (" +
                        ListSome(outside, [](int id) { return std::to_string(id); }) +
                        "); they were ignored.");
}

void PlayerData::LoadOpenTiles() {
  std::optional<std::vector<int>> saved = Store().GetIntList("openTiles");
  if (saved) {
    openTiles = std::move(*saved);
    DropTilesOutsideMap(openTiles, "open tiles", "openTiles");
  } else {
    // No list at all means a new game: tile 0 is opened and saved at once. A saved list that is
    // empty does not come here and stays empty.
    openTiles.clear();
    AddOpenTile(0);
  }
}

void PlayerData::LoadBuildings() {
  std::optional<std::map<int, std::string>> saved = Store().GetIntStringMap("buildingsDictionary");
  if (!saved) {
    // A new game starts with the capital on tile 0, the tile LoadOpenTiles opens. Unlike that
    // list, this default is not written here; it reaches the store with the next
    // SaveBuildingDictionary.
    buildingsDictionary = {{0, BuildingEntry(0, kinds::kCapital)}};
    return;
  }
  buildingsDictionary.clear();
  std::vector<int> outside;
  std::vector<std::string> tooShort, badEra, unknown;
  // Without any building records every lookup would fail and the whole map would be dropped as
  // unknown, so the name check is skipped then.
  const bool haveRecords = !GetWorld().AssetsOfType<BuildingData>().empty();
  // The order of the tests matters: the length is checked before the digits, and the digits before
  // EraOfEntry and the name lookup use them. An entry lands in the first list that fits: "01" is
  // too short because no name follows, and "x1House" has a bad era.
  for (auto& [id, entry] : *saved) {
    if (!IsTileOnMap(id)) {
      outside.push_back(id);
    } else if (entry.size() <= 2) {
      tooShort.push_back(entry);
    } else if (!IsTwoDigitEra(entry)) {
      badEra.push_back(entry);
    } else if (haveRecords && !BuildingData::Find(GetWorld(), entry.substr(2), EraOfEntry(entry))) {
      unknown.push_back(entry);
    } else {
      buildingsDictionary.emplace(id, entry);
    }
  }
  auto idText = [](int id) { return std::to_string(id); };
  if (!outside.empty())
    ReportDamage("buildingsDictionary",
                 "The save file places buildings on tiles that are not on the map of " +
                     std::to_string(tileControllers.size()) + " tiles (" + ListSome(outside, idText) +
                     "); they were ignored.");
  if (!tooShort.empty())
    ReportDamage("buildingsDictionary",
                 "The save file holds building entries too short for an era and a building name (" +
                     ListSome(tooShort, Quoted) + "); they were ignored.");
  if (!badEra.empty())
    ReportDamage("buildingsDictionary",
                 "The save file holds building entries whose era is not a two-digit number (" +
                     ListSome(badEra, Quoted) + "); they were ignored.");
  if (!unknown.empty())
    ReportDamage("buildingsDictionary",
                 "The save file holds building entries that name no building of the game (" +
                     ListSome(unknown, Quoted) + "); they were ignored.");
}

void PlayerData::LoadConstructionTiles() {
  std::optional<std::vector<int>> saved = Store().GetIntList("constructionTiles");
  if (!saved) return;
  constructionTiles = std::move(*saved);
  DropTilesOutsideMap(constructionTiles, "tiles under construction", "constructionTiles");
}

// A construction whose building entry is gone (dropped above, say) would restart on that tile's next
// building at every start: such listings are dropped.
void PlayerData::DropOrphanedConstructions() {
  std::vector<int> orphaned;
  std::erase_if(constructionTiles, [&](int id) {
    if (buildingsDictionary.count(id)) return false;
    orphaned.push_back(id);
    return true;
  });
  if (orphaned.empty()) return;
  ReportDamage("constructionTiles", "The save file lists tiles under construction that hold no building (" +
                                        ListSome(orphaned, [](int id) { return std::to_string(id); }) +
                                        "); they were ignored.");
}

void PlayerData::RestoreTileStates() {
  // Only open tiles are visited, so a building entry on a tile that is not open stays in the
  // dictionary without showing on the tile.
  for (int id : openTiles) {
    TileController* tile = IsTileOnMap(id) ? tileControllers[id].Get() : nullptr;
    if (!tile) continue;
    tile->isOpenTile = true;
    auto entry = buildingsDictionary.find(id);
    if (entry == buildingsDictionary.end()) continue;
    // Reading without checks works because LoadBuildings has just filled the dictionary with
    // checked entries or its own default. "01House" gives era 1 and the name "House".
    tile->numberEra = EraOfEntry(entry->second);
    tile->nameBuilding = entry->second.substr(2);
    // A listed tile resumes as a construction and any other as a finished building; exactly one of
    // the two flags is set here.
    bool underConstruction =
        std::find(constructionTiles.begin(), constructionTiles.end(), id) != constructionTiles.end();
    if (underConstruction)
      tile->isConstruction = true;
    else
      tile->isBuilding = true;
  }
}

void PlayerData::LoadEra() {
  numberEra = 0;
  std::optional<float> saved = Store().GetFloat("numberEra");
  if (!saved) return;
  // Both ends count, so 0 and 6 are kept. For -1, 7 or NaN the era stays at the 0 set above and
  // the key is reported.
  if (std::isfinite(*saved) && *saved >= 0 && *saved <= kLastEra) {
    numberEra = *saved;
    return;
  }
  ReportDamage("numberEra", "The save file holds the era " + NumberText(*saved) +
                                ", which the game does not have; era 0 was used.");
}

void PlayerData::LoadStocks() {
  // `value` is a reference to the member, so assigning through the table changes money, food, wood
  // or stone directly.
  struct Stock {
    const char* key;
    double& value;
    double fallback;
  };
  Stock stocks[] = {
      {"money", money, kNewGameMoney}, {"food", food, 0}, {"wood", wood, 0}, {"stone", stone, 0}};
  for (Stock& s : stocks) {
    std::optional<double> saved = Store().GetDouble(s.key);
    // A missing stock takes its fallback silently, as in a new game; only a value that is present
    // but negative or not finite is reported. A saved food of -5 becomes 0, with the sentence "The
    // save file holds -5 food, which cannot be; 0 was used."
    s.value = saved.value_or(s.fallback);
    if (saved && !(std::isfinite(*saved) && *saved >= 0)) {
      s.value = s.fallback;
      ReportDamage(s.key, "The save file holds " + NumberText(*saved) + " " + s.key + ", which cannot be; " +
                              NumberText(s.fallback) + " was used.");
    }
  }
}

int PlayerData::TutorialStage() const {
  return tutorialController ? tutorialController->stageTutorial : 0;
}

void PlayerData::LoadLastSaveTime() {
  lastSaveTime = TimeOfLastWrite();
}

// A time that is no time (damaged) counts as none: nothing is played for it.
double PlayerData::TimeOfLastWrite() const {
  std::optional<double> saved = Store().GetDouble(kLastSaveTimeKey);
  // The whole && chain is the condition, so the value is read only when there is one.
  return saved && std::isfinite(*saved) && *saved > 0 ? *saved : 0;
}

void PlayerData::LoadStudyProgressions() {
  std::optional<std::vector<float>> saved = Store().GetFloatList("currentStudyProgressions");
  if (!saved) {
    currentStudyProgressions.assign(studyDatas.size(), 0.0f);
    return;
  }
  currentStudyProgressions = std::move(*saved);
  // Researches added to the game since the file was written start at level 0.
  if (currentStudyProgressions.size() < studyDatas.size())
    currentStudyProgressions.resize(studyDatas.size(), 0.0f);
  std::vector<std::string> repaired;
  // Levels are found by numberStudy, not by the position in studyDatas. A record whose number lies
  // outside the list is passed over.
  for (const auto& study : studyDatas) {
    if (!study || study->numberStudy < 0 ||
        static_cast<size_t>(study->numberStudy) >= currentStudyProgressions.size())
      continue;
    float& level = currentStudyProgressions[study->numberStudy];
    // With a maximum of 3, a saved 5 becomes 3 and -1 becomes 0. NaN needs its own case because
    // std::clamp would hand it back unchanged.
    float fixed = std::isfinite(level) ? std::clamp(level, 0.0f, study->maxStudyProgression) : 0.0f;
    // An exact comparison is enough, since std::clamp returns a value already in range untouched.
    if (fixed == level) continue;
    repaired.push_back(std::to_string(study->numberStudy));
    level = fixed;
  }
  if (!repaired.empty())
    ReportDamage("currentStudyProgressions", "The save file holds impossible levels for research " +
                                                 ListSome(repaired, [](const std::string& s) { return s; }) +
                                                 "; they were set to the nearest possible level.");
}

void PlayerData::LoadTutorialStage() {
  std::optional<int> saved = Store().GetInt("stageTutorial");
  int stage = saved.value_or(0);
  if (stage < 0 || stage > kLastStageTutorial) {
    // Stage 20 becomes 16 and -3 becomes 0.
    int fixed = std::clamp(stage, 0, kLastStageTutorial);
    ReportDamage("stageTutorial", "The save file holds tutorial stage " + std::to_string(stage) +
                                      ", which does not exist; stage " + std::to_string(fixed) +
                                      " was used.");
    stage = fixed;
  }
  // Kept apart from the controller so that the repair can write the stage back even when there is
  // no tutorial here.
  loadedStageTutorial_ = stage;
  rewardForTutorialPending = Store().GetInt(kRewardPendingKey).value_or(0) != 0;
  if (!tutorialController) return;
  // Set before SetupTutorial so that the setup runs with the restored stage.
  tutorialController->stageTutorial = stage;
  tutorialController->SetupTutorial();
}

// --- Changes, each saved at once ---------------------------------------------------------------------------

void PlayerData::AddOpenTile(int _idTile) {
  // Duplicates are not filtered. A repeated id merely makes RestoreTileStates set the same tile
  // again.
  openTiles.push_back(_idTile);
  SaveOpenTiles();
}

void PlayerData::SaveOpenTiles() {
  Store().SetIntList("openTiles", openTiles);
}

std::string PlayerData::BuildingEntry(float era, std::string_view nameBuilding) {
  char digits[16];
  // The era is rounded to the nearest whole number, halves to even, and padded: 1 gives "01" and
  // 2.6 gives "03". Loading reads exactly two digits, so the era has to lie between 0 and 99;
  // "100House" would come back as era 10 with the name "0House".
  std::snprintf(digits, sizeof digits, "%02lld", static_cast<long long>(std::nearbyint(era)));
  return digits + std::string(nameBuilding);
}

void PlayerData::AddBuildingTile(int _idTile, float _numberEra, const std::string& _nameBuilding) {
  std::string entry = BuildingEntry(_numberEra, _nameBuilding);
  // emplace leaves an existing entry alone, which lets the warning name the old building before it
  // is replaced.
  auto [it, added] = buildingsDictionary.emplace(_idTile, entry);
  if (!added) {
    // Callers remove the old building first; replacing keeps the file true to the map if one did not.
    Log::Warning("Tile " + std::to_string(_idTile) + " already held " + it->second + " when " + entry +
                 " was added.");
    it->second = entry;
  }
  SaveBuildingDictionary();
}

void PlayerData::RemoveBuildingTiles(int _idTile) {
  buildingsDictionary.erase(_idTile);
  SaveBuildingDictionary();
}

void PlayerData::SaveBuildingDictionary() {
  Store().SetIntStringMap("buildingsDictionary", buildingsDictionary);
}

void PlayerData::AddConstractionTile(int _idTile) {
  constructionTiles.push_back(_idTile);
  SaveConstractionTiles();
}

void PlayerData::RemoveConstractionTile(int _idTile) {
  // Removes the first match only. An id that is not listed changes nothing, though the list is
  // still written.
  auto it = std::find(constructionTiles.begin(), constructionTiles.end(), _idTile);
  if (it != constructionTiles.end()) constructionTiles.erase(it);
  SaveConstractionTiles();
}

void PlayerData::SaveConstractionTiles() {
  Store().SetIntList("constructionTiles", constructionTiles);
}

void PlayerData::AddStudyProgression(int _numberStudy, float _currentStudyProgression) {
  // A negative number names no research and is dropped; a number past the list grows it with level-0
  // entries instead of writing outside it.
  if (_numberStudy < 0) return;
  // With three entries, number 5 grows the list to six: 3 and 4 are filled with 0 and 5 takes the
  // new level. The level is stored as given; the limit of maxStudyProgression is applied when
  // loading.
  if (static_cast<size_t>(_numberStudy) >= currentStudyProgressions.size())
    currentStudyProgressions.resize(_numberStudy + 1, 0.0f);
  currentStudyProgressions[_numberStudy] = _currentStudyProgression;
  SaveStudyProgression();
}

void PlayerData::SaveStudyProgression() {
  Store().SetFloatList("currentStudyProgressions", currentStudyProgressions);
}

PlayerData::StockChange::StockChange(PlayerData& player) : player_(player), batch_(player.Store()) {}

// The destructor's body runs before the members are destroyed, so the stocks are written while
// batch_ is still open, and its own end then commits everything together. The PlayerData must
// outlive this object.
PlayerData::StockChange::~StockChange() {
  player_.SaveResources();
}

void PlayerData::SaveResources() {
  // One commit for the five values of a production step, or part of the commit of a StockChange.
  SaveStore& store = Store();
  SaveStore::Batch batch(store);
  store.SetFloat("numberEra", numberEra);
  store.SetDouble("money", money);
  store.SetDouble("food", food);
  store.SetDouble("wood", wood);
  store.SetDouble("stone", stone);
  store.SetDouble(kLastSaveTimeKey, GetWorld().WallTime());
}

void PlayerData::NextLevel() {
  ++maxLevel;
  Save();
}

// Writes maxLevel alone; the other records have their own writers.
void PlayerData::Save() {
  Store().SetInt("maxLevel", maxLevel);
}

// Only the file is removed. The members keep their values until something loads or changes them.
void PlayerData::DeleteSave() {
  Store().DeleteFile();
}

void PlayerData::SetRewardForTutorialPending(bool pending) {
  rewardForTutorialPending = pending;
  Store().SetInt(kRewardPendingKey, pending ? 1 : 0);
}

// Neither the controller's stage nor loadedStageTutorial_ is changed here; the latter serves only
// the repair at the end of Load.
void PlayerData::CompliteStageTutorial(int stageTutorial) {
  Store().SetInt("stageTutorial", stageTutorial);
  CompliteStageTutorialReported.Raise(stageTutorial);
}

void PlayerData::DebugAddResource(const std::string& typeResource) {
  if (const ResourceKind* kind = FindStockKind(typeResource)) {
    // Saves the raised stock when it goes out of scope, after the addition below.
    StockChange change(*this);
    this->*kind->stock += kDebugResourceAmount;
  } else if (typeResource == "Era" && numberEra < kLastMiracleEra) {
    // Raised first so that MiracleComplite runs with the new era. Steps from era 4 end at 5, where
    // the condition above stops them.
    numberEra += 1;
    if (miracleBuyUIController) miracleBuyUIController->MiracleComplite();
  }
}

}  // namespace hex

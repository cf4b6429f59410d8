#pragma once
// The main level started from a saved game written by the test: open tiles, buildings, constructions,
// research levels, era and money. Records may be changed between loading them and building the scene, so a
// test can choose the numbers it reasons with. Research levels are bought through the game's own cards.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/player_data.h"
#include "core/study_data.h"
#include "economy/building_controller.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/tile_controller.h"
#include "platform/button.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/scene_loader.h"
#include "platform/world.h"
#include "research/study_buy_ui_controller.h"
#include "temp_dir.h"
#include "ui/ui_controller.h"

namespace hex::test {

struct SavedGame {
  std::vector<int> openTiles = {0};
  std::map<int, std::string> buildings = {{0, "00Capital"}};
  std::vector<int> constructions = {};
  std::map<int, float> levels = {};  // research number -> level; the others 0
  float era = 5;
  double money = 1e9;
};

// The research record of `numberStudy` ("Study3").
inline StudyData& StudyRecord(World& world, int numberStudy) {
  auto* study = dynamic_cast<StudyData*>(world.FindAsset("Study" + std::to_string(numberStudy)));
  if (!study) throw std::runtime_error("no record Study" + std::to_string(numberStudy));
  return *study;
}

class ResearchLevelTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
    world_.reset();
    Log::SetQuiet(false);
  }

  // Writes `save`, loads the records, lets `editRecords` change them, then builds and starts the main level.
  // No frame has run yet: the research start-up routines are still waiting.
  void Start(const SavedGame& save, const std::function<void(World&)>& editRecords = {}) {
    world_.reset();  // a running game holds its save file
    {
      SaveStore store(dir_.String());
      store.SetIntList("openTiles", save.openTiles);
      store.SetIntStringMap("buildingsDictionary", save.buildings);
      store.SetIntList("constructionTiles", save.constructions);
      std::vector<float> levels(kResearchCount, 0.0f);
      for (const auto& [number, level] : save.levels) levels[static_cast<size_t>(number)] = level;
      store.SetFloatList("currentStudyProgressions", levels);
      store.SetFloat("numberEra", save.era);
      store.SetDouble("money", save.money);
      store.SetInt("stageTutorial", PlayerData::kLastStageTutorial);
    }
    world_ = std::make_unique<World>();
    world_->SetSaveStore(std::make_unique<SaveStore>(dir_.String()));
    SceneLoader loader(*world_, HEXSTEAD_CONTENT_DIR);
    loader.LoadAllRecords();
    if (editRecords) editRecords(*world_);
    loader.LoadScene("scenes/main");
  }

  // Frames of kFrame for `seconds` of game time.
  void Run(float seconds) {
    for (float t = 0; t < seconds - kFrame * 0.5f; t += kFrame) world_->Step(kFrame);
  }
  // Past the research start-up routines (0.1 s and 0.5 s).
  void RunPastStartUp() { Run(0.6f); }

  // One level of research `numberStudy`, bought on its card as the player does.
  void BuyLevel(int numberStudy) {
    StudyBuyUIController* card = Card(numberStudy);
    ASSERT_NE(card, nullptr) << "no card for research " << numberStudy;
    Player().money = 1e12;
    card->EnableButtonBuilding(true);
    card->CheckBuy();
    ASSERT_TRUE(card->button->interactable) << "research " << numberStudy << " cannot be bought";
    card->Buy();
  }
  StudyBuyUIController* Card(int numberStudy) {
    for (const Ref<StudyBuyUIController>& card : Ui().studyBuyUIControllers)
      if (card && card->numberStudy == numberStudy) return card.Get();
    return nullptr;
  }

  StudyData& Study(int numberStudy) { return StudyRecord(*world_, numberStudy); }
  float Level(int numberStudy) {
    return Player().currentStudyProgressions.at(static_cast<size_t>(numberStudy));
  }

  PlayerData& Player() { return *PlayerData::playerData; }
  UIController& Ui() { return *world_->FindObjectOfType<UIController>(); }
  PricesController& Prices() { return *Player().pricesController; }
  ResourcesController& Ledger() { return *Player().resourcesController; }
  TileController& Tile(int id) { return *Player().tileControllers.at(static_cast<size_t>(id)); }
  BuildingController& Building(int id) {
    BuildingController* building = Tile(id).buildingControllerBuildingInst.Get();
    if (!building) throw std::runtime_error("no building on tile " + std::to_string(id));
    return *building;
  }
  // The building component of the template of `kind` in `era`.
  BuildingController& Template(const std::string& kind, int era) {
    GameObject* pattern = world_->FindTemplate("templates/buildings/" + kind + std::to_string(era));
    if (!pattern) throw std::runtime_error("no template of " + kind + std::to_string(era));
    return *pattern->GetComponent<BuildingController>();
  }

  // Starts a construction of `kind` on an open tile, as the build menu does.
  void Place(int id, const std::string& kind, float era = 0) {
    TileController& tile = Tile(id);
    tile.nameBuilding = kind;
    tile.numberEra = era;
    Player().AddBuildingTile(id, era, kind);
    Player().AddConstractionTile(id);
    tile.ConstructionBuilding();
  }
  // Frames until the tile's construction completes; the game time they took.
  float RunUntilComplete(int id, float limit = 1000) {
    float t = 0;
    while (Tile(id).isConstruction && t < limit) {
      world_->Step(kFrame);
      t += kFrame;
    }
    return t;
  }

  static constexpr size_t kResearchCount = 21;

  TempDir dir_{"hexstead-research"};
  std::unique_ptr<World> world_;
};

}  // namespace hex::test

#pragma once
// A small economy for tests: the player state and helper (not started, so no save file or map set-up is
// involved), the ledger and the prices on one object, and building records and buildings made in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/building_data.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "economy/building_controller.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "platform/world.h"

namespace hex::test {

struct Entry {
  TypeResource type;
  float count;
};

struct RecordValues {
  std::string name = "Farm";
  float era = 0;
  float people = 0;
  std::vector<Entry> extraction = {};
  std::vector<Entry> consumption = {};
  bool booster = false;
  bool boosterResearch = false;
  float procentBoosterResearch = 0;
  bool boosterExchange = false;
  float procentBoosterExchange = 0;
};

class EconomyTest : public ::testing::Test {
 protected:
  // Short enough that no fixed step falls due: production steps run only when a test asks.
  static constexpr float kFrame = 0.001f;

  void SetUp() override {
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.BeginBuild();
    // Inactive: the player state and helper never wake, so no save file and no map are involved.
    GameObject* state = w.CreateObject("State");
    state->SetActive(false);
    player_ = state->AddComponent<PlayerData>();
    helper_ = state->AddComponent<GameHelper>();
    PlayerData::playerData = player_;
    GameHelper::gameHelper = helper_;
    GameObject* economy = w.CreateObject("Economy");
    ledger_ = economy->AddComponent<ResourcesController>();
    prices_ = economy->AddComponent<PricesController>();
    ledger_->pricesController = prices_;
    ledger_->taxDefaultPeople = 5;
    ConfigureEconomy();
    w.EndBuild();
  }
  void TearDown() override {
    world_.reset();
    PlayerData::playerData.Reset();
    GameHelper::gameHelper.Reset();
  }
  // Runs before the economy starts.
  virtual void ConfigureEconomy() {}

  BuildingData* Record(const RecordValues& values) {
    auto record = std::make_unique<BuildingData>();
    record->SetAssetName(VariantName(values.name, values.era) + "#" + std::to_string(++records_));
    record->nameBuilding = values.name;
    record->numberEraBuilding = values.era;
    record->people = values.people;
    for (const Entry& e : values.extraction) {
      record->resourceExtractionType.push_back(e.type);
      record->resourceExtractionCount.push_back(e.count);
    }
    for (const Entry& e : values.consumption) {
      record->resourceConsumptionType.push_back(e.type);
      record->resourceConsumptionCount.push_back(e.count);
    }
    record->booster = values.booster;
    record->boosterResearch = values.boosterResearch;
    record->procentBoosterResearch = values.procentBoosterResearch;
    record->boosterExchange = values.boosterExchange;
    record->procentBoosterExchange = values.procentBoosterExchange;
    return static_cast<BuildingData*>(world_->AddAsset(std::move(record)));
  }

  // A building instance as a tile places it; it sets itself up in the next frame.
  BuildingController* Place(const RecordValues& values, bool underConstruction = false,
                            float studyCoefficient = 0) {
    GameObject* object = world_->CreateObject(values.name);
    auto* building = object->AddComponent<BuildingController>();
    building->buildingData = Record(values);
    building->isConstraction = underConstruction;
    building->studyCoefficient = studyCoefficient;
    world_->Step(kFrame);
    return building;
  }

  // What the tile does when a construction completes.
  void Complete(BuildingController& building) {
    building.isConstraction = false;
    building.SetupDefaultBuilding();
    building.StartBuildingExtraction();
  }

  // What the tile does when it destroys its building.
  void Destroy(BuildingController& building) {
    building.RemoveBuilding();
    world_->Destroy(&building.GetGameObject());
    world_->Step(kFrame);
  }

  std::unique_ptr<World> world_;
  PlayerData* player_ = nullptr;
  GameHelper* helper_ = nullptr;
  ResourcesController* ledger_ = nullptr;
  PricesController* prices_ = nullptr;
  int records_ = 0;
};

}  // namespace hex::test

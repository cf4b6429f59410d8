// One production step of the ledger with 10 and with 1,000 working buildings: the step reads only the
// totals the building events keep, so its cost must not grow with the number of buildings.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/building_data.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "economy/building_controller.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "platform/world.h"

namespace hex {
namespace {

struct Economy {
  std::unique_ptr<World> world = std::make_unique<World>();
  ResourcesController* ledger = nullptr;

  explicit Economy(int buildings) {
    World& w = *world;
    w.BeginBuild();
    GameObject* state = w.CreateObject("State");
    state->SetActive(false);  // no save file: the step's own work is measured
    PlayerData::playerData = state->AddComponent<PlayerData>();
    GameHelper::gameHelper = state->AddComponent<GameHelper>();
    GameObject* economy = w.CreateObject("Economy");
    ledger = economy->AddComponent<ResourcesController>();
    ledger->pricesController = economy->AddComponent<PricesController>();
    ledger->taxDefaultPeople = 0.2f;
    w.EndBuild();
    auto record = std::make_unique<BuildingData>();
    record->SetAssetName("Farm0");
    record->people = 2;
    record->resourceExtractionType = {TypeResource::Food, TypeResource::Money};
    record->resourceExtractionCount = {1.5f, 0.5f};
    record->resourceConsumptionType = {TypeResource::Wood};
    record->resourceConsumptionCount = {0.2f};
    auto* farm = static_cast<BuildingData*>(w.AddAsset(std::move(record)));
    for (int i = 0; i < buildings; ++i)
      w.CreateObject("Farm")->AddComponent<BuildingController>()->buildingData = farm;
    w.Step(0.001f);  // every building registers and starts working
  }
  ~Economy() {
    world.reset();
    PlayerData::playerData.Reset();
    GameHelper::gameHelper.Reset();
  }
};

void BM_ProductionStep(benchmark::State& state) {
  Economy economy(static_cast<int>(state.range(0)));
  if (economy.ledger->buildingControllers.size() != static_cast<size_t>(state.range(0)))
    state.SkipWithError("not every building registered");
  for (auto _ : state) {
    economy.ledger->ProductionStep();
    benchmark::DoNotOptimize(PlayerData::playerData->food);
  }
  state.counters["buildings"] = static_cast<double>(economy.ledger->buildingControllers.size());
}
BENCHMARK(BM_ProductionStep)->Arg(10)->Arg(1000);

}  // namespace
}  // namespace hex

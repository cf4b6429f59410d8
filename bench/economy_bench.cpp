// One production step of the ledger with 10 and with 1,000 working buildings, as the game runs it: the new
// stocks are saved to a real save file in a temp directory (one commit per step), or, labelled MemoryStore,
// to the world's default store in memory. The ledger's own part (LedgerTotals, no save) reads only the
// totals the building events keep, so its cost must not grow with the number of buildings.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/building_data.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "economy/building_controller.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/world.h"
#include "temp_dir.h"

namespace hex {
namespace {

namespace fs = std::filesystem;

enum class Save { kFile, kMemory };

struct Economy {
  std::optional<TempDir> dataDir;
  std::unique_ptr<World> world = std::make_unique<World>();
  ResourcesController* ledger = nullptr;

  Economy(int buildings, Save save) {
    World& w = *world;
    if (save == Save::kFile) {
      Log::SetQuiet(true);
      dataDir.emplace("hexstead-bench");
      w.SetSaveStore(std::make_unique<SaveStore>(dataDir->String()));
    }
    w.BeginBuild();
    GameObject* state = w.CreateObject("State");
    state->SetActive(false);  // the player state only holds the stocks here: no map to load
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

void ProductionSteps(benchmark::State& state, Save save) {
  Economy economy(static_cast<int>(state.range(0)), save);
  if (economy.ledger->buildingControllers.size() != static_cast<size_t>(state.range(0)))
    state.SkipWithError("not every building registered");
  SaveStore& store = *economy.world->GetSaveStore();
  const uint64_t commitsBefore = store.Commits();
  for (auto _ : state) {
    economy.ledger->ProductionStep();
    benchmark::DoNotOptimize(PlayerData::playerData->food);
  }
  if (store.Commits() - commitsBefore != static_cast<uint64_t>(state.iterations()))
    state.SkipWithError("a step was not one commit");
  if (!store.NotSavingReason().empty()) state.SkipWithError(store.NotSavingReason().c_str());
  state.counters["buildings"] = static_cast<double>(economy.ledger->buildingControllers.size());
}

void BM_ProductionStep(benchmark::State& state) {
  ProductionSteps(state, Save::kFile);
}
BENCHMARK(BM_ProductionStep)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ProductionStep_MemoryStore(benchmark::State& state) {
  ProductionSteps(state, Save::kMemory);
}
BENCHMARK(BM_ProductionStep_MemoryStore)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The ledger's sums of a step without the stocks' update and save.
void BM_LedgerTotals_NoSave(benchmark::State& state) {
  Economy economy(static_cast<int>(state.range(0)), Save::kMemory);
  for (auto _ : state) {
    economy.ledger->ChangeStudyProgression(0);
    benchmark::DoNotOptimize(economy.ledger->minedFoodFinal);
  }
  state.counters["buildings"] = static_cast<double>(economy.ledger->buildingControllers.size());
}
BENCHMARK(BM_LedgerTotals_NoSave)->Arg(10)->Arg(1000);

}  // namespace
}  // namespace hex

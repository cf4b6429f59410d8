// The Miracle's per-frame check on the main level of a new game: prices, requirements, both sliders and the
// three texts, once while the Miracle stays out of reach and once while it stays ready (no look switches).
#include <benchmark/benchmark.h>

#include "core/player_data.h"
#include "economy/resources_controller.h"
#include "level/level_loader.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/log.h"
#include "platform/world.h"
#include "temp_dir.h"

namespace hex {
namespace {

void BM_MiracleCheckBuy(benchmark::State& state) {
  const bool ready = state.range(0) != 0;
  Log::SetQuiet(true);
  TempDir dir("hexstead-miracle-bench");
  World world;
  LevelOptions options;
  options.dataDir = dir.String();
  LoadLevel(world, options);
  for (int i = 0; i < 12; ++i) world.Step(1.0f / 60);
  PlayerData& player = *PlayerData::playerData;
  MiracleBuyUIController& miracle = *player.miracleBuyUIController;
  if (ready) {
    player.money = player.food = player.wood = player.stone = 1e9;
    player.resourcesController->people = 1000;
  }
  miracle.CheckBuy();
  for (auto _ : state) {
    miracle.CheckBuy();
    benchmark::DoNotOptimize(miracle.priceFinal.data());
  }
  state.counters["ready"] = miracle.readyMiracle ? 1 : 0;
  Log::SetQuiet(false);
}
BENCHMARK(BM_MiracleCheckBuy)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hex

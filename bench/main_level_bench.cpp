// The main level's logic without drawing: one frame of a new game, and a simulated hour in-process with
// the real save file, for a new game and for settlements of 127 tiles (six rings) and of the whole map's
// 469 tiles with a building on every tile, with frames of the fixed step's length and of 1/60 s.
#include <benchmark/benchmark.h>
#include "core/player_data.h"
#include "level/level_loader.h"
#include "platform/log.h"
#include "platform/world.h"
#include "settlement_save.h"
#include "temp_dir.h"

namespace hex {
namespace {

void BM_MainLevelFrame(benchmark::State& state) {
  TempDir dir("hexstead-bench");
  Log::SetQuiet(true);
  {
    World world;
    LevelOptions options;
    options.dataDir = dir.String();
    LoadLevel(world, options);
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);  // past the start-up follow-ups
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["components"] = static_cast<double>(world.LiveComponentCount());
  }
  Log::SetQuiet(false);
}
BENCHMARK(BM_MainLevelFrame)->Unit(benchmark::kMicrosecond);

// Arguments: tiles of the settlement (1: a new game), frames per fixed step (1: frames of the fixed
// step's length, 60: frames of 1/60 s).
void BM_MainLevelSimulatedHour(benchmark::State& state) {
  const int tiles = static_cast<int>(state.range(0));
  const int framesPerStep = static_cast<int>(state.range(1));
  constexpr double kHour = 3600;
  Log::SetQuiet(true);
  double simulated = 0, buildings = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TempDir dir("hexstead-bench");
    WriteSettlement(dir.String(), tiles);
    {
      World world;
      LevelOptions options;
      options.dataDir = dir.String();
      LoadLevel(world, options);
      const float frame = world.GetTime().fixedDeltaTime / static_cast<float>(framesPerStep);
      state.ResumeTiming();
      const double start = world.GetTime().time;
      while (world.GetTime().time - start < kHour - 1e-3) world.Step(frame);
      simulated += world.GetTime().time - start;
      buildings = static_cast<double>(PlayerData::playerData->buildingsDictionary.size());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  Log::SetQuiet(false);
  state.counters["tiles"] = tiles;
  state.counters["buildings"] = buildings;
  state.counters["simulated_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MainLevelSimulatedHour)
    ->ArgNames({"tiles", "frames_per_step"})
    ->Args({1, 1})
    ->Args({127, 1})
    ->Args({469, 1})
    ->Args({1, 60})
    ->Args({127, 60})
    ->Args({469, 60})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace hex

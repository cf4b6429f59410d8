// Time away played at start-up, in-process with the real save file: 8 hours at the whole map's 469 tiles
// with a building on every tile, and 24 hours on a new game (the cap at its most). Timed from the level's
// load to the one commit at the end of the catch-up, the start-up included; "before" is the same time
// played as plain frames of the fixed step, which is what the catch-up replaces.
#include <benchmark/benchmark.h>

#include "level/level_loader.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "settlement_save.h"
#include "temp_dir.h"

namespace hex {
namespace {

constexpr double kLastWrite = 1'700'000'000;

// A settlement of `tiles` (1: a new game) last written `hoursAway` before the clock.
void WriteAwaySave(const std::string& dir, int tiles, double hoursAway) {
  WriteSettlement(dir, tiles);
  SaveStore store(dir);
  store.SetDouble("lastSaveTime", kLastWrite);
  if (hoursAway > 8) {
    Settings settings = Settings::Load(dir);
    settings.SetPlayerNumber("awayCapHours", hoursAway);
    settings.Save();
  }
}

// Arguments: tiles of the settlement, hours away, and 1 to catch up or 0 to play them as frames.
void BM_AwayProgress(benchmark::State& state) {
  const int tiles = static_cast<int>(state.range(0));
  const double hours = static_cast<double>(state.range(1));
  const bool catchUp = state.range(2) != 0;
  Log::SetQuiet(true);
  for (auto _ : state) {
    state.PauseTiming();
    TempDir dir("hexstead-bench");
    WriteAwaySave(dir.String(), tiles, hours);
    state.ResumeTiming();
    {
      World world;
      world.GetWallClock().StandStillAt(catchUp ? kLastWrite + hours * 3600 : kLastWrite);
      LevelOptions options;
      options.dataDir = dir.String();
      LoadLevel(world, options);
      if (catchUp) {
        while (world.ContinueCatchUp(1)) {
        }
      } else {
        for (int i = 0; i < hours * 3600; ++i) world.Step(1.0f);
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  Log::SetQuiet(false);
  state.counters["tiles"] = tiles;
  state.counters["hours"] = hours;
}
BENCHMARK(BM_AwayProgress)
    ->Args({469, 8, 1})
    ->Args({469, 8, 0})
    ->Args({1, 24, 1})
    ->Args({1, 24, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace hex

// One frame of the main level's logic (a new game: the whole map, the capital, the price labels),
// without drawing: what the game costs per frame on top of the renderer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "level/level_loader.h"
#include "platform/log.h"
#include "platform/world.h"

namespace hex {
namespace {

void BM_MainLevelFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "hexstead-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary directory");
    return;
  }
  Log::SetQuiet(true);
  {
    World world;
    LevelOptions options;
    options.dataDir = dir;
    LoadLevel(world, options);
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);  // past the start-up follow-ups
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["components"] = static_cast<double>(world.LiveComponentCount());
  }
  Log::SetQuiet(false);
  fs::remove_all(dir);
}
BENCHMARK(BM_MainLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hex

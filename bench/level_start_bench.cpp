// A new game from nothing to its first drawn frame, and the level's teardown, offscreen at 540x960: the
// main level (469 tiles) and the main level with its map grown to 58 rings (10,267 tiles), written by
// tools/generate_map.py into a copy of the content. The whole program's figures (time to exit, memory)
// are measured from outside with /usr/bin/time; these are the level's own share.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "level/level_loader.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/world.h"
#include "render/screen.h"
#include "temp_dir.h"

namespace hex {
namespace {

constexpr int kMainMapRings = 12;
constexpr int kBigMapRings = 58;

// The game's content with the main map grown to `rings` rings around the capital; empty when the map
// could not be written.
class GrownContent {
 public:
  explicit GrownContent(int rings) : dir_("hexstead-grown") {
    namespace fs = std::filesystem;
    const fs::path content = dir_.Path() / "content";
    fs::copy(HEXSTEAD_CONTENT_DIR, content, fs::copy_options::recursive);
    if (rings == kMainMapRings) return;
    const fs::path tool = fs::path(HEXSTEAD_CONTENT_DIR).parent_path() / "tools" / "generate_map.py";
    const std::string command = "python3 '" + tool.string() + "' --content '" + content.string() +
                                "' --rings " + std::to_string(rings) + " > /dev/null";
    if (std::system(command.c_str()) != 0) fs::remove_all(content);
  }
  bool Made() const { return std::filesystem::exists(Dir()); }
  std::string Dir() const { return (dir_.Path() / "content").string(); }

 private:
  TempDir dir_;
};

// `screen` null: headless, as the program runs without drawing.
std::unique_ptr<World> StartNewGame(const std::string& content, const std::string& data, Screen* screen) {
  auto world = std::make_unique<World>();
  if (screen) world->GetInput().SetScreenSize(screen->LogicalSize());
  LevelOptions options;
  options.contentDir = content;
  options.dataDir = data;
  LoadLevel(*world, options);
  world->Step(1.0f / 60);
  if (screen) screen->DrawFrame(*world);
  return world;
}

// Runs `measure(content, screen)` once per iteration for the map of `state.range(0)` rings, drawn when
// `state.range(1)` is 1 (the screen is null otherwise).
template <class Measure>
void OnMap(benchmark::State& state, Measure measure) {
  std::string error;
  auto screen = Screen::Open(true, "", {}, error);
  if (!screen) return state.SkipWithError(error.c_str());
  GrownContent content(static_cast<int>(state.range(0)));
  if (!content.Made()) return state.SkipWithError("tools/generate_map.py could not grow the map");
  Log::SetQuiet(true);
  size_t meshes = 0;
  Screen* drawn = state.range(1) ? screen.get() : nullptr;
  for (auto _ : state) meshes = measure(content.Dir(), drawn);
  Log::SetQuiet(false);
  const auto rings = static_cast<double>(state.range(0));
  state.counters["tiles"] = 1 + 3 * rings * (rings + 1);
  state.counters["meshes_registered"] = static_cast<double>(meshes);
}

// The main map drawn, the big map drawn and headless.
void MapsAndModes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"rings", "drawn"})
      ->Args({kMainMapRings, 1})
      ->Args({kBigMapRings, 1})
      ->Args({kBigMapRings, 0})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

void BM_LevelStartToFirstFrame(benchmark::State& state) {
  OnMap(state, [&](const std::string& content, Screen* screen) {
    state.PauseTiming();
    auto data = std::make_unique<TempDir>("hexstead-bench");
    state.ResumeTiming();
    auto world = StartNewGame(content, data->String(), screen);
    state.PauseTiming();
    const size_t meshes = world->GetMeshes().Meshes().size();
    world.reset();
    data.reset();
    state.ResumeTiming();
    return meshes;
  });
}
BENCHMARK(BM_LevelStartToFirstFrame)->Apply(MapsAndModes);

void BM_LevelTeardown(benchmark::State& state) {
  OnMap(state, [&](const std::string& content, Screen* screen) {
    state.PauseTiming();
    auto data = std::make_unique<TempDir>("hexstead-bench");
    auto world = StartNewGame(content, data->String(), screen);
    const size_t meshes = world->GetMeshes().Meshes().size();
    state.ResumeTiming();
    world.reset();
    state.PauseTiming();
    data.reset();
    state.ResumeTiming();
    return meshes;
  });
}
BENCHMARK(BM_LevelTeardown)->Apply(MapsAndModes);

}  // namespace
}  // namespace hex

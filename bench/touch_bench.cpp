// The touch input and the camera rig on the main level (a new game): a frame with a tap on a tile (the ray
// cast, the marker, the camera move), and the per-frame clamp of the rig to the revealed map.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/player_data.h"
#include "level/level_loader.h"
#include "map/camera_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/world.h"

namespace hex {
namespace {

namespace fs = std::filesystem;

// A new game of the main level, past its start-up follow-ups, for the length of one benchmark.
class MainLevel {
 public:
  MainLevel() {
    dir_ = (fs::temp_directory_path() / "hexstead-bench-XXXXXX").string();
    if (!mkdtemp(dir_.data())) dir_.clear();
    Log::SetQuiet(true);
    LevelOptions options;
    options.dataDir = dir_;
    LoadLevel(world_, options);
    for (int i = 0; i < 120; ++i) world_.Step(kFrame);
  }
  ~MainLevel() {
    Log::SetQuiet(false);
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  static constexpr float kFrame = 1.0f / 60;
  World& GetWorld() { return world_; }

 private:
  std::string dir_;
  World world_;
};

// Press and release on the tile ahead of the capital: two frames, the second selecting the tile.
void BM_TapOnTileFrames(benchmark::State& state) {
  MainLevel level;
  World& world = level.GetWorld();
  TileController& tile = *PlayerData::playerData->tileControllers.at(1);
  auto* controller = world.FindObjectOfType<LevelController>();
  for (auto _ : state) {
    state.PauseTiming();
    controller->CloseTouchingTile();
    world.Step(MainLevel::kFrame);
    Vec3 seen = world.MainCamera()->WorldToScreenPoint(tile.GetTransform().Position());
    state.ResumeTiming();
    world.GetInput().PressPointer({seen.x, seen.y});
    world.Step(MainLevel::kFrame);
    world.GetInput().ReleasePointer({seen.x, seen.y});
    world.Step(MainLevel::kFrame);
  }
  if (!tile.isTouching) state.SkipWithError("the tap selected nothing");
}
BENCHMARK(BM_TapOnTileFrames)->Unit(benchmark::kMicrosecond);

void BM_ClampRigToRevealedMap(benchmark::State& state) {
  MainLevel level;
  auto* camera = level.GetWorld().FindObjectOfType<CameraController>();
  if (!camera) {
    state.SkipWithError("no camera controller on the main level");
    return;
  }
  for (auto _ : state) camera->ClampRig();
}
BENCHMARK(BM_ClampRigToRevealedMap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hex

// Recording promotional scene 1 to a video at 540x960 and 30 frames a second, as --record does: every
// simulated frame stepped, drawn offscreen and piped to FFmpeg. The goal is at most half its game time
// (faster than real time); "share_of_game_time" is the wall time over the scene's 20 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "host/video_recorder.h"
#include "level/level_loader.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "render/screen.h"
#include "temp_dir.h"

namespace hex {
namespace {

constexpr double kFps = 30;
constexpr double kSceneSeconds = 20;

void BM_RecordPromoScene1(benchmark::State& state) {
  Log::SetQuiet(true);
  std::string error;
  auto screen = Screen::Open(true, "", {}, error);
  if (!screen) return state.SkipWithError(error.c_str());
  TempDir dir("hexstead-promo-bench");
  double wall = 0;
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    World world;
    world.GetInput().SetScreenSize({kLogicalWidth, kLogicalHeight});
    ConnectInterfaceToMainCamera(world);
    LevelOptions level;
    level.dataDir = dir.String();
    level.scene = "scenes/promo1";
    level.ownServices = true;
    LoadLevel(world, level);
    auto recorder =
        VideoRecorder::Open((std::filesystem::path(dir.String()) / "promo1.mp4").string(), kFps, error);
    for (int frame = 0; frame < static_cast<int>(kSceneSeconds * kFps); ++frame) {
      world.Step(static_cast<float>(1 / kFps));
      screen->DrawFrame(world);
      if (!recorder->AddFrame(*screen, error)) return state.SkipWithError(error.c_str());
    }
    if (!recorder->Finish(error)) return state.SkipWithError(error.c_str());
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  state.counters["share_of_game_time"] = wall / static_cast<double>(state.iterations()) / kSceneSeconds;
  Log::SetQuiet(false);
}
BENCHMARK(BM_RecordPromoScene1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace hex

// The frame's logic in the tutorial's busiest stage: stage 4 of a new game, the build menu open on the
// plain tile the tutorial points at, the House card pulsing with its tip, the list held on it, the
// pointer bouncing and the text panel shown.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/player_data.h"
#include "level/level_loader.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/tween_service.h"
#include "platform/world.h"
#include "render/screen.h"
#include "temp_dir.h"
#include "tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"

namespace hex {
namespace {

constexpr float kFrame = 1.0f / 60;

// Stage 4 as a player reaches it: the forest's Sawmill and the Hunters house stand, one plain tile is bought.
void WriteStageFour(const std::string& dir) {
  SaveStore store(dir);
  store.SetIntList("openTiles", {0, 2, 4, 1});
  store.SetIntStringMap("buildingsDictionary", {{0, "00Capital"}, {2, "00Sawmill"}, {4, "00Hunters house"}});
  store.SetDouble("money", 60);
  store.SetDouble("wood", 30);
  store.SetInt("stageTutorial", 4);
}

void BM_TutorialStageFourFrameWithBuildMenu(benchmark::State& state) {
  Log::SetQuiet(true);
  TempDir dir("hexstead-tutorial-bench");
  WriteStageFour(dir.String());
  auto world = std::make_unique<World>();
  world->GetInput().SetScreenSize({kLogicalWidth, kLogicalHeight});
  ConnectInterfaceToMainCamera(*world);
  LevelOptions options;
  options.dataDir = dir.String();
  LoadLevel(*world, options);
  for (int i = 0; i < 120; ++i) world->Step(kFrame);
  auto* tutorial = world->FindObjectOfType<TutorialController>();
  auto* taps = world->FindObjectOfType<LevelController>();
  auto* ui = world->FindObjectOfType<UIController>();
  PlayerData& player = *PlayerData::playerData;
  if (!tutorial || !taps || !ui || tutorial->stageTutorial != 4) {
    state.SkipWithError("the main level did not come up in stage 4");
    return;
  }
  taps->tileController = player.tileControllers[1].Get();
  taps->isTouchingTile();
  for (int i = 0; i < 60; ++i) world->Step(kFrame);
  if (!ui->newBuildingShow || tutorial->pointerTutorialListInsts.empty()) {
    state.SkipWithError("the build menu did not open under the tutorial's pointer");
    return;
  }
  for (auto _ : state) world->Step(kFrame);
  state.counters["pointers"] = static_cast<double>(tutorial->pointerTutorialListInsts.size());
  state.counters["tweens"] = static_cast<double>(world->GetTweens().Count());
  world.reset();
  Log::SetQuiet(false);
}
BENCHMARK(BM_TutorialStageFourFrameWithBuildMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hex

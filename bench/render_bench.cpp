// Frames per second of the software renderer offscreen at 540x960: 500 hexagonal tiles, each with a
// world-space price label carrying an icon.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "render/screen.h"
#include "tile_field.h"

namespace hex {
namespace {

void BM_SoftwareRenderer500LabelledTiles(benchmark::State& state) {
  std::string error;
  auto screen = Screen::Open(true, "", error);
  if (!screen) {
    state.SkipWithError(error.c_str());
    return;
  }
  World world;
  world.GetInput().SetScreenSize({kLogicalWidth, kLogicalHeight});
  world.GetUi().worldToScreen = [&world](Vec3 p) -> std::optional<Vec2> {
    Vec3 s = world.MainCamera()->WorldToScreenPoint(p);
    if (s.z < world.MainCamera()->nearClipPlane) return std::nullopt;
    return Vec2{s.x, s.y};
  };
  BuildTileField(world, static_cast<int>(state.range(0)));
  world.Step(1.0f / 60);
  screen->DrawFrame(world);  // fills the glyph and icon caches
  for (auto _ : state) {
    screen->DrawFrame(world);
    SDL_RenderFlush(screen->Renderer());
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoftwareRenderer500LabelledTiles)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hex

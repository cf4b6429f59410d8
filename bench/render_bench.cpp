// Frames per second of the software renderer offscreen at 540x960: 500 hexagonal tiles, each with a
// world-space price label carrying an icon; and the world renderer on the main level with a building on
// every tile of its 469, alone and with the map grown to 10,000 tiles beyond the screen, which must draw
// the same picture for about the same cost; and the whole screen of a new game with the build menu's
// open-ground sheet over the map, its cards rounded and shadowed.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>

#include "level/level_loader.h"
#include "map/tile_look.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "render/icon_atlas.h"
#include "render/screen.h"
#include "render/world_renderer.h"
#include "settlement_save.h"
#include "temp_dir.h"
#include "tile_field.h"
#include "ui/ui_controller.h"

namespace hex {
namespace {

void BM_SoftwareRenderer500LabelledTiles(benchmark::State& state) {
  std::string error;
  auto screen = Screen::Open(true, "", {}, error);
  if (!screen) {
    state.SkipWithError(error.c_str());
    return;
  }
  World world;
  world.GetInput().SetScreenSize({kLogicalWidth, kLogicalHeight});
  ConnectInterfaceToMainCamera(world);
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

constexpr int kMainMapTiles = 469;

// Tile centres of the main map's ring order, from tile `first` on, up to `count` tiles in all.
std::vector<Vec3> MapRingsFrom(int first, int count) {
  const float spacing = 1.5f * std::sqrt(3.0f);
  auto towards = [](Vec3 from, float degrees, float distance) {
    float a = degrees * kDegToRad;
    return from + Vec3{distance * std::sin(a), 0, distance * std::cos(a)};
  };
  std::vector<Vec3> out;
  int index = 1;
  for (int k = 1; index < count; ++k) {
    Vec3 p = towards({}, 0, spacing * static_cast<float>(k));
    for (int side = 0; side < 6; ++side)
      for (int step = 0; step < k; ++step) {
        if (index >= first && index < count) out.push_back(p);
        ++index;
        p = towards(p, 120.0f + 60.0f * static_cast<float>(side), spacing);
      }
  }
  return out;
}

// Whether any part of a tile at `centre` (buildings included) could show on the main camera's screen.
bool MayShowOnScreen(const Camera& camera, Vec3 centre) {
  constexpr float kReach = 2.0f, kTallest = 4.0f, kMargin = 40;
  const Vec2 size = camera.ScreenSize();
  for (float dx : {-kReach, kReach})
    for (float dz : {-kReach, kReach})
      for (float dy : {0.0f, kTallest}) {
        Vec3 s = camera.WorldToScreenPoint(centre + Vec3{dx, dy, dz});
        if (s.z > camera.nearClipPlane && s.x > -kMargin && s.x < size.x + kMargin && s.y > -kMargin &&
            s.y < size.y + kMargin)
          return true;
      }
  return false;
}

// The map grows to `tiles` tiles, ring after ring beyond the main map, with tiles (their buildings and
// borders) on the drawn layer in every place the camera does not see, so the picture stays the same.
void GrowMapOffScreen(World& world, int tiles) {
  GameObject* pattern = world.FindTemplate("templates/tile");
  GameObject* root = world.CreateObject("Far tiles");
  const int tileLayer = Layers::NameToLayer("Tile");
  const Camera& camera = *world.MainCamera();
  constexpr int kRings = 200;  // far more places than needed
  int made = kMainMapTiles;
  for (Vec3 p : MapRingsFrom(kMainMapTiles, 1 + 3 * kRings * (kRings + 1))) {
    if (made >= tiles) break;
    if (MayShowOnScreen(camera, p)) continue;
    GameObject* tile = world.Instantiate(*pattern, p, Quat::Identity(), root);
    if (auto* look = tile->GetComponent<TileLook>()) look->Make();  // as a revealed tile has it
    for (GameObject* part : tile->SelfAndDescendants()) part->SetLayer(tileLayer);
    ++made;
  }
}

// Argument: tiles of the map (469: the main map as it is).
void BM_WorldRendererWholeSettlement(benchmark::State& state) {
  std::string error;
  auto screen = Screen::Open(true, "", {}, error);
  TempDir dir("hexstead-bench");
  if (!screen) {
    state.SkipWithError(screen ? "no temporary directory" : error.c_str());
    return;
  }
  WriteSettlement(dir.String(), kMainMapTiles);
  Log::SetQuiet(true);
  {
    auto world = std::make_unique<World>();
    world->GetInput().SetScreenSize({kLogicalWidth, kLogicalHeight});
    LevelOptions options;
    options.dataDir = dir.String();
    LoadLevel(*world, options);
    if (state.range(0) > kMainMapTiles) GrowMapOffScreen(*world, static_cast<int>(state.range(0)));
    for (int i = 0; i < 3; ++i) world->Step(1.0f);
    IconAtlas icons(screen->Renderer(), nullptr);
    WorldRenderer renderer(screen->Renderer(), icons);
    renderer.Draw(*world);  // fills the icon cache
    for (auto _ : state) {
      renderer.Draw(*world);
      SDL_RenderFlush(screen->Renderer());
    }
    size_t meshes = 0;
    for (size_t i = 0; i < world->RootCount(); ++i)
      meshes += world->Root(i)->GetComponentsInChildren<MeshRenderer>().size();
    state.counters["meshes_active"] = static_cast<double>(meshes);
    state.counters["shapes_drawn"] = static_cast<double>(renderer.DrawnShapes());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["map_tiles"] = static_cast<double>(state.range(0));
    world.reset();
  }
  Log::SetQuiet(false);
}
BENCHMARK(BM_WorldRendererWholeSettlement)
    ->ArgName("map_tiles")
    ->Arg(kMainMapTiles)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A menu open over a new game's map, drawn as a frame of the game is; `open` shows it and answers false
// when the level lacks it.
template <class Open>
void DrawMenuOverMap(benchmark::State& state, Open open, Vec2 window = {kLogicalWidth, kLogicalHeight}) {
  std::string error;
  auto screen = Screen::Open(true, "", window, error);
  TempDir dir("hexstead-bench");
  if (!screen) {
    state.SkipWithError(error.c_str());
    return;
  }
  Log::SetQuiet(true);
  {
    auto world = std::make_unique<World>();
    world->GetInput().SetScreenSize(screen->LogicalSize());
    LevelOptions options;
    options.dataDir = dir.String();
    LoadLevel(*world, options);
    for (int i = 0; i < 120; ++i) world->Step(1.0f / 60);  // past the loading screen
    if (!open(*world)) {
      state.SkipWithError("the main level has no such menu");
      return;
    }
    world->Step(1.0f / 60);
    screen->DrawFrame(*world);  // fills the glyph, icon and picture caches
    for (auto _ : state) {
      screen->DrawFrame(*world);
      SDL_RenderFlush(screen->Renderer());
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    world.reset();
  }
  Log::SetQuiet(false);
}

// The build menu's longest sheet.
void BM_SoftwareRendererBuildMenuOverMap(benchmark::State& state) {
  DrawMenuOverMap(state, [](World& world) {
    GameObject* ui = world.Find("/UI");
    GameObject* menu = world.Find("/UI/Build Menu");
    GameObject* sheet = world.Find("/UI/Build Menu/Open Ground");
    if (!ui || !menu || !sheet || !ui->GetComponent<UIController>()) return false;
    ui->GetComponent<UIController>()->SetupBuildingsSettings();
    menu->SetActive(true);
    sheet->SetActive(true);
    return true;
  });
}
BENCHMARK(BM_SoftwareRendererBuildMenuOverMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The research menu, the busiest screen: a full-height sheet of research cards with the banner under it.
// Arguments: the window's width and height (portrait, and a full-HD landscape window).
void BM_SoftwareRendererResearchMenuOverMap(benchmark::State& state) {
  const Vec2 window{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
  DrawMenuOverMap(
      state,
      [](World& world) {
        GameObject* ui = world.Find("/UI");
        UIController* hud = ui ? ui->GetComponent<UIController>() : nullptr;
        if (!hud) return false;
        hud->MenuStudyShow();
        return true;
      },
      window);
}
BENCHMARK(BM_SoftwareRendererResearchMenuOverMap)
    ->ArgNames({"width", "height"})
    ->Args({kLogicalWidth, kLogicalHeight})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace hex

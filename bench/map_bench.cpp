// Tile set-up at start-up (neighbours, borders, fog, the capital) on the main map's 469 tiles and on a
// 10,000-tile map, per tile, and a purchase's CheckAfterBuy on the large map.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/player_data.h"
#include "map/tile_controller.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/world.h"

namespace hex {
namespace {

constexpr int kMainMapTiles = 469;  // twelve rings around the capital
const float kSpacing = 1.5f * std::sqrt(3.0f);

Vec3 Towards(Vec3 from, float degrees, float distance) {
  float a = degrees * kDegToRad;
  return from + Vec3{distance * std::sin(a), 0, distance * std::cos(a)};
}

// Ring after ring around the origin, as the map generator orders them.
std::vector<Vec3> HexMap(int count) {
  std::vector<Vec3> out{Vec3{}};
  for (int k = 1; static_cast<int>(out.size()) < count; ++k) {
    Vec3 p = Towards({}, 0, kSpacing * static_cast<float>(k));
    for (int side = 0; side < 6; ++side)
      for (int step = 0; step < k; ++step) {
        if (static_cast<int>(out.size()) < count) out.push_back(p);
        p = Towards(p, 120.0f + 60.0f * static_cast<float>(side), kSpacing);
      }
  }
  return out;
}

// A new game's map, woken and started, before the tiles are set up.
struct Map {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::vector<TileController*> tiles;

  explicit Map(int count) {
    Log::SetQuiet(true);
    SceneLoader loader(*world, SceneLoader::DefaultContentDir());
    loader.LoadAllRecords();
    GameObject* pattern = loader.LoadTemplate("templates/tile");
    world->BeginBuild();
    GameObject* root = world->CreateObject("Tiles");
    for (Vec3 p : HexMap(count)) {
      GameObject* tile = world->Instantiate(*pattern, p, Quat::Identity(), root);
      tiles.push_back(tile->GetComponent<TileController>());
    }
    world->EndBuild();
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->idTile = static_cast<int>(i);
    tiles[0]->isOpenTile = true;
    tiles[0]->isBuilding = true;
    tiles[0]->nameBuilding = "Capital";
  }
  void SetUpAll() {
    for (TileController* t : tiles) t->StartSetup();
  }
};

void BM_StartSetupEveryTile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto map = std::make_unique<Map>(count);
    state.ResumeTiming();
    map->SetUpAll();
    state.PauseTiming();
    map.reset();
    state.ResumeTiming();
  }
  state.counters["tiles"] = count;
  state.counters["per_tile"] =
      benchmark::Counter(static_cast<double>(count),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartSetupEveryTile)
    ->Arg(kMainMapTiles)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_CheckAfterBuyOnLargeMap(benchmark::State& state) {
  Map map(10000);
  map.SetUpAll();
  TileController& bought = *map.tiles[0];
  for (auto _ : state) bought.CheckAfterBuy();
}
BENCHMARK(BM_CheckAfterBuyOnLargeMap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hex

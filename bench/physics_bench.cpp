// Physics queries on a map of 10,000 hexagonal tiles: the neighbour query a tile runs at set-up and after
// a purchase, with the cell grid and by looking at every collider, and the tap ray from a camera.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/collider.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace hex {
namespace {

constexpr int kSide = 100;  // 100 x 100 tiles
constexpr float kCornerRadius = 1.0f;
const float kSpacing = std::sqrt(3.0f) * kCornerRadius;
constexpr LayerMask kTileMasks = (1u << Layers::kTile) | (1u << Layers::kNotSee);

struct Map {
  World world;
  std::vector<Vec3> centres;
  std::vector<Ray> taps;

  Map() {
    for (int c = 0; c < kSide; ++c)
      for (int r = 0; r < kSide; ++r) {
        Vec3 position{1.5f * kCornerRadius * c, 0, kSpacing * (r + 0.5f * (c & 1))};
        GameObject* o = world.CreateObject("Tile");
        auto* collider = o->AddComponent<Collider>();
        collider->radius = kCornerRadius;
        collider->height = 0.2f;
        o->GetTransform().SetPosition(position);
        o->SetLayer((c + r) % 3 == 0 ? Layers::kNotSee : Layers::kTile);
        centres.push_back(position);
      }
    // Taps from a camera 20 above and 30 behind a random point of the map, looking down at it.
    std::mt19937 random(11);
    std::uniform_int_distribution<size_t> pick(0, centres.size() - 1);
    for (int i = 0; i < 1024; ++i) {
      Vec3 target = centres[pick(random)];
      Vec3 eye = target + Vec3{0, 20, -30};
      taps.push_back({eye, (target - eye).Normalized()});
    }
    world.GetPhysics().SyncTransforms();
  }

  // The same queries for both ways, tiles picked at random.
  std::vector<Vec3> QueryCentres() const {
    std::mt19937 random(5);
    std::uniform_int_distribution<size_t> pick(0, centres.size() - 1);
    std::vector<Vec3> list;
    for (int i = 0; i < 1024; ++i) list.push_back(centres[pick(random)]);
    return list;
  }
};

Map& SharedMap() {
  static Map map;
  return map;
}

void BM_NeighbourQueryGrid(benchmark::State& state) {
  Map& map = SharedMap();
  auto queries = map.QueryCentres();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    auto result = map.world.GetPhysics().OverlapSphere(queries[i++ & 1023], 1.1f * kSpacing, kTileMasks);
    found += result.size();
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["found"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NeighbourQueryGrid);

void BM_NeighbourQueryScan(benchmark::State& state) {
  Map& map = SharedMap();
  auto queries = map.QueryCentres();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    auto result = map.world.GetPhysics().OverlapSphereScan(queries[i++ & 1023], 1.1f * kSpacing, kTileMasks);
    found += result.size();
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["found"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NeighbourQueryScan);

void BM_TapRaycastGrid(benchmark::State& state) {
  Map& map = SharedMap();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    RaycastHit hit;
    hits += map.world.GetPhysics().Raycast(map.taps[i++ & 1023], 300, 1u << Layers::kTile, hit);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TapRaycastGrid);

void BM_TapRaycastScan(benchmark::State& state) {
  Map& map = SharedMap();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    RaycastHit hit;
    hits += map.world.GetPhysics().RaycastScan(map.taps[i++ & 1023], 300, 1u << Layers::kTile, hit);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TapRaycastScan);

// A ray low across the whole map that hits nothing: the longest walk through the grid.
void BM_LongMissingRaycastGrid(benchmark::State& state) {
  Map& map = SharedMap();
  Ray ray{{-10, 0.5f, -10}, Vec3{1, 0, 0.9f}.Normalized()};
  for (auto _ : state) {
    RaycastHit hit;
    benchmark::DoNotOptimize(map.world.GetPhysics().Raycast(ray, 1000, Layers::kEverything, hit));
  }
}
BENCHMARK(BM_LongMissingRaycastGrid);

// What the first query of each frame adds: re-reading the placement stamps of all 10,000 tiles.
void BM_SyncTransformsUnmoved(benchmark::State& state) {
  Map& map = SharedMap();
  for (auto _ : state) map.world.GetPhysics().SyncTransforms();
}
BENCHMARK(BM_SyncTransformsUnmoved);

}  // namespace
}  // namespace hex

// Cost of the frame loop itself: per idle component, with 1,000 components that do nothing each frame;
// and what components without per-frame calls add to a frame: meshes and other components with no
// Update, and components on inactive objects that never started. Neither must add anything.
#include <benchmark/benchmark.h>

#include "platform/component.h"
#include "platform/mesh_renderer.h"
#include "platform/world.h"

namespace hex {
namespace {

class IdleComponent : public Component {
  HEX_COMPONENT(IdleComponent);

 public:
  void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameLoopIdleComponents(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  GameObject* root = world.CreateObject("root");
  for (int i = 0; i < count; ++i) {
    GameObject* parent = world.CreateObject("group", root);
    world.CreateObject("idle", parent)->AddComponent<IdleComponent>();
  }
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["seconds_per_component"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoopIdleComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Arguments: meshes on active objects, components woken and then hidden before they started; beside them
// 100 components with an Update.
void BM_FrameLoopBesideQuietComponents(benchmark::State& state) {
  World world;
  GameObject* root = world.CreateObject("root");
  for (int i = 0; i < 100; ++i) world.CreateObject("idle", root)->AddComponent<IdleComponent>();
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("mesh", root)->AddComponent<MeshRenderer>();
  // Woken, then hidden before their first frame, as a menu built open and closed at once.
  GameObject* closed = world.CreateObject("closed panel", root);
  for (int i = 0; i < state.range(1); ++i) world.CreateObject("item", closed)->AddComponent<IdleComponent>();
  closed->SetActive(false);
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.counters["called"] = static_cast<double>(world.LiveComponentCount());
}
BENCHMARK(BM_FrameLoopBesideQuietComponents)
    ->ArgNames({"meshes", "inactive"})
    ->Args({0, 0})
    ->Args({10000, 0})
    ->Args({0, 10000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hex

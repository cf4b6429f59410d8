// Cost of the frame loop itself: per idle component, with 1,000 components that do nothing each frame.
#include <benchmark/benchmark.h>

#include "platform/component.h"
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

}  // namespace
}  // namespace hex

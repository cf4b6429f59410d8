// Reading content and running what it binds: every record and the main level's scene from the files, and
// a click that runs an operation named in a click list next to one that calls a listener added by code.
#include <benchmark/benchmark.h>

#include "platform/button.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/world.h"

namespace hex {
namespace {

void BM_LoadRecordsAndMainScene(benchmark::State& state) {
  Log::SetQuiet(true);
  for (auto _ : state) {
    World world;
    SceneLoader loader(world, SceneLoader::DefaultContentDir());
    loader.LoadAllRecords();
    loader.LoadScene("scenes/main");
  }
  Log::SetQuiet(false);
}
BENCHMARK(BM_LoadRecordsAndMainScene)->Unit(benchmark::kMillisecond);

// A target with many fields before its operation, as a tile's controller has.
class Till : public Component {
  HEX_COMPONENT(Till);

 public:
  float values[48] = {};
  int presses = 0;
  void Fields(FieldVisitor& v) override {
    for (float& value : values) v("value", value);
    v.Operation("Press", [this] { ++presses; });
  }
};

void BM_ClickRunningABoundOperation(benchmark::State& state) {
  World world;
  GameObject* object = world.CreateObject("Till");
  auto* till = object->AddComponent<Till>();
  auto* button = object->AddComponent<Button>();
  button->onClick.push_back({till, "Press", std::nullopt});
  for (auto _ : state) button->Click();
  benchmark::DoNotOptimize(till->presses);
}
BENCHMARK(BM_ClickRunningABoundOperation);

void BM_ClickCallingAnOwnedListener(benchmark::State& state) {
  World world;
  GameObject* object = world.CreateObject("Till");
  auto* till = object->AddComponent<Till>();
  auto* button = object->AddComponent<Button>();
  button->AddListener(*till, [till] { ++till->presses; });
  for (auto _ : state) button->Click();
  benchmark::DoNotOptimize(till->presses);
}
BENCHMARK(BM_ClickCallingAnOwnedListener);

}  // namespace
}  // namespace hex

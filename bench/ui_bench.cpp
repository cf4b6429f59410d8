// Interface queries on a busy screen: the main level (its menus and the price labels over the map) with
// 60 shop cards of 8 line items each on top. A press looks up the button under the finger, a hover asks
// whether the pointer is over the interface (as the camera gestures do), and the draw list is what the
// renderer walks every frame.
// The same queries with the 60 cards hidden show what hidden cards cost: they should cost nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "level/level_loader.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "temp_dir.h"

namespace hex {
namespace {

constexpr int kCards = 60;
constexpr int kLinesPerCard = 8;
constexpr int kColumns = 6;
constexpr Vec2 kScreen{540, 960};
constexpr Vec2 kCardSize{86, 92};

GameObject* Element(World& world, const char* name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* o = world.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  return o;
}

void Label(World& world, const char* name, GameObject* parent, Vec2 position, Vec2 size, const char* text) {
  auto* label = Element(world, name, parent, position, size)->AddComponent<RichText>();
  label->text = text;
  label->fontSize = 10;
  label->raycastTarget = false;
}

// A shop card: its panel, a title and a price, a buy button with a caption, and the line items (an icon
// and a text each).
GameObject* Card(World& world, GameObject* parent, Vec2 position) {
  GameObject* card = Element(world, "Card", parent, position, kCardSize);
  card->AddComponent<Image>();
  Label(world, "Title", card, {0, 38}, {80, 12}, "Sawmill");
  Label(world, "Price", card, {0, 26}, {80, 10}, "120 <sprite name=Coin>");
  for (int i = 0; i < kLinesPerCard; ++i) {
    GameObject* line = Element(world, "Line", card, {0, 14.0f - i * 7.0f}, {80, 7});
    line->AddComponent<Image>()->raycastTarget = false;
    Label(world, "Text", line, {0, 0}, {70, 7}, "+3 Wood");
  }
  GameObject* buy = Element(world, "Buy", card, {0, -40}, {60, 12});
  auto* button = buy->AddComponent<Button>();
  button->targetGraphic = buy->AddComponent<Image>();
  Label(world, "Caption", buy, {0, 0}, {60, 12}, "Buy");
  return card;
}

// The main level, loaded as the game starts a new game, with the cards over it.
class BusyScreen {
 public:
  BusyScreen() {
    Log::SetQuiet(true);
    world_ = std::make_unique<World>();
    World& world = *world_;
    world.GetInput().SetScreenSize(kScreen);
    ConnectInterfaceToMainCamera(world);
    LevelOptions options;
    options.dataDir = dir_.String();
    LoadLevel(world, options);
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);  // past the start-up follow-ups
    BuildCards();
    world.Step(1.0f / 60);
  }
  ~BusyScreen() {
    world_.reset();
    Log::SetQuiet(false);
  }

  bool Ready() const { return world_ != nullptr; }
  World& GetWorld() { return *world_; }
  UiSystem& Ui() { return world_->GetUi(); }
  void HideCards() {
    for (GameObject* card : cards_) card->SetActive(false);
  }
  // Over the buy button of a card in the middle of the grid.
  Vec2 ButtonPoint() const { return buttonPoint_; }

 private:
  void BuildCards() {
    World& world = *world_;
    GameObject* shop = world.CreateObject("Shop");
    auto* canvas = shop->AddComponent<Canvas>();
    canvas->sortingOrder = 50;
    for (int i = 0; i < kCards; ++i) {
      float x = (i % kColumns - (kColumns - 1) / 2.0f) * kCardSize.x;
      float y = (i / kColumns - 4.5f) * kCardSize.y;
      cards_.push_back(Card(world, shop, {x, y}));
    }
    GameObject* middle = cards_[kCards / 2 + kColumns / 2];
    buttonPoint_ = middle->FindChild("Buy")->GetComponent<RectTransform>()->ScreenRect().Center();
  }

  TempDir dir_{"hexstead-ui-bench"};
  std::unique_ptr<World> world_;
  std::vector<GameObject*> cards_;
  Vec2 buttonPoint_;
};

void SetCounters(benchmark::State& state, BusyScreen& screen) {
  state.counters["elements"] = static_cast<double>(screen.Ui().Elements().size());
  state.counters["listed"] = static_cast<double>(screen.Ui().ListedObjectCount());
}

void BM_UiPressWithCards(benchmark::State& state) {
  BusyScreen screen;
  if (!screen.Ready()) return;
  if (state.range(0) == 0) screen.HideCards();
  Vec2 point = screen.ButtonPoint();
  for (auto _ : state) benchmark::DoNotOptimize(screen.Ui().ButtonAt(point));
  SetCounters(state, screen);
}
BENCHMARK(BM_UiPressWithCards)->ArgName("cardsShown")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_UiHoverWithCards(benchmark::State& state) {
  BusyScreen screen;
  if (!screen.Ready()) return;
  if (state.range(0) == 0) screen.HideCards();
  Vec2 point = screen.ButtonPoint();
  for (auto _ : state) benchmark::DoNotOptimize(screen.Ui().IsPointerOverInterface(point));
  SetCounters(state, screen);
}
BENCHMARK(BM_UiHoverWithCards)->ArgName("cardsShown")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_UiDrawListWithCards(benchmark::State& state) {
  BusyScreen screen;
  if (!screen.Ready()) return;
  if (state.range(0) == 0) screen.HideCards();
  for (auto _ : state) benchmark::DoNotOptimize(screen.Ui().Elements());
  SetCounters(state, screen);
}
BENCHMARK(BM_UiDrawListWithCards)->ArgName("cardsShown")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hex

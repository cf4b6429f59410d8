// The two menus of the main level with one more tile bought (next to the capital in a new game): the
// frame's logic with the build menu open on that tile (every terrain group's cards are checked each frame,
// not only the group on show), with the research menu open, and with both closed; and the software
// renderer drawing the open build menu over the map at 540x960.
// Besides a new game, a late one: 127 tiles built in the last era with stocks beyond every price, where every
// card is unlocked and so does all of its check (some still wait for the rates their consumption needs).
// The same late game with every research at its highest level shows what the research effects add.
// The card counters (unlocked, affordable) are those of the build menu's last check.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/player_data.h"
#include "core/tile_resource.h"
#include "level/level_loader.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "render/screen.h"
#include "settlement_save.h"
#include "temp_dir.h"
#include "ui/building_buy_ui_controller.h"
#include "ui/ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {
namespace {

constexpr float kFrame = 1.0f / 60;

enum class OpenMenu { None, Build, Research };
enum class Game { New, Late, LateFullResearch };

constexpr int kLateGameTiles = 127;
constexpr float kLastEra = 5;

// Enough for any card of the late game, whose prices have grown with its buildings.
void FillStocks(PlayerData& player) {
  constexpr double kPlenty = 1e15;
  player.money = player.food = player.wood = player.stone = kPlenty;
}

// Every research of the content at its highest level, in research-number order.
std::vector<float> FullResearchLevels() {
  std::ifstream file(std::string(HEXSTEAD_CONTENT_DIR) + "/records/research.json");
  const nlohmann::json records = nlohmann::json::parse(file)["records"];
  std::vector<float> levels(records.size(), 0.0f);
  for (const auto& record : records) {
    const auto& fields = record["fields"];
    const size_t number = fields["numberStudy"].get<size_t>();
    if (number < levels.size()) levels[number] = fields["maxStudyProgression"].get<float>();
  }
  return levels;
}

void WriteGame(const std::string& dir, Game game) {
  if (game == Game::New) return;
  WriteSettlement(dir, kLateGameTiles);
  SaveStore store(dir);
  store.SetFloat("numberEra", kLastEra);
  if (game == Game::LateFullResearch) store.SetFloatList("currentStudyProgressions", FullResearchLevels());
}

// A plain buyable tile next to the capital (a plain one shows the no-resource group), else any buyable one.
TileController* TileToBuy() {
  TileController* any = nullptr;
  for (const Ref<TileController>& tile : PlayerData::playerData->tileControllers) {
    if (!tile || !tile->canBuyTile) continue;
    if (tile->tileResource == TileResource::Default) return tile.Get();
    if (!any) any = tile.Get();
  }
  return any;
}

// A new game of the main level past its start-up, with a tile bought through its panel as a player buys
// it, then the chosen menu opened as the game opens it and left to settle (the camera's move ends).
class MainLevelWithMenu {
 public:
  MainLevelWithMenu(OpenMenu menu, Game game) {
    Log::SetQuiet(true);
    WriteGame(dir_.String(), game);
    world_ = std::make_unique<World>();
    World& world = *world_;
    world.GetInput().SetScreenSize({kLogicalWidth, kLogicalHeight});
    ConnectInterfaceToMainCamera(world);
    LevelOptions options;
    options.dataDir = dir_.String();
    LoadLevel(world, options);
    Run(120);  // past the start-up follow-ups and the loading screen
    ui_ = world.FindObjectOfType<UIController>();
    auto* panels = world.FindObjectOfType<WorldUIController>();
    auto* taps = world.FindObjectOfType<LevelController>();
    tile_ = TileToBuy();
    if (!ui_ || !panels || !taps || !tile_) return;
    PlayerData& player = *PlayerData::playerData;
    player.money = std::max(player.money, tile_->currentPrice);
    panels->tileController = tile_;
    panels->OpenTileBuy();
    if (game != Game::New) FillStocks(player);
    Run(2);
    if (menu == OpenMenu::Build) {
      // What a tap on the bought tile does: select it, which opens the build menu of its terrain.
      taps->tileController = tile_;
      taps->isTouchingTile();
    } else if (menu == OpenMenu::Research) {
      ui_->MenuStudyShow();
    }
    Run(60);
    ready_ = tile_->isOpenTile && ui_->newBuildingShow == (menu == OpenMenu::Build) &&
             ui_->studyShow == (menu == OpenMenu::Research);
  }
  ~MainLevelWithMenu() {
    world_.reset();
    Log::SetQuiet(false);
  }

  // Empty when the level did not come up as described.
  const char* Problem() const { return ready_ ? nullptr : "the menu did not open on the main level"; }
  World& GetWorld() { return *world_; }
  UIController& Ui() { return *ui_; }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(kFrame);
  }

 private:
  TempDir dir_{"hexstead-menus-bench"};
  std::unique_ptr<World> world_;
  UIController* ui_ = nullptr;
  TileController* tile_ = nullptr;
  bool ready_ = false;
};

struct CardCount {
  double all = 0;
  double unlocked = 0;  // checked in full every frame
  double affordable = 0;
};

CardCount CountBuildingCards(const UIController& ui) {
  CardCount count;
  for (const auto* group :
       {&ui.buildingBuyUIControllersNRB, &ui.buildingBuyUIControllersWRB, &ui.buildingBuyUIControllersSRB,
        &ui.buildingBuyUIControllersLRB, &ui.buildingBuyUIControllersARB, &ui.buildingBuyUIControllersORB})
    for (const Ref<BuildingBuyUIController>& card : *group) {
      if (!card) continue;
      ++count.all;
      if (card->enableButtonBuilding) ++count.unlocked;
      if (card->button && card->button->interactable) ++count.affordable;
    }
  return count;
}

// Arguments: the menu open (0: none, 1: the build menu, 2: the research menu); the game (0: new, 1: late,
// 2: late with every research at its highest level).
void BM_MainLevelFrameWithMenu(benchmark::State& state) {
  const auto menu = static_cast<OpenMenu>(state.range(0));
  MainLevelWithMenu level(menu, static_cast<Game>(state.range(1)));
  if (const char* problem = level.Problem()) {
    state.SkipWithError(problem);
    return;
  }
  for (auto _ : state) level.GetWorld().Step(kFrame);
  const CardCount cards = CountBuildingCards(level.Ui());
  state.counters["building_cards"] = cards.all;
  state.counters["unlocked"] = cards.unlocked;
  state.counters["affordable"] = cards.affordable;
  state.counters["research_cards"] = static_cast<double>(level.Ui().studyBuyUIControllers.size());
  state.counters["components"] = static_cast<double>(level.GetWorld().LiveComponentCount());
}
BENCHMARK(BM_MainLevelFrameWithMenu)
    ->ArgNames({"menu", "game"})
    ->ArgsProduct({{static_cast<int>(OpenMenu::None), static_cast<int>(OpenMenu::Build),
                    static_cast<int>(OpenMenu::Research)},
                   {static_cast<int>(Game::New), static_cast<int>(Game::Late),
                    static_cast<int>(Game::LateFullResearch)}})
    ->Unit(benchmark::kMicrosecond);

// The drawing alone: the open build menu over the map, the world standing still between frames.
// Argument: the game (0: new, 1: late).
void BM_SoftwareRendererBuildMenu(benchmark::State& state) {
  std::string error;
  auto screen = Screen::Open(true, HEXSTEAD_CONTENT_DIR, {}, error);
  if (!screen) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    MainLevelWithMenu level(OpenMenu::Build, static_cast<Game>(state.range(0)));
    if (const char* problem = level.Problem()) {
      state.SkipWithError(problem);
      return;
    }
    screen->DrawFrame(level.GetWorld());  // fills the glyph, icon and picture caches
    for (auto _ : state) {
      screen->DrawFrame(level.GetWorld());
      SDL_RenderFlush(screen->Renderer());
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
}
BENCHMARK(BM_SoftwareRendererBuildMenu)
    ->ArgName("late_game")
    ->Arg(static_cast<int>(Game::New))
    ->Arg(static_cast<int>(Game::Late))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace hex

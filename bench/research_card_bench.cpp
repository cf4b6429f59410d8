// The research cards' share of a frame while the research menu is open: every card of the game's
// research records, made from the game's card template and unlocked, prices its next level and rewrites
// its texts, as the menu's per-frame check has them do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/study_data.h"
#include "economy/prices_controller.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/world.h"
#include "research/study_buy_ui_controller.h"
#include "ui/ui_controller.h"

namespace hex {
namespace {

class OpenResearchMenu {
 public:
  OpenResearchMenu() {
    Log::SetQuiet(true);
    SceneLoader loader(world_, SceneLoader::DefaultContentDir());
    loader.LoadAllRecords();
    GameObject* cardTemplate = loader.LoadTemplate("templates/ui/research_card");
    world_.BeginBuild();
    GameObject* state = world_.CreateObject("State");
    state->SetActive(false);  // no save file read, no map set up
    player_ = state->AddComponent<PlayerData>();
    GameHelper::gameHelper = state->AddComponent<GameHelper>();
    PlayerData::playerData = player_;
    auto* prices = world_.CreateObject("Economy")->AddComponent<PricesController>();
    prices->valueCoefficientPriceStudy = 1.5f;
    prices->procentAllBoosterResearch = 10;
    auto* ui = world_.CreateObject("HUD")->AddComponent<UIController>();
    ui->pricesController = prices;
    GameObject* menu = world_.CreateObject("Menu");
    world_.EndBuild();

    std::vector<StudyData*> records = world_.AssetsOfType<StudyData>();
    std::sort(records.begin(), records.end(),
              [](const StudyData* a, const StudyData* b) { return a->numberStudy < b->numberStudy; });
    // Three levels bought of each research, or all of them where it has fewer: some cards are complete.
    for (StudyData* record : records) {
      player_->studyDatas.push_back(record);
      player_->currentStudyProgressions.push_back(std::min(3.0f, record->maxStudyProgression));
    }
    player_->money = 1e6;
    for (StudyData* record : records) {
      auto* card = world_.Instantiate(*cardTemplate, menu)->GetComponent<StudyBuyUIController>();
      card->uIController = ui;
      card->studyData = record;
      card->StartSetup();
      card->EnableButtonBuilding(true);
      cards_.push_back(card);
    }
  }
  ~OpenResearchMenu() {
    PlayerData::playerData.Reset();
    GameHelper::gameHelper.Reset();
    Log::SetQuiet(false);
  }

  void CheckAll() {
    for (StudyBuyUIController* card : cards_) card->CheckBuy();
  }
  size_t Cards() const { return cards_.size(); }

 private:
  World world_;
  PlayerData* player_ = nullptr;
  std::vector<StudyBuyUIController*> cards_;
};

void BM_ResearchCardsCheckedInOneFrame(benchmark::State& state) {
  OpenResearchMenu menu;
  for (auto _ : state) menu.CheckAll();
  state.counters["cards"] = static_cast<double>(menu.Cards());
}
BENCHMARK(BM_ResearchCardsCheckedInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hex

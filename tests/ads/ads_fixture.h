/*
 * Builds a fresh world around a FakeAdService for each test and links its components by hand. A
 * test raises service events through ads_, moves time on with Steps or Frames, and reads the
 * outcome from the components or from the events the analytics client has sent. The plain pointers
 * all lead into world_, so a second Build replaces them and anything fetched from the earlier
 * world is gone. settings_ is the exception: it stays as the test left it and feeds the next
 * Build.
 */
#pragma once
// A small map of nineteen tiles from the game's tile template with a new game's player state, the ledger,
// the touch input, the world panels from their content template, the HUD's reward side built by hand, and
// the ad manager on a service the test drives (FakeAdService). The player is in era 1 unless a test says
// otherwise; one fixed step is one second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/chest_ads.h"
#include "ads/fake_ad_service.h"
#include "ads/game_analytics.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/map_fixture.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/analytics_client.h"
#include "platform/camera.h"
#include "platform/camera_gestures.h"
#include "platform/log.h"
#include "platform/rich_text.h"
#include "platform/scene_loader.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex::test {

// An event as the analytics client sent it: its name and its parameters in order.
struct SentEvent {
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;
  // Compares the name and then the parameters as a sequence, so the same pairs in another order
  // count as a different event.
  bool operator==(const SentEvent&) const = default;
};

// GoogleTest finds this through the namespace of SentEvent and uses it to print both sides of a
// failed comparison, as a name followed by key=value pairs.
inline std::ostream& operator<<(std::ostream& out, const SentEvent& e) {
  out << e.name << " {";
  for (const auto& [key, value] : e.parameters) out << " " << key << "=" << value;
  return out << " }";
}

class AdsFixture : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so changes to settings_ do not reach the
  // next one. A derived fixture that overrides this has to call it first.
  void SetUp() override { Build(); }

  // Settings as a build supplies them; tests that need others change settings_ and call Build again.
  void Build() {
    Log::SetQuiet(true);
    // On a repeated Build this assignment destroys the earlier world with all its objects; the
    // members that point into it are set anew below.
    world_ = std::make_unique<World>();
    World& w = *world_;
    // Settings go in before any component exists, because the ad manager takes its key, its ad
    // units and any chest times from them.
    w.SetSettings(settings_);
    auto fake = std::make_unique<FakeAdService>();
    // The plain pointer is taken before the move, since the world owns the service afterwards.
    ads_ = fake.get();
    w.SetAds(std::move(fake));

    SceneLoader loader(w, SceneLoader::DefaultContentDir());
    loader.LoadAllRecords();
    GameObject* tileTemplate = loader.LoadTemplate("templates/tile");
    GameObject* panelsTemplate = loader.LoadTemplate("templates/ui/world_panels");

    // All objects are made and linked between BeginBuild and EndBuild, so the references are in
    // place before the first step runs.
    w.BeginBuild();
    w.CreateObject("GameHelper")->AddComponent<GameHelper>();
    GameObject* tiles = w.CreateObject("Tiles", w.CreateObject("Map"));
    // Two rings around a centre tile give 1 + 6 + 12 = 19 tiles, all under the one parent that
    // PlayerData receives below.
    for (const Vec3& position : HexRings(2)) w.Instantiate(*tileTemplate, position, Quat::Identity(), tiles);
    GameObject* economy = w.CreateObject("Economy");
    ledger_ = economy->AddComponent<ResourcesController>();
    prices_ = economy->AddComponent<PricesController>();
    // The ledger and the prices refer to each other, so both have to exist before either link can
    // be set.
    ledger_->pricesController = prices_;
    prices_->resourcesController = ledger_;
    prices_->priceDefaultOpenTile = 50;

    GameObject* interface = w.CreateObject("Interface");
    level_ = interface->AddComponent<LevelController>();
    hud_ = interface->AddComponent<UIController>();
    miracle_ = interface->AddComponent<MiracleBuyUIController>();
    tutorial_ = interface->AddComponent<TutorialController>();
    drag_ = w.CreateObject("Camera Rig")->AddComponent<DragCamera>();
    level_->uIController = hud_;
    hud_->levelController = level_;
    hud_->resourcesController = ledger_;
    hud_->miracleBuyUIController = miracle_;
    hud_->dragCamera = drag_;
    // Has to follow the creation of hud_, because it fills in that component's fields.
    BuildRewardSide(*interface);

    GameObject* adsObject = w.CreateObject("Ads");
    manager_ = adsObject->AddComponent<ADManager>();
    analytics_ = adsObject->AddComponent<GameAnalytics>();
    manager_->uIController = hud_;
    // These times hold when the settings name none. Settings such as chestMinTime replace them, as
    // the chest tests show, so a test that wants other limits at start-up changes settings_ and
    // builds again.
    manager_->minTimeToChest = 120;
    manager_->maxTimeToChest = 300;
    manager_->maxTimeToChestDelete = 60;
    // A template with nothing but the ChestADS component is enough here: the tests look at a
    // chest's position and its link to the manager, not at its looks.
    GameObject* chest = w.CreateTemplate("Chest");
    chest->AddComponent<ChestADS>();
    manager_->templateChestADS = chest;
    hud_->aDManager = manager_;

    // The panels come from content, so their links to the hand-built components are set here, and
    // the level and the HUD get their links back to the panels.
    panels_ = w.Instantiate(*panelsTemplate, interface)->GetComponent<WorldUIController>();
    panels_->levelController = level_;
    panels_->resourcesController = ledger_;
    panels_->pricesController = prices_;
    panels_->tutorialController = tutorial_;
    panels_->aDManager = manager_;
    level_->worldUIController = panels_;
    hud_->worldUIController = panels_;

    player_ = w.CreateObject("PlayerData")->AddComponent<PlayerData>();
    // PlayerData reaches the tiles through this parent object; Tile then looks them up in its
    // tileControllers.
    player_->wrapTiles = tiles;
    player_->resourcesController = ledger_;
    player_->pricesController = prices_;
    player_->levelController = level_;
    w.EndBuild();
    // One very short step lets the components do their first work, while timers counted in seconds
    // hardly move.
    w.Step(kFrame);
    // Set after the step, so the tests begin in era 1 whatever the first step left there. Era 0
    // would hold back interstitials and the two boosts.
    player_->numberEra = 1;
  }

  // Creates bare objects for the HUD fields that the reward flows touch, with no layout or
  // graphics. A HUD method that starts to use another field needs that field filled in here too.
  void BuildRewardSide(GameObject& interface) {
    World& w = *world_;
    auto object = [&w](const char* name, GameObject* parent) { return w.CreateObject(name, parent); };
    // Returns the text component and not its object, because the HUD's text fields refer to
    // RichText directly.
    auto label = [&w](const char* name, GameObject* parent) {
      return w.CreateObject(name, parent)->AddComponent<RichText>();
    };
    GameObject* rewards = object("Rewards", &interface);
    hud_->addMoneyBtn = object("Add Money", rewards);
    hud_->addFoodBtn = object("Add Food", rewards);
    hud_->addWoodBtn = object("Add Wood", rewards);
    hud_->addStoneBtn = object("Add Stone", rewards);
    hud_->upgadeBtn = object("Upgrade", rewards);

    hud_->speedUpPanel = object("Speed Up", rewards);
    hud_->buttonSpeedUp = object("Button", hud_->speedUpPanel.Get());
    hud_->icon2SpeedUp = object("Icon", hud_->speedUpPanel.Get());
    hud_->textWrapSpeedUp = object("Text", hud_->speedUpPanel.Get());
    hud_->textTimeSpeedUp = label("Time", hud_->textWrapSpeedUp.Get());
    hud_->timerWrapSpeedUp = object("Timer", hud_->speedUpPanel.Get());
    // The countdown starts hidden and the button visible, the state before a boost runs; the
    // mining panel below starts the same way.
    hud_->timerWrapSpeedUp->SetActive(false);
    hud_->textTimerSpeedUp = label("Countdown", hud_->timerWrapSpeedUp.Get());

    hud_->resourcesMiningPanel = object("Mining", rewards);
    hud_->buttonResourcesMining = object("Button", hud_->resourcesMiningPanel.Get());
    hud_->icon2ResourcesMining = object("Icon", hud_->resourcesMiningPanel.Get());
    hud_->textWrapResourcesMining = object("Text", hud_->resourcesMiningPanel.Get());
    hud_->textTimeResourcesMining = label("Time", hud_->textWrapResourcesMining.Get());
    hud_->timerWrapResourcesMining = object("Timer", hud_->resourcesMiningPanel.Get());
    hud_->timerWrapResourcesMining->SetActive(false);
    hud_->textTimerResourcesMining = label("Countdown", hud_->timerWrapResourcesMining.Get());

    hud_->rewardPanel = object("Reward Panel", rewards);
    // Both panels start closed, so a test that finds one active knows that a call of its own
    // opened it.
    hud_->rewardPanel->SetActive(false);
    hud_->titleRewardPanel = label("Title", hud_->rewardPanel.Get());
    hud_->descriptionRewardPanel = label("Description", hud_->rewardPanel.Get());
    hud_->countRewardPanel = label("Count", hud_->rewardPanel.Get());
    hud_->chestRewardPanel = object("Chest Panel", rewards);
    hud_->chestRewardPanel->SetActive(false);
    hud_->countChestRewardPanel = label("Count", hud_->chestRewardPanel.Get());

    // Round numbers keep the expected rewards easy to work out: the chest uses a third of them, 60
    // / 3 = 20 per unit mined and 90 / 3 = 30 as the least amount of a resource.
    hud_->countRewardCoefficient = 60;
    hud_->minCountRewardMoney = 300;
    hud_->minCountRewardResource = 90;
    hud_->countRewardSpeedUpFinal = 3;
    hud_->countRewardResourcesMiningFinal = 1;
  }

  // The world goes first, with everything in it. The two static references outlive it and are
  // cleared next, so the following test does not start with references from this one.
  void TearDown() override {
    world_.reset();
    PlayerData::playerData.Reset();
    GameHelper::gameHelper.Reset();
    Log::SetQuiet(false);
  }

  // The service comes up and the first videos of both formats load.
  void ServiceReady() {
    // Initialize comes first, as on a real start: it switches analytics on and makes the manager
    // ask for the loads that the next two calls answer.
    ads_->Initialize();
    ads_->InterstitialLoads();
    // Besides making a video ready, this event shows the HUD's reward entries, so tests that need
    // them hidden call Initialize alone.
    ads_->RewardedLoads();
  }

  // Passes the fixed step itself as the frame time, so each call moves fixed-step counters by one:
  // Steps(10) is ten seconds.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world_->Step(world_->GetTime().fixedDeltaTime);
  }
  // The half frame in the condition absorbs the rounding error of adding floats: 2.9 s at 0.1 s
  // gives 29 frames, never 30. A length that is no multiple of the frame goes to the nearest
  // count, and zero seconds runs nothing.
  void Frames(float seconds, float frame = 0.1f) {
    for (float t = 0; t + frame / 2 < seconds; t += frame) world_->Step(frame);
  }

  // The ids run from 0 to 18. The checked access throws for any other, so a wrong id fails the
  // test instead of reading past the end; a negative one becomes a huge index and throws too.
  TileController& Tile(int id) { return *player_->tileControllers.at(static_cast<size_t>(id)); }

  // A selection as the touch input leaves it after a tap on `tile`, with the tile's panel open.
  void Select(TileController& tile) {
    // The tile has to be set first, because the call below takes no argument and works on the
    // level's selected tile.
    level_->tileController = &tile;
    level_->isTouchingTile();
  }

  // Copies the full history of the current world into the comparable form; it leaves the mark of
  // NewlySent alone.
  std::vector<SentEvent> Sent() const {
    std::vector<SentEvent> out;
    for (const AnalyticsEvent& e : world_->GetAnalytics().Sent()) out.push_back({e.name, e.parameters});
    return out;
  }
  // Searches the whole history, including events NewlySent has already returned, so an empty
  // result means that no such event was sent since Build.
  std::vector<SentEvent> SentNamed(const std::string& name) const {
    std::vector<SentEvent> out;
    for (const SentEvent& e : Sent())
      if (e.name == name) out.push_back(e);
    return out;
  }
  // Sent events since the last call.
  std::vector<SentEvent> NewlySent() {
    std::vector<SentEvent> all = Sent();
    std::vector<SentEvent> fresh(all.begin() + static_cast<long>(seen_), all.end());
    // The mark moves to the end on each call, even when the caller ignores the result. Tests use
    // that to skip the events of their preparation.
    seen_ = all.size();
    return fresh;
  }

  // Builds an expected event. The parameters stand in the order the game sends them, because the
  // comparison depends on it, and the connection is expected to be reported as true.
  static SentEvent Available(const std::string& type, const std::string& placement,
                             const std::string& result) {
    return {"video_ads_available",
            {{"ad_type", type}, {"placement", placement}, {"result", result}, {"connection", "true"}}};
  }
  static SentEvent Started(const std::string& type, const std::string& placement) {
    return {"video_ads_started",
            {{"ad_type", type}, {"placement", placement}, {"result", "start"}, {"connection", "true"}}};
  }
  // The era is given as text, since analytics parameters are strings; "1" fits the era that Build
  // sets.
  static SentEvent Watch(const std::string& type, const std::string& placement, const std::string& result,
                         const std::string& era) {
    return {"video_ads_watch",
            {{"ad_type", type}, {"placement", placement}, {"result", result}, {"age_number", era}}};
  }

  // One millisecond, far below the fixed step of one second.
  static constexpr float kFrame = 0.001f;
  // Filled by a lambda that runs as each fixture object is made. The ad units must equal the
  // constants at the top of the ad manager tests.
  Settings settings_ = [] {
    Settings s;
    s.interstitialAdUnitId = "0123456789abcdef";
    s.rewardedAdUnitId = "fedcba9876543210";
    s.bannerAdUnitId = "00112233445566ff";
    s.adServiceSdkKey = std::string(86, 'k');
    s.analyticsApiKey = "01234567-89ab-cdef-0123-456789abcdef";
    return s;
  }();
  // Owns all that the pointers below refer to, the ad service included; none of them may be
  // deleted or used after the reset in TearDown.
  std::unique_ptr<World> world_;
  FakeAdService* ads_ = nullptr;
  ResourcesController* ledger_ = nullptr;
  PricesController* prices_ = nullptr;
  LevelController* level_ = nullptr;
  UIController* hud_ = nullptr;
  MiracleBuyUIController* miracle_ = nullptr;
  TutorialController* tutorial_ = nullptr;
  DragCamera* drag_ = nullptr;
  ADManager* manager_ = nullptr;
  GameAnalytics* analytics_ = nullptr;
  WorldUIController* panels_ = nullptr;
  PlayerData* player_ = nullptr;
  // How many sent events NewlySent has already handed out, and so the index of the first one it
  // returns next.
  size_t seen_ = 0;
};

}  // namespace hex::test

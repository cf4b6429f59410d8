/*
 * Builds a playable level in code for tests: a World with a fake ad service, a map of tiles, and
 * controllers linked to one another by plain member assignments. BuildScene drives the steps in a
 * fixed order, and each step leaves its parts in fixture members that later steps read. A step
 * moved too early would wire in a null or stale pointer, so links back to a part created later are
 * set by the step that creates it. The pointers refer to the world being built and must not be
 * used once that world is dropped.
 */
#include "test_scene.h"

#include <string>

#include "ads/ad_manager.h"
#include "ads/chest_ads.h"
#include "ads/game_analytics.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/map_fixture.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/camera.h"
#include "platform/camera_gestures.h"
#include "platform/log.h"
#include "platform/rich_text.h"
#include "platform/scene_loader.h"
#include "platform/world.h"
#include "tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex::test {

// Initializes the settings member of SceneOptions, so each options object begins with its own copy
// and a test can change one field without affecting another scene.
Settings SceneOptions::DefaultSettings() {
  Settings s;
  s.interstitialAdUnitId = "0123456789abcdef";
  s.rewardedAdUnitId = "fedcba9876543210";
  s.bannerAdUnitId = "00112233445566ff";
  s.adServiceSdkKey = std::string(86, 'k');
  s.analyticsApiKey = "01234567-89ab-cdef-0123-456789abcdef";
  return s;
}

// Runs after a derived fixture's own destructor. The scene goes first, so logging is still quiet
// while it is torn down; the setting is static and would otherwise carry over into the next test.
TestScene::~TestScene() {
  DropScene();
  Log::SetQuiet(false);
}

// PlayerData and GameHelper are reached through static references that outlive the world, so they
// are cleared by hand. Without that, the next scene could begin with references from the last one.
// Calling this with no scene built is harmless to world_, since resetting an empty unique_ptr does
// nothing.
void TestScene::DropScene() {
  world_.reset();
  PlayerData::playerData.Reset();
  GameHelper::gameHelper.Reset();
}

void TestScene::BuildScene(const SceneOptions& options) {
  // The old world must go before the new one is made: assigning to world_ alone would construct
  // the second World while the first still lived.
  DropScene();
  Log::SetQuiet(true);
  rings_ = options.rings;
  world_ = std::make_unique<World>();
  World& w = *world_;
  w.SetSettings(options.settings);
  auto fake = std::make_unique<FakeAdService>();
  // The raw pointer is taken before the move, which leaves fake empty. Ownership passes to the
  // world, so the fixture must not delete ads_.
  ads_ = fake.get();
  w.SetAds(std::move(fake));

  SceneLoader loader(w, SceneLoader::DefaultContentDir());
  loader.LoadAllRecords();
  tileTemplate_ = loader.LoadTemplate("templates/tile");
  panelsTemplate_ = loader.LoadTemplate("templates/ui/world_panels");
  markerTemplate_ = loader.LoadTemplate("templates/ui/selection_marker");

  w.BeginBuild();
  w.CreateObject("GameHelper")->AddComponent<GameHelper>();
  BuildMap();
  BuildEconomy();
  BuildInterface();
  BuildAds();
  BuildWorldPanels();
  BuildPlayer();
  // Every part member is set by now, so the hook can reach the parts through the fixture, and its
  // values override those the build steps assigned. An empty std::function would throw if called,
  // hence the check.
  if (options.beforeStart) options.beforeStart();
  w.EndBuild();
  w.Step(kShortFrame);
}

void TestScene::BuildMap() {
  World& w = *world_;
  tiles_ = w.CreateObject("Tiles", w.CreateObject("Map"));
  for (const Vec3& position : HexRings(rings_))
    w.Instantiate(*tileTemplate_, position, Quat::Identity(), tiles_);
}

// The ledger and the prices point at each other, so both components are added before either link
// is set.
void TestScene::BuildEconomy() {
  GameObject* economy = world_->CreateObject("Economy");
  ledger_ = economy->AddComponent<ResourcesController>();
  prices_ = economy->AddComponent<PricesController>();
  ledger_->pricesController = prices_;
  prices_->resourcesController = ledger_;
  prices_->priceDefaultOpenTile = 50;
}

// Needs the ledger and prices from BuildEconomy. The HUD's links to the ad manager and the world
// panels stay unset here, because BuildAds and BuildWorldPanels create those parts later.
void TestScene::BuildInterface() {
  World& w = *world_;
  interface_ = w.CreateObject("Interface");
  level_ = interface_->AddComponent<LevelController>();
  hud_ = interface_->AddComponent<UIController>();
  miracle_ = interface_->AddComponent<MiracleBuyUIController>();
  tutorial_ = interface_->AddComponent<TutorialController>();
  drag_ = w.CreateObject("Camera Rig")->AddComponent<DragCamera>();
  level_->uIController = hud_;
  level_->templateSelected = markerTemplate_;
  hud_->levelController = level_;
  hud_->resourcesController = ledger_;
  hud_->pricesController = prices_;
  hud_->miracleBuyUIController = miracle_;
  hud_->dragCamera = drag_;
  BuildRewardSide();
}

// The reward panels and the two boost offers, as the main level's HUD holds them.
void TestScene::BuildRewardSide() {
  World& w = *world_;
  UIController& hud = *hud_;
  auto object = [&w](const char* name, GameObject* parent) { return w.CreateObject(name, parent); };
  // Returns the text component rather than its object, as the HUD's text fields take a RichText.
  auto label = [&w](const char* name, GameObject* parent) {
    return w.CreateObject(name, parent)->AddComponent<RichText>();
  };
  GameObject* rewards = object("Rewards", interface_);
  hud.addMoneyBtn = object("Add Money", rewards);
  hud.addFoodBtn = object("Add Food", rewards);
  hud.addWoodBtn = object("Add Wood", rewards);
  hud.addStoneBtn = object("Add Stone", rewards);
  hud.upgadeBtn = object("Upgrade", rewards);

  hud.speedUpPanel = object("Speed Up", rewards);
  // Children take their parent from the HUD field just assigned, so each panel or wrapper has to
  // be created before what it holds.
  hud.buttonSpeedUp = object("Button", hud.speedUpPanel.Get());
  hud.icon2SpeedUp = object("Icon", hud.speedUpPanel.Get());
  hud.textWrapSpeedUp = object("Text", hud.speedUpPanel.Get());
  hud.textTimeSpeedUp = label("Time", hud.textWrapSpeedUp.Get());
  hud.timerWrapSpeedUp = object("Timer", hud.speedUpPanel.Get());
  // Each boost offer begins with its text side active and its countdown side hidden.
  hud.timerWrapSpeedUp->SetActive(false);
  hud.textTimerSpeedUp = label("Countdown", hud.timerWrapSpeedUp.Get());

  hud.resourcesMiningPanel = object("Mining", rewards);
  hud.buttonResourcesMining = object("Button", hud.resourcesMiningPanel.Get());
  hud.icon2ResourcesMining = object("Icon", hud.resourcesMiningPanel.Get());
  hud.textWrapResourcesMining = object("Text", hud.resourcesMiningPanel.Get());
  hud.textTimeResourcesMining = label("Time", hud.textWrapResourcesMining.Get());
  hud.timerWrapResourcesMining = object("Timer", hud.resourcesMiningPanel.Get());
  hud.timerWrapResourcesMining->SetActive(false);
  hud.textTimerResourcesMining = label("Countdown", hud.timerWrapResourcesMining.Get());

  hud.rewardPanel = object("Reward Panel", rewards);
  hud.rewardPanel->SetActive(false);
  hud.titleRewardPanel = label("Title", hud.rewardPanel.Get());
  hud.descriptionRewardPanel = label("Description", hud.rewardPanel.Get());
  hud.countRewardPanel = label("Count", hud.rewardPanel.Get());
  hud.chestRewardPanel = object("Chest Panel", rewards);
  hud.chestRewardPanel->SetActive(false);
  hud.countChestRewardPanel = label("Count", hud.chestRewardPanel.Get());

  hud.countRewardCoefficient = 60;
  hud.minCountRewardMoney = 300;
  hud.minCountRewardResource = 90;
  hud.countRewardSpeedUpFinal = 3;
  hud.countRewardResourcesMiningFinal = 1;
}

void TestScene::BuildAds() {
  World& w = *world_;
  GameObject* adsObject = w.CreateObject("Ads");
  manager_ = adsObject->AddComponent<ADManager>();
  analytics_ = adsObject->AddComponent<GameAnalytics>();
  manager_->uIController = hud_;
  manager_->minTimeToChest = 120;
  manager_->maxTimeToChest = 300;
  manager_->maxTimeToChestDelete = 60;
  // The chest is a template made in code with only the ChestADS component, unlike the tile and
  // panel templates, which come from the content folder.
  GameObject* chest = w.CreateTemplate("Chest");
  chest->AddComponent<ChestADS>();
  manager_->templateChestADS = chest;
  hud_->aDManager = manager_;
}

// Runs after the interface and the ads, since the panels link to parts of both; the level and the
// HUD then get their links back to the panels.
void TestScene::BuildWorldPanels() {
  panels_ = world_->Instantiate(*panelsTemplate_, interface_)->GetComponent<WorldUIController>();
  panels_->levelController = level_;
  panels_->resourcesController = ledger_;
  panels_->pricesController = prices_;
  panels_->tutorialController = tutorial_;
  panels_->aDManager = manager_;
  level_->worldUIController = panels_;
  hud_->worldUIController = panels_;
}

void TestScene::BuildPlayer() {
  player_ = world_->CreateObject("PlayerData")->AddComponent<PlayerData>();
  // Hands over the parent object under which BuildMap placed the tiles.
  player_->wrapTiles = tiles_;
  player_->resourcesController = ledger_;
  player_->pricesController = prices_;
  player_->levelController = level_;
}

// Valid only after BuildScene. The lookup is bounds-checked, and a negative id is caught too: -1
// cast to size_t becomes the largest value, far past the end.
TileController& TestScene::Tile(int id) {
  return *player_->tileControllers.at(static_cast<size_t>(id));
}

}  // namespace hex::test

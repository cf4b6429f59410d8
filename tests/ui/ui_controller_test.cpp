/*
 * Runs the HUD's controller in a small hand-built level and checks what the player would see: the
 * cards made from the records, the build and research menus, the stock figures, the loading
 * screen, the card locks and the back key. The fixture creates the objects, fills in the records
 * and links the controllers before the world's first step, in which the cards are made. The tests
 * then set fields or call the controller, and step the world where the result comes from work done
 * each frame. Player state and helper are reached through static references that are set and
 * cleared around each test.
 */
#include "ui/ui_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "core/building_data.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/study_data.h"
#include "economy/event_test_access.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/camera_gestures.h"
#include "platform/rich_text.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "research/study_buy_ui_controller.h"
#include "tutorial/tutorial_controller.h"
#include "ui/building_buy_ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {
namespace {

// Short enough that no production step falls due.
constexpr float kFrame = 0.001f;

// Only the name and the era differ between the test's records; the cards' order and locks are
// judged by these alone.
struct BuildingRecord {
  const char* name;
  float era;
};

// Per group, in the menu's order: no resource, wood, stone, lake, animals, oil. The "House" is of a later
// era than the player (era 1) so that its tutorial unlock shows against the era rule.
const std::vector<std::vector<BuildingRecord>> kGroups = {
    {{"House", 3}, {"Market", 0}, {"Bank", 2}},
    {{"Sawmill", 0}, {"Lumber Camp", 2}},
    {{"Quarry", 1}},
    {{"Fishery", 3}},
    {{"Ranch", 0}},
    {{"Oil Well", 5}},
};
// Research eras by research number.
const std::vector<float> kResearchEras = {0, 2, 0, 4, 1};

// The HUD and both menus of a level on a ledger that raises its per-frame events, with stand-ins for the
// player state (not started, so no save file or map) and the touch input, world panels, ads and Miracle.
class UIControllerTest : public ::testing::Test {
 protected:
  // The order matters: BuildHud creates the controller that MakeRecords and WireUp write to, and
  // all three must be done before the first step, because the cards are created from the records
  // when the controller starts.
  void SetUp() override {
    World& w = world_;
    w.BeginBuild();
    GameObject* state = w.CreateObject("State");
    state->SetActive(false);
    player_ = state->AddComponent<PlayerData>();
    helper_ = state->AddComponent<GameHelper>();
    tutorial_ = state->AddComponent<TutorialController>();
    // The code under test reads player and helper through these statics, so they are set before
    // anything can start.
    PlayerData::playerData = player_;
    GameHelper::gameHelper = helper_;
    player_->tutorialController = tutorial_;
    // The expected locks below are worked out for this era: a record of era 0 or 1 is within
    // reach, one of era 2 or more is not, unless a tutorial stage says otherwise.
    player_->numberEra = 1;

    GameObject* economy = w.CreateObject("Economy");
    ledger_ = economy->AddComponent<ResourcesController>();
    prices_ = economy->AddComponent<PricesController>();
    ledger_->pricesController = prices_;

    level_ = w.CreateObject("Level Controller")->AddComponent<LevelController>();
    worldUi_ = w.CreateObject("World UI")->AddComponent<WorldUIController>();
    ads_ = w.CreateObject("Ads")->AddComponent<ADManager>();
    miracle_ = w.CreateObject("Miracle")->AddComponent<MiracleBuyUIController>();
    drag_ = w.CreateObject("Camera Rig")->AddComponent<DragCamera>();

    BuildHud();
    MakeRecords();
    WireUp();
    w.EndBuild();
    // The controllers start in this step. Its 0.001 s also counts towards the delays that the
    // loading screen test measures.
    w.Step(kFrame);
    // What each research card takes from its record at set-up.
    for (const Ref<StudyBuyUIController>& card : ui_->studyBuyUIControllers)
      card->numberStudy = card->studyData->numberStudy;
  }

  // The statics outlive the fixture, while the objects they refer to belong to its world, so they
  // are cleared before that world is destroyed.
  void TearDown() override {
    PlayerData::playerData.Reset();
    GameHelper::gameHelper.Reset();
  }

  void BuildHud() {
    World& w = world_;
    GameObject* hud = w.CreateObject("HUD");
    ui_ = hud->AddComponent<UIController>();
    ui_->allUiClosed = false;  // the scene's value does not count
    // All eight labels share one object name; the tests reach them through the controller's
    // fields, not by name.
    for (Ref<RichText>* label :
         {&ui_->textAmountMoney, &ui_->textAmountFood, &ui_->textAmountWood, &ui_->textAmountStone,
          &ui_->textPerSecMoney, &ui_->textPerSecFood, &ui_->textPerSecWood, &ui_->textPerSecStone})
      *label = w.CreateObject("Label", hud)->AddComponent<RichText>();
    ui_->loadingWrap = w.CreateObject("Loading", hud);

    ui_->menuNewBuilding = w.CreateObject("Build Menu", hud);
    ui_->menuNewBuilding->SetActive(false);
    for (size_t g = 0; g < kGroups.size(); ++g) {
      GameObject* panel = w.CreateObject("Group " + std::to_string(g), ui_->menuNewBuilding.Get());
      panel->SetActive(false);
      GameObject* wrap = w.CreateObject("Cards", panel);
      // An offset and a scale other than the defaults (group 2 stands at x = 20 with scale 2), so
      // a card whose own position or scale were worked out from the container's would show up in
      // the start test.
      wrap->GetTransform().SetLocalPosition({10.0f * static_cast<float>(g), 5, 0});
      wrap->GetTransform().SetLocalScale({2, 2, 2});
      *Panel(g) = panel;
      *Wrap(g) = wrap;
    }
    ui_->menuStudy = w.CreateObject("Research Menu", hud);
    ui_->menuStudy->SetActive(false);
    ui_->wrapStudy = w.CreateObject("Cards", ui_->menuStudy.Get());

    // Six names for eras 0 to 5, enough for the highest era among the records, the Oil Well's 5. A
    // record of a later era would need a longer list.
    const std::vector<std::string> eraNames = {"Era 0", "Era 1", "Era 2", "Era 3", "Era 4", "Era 5"};
    GameObject* buildingCard = w.CreateTemplate("Building Card");
    // Half size, so that the cards' expected scale of one proves that it is set when a card is
    // made and not carried over from the template.
    buildingCard->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    buildingCard->AddComponent<Button>();
    buildingCard->AddComponent<BuildingBuyUIController>()->nameEra = eraNames;
    ui_->templateBuildingBuy = buildingCard;
    GameObject* studyCard = w.CreateTemplate("Research Card");
    studyCard->AddComponent<Button>();
    auto* study = studyCard->AddComponent<StudyBuyUIController>();
    study->nameEra = eraNames;
    study->plugText = studyCard->AddComponent<RichText>();  // the cover's era line
    ui_->templateStudyBuy = studyCard;
  }

  // The world takes ownership of each record through AddAsset, and the lists keep references to
  // it. Records are added in the order of kGroups and kResearchEras, which is the order the tests
  // expect of the cards.
  void MakeRecords() {
    for (size_t g = 0; g < kGroups.size(); ++g)
      for (const BuildingRecord& r : kGroups[g]) {
        auto record = std::make_unique<BuildingData>();
        record->SetAssetName(VariantName(r.name, r.era));
        record->nameBuilding = r.name;
        record->numberEraBuilding = r.era;
        Records(g)->push_back(static_cast<BuildingData*>(world_.AddAsset(std::move(record))));
      }
    for (size_t n = 0; n < kResearchEras.size(); ++n) {
      auto record = std::make_unique<StudyData>();
      record->SetAssetName("Study" + std::to_string(n));
      // The research number equals the record's place in the list, so the lock tables can be read
      // by either.
      record->numberStudy = static_cast<int>(n);
      record->numberEraStudy = kResearchEras[n];
      record->maxStudyProgression = 5;
      player_->studyDatas.push_back(static_cast<StudyData*>(world_.AddAsset(std::move(record))));
      // Grows together with the list of records, so that each research has its progress, here
      // none, at the same index.
      player_->currentStudyProgressions.push_back(0);
    }
  }

  // The level controller is linked both ways with the HUD and with the world panels, because
  // ending a selection, closing the menus and closing the panels lead into one another. With a
  // link left out, a test that closes something with a tile selected could not follow that path.
  void WireUp() {
    ui_->levelController = level_;
    ui_->worldUIController = worldUi_;
    ui_->resourcesController = ledger_;
    ui_->pricesController = prices_;
    ui_->miracleBuyUIController = miracle_;
    ui_->aDManager = ads_;
    ui_->dragCamera = drag_;
    level_->uIController = ui_;
    level_->worldUIController = worldUi_;
    worldUi_->levelController = level_;
    worldUi_->resourcesController = ledger_;
    worldUi_->pricesController = prices_;
    worldUi_->tutorialController = tutorial_;
    worldUi_->aDManager = ads_;
  }

  // The group's fields by its place in the menu.
  Ref<GameObject>* Panel(size_t g) {
    // The order must be that of kGroups, and the same in Wrap, Records and Cards, since one index
    // picks a group's panel, container, records and cards. The result points at the controller's
    // own field, so BuildHud can assign through it. The index is not checked and must be below 6.
    Ref<GameObject>* panels[] = {&ui_->notResorceBuildings,     &ui_->woodResorceBuildings,
                                 &ui_->stoneResorceBuildings,   &ui_->lakeResorceBuildings,
                                 &ui_->animalsResorceBuildings, &ui_->oilResorceBuildings};
    return panels[g];
  }
  Ref<GameObject>* Wrap(size_t g) {
    Ref<GameObject>* wraps[] = {&ui_->wrapNotResorceBuildings,     &ui_->wrapWoodResorceBuildings,
                                &ui_->wrapStoneResorceBuildings,   &ui_->wrapLakeResorceBuildings,
                                &ui_->wrapAnimalsResorceBuildings, &ui_->wrapOilResorceBuildings};
    return wraps[g];
  }
  std::vector<Ref<BuildingData>>* Records(size_t g) {
    std::vector<Ref<BuildingData>>* lists[] = {&ui_->buildingDatasNRB, &ui_->buildingDatasWRB,
                                               &ui_->buildingDatasSRB, &ui_->buildingDatasLRB,
                                               &ui_->buildingDatasARB, &ui_->buildingDatasORB};
    return lists[g];
  }
  std::vector<Ref<BuildingBuyUIController>>& Cards(size_t g) {
    std::vector<Ref<BuildingBuyUIController>>* lists[] = {
        &ui_->buildingBuyUIControllersNRB, &ui_->buildingBuyUIControllersWRB,
        &ui_->buildingBuyUIControllersSRB, &ui_->buildingBuyUIControllersLRB,
        &ui_->buildingBuyUIControllersARB, &ui_->buildingBuyUIControllersORB};
    return *lists[g];
  }
  // Joins the groups in menu order into nine cards: 0 to 2 need no resource, 3 and 4 are wood, 5
  // stone, 6 lake, 7 animals and 8 oil. The lists of expected locks use the same order.
  std::vector<BuildingBuyUIController*> AllBuildingCards() {
    std::vector<BuildingBuyUIController*> all;
    for (size_t g = 0; g < kGroups.size(); ++g)
      for (const Ref<BuildingBuyUIController>& card : Cards(g)) all.push_back(card.Get());
    return all;
  }

  // A tile of the map, as the touch input hands it to the build menu.
  TileController* Tile(TileResource terrain, bool open = true, bool built = false) {
    GameObject* object = world_.CreateObject("Tile");
    // Switched off before the component is added, so the tile holds its fields for the menu to
    // read without being started as part of a map.
    object->SetActive(false);
    auto* tile = object->AddComponent<TileController>();
    tile->tileResource = terrain;
    tile->isOpenTile = open;
    tile->isBuilding = built;
    return tile;
  }
  void OpenBuildMenu(TileController* tile) {
    // MenuNewBuildingShow takes no argument: it goes by the tile stored here, so this has to be
    // set first.
    ui_->tileController = tile;
    ui_->MenuNewBuildingShow();
  }
  std::vector<bool> PanelsShown() {
    std::vector<bool> shown;
    for (size_t g = 0; g < kGroups.size(); ++g) shown.push_back((*Panel(g))->ActiveSelf());
    return shown;
  }
  // A selection as the touch input leaves it after a tap on `tile`.
  void Select(TileController* tile) {
    // Fills in by hand each place where a selection is recorded: the marker, the level
    // controller's tile, the tile's own flag and the HUD's tile. Leaving one out would give the
    // closing code a half-made selection.
    GameObject* marker = world_.CreateObject("Selected");
    marker->GetTransform().SetPosition(tile->GetTransform().Position());
    level_->selectedInst = marker;
    level_->tileController = tile;
    tile->isTouching = true;
    ui_->tileController = tile;
  }

  // Owns the objects behind the plain pointers below, which are valid only as long as it lives.
  World world_;
  PlayerData* player_ = nullptr;
  GameHelper* helper_ = nullptr;
  TutorialController* tutorial_ = nullptr;
  ResourcesController* ledger_ = nullptr;
  PricesController* prices_ = nullptr;
  LevelController* level_ = nullptr;
  WorldUIController* worldUi_ = nullptr;
  ADManager* ads_ = nullptr;
  MiracleBuyUIController* miracle_ = nullptr;
  DragCamera* drag_ = nullptr;
  UIController* ui_ = nullptr;
};

TEST_F(UIControllerTest, StartCreatesOneCardPerRecordInEachGroupAtItsContainer) {
  for (size_t g = 0; g < kGroups.size(); ++g) {
    SCOPED_TRACE("group " + std::to_string(g));
    const std::vector<Ref<BuildingData>>& records = *Records(g);
    ASSERT_EQ(Cards(g).size(), records.size());
    GameObject* wrap = Wrap(g)->Get();
    ASSERT_EQ(wrap->ChildCount(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      BuildingBuyUIController* card = Cards(g)[i].Get();
      EXPECT_EQ(card->buildingData, records[i].Get());
      EXPECT_EQ(card->uIController, ui_);
      // Compares addresses, so the child at each place must be the very card in the controller's
      // list, not just one that looks like it.
      EXPECT_EQ(wrap->Child(i), &card->GetGameObject()) << "cards in the records' order";
      EXPECT_EQ(card->GetTransform().LocalPosition(), Vec3{});
      EXPECT_EQ(card->GetTransform().LocalScale(), Vec3::One());
    }
  }
}

TEST_F(UIControllerTest, StartCreatesOneResearchCardPerRecordInOrder) {
  ASSERT_EQ(ui_->studyBuyUIControllers.size(), player_->studyDatas.size());
  for (size_t i = 0; i < player_->studyDatas.size(); ++i) {
    StudyBuyUIController* card = ui_->studyBuyUIControllers[i].Get();
    EXPECT_EQ(card->studyData, player_->studyDatas[i].Get());
    EXPECT_EQ(card->uIController, ui_);
    EXPECT_EQ(ui_->wrapStudy->Child(i), &card->GetGameObject());
    EXPECT_EQ(card->GetTransform().LocalScale(), Vec3::One());
  }
}

TEST_F(UIControllerTest, StartLeavesEverythingClosed) {
  // BuildHud set this flag to false, so finding it true shows that the start itself sets it.
  EXPECT_TRUE(ui_->allUiClosed);
  EXPECT_FALSE(ui_->newBuildingShow);
  EXPECT_FALSE(ui_->studyShow);
  EXPECT_FALSE(ui_->menuNewBuilding->ActiveSelf());
  EXPECT_FALSE(ui_->menuStudy->ActiveSelf());
}

TEST_F(UIControllerTest, CardsAreCreatedOnceHoweverOftenTheMenusOpen) {
  TileController* tile = Tile(TileResource::Default);
  for (int i = 0; i < 3; ++i) {
    OpenBuildMenu(tile);
    ui_->MenuStudyShow();
    // A step while both menus are open gives the work done each frame a chance to add cards, which
    // the counts below would reveal.
    world_.Step(kFrame);
    ui_->CloseAllMenu();
  }
  for (size_t g = 0; g < kGroups.size(); ++g) {
    EXPECT_EQ(Cards(g).size(), kGroups[g].size());
    EXPECT_EQ((*Wrap(g))->ChildCount(), kGroups[g].size());
  }
  EXPECT_EQ(ui_->studyBuyUIControllers.size(), kResearchEras.size());
  EXPECT_EQ(ui_->wrapStudy->ChildCount(), kResearchEras.size());
}

// The times add up from the 0.001 s step of the set-up: 0.051 s is too early for the Miracle,
// 0.111 s is past its tenth of a second, 0.911 s still shows the loading screen, and 1.011 s has
// hidden it.
TEST_F(UIControllerTest, MiracleIsSetUpAfterATenthOfASecondAndTheLoadingScreenHidesAfterOne) {
  EXPECT_FALSE(ui_->setupMiracle);
  EXPECT_TRUE(ui_->loadingWrap->ActiveSelf());
  world_.Step(0.05f);
  EXPECT_FALSE(ui_->setupMiracle);
  world_.Step(0.06f);
  EXPECT_TRUE(ui_->setupMiracle);
  EXPECT_TRUE(ui_->loadingWrap->ActiveSelf());
  for (int i = 0; i < 8; ++i) world_.Step(0.1f);
  EXPECT_TRUE(ui_->loadingWrap->ActiveSelf()) << "0.91 s after start";
  world_.Step(0.1f);
  EXPECT_FALSE(ui_->loadingWrap->ActiveSelf());
}

TEST_F(UIControllerTest, HudShowsEachStockAndItsRateDoubledWhileMiningIsBoosted) {
  player_->money = 1234.5;
  player_->food = 70;
  player_->wood = 2e6;
  player_->stone = 0.25;
  ledger_->minedMoneyFinal = 12.5;
  ledger_->minedFoodFinal = -2500;
  ledger_->minedWoodFinal = 0.25;
  ledger_->minedStoneFinal = 316;
  for (bool boosted : {false, true}) {
    SCOPED_TRACE(boosted ? "mining boosted" : "normal mining");
    helper_->resourcesMiningEnable = boosted;
    // Called directly instead of through a step, so the rates set by hand above are shown as they
    // are and the ledger has no chance to work them out anew.
    ui_->RefreshTextUI();
    EXPECT_EQ(ui_->textAmountMoney->text, GameHelper::PriceFormat(1234.5));
    EXPECT_EQ(ui_->textAmountFood->text, "70");
    EXPECT_EQ(ui_->textAmountWood->text, GameHelper::PriceFormat(2e6));
    EXPECT_EQ(ui_->textAmountStone->text, GameHelper::PriceFormat(0.25));
    const double factor = boosted ? 2 : 1;
    // Written out in full, so the shape of the text and the doubling from 12.5 to 25.0 are checked
    // without the formatting helper that the lines below rely on. Only the rates double; the
    // stocks stay the same.
    EXPECT_EQ(ui_->textPerSecMoney->text, boosted ? "(25.0/s)" : "(12.5/s)");
    EXPECT_EQ(ui_->textPerSecFood->text, "(" + GameHelper::PriceFormatPerSec(-2500 * factor) + "/s)");
    EXPECT_EQ(ui_->textPerSecWood->text, "(" + GameHelper::PriceFormatPerSec(0.25 * factor) + "/s)");
    EXPECT_EQ(ui_->textPerSecStone->text, "(" + GameHelper::PriceFormatPerSec(316 * factor) + "/s)");
  }
}

TEST_F(UIControllerTest, HudFollowsTheLedgerEachFrameAndTheWorldPanelsWhenTheyAsk) {
  player_->money = 500;
  world_.Step(kFrame);
  EXPECT_EQ(ui_->textAmountMoney->text, GameHelper::PriceFormat(500));
  player_->money = 40;
  // No step follows, so the new amount can only have come from the event itself.
  EventTestAccess::Raise(WorldUIController::RefreshTextUI);
  EXPECT_EQ(ui_->textAmountMoney->text, "40");
}

TEST_F(UIControllerTest, BuildMenuShowsOnlyTheGroupOfTheTilesTerrain) {
  struct Case {
    TileResource terrain;
    int group;  // -1: none
  };
  // The last case is a terrain value with no group of its own: the menu still opens and holds the
  // player, but with all six panels hidden.
  const Case cases[] = {
      {TileResource::Default, 0},         {TileResource::Wood, 1},
      {TileResource::Stone, 2},           {TileResource::Lake, 3},
      {TileResource::Animals, 4},         {TileResource::Oil, 5},
      {static_cast<TileResource>(9), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("terrain " + std::to_string(static_cast<int>(c.terrain)));
    OpenBuildMenu(Tile(c.terrain));
    EXPECT_TRUE(ui_->menuNewBuilding->ActiveSelf());
    // The whole row of panels is compared, so a second panel left open fails too. For wood, only
    // the entry at index 1 is true.
    std::vector<bool> expected(kGroups.size(), false);
    if (c.group >= 0) expected[c.group] = true;
    EXPECT_EQ(PanelsShown(), expected);
    EXPECT_TRUE(ui_->newBuildingShow);
    EXPECT_FALSE(ui_->allUiClosed);
    EXPECT_FALSE(drag_->Enabled());
    ui_->CloseAllMenu();
    EXPECT_FALSE(ui_->menuNewBuilding->ActiveSelf());
    EXPECT_EQ(PanelsShown(), std::vector<bool>(kGroups.size(), false));
    EXPECT_FALSE(ui_->newBuildingShow);
    EXPECT_TRUE(ui_->allUiClosed);
    EXPECT_TRUE(drag_->Enabled());
  }
}

// The menu's flags and its visibility part ways here: nothing is shown, yet the HUD counts as open
// and the camera stays held until CloseAllMenu.
TEST_F(UIControllerTest, BuildMenuForATileThatCannotBeBuiltOnStaysHiddenButHoldsThePlayer) {
  struct Case {
    const char* name;
    bool open;
    bool built;
  };
  for (const Case& c : {Case{"a tile not open", false, false}, Case{"a built tile", true, true}}) {
    SCOPED_TRACE(c.name);
    OpenBuildMenu(Tile(TileResource::Default, c.open, c.built));
    EXPECT_FALSE(ui_->menuNewBuilding->ActiveSelf());
    EXPECT_EQ(PanelsShown(), std::vector<bool>(kGroups.size(), false));
    EXPECT_TRUE(ui_->newBuildingShow);
    EXPECT_FALSE(ui_->allUiClosed);
    EXPECT_FALSE(drag_->Enabled());
    world_.Step(kFrame);
    EXPECT_FALSE(drag_->Enabled()) << "until everything is closed";
    ui_->CloseAllMenu();
    EXPECT_TRUE(drag_->Enabled());
  }
}

TEST_F(UIControllerTest, ResearchMenuOpensBesideTheBuildMenuAndBothCloseTogether) {
  OpenBuildMenu(Tile(TileResource::Wood));
  // No tile is marked as selected in this test, so opening the research menu closes nothing. With
  // a selection, the build menu would be closed first, as a later test shows.
  ui_->MenuStudyShow();
  EXPECT_TRUE(ui_->menuStudy->ActiveSelf());
  EXPECT_TRUE(ui_->studyShow);
  EXPECT_TRUE(ui_->newBuildingShow) << "opening one menu leaves the other's flag";
  EXPECT_FALSE(ui_->allUiClosed);
  EXPECT_FALSE(drag_->Enabled());
  ui_->CloseAllMenu();
  EXPECT_FALSE(ui_->menuStudy->ActiveSelf());
  EXPECT_FALSE(ui_->studyShow);
  EXPECT_FALSE(ui_->newBuildingShow);
}

// With a tile selected, closing everything ends the selection too.
TEST_F(UIControllerTest, CloseAllMenuWithASelectionEndsItAndFreesTheCamera) {
  TileController* tile = Tile(TileResource::Default);
  OpenBuildMenu(tile);
  // Selected after the menu is open, so CloseAllMenu finds both a menu and a selection to end.
  Select(tile);
  ui_->CloseAllMenu();
  EXPECT_FALSE(level_->selectedInst) << "the selection ended";
  EXPECT_FALSE(ui_->tileController);
  EXPECT_TRUE(ui_->allUiClosed);
  EXPECT_FALSE(ui_->newBuildingShow);
  EXPECT_TRUE(drag_->Enabled());
}

// The selection ends first (closing the panels and everything else), and only then does the research menu
// open and hold the player.
TEST_F(UIControllerTest, ResearchMenuOpenedWithASelectionEndsItFirst) {
  TileController* tile = Tile(TileResource::Default);
  OpenBuildMenu(tile);
  Select(tile);
  ui_->MenuStudyShow();
  EXPECT_FALSE(level_->selectedInst) << "the selection ended first";
  EXPECT_FALSE(ui_->tileController);
  EXPECT_FALSE(ui_->menuNewBuilding->ActiveSelf());
  EXPECT_FALSE(ui_->newBuildingShow);
  EXPECT_TRUE(ui_->menuStudy->ActiveSelf());
  EXPECT_TRUE(ui_->studyShow);
  EXPECT_FALSE(ui_->allUiClosed);
  EXPECT_FALSE(drag_->Enabled());
}

// Unchanged is an expectation of its own: the check must not write to that card at all, which is
// not the same as leaving it locked.
enum class Lock { Unchanged, Locked, Unlocked };
// One-letter names keep the tables below readable as rows of cards.
constexpr Lock U = Lock::Unlocked, L = Lock::Locked, K = Lock::Unchanged;

// Presets every card both ways and runs one frame's check: a card the rules leave alone keeps either
// preset, a card they lock or unlock ends so from both.
class CardLocksTest : public UIControllerTest {
 protected:
  template <class Card>
  static void ExpectLocks(const std::vector<Card*>& cards, const std::vector<Lock>& expected, bool preset,
                          const char* what) {
    // Stops this helper before the loop could read past the end of the shorter list. It does not
    // stop the test that called it.
    ASSERT_EQ(cards.size(), expected.size());
    for (size_t i = 0; i < cards.size(); ++i) {
      // An unchanged card is expected to keep the preset, the others to ignore it. One preset
      // would not be enough: a card that should be locked but is never touched passes with false
      // and fails only with true.
      const bool want = expected[i] == Lock::Unchanged ? preset : expected[i] == Lock::Unlocked;
      EXPECT_EQ(cards[i]->enableButtonBuilding, want) << what << " card " << i << ", preset " << preset;
    }
  }
  std::vector<StudyBuyUIController*> StudyCards() {
    std::vector<StudyBuyUIController*> all;
    for (const Ref<StudyBuyUIController>& card : ui_->studyBuyUIControllers) all.push_back(card.Get());
    return all;
  }
  // The presets go in right before the step, whose check each frame may then overwrite them. Cards
  // of both kinds are set, whichever menus are open.
  void CheckOneFrame(bool preset) {
    for (BuildingBuyUIController* card : AllBuildingCards()) card->enableButtonBuilding = preset;
    for (StudyBuyUIController* card : StudyCards()) card->enableButtonBuilding = preset;
    world_.Step(kFrame);
  }
};

TEST_F(CardLocksTest, TutorialStagesHoldTheLocksOfNoResourceAndResearchCards) {
  // Cards: House (era 3), Market (0), Bank (2); Sawmill (0), Lumber Camp (2); Quarry (1); Fishery (3);
  // Ranch (0); Oil Well (5). Research eras 0, 2, 0, 4, 1. The player is in era 1.
  const std::vector<Lock> byEraResources = {U, L, U, L, U, L};
  // Eras 0, 2, 0, 4 and 1 against the player's era 1: the second and fourth cards are out of
  // reach.
  const std::vector<Lock> byEraResearch = {U, L, U, L, U};
  struct Case {
    int stage;
    bool finished;
    std::vector<Lock> noResource;
    std::vector<Lock> research;
  };
  // Up to stage 3 no card is touched. Stage 4 unlocks the House despite its era 3, stage 5 also
  // research 1 despite its era 2, and stage 6 puts research under the era rule. Stage 8 puts the
  // first building group under that rule but leaves only research 3 open, despite its era 4. From
  // stage 9 the era decides everything, as it does once the tutorial is finished, even at stage 0.
  const Case cases[] = {
      {0, false, {K, K, K}, {K, K, K, K, K}}, {3, false, {K, K, K}, {K, K, K, K, K}},
      {4, false, {U, K, K}, {K, K, K, K, K}}, {5, false, {U, K, K}, {K, U, K, K, K}},
      {6, false, {U, K, K}, byEraResearch},   {7, false, {U, K, K}, byEraResearch},
      {8, false, {L, U, L}, {L, L, L, U, L}}, {9, false, {L, U, L}, byEraResearch},
      {16, true, {L, U, L}, byEraResearch},   {0, true, {L, U, L}, byEraResearch},
  };
  // Both menus must be open, since a closed one leaves its cards alone. This tile shows only the
  // first group's panel, yet the locks of all six groups are expected to be kept up.
  OpenBuildMenu(Tile(TileResource::Default));
  ui_->MenuStudyShow();
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + (c.finished ? ", tutorial finished" : ""));
    tutorial_->stageTutorial = c.stage;
    player_->compliteAllTutorial = c.finished;
    // The first group's locks come before the others, which gives the nine entries in the order of
    // AllBuildingCards.
    std::vector<Lock> buildings = c.noResource;
    buildings.insert(buildings.end(), byEraResources.begin(), byEraResources.end());
    for (bool preset : {false, true}) {
      CheckOneFrame(preset);
      ExpectLocks(AllBuildingCards(), buildings, preset, "building");
      ExpectLocks(StudyCards(), c.research, preset, "research");
    }
  }
}

// A card the tutorial still holds in an era the player has reached says so; one of a later era names it.
TEST_F(CardLocksTest, TheCoverSaysWhetherTheTutorialOrALaterEraHoldsTheCard) {
  ui_->MenuStudyShow();
  // Stage 5 opens only research 1. Cards 0 and 4 are within the player's era and stay locked by
  // the tutorial, while card 3 is of era 4 and out of reach anyway.
  tutorial_->stageTutorial = 5;
  player_->compliteAllTutorial = false;
  // A preset of false matters here: the stage leaves these cards alone, so they stay locked and
  // their covers have a reason to give.
  CheckOneFrame(false);
  const std::vector<StudyBuyUIController*> cards = StudyCards();
  ASSERT_EQ(cards.size(), 5u);  // eras 0, 2, 0, 4, 1; the player is in era 1
  for (StudyBuyUIController* card : cards) ASSERT_TRUE(card->plugText);
  EXPECT_EQ(cards[0]->plugText->text, cards[0]->textLockedByTutorial);
  EXPECT_EQ(cards[4]->plugText->text, cards[4]->textLockedByTutorial);
  EXPECT_NE(cards[3]->plugText->text, cards[3]->textLockedByTutorial) << "era 4 opens the card";
  EXPECT_FALSE(cards[3]->plugText->text.empty());
  player_->compliteAllTutorial = true;
  CheckOneFrame(false);
  EXPECT_NE(cards[0]->plugText->text, cards[0]->textLockedByTutorial) << "open now: the cover is not shown";
}

TEST_F(CardLocksTest, ClosedMenusLeaveTheirCardsAlone) {
  player_->compliteAllTutorial = true;
  for (bool preset : {false, true}) {
    CheckOneFrame(preset);
    ExpectLocks(AllBuildingCards(), std::vector<Lock>(AllBuildingCards().size(), K), preset, "building");
    ExpectLocks(StudyCards(), std::vector<Lock>(kResearchEras.size(), K), preset, "research");
  }
  // Opens the build menu alone, to show that each menu governs its own cards: the research cards
  // must still keep their preset.
  OpenBuildMenu(Tile(TileResource::Default));
  CheckOneFrame(false);
  ExpectLocks(StudyCards(), std::vector<Lock>(kResearchEras.size(), K), false, "research");
}

TEST_F(CardLocksTest, EraSixAndLaterUnlocksEveryEraFiveRecord) {
  player_->compliteAllTutorial = true;
  OpenBuildMenu(Tile(TileResource::Oil));
  ui_->MenuStudyShow();
  // Era 5 already reaches the highest record, and the eras above it must not lock anything again.
  // A preset of false is enough, because every card has to be turned to unlocked.
  for (float era : {5.0f, 6.0f, 7.0f}) {
    SCOPED_TRACE("era " + std::to_string(era));
    player_->numberEra = era;
    CheckOneFrame(false);
    ExpectLocks(AllBuildingCards(), std::vector<Lock>(AllBuildingCards().size(), U), false, "building");
    ExpectLocks(StudyCards(), std::vector<Lock>(kResearchEras.size(), U), false, "research");
  }
}

TEST_F(UIControllerTest, BackKeyClosesWhatIsOpenAndOnlyThenLetsTheProgramEnd) {
  // A reference to the function that the HUD installed. It returns true when it closed something
  // and false when there was nothing to close, which is what lets the caller go on to leaving the
  // game.
  const std::function<bool()>& back = world_.GetUi().closeOnBack;
  ASSERT_TRUE(back);
  EXPECT_FALSE(back()) << "nothing open";
  OpenBuildMenu(Tile(TileResource::Stone));
  ui_->MenuStudyShow();
  EXPECT_TRUE(back());
  EXPECT_FALSE(ui_->menuNewBuilding->ActiveSelf());
  EXPECT_FALSE(ui_->menuStudy->ActiveSelf());
  EXPECT_TRUE(ui_->allUiClosed);
  EXPECT_FALSE(back());
  // Only the flag is changed and no menu is open, so the answer must follow the flag and not the
  // state of the two menus.
  ui_->allUiClosed = false;  // a world panel is open
  EXPECT_TRUE(back());
  EXPECT_TRUE(ui_->allUiClosed);
}

}  // namespace
}  // namespace hex

// The tutorial on the main level: every stage set up from a save that matches it, the goals that advance
// the stages, and the places where a player who follows the pointers could otherwise get stuck.
#include "tutorial/tutorial_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../economy/event_test_access.h"
#include "core/building_data.h"
#include "core/player_data.h"
#include "core/tile_resource.h"
#include "economy/building_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/save_store.h"
#include "platform/scene_loader.h"
#include "platform/scroll_view.h"
#include "platform/tween_service.h"
#include "platform/world.h"
#include "research/study_buy_ui_controller.h"
#include "temp_dir.h"
#include "ui/building_buy_ui_controller.h"
#include "ui/ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kPointer = "Tutorial Pointer";

// What the save holds before the level loads. Tiles named in `buildings` are open too.
struct Save {
  int stage = 0;
  std::map<int, std::string> buildings;  // tile -> "00House"
  std::vector<int> open;                 // open tiles without a building
  std::vector<int> constructions;
  float era = 0;
  std::map<int, float> research;  // research number -> level
  bool rewardPending = false;
};

class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
    loader_.reset();
    world_.reset();
    Log::SetQuiet(false);
  }

  void Write(const Save& save) {
    world_.reset();  // the running level holds the save file
    SaveStore store(dir_.String());
    std::vector<int> open{0};
    std::map<int, std::string> buildings{{0, PlayerData::BuildingEntry(save.era, "Capital")}};
    for (const auto& [tile, entry] : save.buildings) {
      open.push_back(tile);
      buildings[tile] = entry;
    }
    open.insert(open.end(), save.open.begin(), save.open.end());
    store.SetIntList("openTiles", open);
    store.SetIntStringMap("buildingsDictionary", buildings);
    store.SetIntList("constructionTiles", save.constructions);
    store.SetFloat("numberEra", save.era);
    store.SetDouble("money", 1e6);
    store.SetDouble("food", 1e6);
    store.SetDouble("wood", 1e6);
    store.SetDouble("stone", 1e6);
    std::vector<float> levels(21, 0);
    for (const auto& [study, level] : save.research) levels[study] = level;
    store.SetFloatList("currentStudyProgressions", levels);
    store.SetInt("stageTutorial", save.stage);
    store.SetInt("rewardForTutorialPending", save.rewardPending ? 1 : 0);
  }

  // Starts the level on the save as it is now and runs the first frame.
  void Start() {
    world_.reset();
    world_ = std::make_unique<World>();
    world_->SetSaveStore(std::make_unique<SaveStore>(dir_.String()));
    reported_.clear();
    PlayerData::CompliteStageTutorialReported.Subscribe(listener_,
                                                        [this](int stage) { reported_.push_back(stage); });
    loader_ = std::make_unique<SceneLoader>(*world_, HEXSTEAD_CONTENT_DIR);
    loader_->LoadAllRecords();
    loader_->LoadScene("scenes/main");
    world_->Step(kFrame);
  }
  void Load(const Save& save) {
    Write(save);
    Start();
  }
  // A building of this kind and era as its template holds it, for events about a building the map does not
  // hold (yet).
  BuildingController* Building(const std::string& variant) {
    return loader_->LoadTemplate("templates/buildings/" + variant)->GetComponent<BuildingController>();
  }
  void Starts(const std::string& variant) {
    EventTestAccess::Raise(BuildingController::StartBuildingExtractionToControll, Building(variant));
  }
  void Holds(int tile, const std::string& name, float era) {
    Tile(tile).nameBuilding = name;
    Tile(tile).numberEra = era;
    Tile(tile).isOpenTile = Tile(tile).isBuilding = true;
  }

  TutorialController& Tutorial() { return *world_->FindObjectOfType<TutorialController>(true); }
  PlayerData& Player() { return *PlayerData::playerData; }
  TileController& Tile(int id) { return *Player().tileControllers[id]; }
  UIController& Hud() { return *Tutorial().uIController; }

  int Pointers() {
    int count = 0;
    for (size_t i = 0; i < world_->RootCount(); ++i)
      if (world_->Root(i)->Name() == kPointer && !world_->Root(i)->IsDestroying()) ++count;
    return count;
  }
  // Where the live pointers stand, as tile numbers (-1 for a place that is no tile's centre).
  std::vector<int> PointedTiles() {
    std::vector<int> tiles;
    for (size_t i = 0; i < world_->RootCount(); ++i) {
      GameObject* root = world_->Root(i);
      if (root->Name() != kPointer || root->IsDestroying()) continue;
      int at = -1;
      for (const Ref<TileController>& tile : Player().tileControllers)
        if ((tile->GetTransform().Position() - root->GetTransform().Position()).Length() < 0.6f)
          at = tile->idTile;
      tiles.push_back(at);
    }
    return tiles;
  }
  std::vector<int> FreeBuyableTiles() {
    std::vector<int> tiles;
    for (const Ref<TileController>& tile : Player().tileControllers)
      if (tile->canBuyTile && !tile->GetGameObject().CompareTag(LevelController::kTutorialBlockTag))
        tiles.push_back(tile->idTile);
    return tiles;
  }
  bool Blocked(int id) { return Tile(id).GetGameObject().CompareTag(LevelController::kTutorialBlockTag); }
  bool Shown(const Ref<GameObject>& object) { return object && object->ActiveSelf(); }

  void BuildingStarts(int tile) {
    EventTestAccess::Raise(BuildingController::StartBuildingExtractionToControll,
                           Tile(tile).buildingControllerBuildingInst.Get());
  }
  void TileBought() { EventTestAccess::Raise(WorldUIController::ChangeCoefficientPriceOpenTile); }
  void ResearchBought(int study, float level) {
    Player().currentStudyProgressions[study] = level;
    EventTestAccess::Raise(StudyBuyUIController::ChangeStudyProgression, study);
  }
  int SavedStage() { return world_->GetSaveStore()->GetInt("stageTutorial").value_or(-1); }

  TempDir dir_{"hexstead-tutorial"};
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneLoader> loader_;
  Object listener_;
  std::vector<int> reported_;
};

// A settlement as far as each stage has come when it begins.
std::map<int, std::string> Houses(std::initializer_list<int> tiles, float era = 0) {
  std::map<int, std::string> b;
  for (int t : tiles) b[t] = PlayerData::BuildingEntry(era, "House");
  return b;
}
Save SettlementAt(int stage) {
  Save s;
  s.stage = stage;
  if (stage >= 1) s.open = {2};
  if (stage >= 2) s.buildings = {{2, "00Sawmill"}}, s.open = {};
  if (stage >= 3) s.open = {4};
  if (stage >= 4) s.buildings[4] = "00Hunters house", s.open = {};
  if (stage >= 5) s.buildings.merge(Houses({1, 3}));
  if (stage >= 7) s.buildings[5] = "00House";
  if (stage >= 8) s.buildings[10] = "00Miracle", s.era = 1, s.research[1] = 5;
  return s;
}

using TutorialControllerTest = TutorialTest;

TEST_F(TutorialControllerTest, RestartInEveryStageSetsItUpOnce) {
  struct Case {
    int stage;
    size_t subscriptions;
    int pointers;
    bool textShown;
  };
  const Case cases[] = {
      {0, 1, 1, false}, {1, 1, 1, false},  {2, 1, 1, false}, {3, 1, 1, false}, {4, 2, 3, true},
      {5, 2, 1, true},  {6, 1, 1, true},   {7, 1, 0, true},  {8, 1, 0, true},  {9, 1, 1, true},
      {10, 1, 1, true}, {11, 1, 4, true},  {12, 1, 1, true}, {13, 1, 1, true}, {14, 1, 1, true},
      {15, 1, 1, true}, {16, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    Save save = SettlementAt(c.stage);
    if (c.stage == 6) save.buildings.erase(5);
    Load(save);
    TutorialController& t = Tutorial();
    EXPECT_EQ(t.stageTutorial, c.stage);
    EXPECT_EQ(t.SubscriptionCount(), c.subscriptions);
    EXPECT_EQ(Pointers(), c.pointers);
    EXPECT_EQ(Shown(t.tutorialPopup), c.textShown);
    EXPECT_EQ(Player().compliteAllTutorial, c.stage == 16);
    EXPECT_TRUE(reported_.empty()) << "a restart advances nothing";
  }
}

TEST_F(TutorialControllerTest, NewGameBubbleAndPointerOnTheForestAndOnlyItCanBeBought) {
  Load({});
  TutorialController& t = Tutorial();
  EXPECT_EQ(PointedTiles(), std::vector<int>{2});
  ASSERT_TRUE(t.tutorialWorldPopupInst);
  EXPECT_EQ(t.tutorialWorldPopupInst->GetTransform().Position(), Tile(2).GetTransform().Position());
  EXPECT_EQ(FreeBuyableTiles(), std::vector<int>{2});
  EXPECT_FALSE(Shown(t.studyButton));
  EXPECT_FALSE(t.buttonDestroy->interactable);

  TileBought();
  EXPECT_EQ(t.stageTutorial, 1);
  EXPECT_EQ(SavedStage(), 1);
  EXPECT_EQ(reported_, std::vector<int>{1});
  EXPECT_EQ(Pointers(), 1) << "stage 1 points at the forest again";
  EXPECT_TRUE(t.tutorialWorldPopupInst);
  EXPECT_EQ(t.SubscriptionCount(), 1u);
}

TEST_F(TutorialControllerTest, StageNineWithAMineAdvancesToTenAtStartUp) {
  Save save = SettlementAt(9);
  save.buildings[6] = "00Mine";
  Load(save);
  TutorialController& t = Tutorial();
  EXPECT_EQ(t.stageTutorial, 10);
  EXPECT_EQ(SavedStage(), 10);
  EXPECT_EQ(reported_, std::vector<int>{10});
  EXPECT_EQ(PointedTiles(), std::vector<int>{4}) << "one pointer, at the Hunters house";
  EXPECT_EQ(t.SubscriptionCount(), 1u);
  EXPECT_EQ(t.textTutorial->text, t.textTutorial10);
}

// Stage 4: the first House moves the pointers to the next land, the second ends the stage; a restart
// there holds the build list on the House card with its tip beside it.
TEST_F(TutorialControllerTest, StageFourTwoHousesWithTheCardAndListHeldAfterARestart) {
  Save save = SettlementAt(4);
  save.open = {1};
  Load(save);
  TutorialController& t = Tutorial();
  EXPECT_EQ(PointedTiles(), std::vector<int>{1}) << "the open empty tile only";
  EXPECT_EQ(FreeBuyableTiles(), std::vector<int>{}) << "land is offered once the House is built";
  EXPECT_FALSE(Blocked(1));
  BuildingBuyUIController* house = nullptr;
  for (const Ref<BuildingBuyUIController>& card : Hud().buildingBuyUIControllersNRB)
    if (card->buildingData->nameBuilding == "House") house = card.Get();
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->GetGameObject().Name(), "House Card");
  EXPECT_TRUE(world_->GetTweens().IsTweening(&house->GetGameObject())) << "the card pulses after a restart";
  ASSERT_TRUE(t.tutorialUiPopupStage4Inst);
  EXPECT_EQ(t.tutorialUiPopupStage4Inst->Parent(), &house->GetGameObject());
  EXPECT_FALSE(t.scrollRectNRB->scrollingEnabled);

  // The list opens with the House card wholly in view, however it was left.
  Hud().tileController = &Tile(1);
  Hud().MenuNewBuildingShow();
  world_->Step(kFrame);
  t.scrollRectNRB->content->SetAnchoredPosition({0, 0});
  for (int i = 0; i < 3; ++i) world_->Step(kFrame);
  const Rect view = t.scrollRectNRB->ViewportRect();
  const Rect card = house->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_GE(card.y, view.y - 0.5f);
  EXPECT_LE(card.Top(), view.Top() + 0.5f);
  Hud().CloseAllMenu();

  Starts("Hunters house0");
  EXPECT_EQ(t.countNeedBuildings4, 0) << "only Houses count";
}

// A House restored at start-up starts producing like a new one: after a restart with one House the stage
// offers the next land, and the next House ends it.
TEST_F(TutorialControllerTest, StageFourFirstHouseOffersLandAndTheSecondEndsTheStage) {
  Save save = SettlementAt(4);
  save.buildings.merge(Houses({1}));
  Load(save);
  TutorialController& t = Tutorial();
  EXPECT_EQ(t.countNeedBuildings4, 1);
  EXPECT_TRUE(t.scrollRectNRB->scrollingEnabled);
  EXPECT_FALSE(t.tutorialUiPopupStage4Inst);
  EXPECT_EQ(PointedTiles(), (std::vector<int>{3, 5})) << "the buyable land";
  EXPECT_EQ(FreeBuyableTiles(), (std::vector<int>{3, 5}));
  EXPECT_EQ(t.textTutorial->text, t.textTutorial4_1);
  BuildingStarts(1);  // set up anew: it counts too
  EXPECT_EQ(t.stageTutorial, 5);
  EXPECT_EQ(reported_, std::vector<int>{5});
}

TEST_F(TutorialControllerTest, StageFiveEndsAtResearchOneLevelFiveAndGivesTheCloseButtonBack) {
  Load(SettlementAt(5));
  TutorialController& t = Tutorial();
  EXPECT_TRUE(Shown(t.tutorialUiPopupStage5_4));
  EXPECT_FALSE(t.buttonCloseBuilding->interactable);
  t.StageTutorial5CloseButton();
  EXPECT_TRUE(Shown(t.studyButton));
  EXPECT_TRUE(world_->GetTweens().IsTweening(t.studyButton.Get()));
  EXPECT_FALSE(Shown(t.tutorialUiPopupStage5_4));
  EXPECT_EQ(Pointers(), 0);
  ResearchBought(1, 3);
  ResearchBought(0, 5);
  EXPECT_EQ(t.stageTutorial, 5);
  ResearchBought(1, 5);
  EXPECT_EQ(t.stageTutorial, 6);
  EXPECT_TRUE(t.buttonCloseBuilding->interactable);
  EXPECT_TRUE(t.scrollRectNRB->scrollingEnabled);
  EXPECT_EQ(t.studyButton->GetTransform().LocalScale(), Vec3::One());
}

TEST_F(TutorialControllerTest, StageFiveButtonDoesNothingInAnotherStage) {
  Load(SettlementAt(4));
  TutorialController& t = Tutorial();
  const int before = Pointers();
  t.StageTutorial5CloseButton();
  EXPECT_EQ(Pointers(), before);
  EXPECT_FALSE(Shown(t.studyButton));
}

// Three Houses or more end stage 6, at its set-up too; with no land left for the third the land beside the
// others is offered.
TEST_F(TutorialControllerTest, StageSixAcceptsAtLeastThreeHousesAndNeverLeavesNothingToTap) {
  Save four = SettlementAt(6);
  four.buildings.merge(Houses({5, 7}));
  Load(four);
  EXPECT_EQ(Tutorial().stageTutorial, 7) << "four Houses at the set-up";

  Load(SettlementAt(6));
  EXPECT_EQ(Tutorial().stageTutorial, 6);
  EXPECT_EQ(PointedTiles(), std::vector<int>{5}) << "no open land: the last plain tile is offered";
  EXPECT_FALSE(Blocked(5));

  Save empty = SettlementAt(6);
  empty.open = {5};
  Load(empty);
  EXPECT_EQ(PointedTiles(), std::vector<int>{5});
  Tile(5).nameBuilding = "House";
  Tile(7).nameBuilding = "House";
  BuildingStarts(1);
  EXPECT_EQ(Tutorial().stageTutorial, 7) << "two finished together make four";
}

TEST_F(TutorialControllerTest, StageSevenPutsTheMiracleAboveTheFadeAndKeepsTheHouseBuyable) {
  Load(SettlementAt(7));
  TutorialController& t = Tutorial();
  EXPECT_TRUE(Shown(t.fadeTutorial));
  EXPECT_TRUE(Shown(t.tutorialUiPopupStage7));
  EXPECT_TRUE(t.canvasMiracle->overrideSorting);
  EXPECT_GT(t.canvasMiracle->sortingOrder,
            t.fadeTutorial->GetComponentInParent<Canvas>()->EffectiveSortingOrder());
  // The popup's button hides the fade: the widget must not then cover the build menu.
  t.fadeTutorial->SetActive(false);
  world_->Step(kFrame);
  EXPECT_FALSE(t.canvasMiracle->overrideSorting);
  t.setupPointerTutorialForMiracleInst(Tile(10));
  EXPECT_EQ(PointedTiles(), std::vector<int>{10});
  Tile(10).nameBuilding = "Miracle";
  Tile(10).isBuilding = true;
  Tile(10).numberEra = 0;
  BuildingStarts(0);
  EXPECT_EQ(t.stageTutorial, 7) << "the capital is no Miracle";
}

// The Stone Age's Miracle is within reach of what stage 7 has taught: the capital and three Houses.
TEST_F(TutorialControllerTest, StoneAgeMiracleAsksForNoMoreThanTheTaughtSettlementHolds) {
  Load(SettlementAt(7));
  const BuildingData* miracle = nullptr;
  for (BuildingData* record : world_->AssetsOfType<BuildingData>())
    if (record->nameBuilding == "Miracle" && record->numberEraBuilding == 0) miracle = record;
  ASSERT_NE(miracle, nullptr);
  float people = 0, stone = 0;
  for (size_t i = 0; i < miracle->priceTypeResource.size(); ++i) {
    if (miracle->priceTypeResource[i] == TypeResource::People) people = miracle->price[i];
    if (miracle->priceTypeResource[i] == TypeResource::Stone) stone = miracle->price[i];
  }
  const BuildingData* house = Tile(1).buildingControllerBuildingInst->buildingData.Get();
  const BuildingData* capital = Tile(0).buildingControllerBuildingInst->buildingData.Get();
  EXPECT_LE(people, capital->people + 3 * house->people);
  EXPECT_EQ(stone, 0) << "the Mine is taught after the Miracle";
}

// Goals met before their stage: reaching the stage before ends that one at its set-up too, instead of
// waiting for ever for a building that already stands.
TEST_F(TutorialControllerTest, GoalsMetBeforeTheirStageEndItAtOnce) {
  struct Case {
    const char* what;
    int loadedStage;
    std::function<void(Save&)> meetLater;
    std::function<void()> reachStage;
    int endsIn;
  };
  auto bronzeAge = [](Save& s) {
    s.buildings[1] = s.buildings[3] = s.buildings[5] = "01House";
    s.buildings[2] = "01Sawmill";
  };
  const Case cases[] = {
      {"a Miracle before stage 7", 6, [](Save& s) { s.buildings[9] = "00Miracle", s.open = {5}; },
       [&] { Holds(5, "House", 0), Starts("House0"); }, 8},
      {"Iron picks at level 5 before stage 8", 7, [](Save& s) { s.research[3] = 5; },
       [&] { Starts("Miracle0"); }, 9},
      {"the Houses and Sawmill of the age before stage 11", 10, bronzeAge, [&] { Starts("Hunters house1"); },
       12},
      {"a Temple before stage 12", 11, [](Save& s) { s.buildings[7] = "01Temple"; },
       [&] {
         Holds(1, "House", 1), Holds(3, "House", 1), Holds(5, "House", 1), Holds(2, "Sawmill", 1);
         Starts("House1");
       },
       13},
      {"a Small settlement before stage 14", 13, [](Save& s) { s.buildings[7] = "01Small settlement"; },
       [&] { Starts("Fishing farm1"); }, 15},
      {"the Bronze Age Miracle before stage 15", 14, [](Save& s) { s.buildings[9] = "01Miracle"; },
       [&] { Starts("Small settlement1"); }, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Save save = SettlementAt(c.loadedStage);
    if (c.loadedStage >= 10) save.buildings[6] = "01Mine";
    if (c.loadedStage == 6) save.buildings.erase(5);
    c.meetLater(save);
    Load(save);
    ASSERT_EQ(Tutorial().stageTutorial, c.loadedStage);
    c.reachStage();
    EXPECT_EQ(Tutorial().stageTutorial, c.endsIn);
  }
  Save building = SettlementAt(11);
  building.buildings[7] = "01Temple";
  building.constructions = {7};
  Load(building);
  Holds(1, "House", 1), Holds(3, "House", 1), Holds(5, "House", 1), Holds(2, "Sawmill", 1);
  Starts("House1");
  EXPECT_EQ(Tutorial().stageTutorial, 12) << "a Temple still being built has not started producing";
}

TEST_F(TutorialControllerTest, StageElevenPointsAtOlderBuildingsAndEndsWithThreeHousesAndASawmill) {
  Save save = SettlementAt(11);
  save.buildings[1] = "01House";
  save.buildings[3] = "01House";
  save.buildings[7] = "01Sawmill";
  Load(save);
  TutorialController& t = Tutorial();
  EXPECT_EQ(t.stageTutorial, 11);
  // Each Bronze Age building started at start-up re-pointed: with a Sawmill of the age standing, only the
  // old House is left to upgrade.
  EXPECT_EQ(PointedTiles(), std::vector<int>{5});
  BuildingStarts(5);  // an old House starting again changes nothing
  EXPECT_EQ(t.stageTutorial, 11);
  EXPECT_EQ(PointedTiles(), std::vector<int>{5});
  Tile(5).numberEra = 1;
  BuildingStarts(7);
  EXPECT_EQ(t.stageTutorial, 12);
  EXPECT_EQ(Pointers(), 1) << "stage 11's pointers are gone; stage 12 points at land for the Temple";
}

// The Temple and the Small settlement need plain land: with none free, the nearest (cheapest) for sale is
// pointed at.
TEST_F(TutorialControllerTest, CardStagesPointAtLandOnlyWhenNoPlainTileIsFree) {
  Load(SettlementAt(12));
  std::vector<int> pointed = PointedTiles();
  ASSERT_EQ(pointed.size(), 1u);
  EXPECT_EQ(Tile(pointed[0]).tileResource, TileResource::Default);
  EXPECT_TRUE(Tile(pointed[0]).canBuyTile);
  for (const Ref<TileController>& tile : Player().tileControllers) {
    if (!tile->canBuyTile || tile->tileResource != TileResource::Default) continue;
    EXPECT_GE(tile->currentPrice, Tile(pointed[0]).currentPrice) << "tile " << tile->idTile;
  }

  Save free = SettlementAt(14);
  free.open = {7};
  Load(free);
  EXPECT_EQ(Pointers(), 0) << "land is free already";
}

// A stage that points beyond the start area brings what it points at into view; the bubble over a tile
// steps aside while that tile's build menu is open.
TEST_F(TutorialControllerTest, TheCameraShowsTheLakeAndTheBubbleLeavesTheBuildMenuFree) {
  Load(SettlementAt(12));
  Starts("Temple1");
  ASSERT_EQ(Tutorial().stageTutorial, 13);
  for (int i = 0; i < 30; ++i) world_->Step(kFrame);
  const Vec3 rig = Tutorial().levelController->transformCamera->GetTransform().Position();
  const Vec3 lake = Tutorial().pointerTutorialInst->GetTransform().Position();
  EXPECT_NEAR(rig.x, lake.x, 0.01f);
  EXPECT_NEAR(rig.z, lake.z, 0.01f);

  Load({});
  GameObject* bubble = Tutorial().tutorialWorldPopupInst.Get();
  ASSERT_NE(bubble, nullptr);
  Hud().tileController = &Tile(2);
  Hud().MenuNewBuildingShow();
  world_->Step(kFrame);
  EXPECT_FALSE(bubble->ActiveSelf());
  Hud().CloseAllMenu();
  world_->Step(kFrame);
  EXPECT_TRUE(bubble->ActiveSelf());
}

TEST_F(TutorialControllerTest, StageThirteenPointsAtTheMarkerWithoutAnOpenOrVisibleLake) {
  Load(SettlementAt(13));
  TutorialController& t = Tutorial();
  ASSERT_EQ(Pointers(), 1);
  const bool lakeSeen = Tile(11).inVisibility || Tile(11).isOpenTile;
  EXPECT_EQ(PointedTiles(), std::vector<int>{lakeSeen ? 11 : -1});
  for (const Ref<TileController>& tile : Player().tileControllers) tile->inVisibility = false;
  t.SetupTutorial();
  EXPECT_EQ(t.pointerTutorialInst->GetTransform().Position(),
            t.transformForPointerTutorial13->GetTransform().Position());
}

// The reward waits in the save from the end of stage 15 until it is collected, and pays once per press.
TEST_F(TutorialControllerTest, RewardSurvivesARestartAndIsPaidOnce) {
  Load(SettlementAt(15));
  TutorialController& t = Tutorial();
  Tile(9).nameBuilding = "Miracle";
  Tile(9).numberEra = 0;
  Tile(9).isBuilding = true;
  BuildingStarts(0);
  EXPECT_EQ(t.stageTutorial, 15) << "the capital is no Miracle";
  EXPECT_FALSE(Shown(t.rewardForTutorialPanel));
  t.stageTutorial = 15;
  // A Miracle of the Stone Age in stage 15 does nothing; the Bronze Age's ends the tutorial.
  Save done = SettlementAt(15);
  done.buildings[9] = "00Miracle";
  Load(done);
  EXPECT_EQ(Tutorial().stageTutorial, 15);
  BuildingStarts(9);
  EXPECT_EQ(Tutorial().stageTutorial, 15);

  Save bronze = SettlementAt(15);
  bronze.buildings[9] = "01Miracle";
  bronze.constructions = {9};
  Load(bronze);
  Tile(9).isConstruction = false;
  BuildingStarts(9);
  EXPECT_EQ(Tutorial().stageTutorial, 16);
  EXPECT_TRUE(Player().compliteAllTutorial);
  EXPECT_TRUE(Shown(Tutorial().rewardForTutorialPanel));

  Start();  // closed before the press
  ASSERT_EQ(Tutorial().stageTutorial, 16);
  EXPECT_TRUE(Shown(Tutorial().rewardForTutorialPanel));
  const double money = Player().money, food = Player().food;
  Tutorial().CollectRewardForTutorial();
  EXPECT_EQ(Player().money, money + 1200);
  EXPECT_EQ(Player().food, food + 200);
  EXPECT_FALSE(Shown(Tutorial().rewardForTutorialPanel));
  EXPECT_EQ(world_->GetSaveStore()->GetDouble("money").value_or(0), money + 1200) << "saved with the press";
  Tutorial().CollectRewardForTutorial();
  EXPECT_EQ(Player().money, money + 2400) << "each press pays";

  Start();
  EXPECT_FALSE(Shown(Tutorial().rewardForTutorialPanel)) << "collected: not offered again";
}

// From a new game to the end, each goal reached by the event its stage waits for: every step is saved and
// reported once, in order, and a goal of a later stage reached early changes nothing.
TEST_F(TutorialControllerTest, EveryStepIsReportedOnceOnTheWayThroughTheStages) {
  Load({});
  TutorialController& t = Tutorial();
  Starts("Sawmill0");
  EXPECT_EQ(t.stageTutorial, 0) << "stage 0 waits for land";
  TileBought();
  Starts("Sawmill0");
  TileBought();
  Starts("Hunters house0");
  Starts("House0");
  Starts("House0");
  EXPECT_EQ(t.stageTutorial, 5);
  ResearchBought(1, 5);
  Holds(1, "House", 0), Holds(3, "House", 0), Holds(5, "House", 0);
  Starts("House0");
  Starts("Miracle0");
  ResearchBought(3, 5);
  EXPECT_EQ(t.stageTutorial, 9);
  Player().numberEra = 1;
  Starts("Mine0");
  Starts("Hunters house0");
  EXPECT_EQ(t.stageTutorial, 10) << "an old Hunters house is not the upgrade";
  Starts("Hunters house1");
  Holds(1, "House", 1), Holds(3, "House", 1), Holds(5, "House", 1), Holds(2, "Sawmill", 1);
  Starts("Sawmill1");
  Starts("Temple1");
  Starts("Fishing farm1");
  Starts("Small settlement1");
  Starts("Miracle0");
  EXPECT_EQ(t.stageTutorial, 15) << "only the Bronze Age's Miracle ends the tutorial";
  Starts("Miracle1");
  EXPECT_EQ(t.stageTutorial, 16);
  std::vector<int> steps;
  for (int step = 1; step <= 16; ++step) steps.push_back(step);
  EXPECT_EQ(reported_, steps);
  EXPECT_EQ(SavedStage(), 16);
  EXPECT_EQ(t.SubscriptionCount(), 0u);
  EXPECT_TRUE(Shown(t.rewardForTutorialPanel));
}

}  // namespace
}  // namespace hex

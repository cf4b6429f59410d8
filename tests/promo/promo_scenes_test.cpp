// The two promotional timelines on their real levels, played frame by frame as the program plays them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "core/building_data.h"
#include "core/player_data.h"
#include "economy/resources_controller.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/analytics_client.h"
#include "platform/camera.h"
#include "platform/camera_gestures.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/world.h"
#include "promo/adv_scene1_controller.h"
#include "promo/adv_scene2_controller.h"
#include "tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"

namespace hex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PromoSceneTest : public ::testing::Test {
 protected:
  // The log setting is not part of the world, so TearDown has to undo it or it would carry over
  // into later tests.
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override { Log::SetQuiet(false); }

  void Load(const std::string& scene) {
    SceneLoader loader(world_, HEXSTEAD_CONTENT_DIR);
    loader.LoadAllRecords();
    loader.LoadScene(scene);
  }
  // Frames of a display's length until `seconds` of game time have passed.
  void RunTo(double seconds) {
    while (world_.GetTime().time < seconds - 1e-6) world_.Step(kFrame);
  }
  // A path that finds nothing also counts as not shown. An expectation that something is hidden
  // therefore proves little unless the same path is later found shown.
  bool Shown(const char* path) const {
    GameObject* object = world_.Find(path);
    return object && object->ActiveInHierarchy();
  }

  World world_;
};

TEST_F(PromoSceneTest, Scene1ShowsTheFinalTextAfterEighteenAndAHalfSeconds) {
  Load("scenes/promo1");
  // The two runs bracket the moment: still hidden at 18.4 s, shown by one frame after 18.5 s. The
  // spare frame allows for time moving in steps of 1/60 s, which need not land on 18.5 exactly.
  RunTo(18.4);
  EXPECT_FALSE(Shown("/Promo Text/Card"));
  RunTo(18.5 + kFrame);
  EXPECT_TRUE(Shown("/Promo Text/Card"));
}

TEST_F(PromoSceneTest, Scene1OpensSixTilesAndShowsTheEraTwoLooksInEraOne) {
  Load("scenes/promo1");
  auto* scene = world_.FindObjectOfType<ADVScene1Controller>();
  ASSERT_NE(scene, nullptr);
  RunTo(20);
  PlayerData& player = *PlayerData::playerData;
  EXPECT_EQ(player.numberEra, 1);
  EXPECT_EQ(player.openTiles.size(), 7u);  // the capital's and six bought
  // These are the permitted names. The loop checks that each look is one of them, not that all
  // three occur.
  std::set<std::string> expected = {"Sawmill2", "Farm2", "House2"};
  // Looks are numbered from 1 and stored from 0, so look 1 is buildingLookInsts[0]. The number
  // printed on failure is the look's, not the index.
  for (size_t n = 1; n <= ADVScene1Controller::kSwitchedLooks; ++n) {
    GameObject* look = scene->buildingLookInsts[n - 1].Get();
    ASSERT_NE(look, nullptr) << "look " << n;
    EXPECT_TRUE(expected.count(look->Name())) << look->Name();
    EXPECT_TRUE(look->ActiveInHierarchy());
  }
  ASSERT_NE(scene->capital_2Inst.Get(), nullptr);
  EXPECT_EQ(scene->capital_2Inst->Name(), "Capital2");
  EXPECT_TRUE(player.tutorialController->aDVScene);
  EXPECT_EQ(player.tutorialController->stageTutorial, 16);
}

// Placed looks are not buildings of the ledger: with the capital pulled down for its new look, the raw sums
// hold exactly the scene's additions, one a fixed step.
// No ad manager in the scene, but analytics: the finished tutorial is reported, to the scene's own client.
TEST_F(PromoSceneTest, TheFinishedTutorialIsReportedAndNoAdShows) {
  Load("scenes/promo2");
  RunTo(1);
  // An event may have left already or still wait in the buffer. Sent() is copied and the buffered
  // events are appended, so the count of one holds whichever has happened.
  std::vector<AnalyticsEvent> events = world_.GetAnalytics().Sent();
  const std::vector<AnalyticsEvent>& buffered = world_.GetAnalytics().Buffered();
  events.insert(events.end(), buffered.begin(), buffered.end());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "tutorial_complete");
  EXPECT_EQ(events[0].parameters, (AnalyticsParameters{{"step_number", "16"}}));
  EXPECT_EQ(world_.Find("/Rewards"), nullptr);
  EXPECT_EQ(world_.Find("/Ads")->ComponentCount(), 1u);  // analytics alone
}

TEST_F(PromoSceneTest, PlacedLooksAreNotCountedByTheLedger) {
  Load("scenes/promo1");
  RunTo(20);
  ResourcesController& ledger = *world_.FindObjectOfType<ResourcesController>();
  EXPECT_TRUE(ledger.buildingControllers.empty());
  // The expected sums come from the steps really taken, not from 20 seconds times a rate, so they
  // hold however the frames divided the time. A single building counted by the ledger would show
  // up as a difference.
  const double steps = static_cast<double>(world_.GetTime().fixedStepCount);
  EXPECT_DOUBLE_EQ(ledger.minedMoney, steps * ADVScene1Controller::kStepAddition);
  EXPECT_DOUBLE_EQ(ledger.minedStone, steps * ADVScene1Controller::kStepAddition);
}

TEST_F(PromoSceneTest, Scene2ReachesEraFiveSettingTheMiracleUpForEachEraAndZoomsOut) {
  Load("scenes/promo2");
  auto* scene = world_.FindObjectOfType<ADVScene2Controller>();
  auto* miracle = world_.FindObjectOfType<MiracleBuyUIController>();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(miracle, nullptr);
  // The miracle's data changes as the eras pass, so its era is sampled after each frame. The set
  // drops repeats and would lack an era that was skipped.
  std::set<int> miracleEras;
  // The run ends when the card appears. The limit of 40 s makes a timeline that stalls fail the
  // expectation below instead of looping forever.
  while (world_.GetTime().time < 40 && !Shown("/Promo Text/Card")) {
    world_.Step(kFrame);
    if (miracle->buildingData) miracleEras.insert(static_cast<int>(miracle->buildingData->numberEraBuilding));
  }
  EXPECT_TRUE(Shown("/Promo Text/Card"));
  EXPECT_EQ(PlayerData::playerData->numberEra, 5);
  EXPECT_EQ(miracleEras, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(scene->CountZoom(), ADVScene2Controller::kZoomTo);
  EXPECT_FLOAT_EQ(world_.FindObjectOfType<PinchZoomCamera>()->zoom, ADVScene2Controller::kZoomTo);
  // The era-5 looks stand; the four wonders and the last block's fourth keep their first look.
  for (const Ref<GameObject>& look : scene->buildingLookInsts.back()) {
    ASSERT_NE(look.Get(), nullptr);
    // The era is read from the last character of the look's name, so the names must end in their
    // era's digit.
    EXPECT_EQ(look->Name().back(), '5') << look->Name();
  }
  // The fourth tile of each block holds a wonder: tiles 4, 8 and so on, stored at indexes 3, 7 and
  // so on.
  for (size_t wonder = 4; wonder <= ADVScene2Controller::kTiles; wonder += 4) {
    GameObject* building = scene->buildingInsts[wonder - 1].Get();
    ASSERT_NE(building, nullptr) << "tile " << wonder;
    EXPECT_TRUE(building->Name().starts_with("Miracle")) << building->Name();
  }
}

TEST_F(PromoSceneTest, Scene2ShowsOnlyTheLatestLooks) {
  Load("scenes/promo2");
  auto* scene = world_.FindObjectOfType<ADVScene2Controller>();
  RunTo(40);
  // Eras count from 1 while the arrays start at 0, so era 1 is entry 0. The last era is left out
  // because its looks must still stand.
  for (int era = 1; era < ADVScene2Controller::kLastEra; ++era) {
    for (const Ref<GameObject>& look : scene->buildingLookInsts[era - 1]) EXPECT_EQ(look.Get(), nullptr);
    EXPECT_EQ(scene->capitalInsts[era - 1].Get(), nullptr);
  }
  // A tile divisible by 4 keeps its first building. On the other tiles a look has taken its place,
  // so the reference reads null.
  for (size_t n = 1; n <= ADVScene2Controller::kTiles; ++n)
    EXPECT_EQ(scene->buildingInsts[n - 1].Get() != nullptr, n % 4 == 0) << "tile " << n;
}

TEST_F(PromoSceneTest, LooksOfEachEraFollowTheBlocksBuiltByThen) {
  // Era n covers n blocks of four tiles and takes the first three of each. Era 2 gives 1 to 3 and
  // 5 to 7; era 5 gives 5 * 3 = 15 tiles, the last being 4 * 4 + 3 = 19.
  EXPECT_EQ(ADVScene2Controller::LookTiles(1), (std::vector<size_t>{1, 2, 3}));
  EXPECT_EQ(ADVScene2Controller::LookTiles(2), (std::vector<size_t>{1, 2, 3, 5, 6, 7}));
  EXPECT_EQ(ADVScene2Controller::LookTiles(5).size(), 15u);
  EXPECT_EQ(ADVScene2Controller::LookTiles(5).back(), 19u);
}

}  // namespace
}  // namespace hex

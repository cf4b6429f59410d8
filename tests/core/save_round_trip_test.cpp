// Every saved value over its whole range comes back from the save file as the game wrote it: written by the
// game's own save operations, read by the main level's start-up on the next launch.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/building_data.h"
#include "core/player_data.h"
#include "core/study_data.h"
#include "map/tile_controller.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/scene_loader.h"
#include "platform/world.h"
#include "temp_dir.h"
#include "tutorial/tutorial_controller.h"

namespace hex {
namespace {

// The launches of one test share one save directory, so a later turn of a loop starts from what
// the turn before it left there.
class SaveRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
    world_.reset();
    PlayerData::playerData.Reset();
    Log::SetQuiet(false);
  }

  // A launch of the game on the save file of the launches before; no frame runs.
  PlayerData& Launch() {
    // The old world goes first, so two stores never have the same directory at once. References
    // into the previous launch dangle from here on, so the tests compare with copies.
    world_.reset();
    PlayerData::playerData.Reset();
    world_ = std::make_unique<World>();
    // The store must be in place before the scene loads, since the scene's start-up reads the
    // save.
    world_->SetSaveStore(std::make_unique<SaveStore>(dir_.String()));
    SceneLoader loader(*world_, HEXSTEAD_CONTENT_DIR);
    loader.LoadAllRecords();
    loader.LoadScene("scenes/main");
    PlayerData& player = *PlayerData::playerData;
    // The front problem is read only when the check fails, so an empty list does no harm.
    EXPECT_TRUE(player.LoadProblems().empty()) << player.LoadProblems().front();
    return player;
  }

  // A game past its tutorial, so that no stage set-up changes what the test wrote.
  PlayerData& LaunchPastTheTutorial() {
    Launch().CompliteStageTutorial(PlayerData::kLastStageTutorial);
    return Launch();
  }

  TempDir dir_{"hexstead-round-trip"};
  std::unique_ptr<World> world_;
};

TEST_F(SaveRoundTripTest, EveryEraComesBack) {
  // Small whole numbers are exact in a float, so the loop reaches the last era and the comparison
  // needs no tolerance.
  for (float era = 0; era <= PlayerData::kLastEra; ++era) {
    SCOPED_TRACE(era);
    PlayerData& before = LaunchPastTheTutorial();
    before.numberEra = era;
    before.SaveResources();
    EXPECT_EQ(Launch().numberEra, era);
  }
}

TEST_F(SaveRoundTripTest, StocksFromNothingToTheLargestComeBackExactly) {
  // Halving, quartering and dividing by 8 lose no bits in a double (0.25 / 8 is 0.03125), so exact
  // equality is fair. The four shares differ for all amounts but 0, so two stocks swapped in the
  // save would show.
  for (double amount : {0.0, 0.25, 70.0, 1234567.875, 3e15, 1e300}) {
    SCOPED_TRACE(amount);
    PlayerData& before = LaunchPastTheTutorial();
    before.money = amount;
    before.food = amount / 2;
    before.wood = amount / 4;
    before.stone = amount / 8;
    before.SaveResources();
    PlayerData& after = Launch();
    EXPECT_EQ(after.money, amount);
    EXPECT_EQ(after.food, amount / 2);
    EXPECT_EQ(after.wood, amount / 4);
    EXPECT_EQ(after.stone, amount / 8);
  }
}

// Every research at level 0, at a level between, and at its highest.
TEST_F(SaveRoundTripTest, EveryResearchLevelComesBack) {
  for (int step = 0; step <= 2; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    PlayerData& before = LaunchPastTheTutorial();
    ASSERT_FALSE(before.studyDatas.empty());
    std::vector<float> written(before.currentStudyProgressions.size(), 0.0f);
    for (const Ref<StudyData>& study : before.studyDatas) {
      // A highest level of 5 gives 0, 2 and 5 over the three steps; a highest level of 1 gives 0,
      // 0 and 1.
      const float level = step == 0   ? 0
                          : step == 1 ? std::floor(study->maxStudyProgression / 2)
                                      : study->maxStudyProgression;
      written.at(static_cast<size_t>(study->numberStudy)) = level;
      // The save still holds the level of the step before, and the level passed here is expected
      // to replace it: with a highest level of 5 the last step must read 5, not 2 + 5.
      before.AddStudyProgression(study->numberStudy, level);
    }
    EXPECT_EQ(Launch().currentStudyProgressions, written);
  }
}

TEST_F(SaveRoundTripTest, EveryTutorialStageComesBack) {
  for (int stage = 0; stage <= PlayerData::kLastStageTutorial; ++stage) {
    SCOPED_TRACE(stage);
    // A plain launch, because the stage itself is under test; skipping the tutorial would store
    // the last stage first.
    Launch().CompliteStageTutorial(stage);
    PlayerData& after = Launch();
    EXPECT_EQ(after.tutorialController->stageTutorial, stage);
  }
}

TEST_F(SaveRoundTripTest, TheFlagAndTheLevelCounterComeBack) {
  // The second round starts on a save holding INT_MAX and a set flag, so 0 and false must
  // overwrite them, not merely be absent.
  for (bool pending : {true, false})
    for (int level : {0, 1, INT_MAX}) {
      SCOPED_TRACE(std::to_string(pending) + " " + std::to_string(level));
      PlayerData& before = LaunchPastTheTutorial();
      before.SetRewardForTutorialPending(pending);
      before.maxLevel = level;
      before.Save();
      PlayerData& after = Launch();
      EXPECT_EQ(after.rewardForTutorialPending, pending);
      EXPECT_EQ(after.maxLevel, level);
    }
}

// Every tile of the map open, a building of every era that has buildings, two of them under construction.
TEST_F(SaveRoundTripTest, TheWholeMapWithABuildingOfEveryEraComesBack) {
  PlayerData& before = LaunchPastTheTutorial();
  const int tiles = static_cast<int>(before.tileControllers.size());
  for (int id = 1; id < tiles; ++id) before.AddOpenTile(id);
  std::map<int, int> eraOnTile;
  for (BuildingData* record : world_->AssetsOfType<BuildingData>()) {
    const int era = static_cast<int>(record->numberEraBuilding);
    // The first record met for an era stands for it; further ones and the Capital are passed over.
    if (eraOnTile.count(era) || record->nameBuilding == "Capital") continue;
    // The size is read before the era is added: the first era gets tile 1, the second tile 2, and
    // tile 0 gets none.
    const int tile = 1 + static_cast<int>(eraOnTile.size());
    eraOnTile[era] = tile;
    before.AddBuildingTile(tile, record->numberEraBuilding, record->nameBuilding);
  }
  // Stops the test if an era has no building, before the lookups of era 0 and the last era below
  // could throw.
  ASSERT_EQ(eraOnTile.size(), static_cast<size_t>(BuildingData::kLastEra + 1));
  before.AddConstractionTile(eraOnTile.at(0));
  before.AddConstractionTile(eraOnTile.at(BuildingData::kLastEra));
  // Copies, because the next launch destroys the player data they come from.
  const std::vector<int> open = before.openTiles;
  const std::map<int, std::string> buildings = before.buildingsDictionary;
  const std::vector<int> constructions = before.constructionTiles;

  PlayerData& after = Launch();
  EXPECT_EQ(after.openTiles, open);
  EXPECT_EQ(after.buildingsDictionary, buildings);
  EXPECT_EQ(after.constructionTiles, constructions);
  // Looks past the saved text: the building set up again on the tile must have the right era too.
  for (const auto& [era, tile] : eraOnTile) EXPECT_EQ(after.tileControllers.at(tile)->numberEra, era);
}

}  // namespace
}  // namespace hex

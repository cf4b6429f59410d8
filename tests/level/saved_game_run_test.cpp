// A saved game of the main level, run headless for 120 simulated seconds: every production step adds
// exactly the ledger's net amounts to the stocks, and the stocks in the save file follow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/player_data.h"
#include "economy/resources_controller.h"
#include "level/level_loader.h"
#include "map/tile_controller.h"
#include "platform/log.h"
#include "platform/world.h"
#include "sample_saved_game.h"

namespace hex {
namespace {

namespace fs = std::filesystem;

struct Stocks {
  double money, food, wood, stone;
};

TEST(SavedGameRunTest, StocksGrowByTheNetAmountsOfEveryProductionStep) {
  std::string pattern = (fs::temp_directory_path() / "hexstead-run-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  Log::SetQuiet(true);
  {
    SaveStore store(pattern);
    WriteSampleSavedGame(store);
  }
  {
    World world;
    LevelOptions options;
    options.dataDir = pattern;
    LoadLevel(world, options);
    PlayerData& player = *PlayerData::playerData;
    ResourcesController& ledger = *player.resourcesController;
    ASSERT_TRUE(player.tileControllers[6]->isConstruction);
    EXPECT_EQ(player.money, 500);

    const float frame = 1.0f / 60;
    int steps = 0;
    bool sawConstructionComplete = false;
    while (world.GetTime().time < 120 - 1e-6) {
      // The net amounts that the next step will add, from the ledger's totals as they are now.
      ledger.ChangeStudyProgression(0);
      Stocks before{player.money, player.food, player.wood, player.stone};
      Stocks net{ledger.minedMoneyFinal, ledger.minedFoodFinal, ledger.minedWoodFinal,
                 ledger.minedStoneFinal};
      uint64_t stepsBefore = world.GetTime().fixedStepCount;
      world.Step(frame);
      if (world.GetTime().fixedStepCount == stepsBefore) continue;
      ASSERT_EQ(world.GetTime().fixedStepCount, stepsBefore + 1);
      ++steps;
      EXPECT_DOUBLE_EQ(player.money, std::max(0.0, before.money + net.money)) << "step " << steps;
      EXPECT_DOUBLE_EQ(player.food, std::max(0.0, before.food + net.food)) << "step " << steps;
      EXPECT_DOUBLE_EQ(player.wood, std::max(0.0, before.wood + net.wood)) << "step " << steps;
      EXPECT_DOUBLE_EQ(player.stone, std::max(0.0, before.stone + net.stone)) << "step " << steps;
      sawConstructionComplete |= !player.tileControllers[6]->isConstruction;
    }
    EXPECT_EQ(steps, 120);
    EXPECT_TRUE(sawConstructionComplete) << "the mine finishes within the run and starts producing";
    EXPECT_GT(player.money, 500);
    EXPECT_GT(player.stone, 10);

    SaveStore& saved = *world.GetSaveStore();
    EXPECT_EQ(saved.GetDouble("money"), player.money);
    EXPECT_EQ(saved.GetDouble("stone"), player.stone);
    EXPECT_FALSE(saved.HasKey("constructionTiles") && !saved.GetIntList("constructionTiles")->empty());
  }
  Log::SetQuiet(false);
  fs::remove_all(pattern);
}

}  // namespace
}  // namespace hex

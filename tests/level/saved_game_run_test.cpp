// A saved game of the main level, run headless for 120 simulated seconds: every production step adds
// exactly the ledger's net amounts to the stocks, and the stocks in the save file follow. And the same
// stocks come out of a run whatever the frame length, so headless runs may take frames of a whole step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/player_data.h"
#include "economy/resources_controller.h"
#include "level/level_loader.h"
#include "map/tile_controller.h"
#include "platform/log.h"
#include "platform/world.h"
#include "sample_saved_game.h"
#include "temp_dir.h"

namespace hex {
namespace {

namespace fs = std::filesystem;

struct Stocks {
  double money, food, wood, stone;
};

TEST(SavedGameRunTest, StocksGrowByTheNetAmountsOfEveryProductionStep) {
  TempDir dir("hexstead-run");
  const std::string pattern = dir.String();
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
}

// Runs the main level from the save in `dir` for `steps` fixed steps in frames of `frame` seconds.
Stocks StocksAfter(const std::string& dir, int steps, float frame) {
  World world;
  LevelOptions options;
  options.dataDir = dir;
  LoadLevel(world, options);
  while (world.GetTime().fixedStepCount < static_cast<uint64_t>(steps)) world.Step(frame);
  const PlayerData& player = *PlayerData::playerData;
  return {player.money, player.food, player.wood, player.stone};
}

TEST(SavedGameRunTest, FramesOfAWholeStepGiveTheStocksOfSixtiethsOfASecond) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> placeSave;
  };
  const Case cases[] = {
      {"new game", [](const fs::path&) {}},
      {"settlement with a mine under construction",
       [](const fs::path& dir) {
         SaveStore store(dir.string());
         WriteSampleSavedGame(store);
       }},
      {"third era save file",
       [](const fs::path& dir) {
         fs::copy_file(fs::path(HEXSTEAD_TEST_DATA_DIR) / "saves" / "good.db", dir / "SaveData.db");
       }},
  };
  constexpr int kSteps = 600;
  Log::SetQuiet(true);
  for (const Case& c : cases) {
    Stocks byFrameLength[2];
    const float frames[2] = {1.0f, 1.0f / 60};
    for (int i = 0; i < 2; ++i) {
      TempDir dir("hexstead-frames");
      c.placeSave(dir.String());
      byFrameLength[i] = StocksAfter(dir.String(), kSteps, frames[i]);
    }
    const Stocks& whole = byFrameLength[0];
    const Stocks& sixtieths = byFrameLength[1];
    EXPECT_EQ(whole.money, sixtieths.money) << c.name;
    EXPECT_EQ(whole.food, sixtieths.food) << c.name;
    EXPECT_EQ(whole.wood, sixtieths.wood) << c.name;
    EXPECT_EQ(whole.stone, sixtieths.stone) << c.name;
    EXPECT_GT(whole.money, 0) << c.name << ": the run earns something";
  }
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace hex

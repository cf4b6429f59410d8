// The saved game of a new game whose tutorial is finished (make_saved_game --new-game-tutorial-done) holds
// exactly what the first start of a new game writes, and the tutorial's last stage: the end-to-end runs
// that start from it play the game a new player gets once the tutorial is done.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "core/player_data.h"
#include "level/level_loader.h"
#include "new_game_saved_game.h"
#include "platform/log.h"
#include "platform/world.h"
#include "temp_dir.h"
#include "tutorial/tutorial_controller.h"

namespace hex {
namespace {

// Every row of the save file in `dir`, key to its type and value as text, read past the game's own store.
std::map<std::string, std::string> SavedRows(const std::string& dir) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  const std::string path = dir + "/SaveData.db";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << path;
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, type, hex(value) FROM save", -1, &query, nullptr);
  while (query && sqlite3_step(query) == SQLITE_ROW) {
    auto text = [&](int column) {
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, column)));
    };
    rows[text(0)] = text(1) + ":" + text(2);
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return rows;
}

struct Started {
  std::vector<int> openTiles;
  std::map<int, std::string> buildings;
  float era;
  double money, food, wood, stone;
  std::vector<float> research;
  int stageTutorial;
  std::vector<std::string> problems;
};

// Starts the main level on the save in `dir`, before any production step, and says what it loaded.
Started Start(const std::string& dir) {
  World world;
  LevelOptions options;
  options.dataDir = dir;
  LoadLevel(world, options);
  const PlayerData& player = *PlayerData::playerData;
  return {player.openTiles,
          player.buildingsDictionary,
          player.numberEra,
          player.money,
          player.food,
          player.wood,
          player.stone,
          player.currentStudyProgressions,
          player.tutorialController ? player.tutorialController->stageTutorial : -1,
          player.LoadProblems()};
}

class NewGameSavedGameTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(NewGameSavedGameTest, HoldsWhatAFirstStartWritesAndTheTutorialsLastStage) {
  TempDir firstStart("hexstead-first-start");
  const Started fresh = Start(firstStart.String());
  ASSERT_EQ(fresh.stageTutorial, 0) << "a new game starts in the tutorial";

  TempDir preset("hexstead-preset");
  {
    SaveStore store(preset.String());
    WriteNewGameTutorialDoneSavedGame(store);
  }
  std::map<std::string, std::string> expected = SavedRows(firstStart.String());
  ASSERT_FALSE(expected.count("stageTutorial")) << "a first start writes no tutorial stage";
  std::map<std::string, std::string> written = SavedRows(preset.String());
  ASSERT_TRUE(written.count("stageTutorial"));
  written.erase("stageTutorial");
  EXPECT_EQ(written, expected);

  const Started done = Start(preset.String());
  EXPECT_EQ(done.stageTutorial, PlayerData::kLastStageTutorial);
  EXPECT_TRUE(done.problems.empty());
  EXPECT_EQ(done.openTiles, fresh.openTiles);
  EXPECT_EQ(done.buildings, fresh.buildings);
  EXPECT_EQ(done.era, fresh.era);
  EXPECT_EQ(done.money, fresh.money);
  EXPECT_EQ(done.food, fresh.food);
  EXPECT_EQ(done.wood, fresh.wood);
  EXPECT_EQ(done.stone, fresh.stone);
  EXPECT_EQ(done.research, fresh.research);
}

}  // namespace
}  // namespace hex

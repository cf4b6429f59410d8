/*
 * Checks how the player's state is written to the save file, read back at the next start and
 * repaired when the file holds values the game cannot use. A test usually fills the store or plays
 * on a small level, then makes a new world on the same directory and starts the level again, which
 * is the test's form of restarting the game. Save values have to be in the store before the level
 * starts, because the player is loaded during that start. Further tests cover a file that cannot
 * be written, the singletons' lifetime and the choice of the starting level.
 */
#include "core/player_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/building_data.h"
#include "core/game_data.h"
#include "core/game_helper.h"
#include "core/main_controller.h"
#include "core/study_data.h"
#include "map/tile_controller.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/world.h"
#include "temp_dir.h"
#include "tutorial/tutorial_controller.h"

namespace hex {
namespace {

namespace fs = std::filesystem;

// Valid tile ids run from 0 to 19; the bad saves below use 77, 400, 900 and -1 to fall outside.
constexpr int kTileCount = 20;
// A saved research list is brought to this length at load, whatever length it had.
constexpr int kStudyCount = 4;

// A small level: the player state, a tutorial and a row of tiles, on a save file in a fresh directory.
class PlayerDataTest : public ::testing::Test {
 protected:
  // The log is silenced because many of these tests provoke problems on purpose.
  void SetUp() override {
    Log::SetQuiet(true);
    NewWorld();
  }
  void TearDown() override {
    // The world goes while the log is still quiet, so anything it reports on its way out stays out
    // of the test output.
    world_.reset();
    Log::SetQuiet(false);
  }

  // A restart of the game: a new world on the same save file.
  void NewWorld() {
    // The old world and its store are gone before the new store opens the same file, so two stores
    // never share it.
    world_.reset();
    world_ = std::make_unique<World>();
    world_->SetSaveStore(std::make_unique<SaveStore>(dir_.string()));
  }
  // The store belongs to the current world. A reference taken from here must not be kept across
  // NewWorld.
  SaveStore& Store() { return *world_->GetSaveStore(); }

  // Builds the level between BeginBuild and EndBuild and returns the player with its save already
  // loaded: the tests read the restored state at once, without a step. Use it once per world,
  // after any values have been put in the store.
  PlayerData* StartLevel() {
    World& w = *world_;
    w.BeginBuild();
    for (int i = 0; i < kStudyCount; ++i) {
      auto study = std::make_unique<StudyData>();
      study->SetAssetName("Study" + std::to_string(i));
      study->numberStudy = i;
      // The maximum to which a saved research level of 99 is cut in the bad-save cases.
      study->maxStudyProgression = 5;
      // The world owns the records; only plain pointers are kept, and just until the player has
      // been given them.
      studies_.push_back(static_cast<StudyData*>(w.AddAsset(std::move(study))));
    }
    GameObject* root = w.CreateObject("PlayerData");
    tutorial_ = w.CreateObject("Tutorial")->AddComponent<TutorialController>();
    GameObject* tiles = w.CreateObject("Tiles", w.CreateObject("Map"));
    // Creation order decides the ids: the tile made at position i becomes tile i, which is what
    // lets the tests name tiles by number.
    for (int i = 0; i < kTileCount; ++i)
      w.CreateObject("Tile " + std::to_string(i), tiles)->AddComponent<TileController>();
    auto* player = root->AddComponent<PlayerData>();
    // The tiles, the tutorial and the research records are attached before EndBuild, since loading
    // restores values into all of them.
    player->wrapTiles = tiles;
    player->tutorialController = tutorial_;
    for (auto* s : studies_) player->studyDatas.emplace_back(s);
    w.EndBuild();
    // Emptied so that a later start in the same test does not hand its player records of a world
    // that no longer exists.
    studies_.clear();
    return player;
  }

  // Uses at, so a wrong id throws instead of reading past the end of the list.
  TileController& Tile(PlayerData& p, int id) { return *p.tileControllers.at(id); }

  // Counts the copies of damaged saves by their file name prefix. They are separate files next to
  // the save, so deleting the save itself does not lower the count.
  size_t KeptCopies() const {
    size_t copies = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with("SaveData.damaged-")) ++copies;
    return copies;
  }

  // Has to stay above dir_, which is initialised from it. Being declared before world_ also means
  // that the directory outlives the world and its open save file.
  TempDir temp_{"hexstead-core"};
  fs::path dir_ = temp_.Path();
  std::unique_ptr<World> world_;
  std::vector<StudyData*> studies_;
  TutorialController* tutorial_ = nullptr;
};

TEST_F(PlayerDataTest, NewGameWritesTheOpenTileAtOnceAndTheBuildingsOnlyWithTheFirstBuilding) {
  PlayerData* p = StartLevel();
  EXPECT_EQ(PlayerData::playerData.Get(), p);
  // The open tile is the one thing saved by the start itself; the three keys checked below stay
  // absent until something changes them.
  EXPECT_EQ(Store().GetIntList("openTiles"), std::vector<int>{0});
  EXPECT_FALSE(Store().HasKey("buildingsDictionary"));
  EXPECT_FALSE(Store().HasKey("currentStudyProgressions"));
  EXPECT_FALSE(Store().HasKey("money"));
  EXPECT_EQ(p->money, 70);
  // One sum stands for four checks, since none of these values is expected to be negative.
  EXPECT_EQ(p->food + p->wood + p->stone + p->numberEra, 0);
  EXPECT_EQ(p->currentStudyProgressions, std::vector<float>(kStudyCount, 0.0f));
  EXPECT_EQ(tutorial_->stageTutorial, 0);
  EXPECT_TRUE(Tile(*p, 0).isOpenTile && Tile(*p, 0).isBuilding);
  EXPECT_EQ(Tile(*p, 0).nameBuilding, "Capital");
  EXPECT_EQ(Tile(*p, 5).idTile, 5);

  // The first building added writes the whole map, so the Capital, which until now existed only in
  // memory, reaches the file together with the House.
  p->AddBuildingTile(7, 1, "House");
  auto saved = Store().GetIntStringMap("buildingsDictionary");
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, (std::map<int, std::string>{{0, "00Capital"}, {7, "01House"}}));
}

TEST_F(PlayerDataTest, TwoDigitEraEntryComesBackBuiltOrUnderConstruction) {
  for (bool listedAsConstruction : {true, false}) {
    SCOPED_TRACE(listedAsConstruction);
    NewWorld();
    // Both passes share one file, so the first pass's save is removed; otherwise its construction
    // list would still be there in the second.
    Store().DeleteFile();
    Store().SetIntList("openTiles", {0, 3});
    Store().SetIntStringMap("buildingsDictionary", {{0, "00Capital"}, {3, "02Farm"}});
    if (listedAsConstruction) Store().SetIntList("constructionTiles", {3});
    PlayerData* p = StartLevel();
    TileController& farm = Tile(*p, 3);
    EXPECT_TRUE(farm.isOpenTile);
    EXPECT_EQ(farm.numberEra, 2);
    EXPECT_EQ(farm.nameBuilding, "Farm");
    EXPECT_EQ(farm.isConstruction, listedAsConstruction);
    EXPECT_TRUE(farm.isBuilding);  // a restarted construction holds its building too
    EXPECT_TRUE(p->LoadProblems().empty());
  }
}

// Tile 7 exists on the map but was never opened. Its entry is passed over silently, unlike an
// entry for a tile that the map does not have, which is reported.
TEST_F(PlayerDataTest, BuildingOfATileThatIsNotOpenIsIgnored) {
  Store().SetIntList("openTiles", {0});
  Store().SetIntStringMap("buildingsDictionary", {{0, "00Capital"}, {7, "01House"}});
  PlayerData* p = StartLevel();
  EXPECT_FALSE(Tile(*p, 7).isOpenTile || Tile(*p, 7).isBuilding);
  EXPECT_EQ(Tile(*p, 7).nameBuilding, "");
  EXPECT_TRUE(p->LoadProblems().empty());
}

TEST_F(PlayerDataTest, EverySavedValueComesBackAfterARestart) {
  PlayerData* p = StartLevel();
  p->AddOpenTile(4);
  p->AddBuildingTile(4, 1, "Sawmill");
  p->AddConstractionTile(4);
  // Listed and removed again before the restart, so tile 9 must not come back as a construction.
  p->AddConstractionTile(9);
  p->RemoveConstractionTile(9);
  p->AddStudyProgression(2, 3);
  p->numberEra = 1;
  p->money = 1234.5;
  p->food = 1;
  p->wood = 2;
  // 3e15 needs 37 significant bits, so it fits a double but not a float. It would come back
  // changed if the stock were narrowed anywhere on the way to the file and back.
  p->stone = 3e15;
  // The fields above were assigned directly, and assignment alone writes nothing. The tile,
  // construction and research calls before them save their own lists.
  p->SaveResources();
  p->NextLevel();
  p->CompliteStageTutorial(6);

  NewWorld();
  p = StartLevel();
  EXPECT_EQ(p->openTiles, (std::vector<int>{0, 4}));
  EXPECT_EQ(p->constructionTiles, std::vector<int>{4});
  EXPECT_TRUE(Tile(*p, 4).isConstruction);
  EXPECT_EQ(Tile(*p, 4).nameBuilding, "Sawmill");
  EXPECT_EQ(p->currentStudyProgressions, (std::vector<float>{0, 0, 3, 0}));
  EXPECT_EQ(p->numberEra, 1);
  EXPECT_EQ(p->money, 1234.5);
  EXPECT_EQ(p->food + p->wood, 3);
  EXPECT_EQ(p->stone, 3e15);
  EXPECT_EQ(p->maxLevel, 1);
  EXPECT_EQ(tutorial_->stageTutorial, 6);
}

// A tile can be listed twice. Removing 5 from {5, 6, 5} leaves {6, 5}, both in memory and in the
// store.
TEST_F(PlayerDataTest, RemovingAConstructionRemovesOnlyItsFirstListing) {
  PlayerData* p = StartLevel();
  for (int id : {5, 6, 5}) p->AddConstractionTile(id);
  p->RemoveConstractionTile(5);
  EXPECT_EQ(p->constructionTiles, (std::vector<int>{6, 5}));
  EXPECT_EQ(Store().GetIntList("constructionTiles"), (std::vector<int>{6, 5}));
  p->RemoveBuildingTiles(0);
  // Removing the last building stores an empty map and does not drop the key: the comparison would
  // fail if the store returned no value.
  EXPECT_EQ(Store().GetIntStringMap("buildingsDictionary"), (std::map<int, std::string>{}));
}

TEST_F(PlayerDataTest, BuildingEntryWritesTheEraAsTwoDigits) {
  EXPECT_EQ(PlayerData::BuildingEntry(1, "House"), "01House");
  EXPECT_EQ(PlayerData::BuildingEntry(0, "Capital"), "00Capital");
  // Two digits are already full width, so 12 is written as it is, while 0 and 1 get a leading
  // zero.
  EXPECT_EQ(PlayerData::BuildingEntry(12, "Farm"), "12Farm");
}

TEST_F(PlayerDataTest, DebugEraAdvancesOnlyBelowTheLastMiracleEra) {
  struct Case {
    float era, expected;
  };
  PlayerData* p = StartLevel();
  // Era 4 still advances to 5, but 5 and 6 stay where they are, so the step is allowed only below
  // 5.
  for (Case c : {Case{0, 1}, Case{4, 5}, Case{5, 5}, Case{6, 6}}) {
    p->numberEra = c.era;
    p->DebugAddResource("Era");
    EXPECT_EQ(p->numberEra, c.expected) << c.era;
  }
  p->DebugAddResource("Wood");
  // An unknown name is ignored: the money is still the new game's 70 afterwards.
  p->DebugAddResource("Gold");
  EXPECT_EQ(p->wood, 1e12);
  EXPECT_EQ(p->money, 70);
}

TEST_F(PlayerDataTest, DeleteSaveEmptiesTheFileAndKeepsThePlayerInMemory) {
  PlayerData* p = StartLevel();
  p->money = 500;
  p->SaveResources();
  ASSERT_TRUE(fs::exists(Store().FilePath()));
  p->DeleteSave();
  EXPECT_TRUE(Store().Keys().empty());
  EXPECT_EQ(p->money, 500);
  // Saving after the deletion writes the player's stocks again from memory, but not the open
  // tiles, which are written only when they change.
  p->SaveResources();
  EXPECT_EQ(Store().GetDouble("money"), 500);
  EXPECT_FALSE(Store().HasKey("openTiles"));
}

// Saved values that the map or the game cannot hold: skipped, reported once, the rest restored.
struct BadSave {
  const char* name;
  // Puts the bad value into an empty store, before any level has started on it.
  std::function<void(SaveStore&)> write;
  // A piece of the one message that the load is expected to report.
  const char* problemWords;
  // Runs twice: on the load that met the bad value, and again after a restart, so the repaired
  // state must be the same both times.
  std::function<void(PlayerData&)> check;
};

TEST_F(PlayerDataTest, BadSaveValuesAreSkippedAndReported) {
  const BadSave cases[] = {
      {"open tile outside the map",
       [](SaveStore& s) {
         // 900 and -1 are dropped and the order of the rest is kept, giving {0, 2}. Two bad ids
         // still make one report.
         s.SetIntList("openTiles", {0, 900, -1, 2});
       },
       "open tiles that are not on the map",
       [](PlayerData& p) {
         EXPECT_EQ(p.openTiles, (std::vector<int>{0, 2}));
       }},
      {"building outside the map",
       [](SaveStore& s) {
         s.SetIntStringMap("buildingsDictionary", {{0, "00Capital"}, {400, "01Farm"}});
       },
       "tiles that are not on the map", [](PlayerData& p) { EXPECT_EQ(p.buildingsDictionary.size(), 1u); }},
      {"entry too short",
       [](SaveStore& s) {
         s.SetIntList("openTiles", {0, 1, 2});
         // An entry needs two digits for the era and a name after them; "5" and the empty text
         // have neither in full. The Capital next to them is still built.
         s.SetIntStringMap("buildingsDictionary", {{0, "00Capital"}, {1, "5"}, {2, ""}});
       },
       "too short",
       [](PlayerData& p) {
         EXPECT_FALSE(p.tileControllers[1]->isBuilding);
         EXPECT_TRUE(p.tileControllers[0]->isBuilding);
       }},
      {"era that does not parse",
       [](SaveStore& s) {
         s.SetIntList("openTiles", {0, 1});
         // "x1Farm" is long enough, but its first two characters are not a number, so the entry is
         // dropped instead of being read as era 0 or 1.
         s.SetIntStringMap("buildingsDictionary", {{0, "00Capital"}, {1, "x1Farm"}});
       },
       "not a two-digit number", [](PlayerData& p) { EXPECT_FALSE(p.tileControllers[1]->isBuilding); }},
      {"construction outside the map", [](SaveStore& s) { s.SetIntList("constructionTiles", {77}); },
       "tiles under construction", [](PlayerData& p) { EXPECT_TRUE(p.constructionTiles.empty()); }},
      {"era out of range", [](SaveStore& s) { s.SetFloat("numberEra", 17); }, "era 17",
       [](PlayerData& p) { EXPECT_EQ(p.numberEra, 0); }},
      {"negative money", [](SaveStore& s) { s.SetDouble("money", -5); }, "money",
       [](PlayerData& p) { EXPECT_EQ(p.money, 70); }},
      {"research level above its maximum",
       [](SaveStore& s) {
         // Three levels are saved for four researches. 1 is kept, 99 is cut to the maximum of 5,
         // -2 is raised to 0 and the absent fourth becomes 0, all under one report.
         s.SetFloatList("currentStudyProgressions", {1, 99, -2});
       },
       "research",
       [](PlayerData& p) {
         EXPECT_EQ(p.currentStudyProgressions, (std::vector<float>{1, 5, 0, 0}));
       }},
      {"tutorial stage out of range", [](SaveStore& s) { s.SetInt("stageTutorial", 40); }, "tutorial stage",
       [](PlayerData& p) { EXPECT_EQ(p.tutorialController->stageTutorial, 16); }},
      {"construction with no building",
       [](SaveStore& s) {
         s.SetIntList("openTiles", {0, 3});
         // Tile 3 is open and listed as under construction, but no entry says what is being built
         // there, so the listing is removed.
         s.SetIntList("constructionTiles", {3});
       },
       "hold no building",
       [](PlayerData& p) {
         EXPECT_TRUE(p.constructionTiles.empty());
         EXPECT_FALSE(p.tileControllers[3]->isConstruction);
       }},
  };
  for (const BadSave& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    // Removes what the previous case saved, so each case starts from a file that holds only its
    // own values.
    Store().DeleteFile();
    c.write(Store());
    // A second new world, so that the level loads the values from the file as a real start does
    // and not from the store that wrote them.
    NewWorld();
    PlayerData* p = StartLevel();
    // Exactly one report, even where a case holds several bad values. It also guards the index
    // used on the next line.
    ASSERT_EQ(p->LoadProblems().size(), 1u);
    EXPECT_NE(p->LoadProblems()[0].find(c.problemWords), std::string::npos) << p->LoadProblems()[0];
    const auto& problems = Store().Problems();
    // The player's report must appear in the store's list of problems too, word for word.
    EXPECT_NE(std::find(problems.begin(), problems.end(), p->LoadProblems()[0]), problems.end());
    c.check(*p);

    // The values the game used went back over the damaged ones: the next start is clean, and no second
    // copy of the file is kept.
    const size_t copies = KeptCopies();
    NewWorld();
    p = StartLevel();
    // The message is evaluated only if the expectation fails, and then the list does have a first
    // entry.
    EXPECT_TRUE(p->LoadProblems().empty()) << p->LoadProblems()[0];
    EXPECT_TRUE(Store().Problems().empty());
    c.check(*p);
    EXPECT_EQ(KeptCopies(), copies);
  }
  // Each case left exactly one copy, and the copies of earlier cases are still in the directory.
  EXPECT_EQ(KeptCopies(), std::size(cases));
}

// A value the store cannot read as its type is repaired the same way.
TEST_F(PlayerDataTest, AValueOfTheWrongTypeIsWrittenBackOnceAndTheNextStartIsClean) {
  struct Case {
    // Name of a prepared save file in the test data, copied in as the game's own save.
    const char* seed;
    std::function<void(PlayerData&)> check;
  };
  const Case cases[] = {
      {"wrong_type.db", [](PlayerData& p) { EXPECT_EQ(p.money, PlayerData::kNewGameMoney); }},
      {"bad_list.db", [](PlayerData& p) { EXPECT_EQ(p.openTiles, std::vector<int>{0}); }},
      {"bad_map.db",
       [](PlayerData& p) {
         EXPECT_EQ(p.buildingsDictionary, (std::map<int, std::string>{{0, "00Capital"}}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    // The world has to let go of its save before the directory under it is removed and made again.
    world_.reset();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy_file(fs::path(HEXSTEAD_TEST_DATA_DIR) / "saves" / c.seed, dir_ / "SaveData.db");
    // The first start finds the damage and repairs it. The next two must find nothing, which shows
    // that the repair reached the file and stayed there.
    for (int start = 0; start < 3; ++start) {
      NewWorld();
      PlayerData* p = StartLevel();
      EXPECT_EQ(Store().FoundDamage(), start == 0);
      EXPECT_EQ(p->maxLevel, 3);  // the rest of the save is still read
      c.check(*p);
    }
    // The directory was emptied for this case, so this is the copy from the first start and the
    // later starts added none.
    EXPECT_EQ(KeptCopies(), 1u);
  }
}

// A building entry dropped at load takes its construction listing with it, so a new building later put on
// that tile is not restarted at every start once it is done.
TEST_F(PlayerDataTest, ABuildingFinishedOnTheTileOfADroppedEntryStaysFinished) {
  Store().SetIntList("openTiles", {0, 3});
  Store().SetIntStringMap("buildingsDictionary", {{0, "00Capital"}, {3, "x1Farm"}});
  Store().SetIntList("constructionTiles", {3});
  NewWorld();
  PlayerData* p = StartLevel();
  // Two reports: one for the entry that does not parse, and one for the construction listing that
  // lost its building with it.
  EXPECT_EQ(p->LoadProblems().size(), 2u);
  p->AddBuildingTile(3, 1, "Farm");
  p->AddConstractionTile(3);
  p->RemoveConstractionTile(3);  // the construction completes
  for (int start = 0; start < 2; ++start) {
    NewWorld();
    p = StartLevel();
    EXPECT_TRUE(p->LoadProblems().empty());
    EXPECT_TRUE(Tile(*p, 3).isBuilding);
    EXPECT_FALSE(Tile(*p, 3).isConstruction);
  }
}

// A save the game may read but not write: the player's game is shown, changes stay in memory, and the
// file is left exactly as it was. Running as root, file modes do not stop writing, so the store's hook
// stands in for a read-only file; the read-only open is real.
TEST_F(PlayerDataTest, AReadOnlySaveShowsThePlayersGameAndIsLeftUnchanged) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "file modes: Node's wasm reads them but writes past them as Node's user";
#endif
  PlayerData* p = StartLevel();
  p->AddOpenTile(3);
  p->money = 1234;
  p->SaveResources();
  world_.reset();
  const fs::path file = dir_ / "SaveData.db";
  // Reads the whole file as raw bytes, so that the comparison at the end notices any change and
  // not just changed values.
  auto bytes = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes();
  fs::permissions(file, fs::perms::owner_read);
  // Write access in spite of the file mode means that the mode does not bind this user, so the
  // hook has to refuse the writes instead.
  if (access(file.c_str(), W_OK) == 0) SaveStore::SimulateUnwritableForTests(SaveStore::Unwritable::kFile);

  NewWorld();
  p = StartLevel();
  EXPECT_EQ(p->money, 1234);
  EXPECT_EQ(p->openTiles, (std::vector<int>{0, 3}));
  EXPECT_NE(Store().NotSavingReason().find("read-only"), std::string::npos) << Store().NotSavingReason();
  p->money = 5;
  p->SaveResources();
  p->AddOpenTile(4);
  // The store answers with the new value from memory although nothing can reach the file.
  EXPECT_EQ(Store().GetDouble("money"), 5);
  // The world is closed before the file is compared, so a write made at closing would be noticed
  // as well.
  world_.reset();
  // The hook is static and would carry over into later tests if it were left on.
  SaveStore::SimulateUnwritableForTests(SaveStore::Unwritable::kNothing);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(bytes(), before);
  // SQLite keeps its write-ahead log in a file of this name beside the database, so even that
  // trace of a write must be absent.
  EXPECT_FALSE(fs::exists(dir_ / "SaveData.db-wal"));
}

// While the disk is full the game goes on; the first production step that can write saves everything.
TEST_F(PlayerDataTest, StepsDuringAFullDiskAreSavedByTheFirstStepThatCanWrite) {
  PlayerData* p = StartLevel();
  Store().SimulateFailingWritesForTests(true);
  for (int step = 0; step < 3; ++step) {
    p->money += 10;
    p->SaveResources();
  }
  // A list change made while writing fails. It is not repeated later, so the first step that
  // succeeds has to save it along with the stocks.
  p->AddOpenTile(2);
  EXPECT_NE(Store().NotSavingReason().find("disk is full"), std::string::npos);
  Store().SimulateFailingWritesForTests(false);
  p->money += 10;
  p->SaveResources();
  EXPECT_TRUE(Store().NotSavingReason().empty());

  NewWorld();
  p = StartLevel();
  // Three steps of 10 during the full disk and one of 10 after it make 40 on top of the starting
  // money.
  EXPECT_EQ(p->money, PlayerData::kNewGameMoney + 40);
  EXPECT_EQ(p->openTiles, (std::vector<int>{0, 2}));
}

// A list shorter than the number of researches is no damage: {2} becomes {2, 0, 0, 0} without a
// report.
TEST_F(PlayerDataTest, ResearchListOfAnOlderGameGrowsWithNewResearch) {
  Store().SetFloatList("currentStudyProgressions", {2});
  PlayerData* p = StartLevel();
  EXPECT_EQ(p->currentStudyProgressions, (std::vector<float>{2, 0, 0, 0}));
  EXPECT_TRUE(p->LoadProblems().empty());
}

TEST_F(PlayerDataTest, FirstSingletonWinsAndALaterOneDestroysItsObject) {
  PlayerData* first = StartLevel();
  GameObject* helpers = world_->CreateObject("Helpers");
  auto* helper = helpers->AddComponent<GameHelper>();
  auto* data = helpers->AddComponent<GameData>();
  world_->CreateObject("Second")->AddComponent<PlayerData>();
  world_->CreateObject("Second helper")->AddComponent<GameHelper>();
  // The later objects are looked up only after a frame, which gives their removal time to take
  // effect.
  world_->Step(0.1f);
  EXPECT_EQ(PlayerData::playerData.Get(), first);
  EXPECT_EQ(GameHelper::gameHelper.Get(), helper);
  EXPECT_EQ(GameData::gameData.Get(), data);
  EXPECT_EQ(world_->Find("Second"), nullptr);
  EXPECT_EQ(world_->Find("Second helper"), nullptr);

  // Unloading the level removes the map but keeps the player's object, so the static reference
  // still points at the same player.
  world_->UnloadLevel();
  EXPECT_EQ(PlayerData::playerData.Get(), first);
  EXPECT_NE(world_->Find("PlayerData"), nullptr);
  EXPECT_EQ(world_->Find("Map"), nullptr);
  // The static references must turn empty with the world that held their objects; otherwise the
  // next world's player would find the place taken.
  world_.reset();
  EXPECT_FALSE(PlayerData::playerData);
  EXPECT_FALSE(GameHelper::gameHelper);
}

TEST_F(PlayerDataTest, MainControllerStartsTheHighestLevelReached) {
  Store().SetInt("maxLevel", 3);
  PlayerData* p = StartLevel();
  GameObject* level = world_->CreateObject("Level");
  auto* main = world_->CreateObject("Main")->AddComponent<MainController>();
  main->currentLevel = level->AddComponent<Level>();
  // In its first frame the controller takes the saved highest level, 3, and removes the level
  // object that was placed in the scene.
  world_->Step(0.1f);
  EXPECT_EQ(main->currentLevelNumber, 3);
  EXPECT_FALSE(main->currentLevel);
  EXPECT_EQ(world_->Find("Level"), nullptr);
  main->StartGame(1);
  main->StartNextLevel();
  EXPECT_EQ(main->currentLevelNumber, 2);
  // Already at the highest level reached, so asking for the next one stays at 3 instead of moving
  // to 4. From level 1 the same call did move on to 2.
  main->currentLevelNumber = 3;
  main->StartNextLevel();
  EXPECT_EQ(main->currentLevelNumber, p->maxLevel);
}

}  // namespace
}  // namespace hex

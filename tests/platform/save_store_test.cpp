#include "platform/save_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "platform/log.h"

namespace hex {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

fs::path SeedSave(const std::string& name) {
  return fs::path(HEXSTEAD_TEST_DATA_DIR) / "saves" / name;
}

class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "hexstead-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dir_ = root_ / "data" / "hexstead";  // not there yet: the store makes it
    Log::SetQuiet(true);
    Log::SetFile((root_ / "log.txt").string());
  }
  void TearDown() override {
    Log::SetFile("");
    Log::SetQuiet(false);
    fs::remove_all(root_);
  }

  std::unique_ptr<SaveStore> Open() { return std::make_unique<SaveStore>(dir_.string()); }

  // Puts a seed file where the store looks for its save.
  void PlaceSave(const std::string& seed) {
    fs::create_directories(dir_);
    fs::copy_file(SeedSave(seed), dir_ / "SaveData.db");
  }

  std::vector<fs::path> DamagedFiles() const {
    std::vector<fs::path> found;
    if (!fs::exists(dir_)) return found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      std::string file = entry.path().filename().string();
      if (file.starts_with("SaveData.damaged-") && file.ends_with(".db")) found.push_back(entry.path());
    }
    return found;
  }

  std::string LogText() const { return ReadBytes(root_ / "log.txt"); }

  fs::path root_, dir_;
};

TEST_F(SaveStoreTest, EveryTypeSurvivesClosingAndReopeningTheFile) {
  const std::vector<int> tiles{0, -3, INT_MAX, INT_MIN};
  const std::vector<float> levels{0.f, 1.5f, -0.1f, std::numeric_limits<float>::infinity()};
  const std::map<int, std::string> buildings{
      {-1, ""}, {0, "00Capital"}, {7, "01House"}, {9, std::string("a\0b", 3)}};
  {
    auto store = Open();
    store->SetInt("maxLevel", INT_MIN);
    store->SetFloat("numberEra", 0.1f);
    store->SetDouble("money", 1e300);
    store->SetIntList("openTiles", tiles);
    store->SetIntList("constructionTiles", {});
    store->SetFloatList("currentStudyProgressions", levels);
    store->SetIntStringMap("buildingsDictionary", buildings);
    store->SetIntStringMap("emptyMap", {});
  }
  ASSERT_TRUE(fs::exists(dir_ / "SaveData.db"));
  auto store = Open();
  EXPECT_EQ(store->GetInt("maxLevel"), INT_MIN);
  EXPECT_EQ(store->GetFloat("numberEra"), 0.1f);
  EXPECT_EQ(store->GetDouble("money"), 1e300);
  EXPECT_EQ(store->GetIntList("openTiles"), tiles);
  EXPECT_EQ(store->GetIntList("constructionTiles"), std::vector<int>{});
  EXPECT_EQ(store->GetFloatList("currentStudyProgressions"), levels);
  EXPECT_EQ(store->GetIntStringMap("buildingsDictionary"), buildings);
  EXPECT_EQ(store->GetIntStringMap("emptyMap"), (std::map<int, std::string>{}));
  EXPECT_FALSE(store->HasKey("stageTutorial"));
  EXPECT_EQ(store->GetInt("stageTutorial"), std::nullopt);
  EXPECT_TRUE(store->Problems().empty());
}

TEST_F(SaveStoreTest, AWriteReplacesValueAndTypeAndDeleteKeyRemovesIt) {
  auto store = Open();
  store->SetDouble("money", 70);
  store->SetDouble("money", 71.5);
  EXPECT_EQ(store->GetDouble("money"), 71.5);
  store->SetIntList("slot", {1});
  store->SetInt("slot", 4);
  EXPECT_EQ(store->GetInt("slot"), 4);
  EXPECT_TRUE(store->HasKey("slot"));
  store->DeleteKey("slot");
  EXPECT_FALSE(store->HasKey("slot"));
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"money"});
  EXPECT_TRUE(store->Problems().empty());
}

TEST_F(SaveStoreTest, ReadingWithoutAFileCreatesNothing) {
  auto store = Open();
  EXPECT_FALSE(store->HasKey("money"));
  EXPECT_EQ(store->GetIntList("openTiles"), std::nullopt);
  EXPECT_TRUE(store->Keys().empty());
  EXPECT_FALSE(fs::exists(dir_));
  EXPECT_TRUE(store->Problems().empty());
}

TEST_F(SaveStoreTest, DeleteFileRemovesFileAndSideFilesAndLaterWritesStartANewOne) {
  auto store = Open();
  store->SetIntList("openTiles", {0, 1});
  store->SetDouble("money", 5);
  ASSERT_TRUE(fs::exists(dir_ / "SaveData.db-wal"));
  store->DeleteFile();
  for (const char* file : {"SaveData.db", "SaveData.db-wal", "SaveData.db-shm"})
    EXPECT_FALSE(fs::exists(dir_ / file));
  EXPECT_FALSE(store->HasKey("money"));
  store->SetDouble("money", 6);
  store.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetDouble("money"), 6);
  EXPECT_FALSE(reopened->HasKey("openTiles"));
}

TEST_F(SaveStoreTest, ASecondStoreOnAFileInUseIsRefusedAndTouchesNothing) {
  auto owner = Open();
  owner->SetDouble("money", 5);
  auto second = Open();
  EXPECT_FALSE(second->HasKey("money"));
  second->SetDouble("money", 6);
  ASSERT_FALSE(second->Problems().empty());
  EXPECT_NE(second->Problems()[0].find("locked"), std::string::npos) << second->Problems()[0];
  EXPECT_TRUE(DamagedFiles().empty());
  EXPECT_EQ(owner->GetDouble("money"), 5);
}

TEST_F(SaveStoreTest, ReadsASaveInTheFileFormatOfEarlierBuilds) {
  PlaceSave("good.db");
  auto store = Open();
  EXPECT_EQ(store->GetFloat("numberEra"), 2.f);
  EXPECT_EQ(store->GetDouble("money"), 1234.5);
  EXPECT_EQ(store->GetInt("maxLevel"), 3);
  EXPECT_EQ(store->GetIntList("openTiles"), (std::vector<int>{0, 1, 5}));
  EXPECT_EQ(store->GetFloatList("currentStudyProgressions"), (std::vector<float>{0.f, 1.5f}));
  EXPECT_EQ(store->GetIntStringMap("buildingsDictionary"),
            (std::map<int, std::string>{{0, "00Capital"}, {7, "01House"}}));
  EXPECT_TRUE(store->Problems().empty());
  EXPECT_TRUE(DamagedFiles().empty());
}

TEST_F(SaveStoreTest, AnEmptyFileIsANewSave) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "SaveData.db").close();
  auto store = Open();
  store->SetInt("maxLevel", 1);
  EXPECT_EQ(store->GetInt("maxLevel"), 1);
  EXPECT_TRUE(store->Problems().empty());
  EXPECT_TRUE(DamagedFiles().empty());
}

// A file the store cannot use as a save is kept unchanged beside a new one.
TEST_F(SaveStoreTest, AnUnreadableFileIsMovedAsideUnchangedAndANewSaveStarts) {
  for (const char* seed : {"garbage.db", "truncated.db", "wrong_shape.db", "with_trigger.db"}) {
    SCOPED_TRACE(seed);
    TearDown();
    SetUp();
    PlaceSave(seed);
    auto store = Open();
    EXPECT_FALSE(store->HasKey("money"));
    store->SetDouble("money", 3);
    EXPECT_EQ(store->GetDouble("money"), 3);

    auto damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadBytes(damaged[0]), ReadBytes(SeedSave(seed)));
    ASSERT_EQ(store->Problems().size(), 1u);
    const std::string& sentence = store->Problems()[0];
    EXPECT_NE(sentence.find("kept as " + damaged[0].string()), std::string::npos) << sentence;
    EXPECT_NE(LogText().find(sentence), std::string::npos);
  }
}

TEST_F(SaveStoreTest, ASecondDamagedFileInTheSameSecondGetsItsOwnName) {
  for (int i = 0; i < 2; ++i) {
    fs::remove(dir_ / "SaveData.db");
    PlaceSave("garbage.db");
    Open();
  }
  EXPECT_EQ(DamagedFiles().size(), 2u);
}

struct DamagedValueCase {
  const char* seed;
  const char* key;
  std::function<bool(SaveStore&)> reads;     // the game's read of the key; true if it gave a value
  std::function<void(SaveStore&)> rewrites;  // the game's next write of the key
};

// A damaged value reads as missing, everything else still reads, and the file as it was is kept before the
// game writes over the value.
TEST_F(SaveStoreTest, ADamagedValueReadsAsMissingAndTheFileIsKeptBeforeItIsOverwritten) {
  const DamagedValueCase cases[] = {
      {"wrong_type.db", "money", [](SaveStore& s) { return s.GetDouble("money").has_value(); },
       [](SaveStore& s) { s.SetDouble("money", 70); }},
      {"bad_list.db", "openTiles", [](SaveStore& s) { return s.GetIntList("openTiles").has_value(); },
       [](SaveStore& s) { s.SetIntList("openTiles", {0}); }},
      {"bad_map.db", "buildingsDictionary",
       [](SaveStore& s) { return s.GetIntStringMap("buildingsDictionary").has_value(); },
       [](SaveStore& s) {
         s.SetIntStringMap("buildingsDictionary", {{0, "00Capital"}});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    TearDown();
    SetUp();
    PlaceSave(c.seed);
    auto store = Open();
    EXPECT_TRUE(store->HasKey(c.key));
    EXPECT_FALSE(c.reads(*store));
    EXPECT_FALSE(c.reads(*store));  // said once, copied once
    EXPECT_EQ(store->GetInt("maxLevel"), 3);
    c.rewrites(*store);
    EXPECT_TRUE(c.reads(*store));

    auto damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadBytes(damaged[0]), ReadBytes(SeedSave(c.seed)));
    ASSERT_EQ(store->Problems().size(), 2u);
    EXPECT_NE(store->Problems()[0].find(std::string("\"") + c.key + "\""), std::string::npos);
    EXPECT_NE(store->Problems()[1].find(damaged[0].string()), std::string::npos);
    EXPECT_NE(LogText().find(store->Problems()[0]), std::string::npos);
  }
}

TEST_F(SaveStoreTest, AValueReadsOnlyAsTheTypeItWasWrittenAs) {
  auto store = Open();
  store->SetInt("int", 1);
  store->SetFloat("float", 1);
  store->SetDouble("double", 1);
  store->SetIntList("ints", {1});
  store->SetFloatList("floats", {1});
  EXPECT_EQ(store->GetFloat("int"), std::nullopt);
  EXPECT_EQ(store->GetDouble("float"), std::nullopt);
  EXPECT_EQ(store->GetFloat("double"), std::nullopt);
  EXPECT_EQ(store->GetInt("double"), std::nullopt);
  EXPECT_EQ(store->GetFloatList("ints"), std::nullopt);
  EXPECT_EQ(store->GetIntList("floats"), std::nullopt);
  EXPECT_EQ(store->GetIntStringMap("ints"), std::nullopt);
  EXPECT_EQ(store->Problems().size(), 7u + 1u);  // one per read, and the note about the copy
  EXPECT_EQ(DamagedFiles().size(), 1u);
}

TEST_F(SaveStoreTest, ANotANumberNeverReplacesASavedNumber) {
  auto store = Open();
  store->SetDouble("money", 5);
  store->SetDouble("money", std::nan(""));
  store->SetFloat("numberEra", std::nanf(""));
  EXPECT_EQ(store->GetDouble("money"), 5);
  EXPECT_FALSE(store->HasKey("numberEra"));
  EXPECT_EQ(store->Problems().size(), 2u);
}

TEST_F(SaveStoreTest, ReportDamageKeepsOneCopyPerSessionAndRecordsEverySentence) {
  auto store = Open();
  store->SetIntList("openTiles", {0, 900});
  store->ReportDamage("Tile 900 of the save is outside the map.");
  store->SetIntList("openTiles", {0});
  store->ReportDamage("Tile 7 holds the entry \"1\", which is too short.");

  auto damaged = DamagedFiles();
  ASSERT_EQ(damaged.size(), 1u);
  fs::path inspect = root_ / "inspect";
  fs::create_directories(inspect);
  fs::copy_file(damaged[0], inspect / "SaveData.db");
  EXPECT_EQ(SaveStore(inspect.string()).GetIntList("openTiles"), (std::vector<int>{0, 900}));

  const auto& problems = store->Problems();
  EXPECT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "Tile 900 of the save is outside the map.");
  EXPECT_EQ(problems[2], "Tile 7 holds the entry \"1\", which is too short.");
  EXPECT_NE(LogText().find(problems[2]), std::string::npos);
}

TEST_F(SaveStoreTest, DefaultDirectoryFollowsTheDataHomeVariables) {
  auto keep = [](const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  };
  auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
  setenv("XDG_DATA_HOME", "/data", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(SaveStore::DefaultDirectory(), "/data/hexstead");
  setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(SaveStore::DefaultDirectory(), "/home/player/.local/share/hexstead");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SaveStore::DefaultDirectory(), "/home/player/.local/share/hexstead");
  unsetenv("HOME");
  EXPECT_EQ(SaveStore::DefaultDirectory(), ".");
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

// A child process saves in a loop and is killed mid-write; the file opens with at least every value the
// child had finished writing.
TEST_F(SaveStoreTest, AKilledProcessLeavesAFileThatOpensWithItsFinishedWrites) {
  fs::create_directories(dir_);
  int acks[2];
  ASSERT_EQ(pipe(acks), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(acks[0]);
    SaveStore store(dir_.string());
    for (int step = 1;; ++step) {
      store.SetFloat("numberEra", static_cast<float>(step % 6));
      for (const char* stock : {"money", "food", "wood", "stone"}) store.SetDouble(stock, step);
      if (write(acks[1], &step, sizeof step) != sizeof step) _exit(1);
    }
  }
  close(acks[1]);
  int finished = 0;
  while (finished < 300 && read(acks[0], &finished, sizeof finished) == sizeof finished) {
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(acks[0]);
  ASSERT_EQ(finished, 300);

  auto store = Open();
  for (const char* stock : {"money", "food", "wood", "stone"}) {
    auto value = store->GetDouble(stock);
    ASSERT_TRUE(value.has_value()) << stock;
    EXPECT_GE(*value, finished) << stock;
  }
  EXPECT_TRUE(store->Problems().empty());
  EXPECT_TRUE(DamagedFiles().empty());
}

}  // namespace
}  // namespace hex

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
#include <map>
#include <optional>
#include <set>

#include "platform/log.h"
#include "platform/startup_error.h"
#include "temp_dir.h"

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
    temp_.emplace("hexstead-save");
    root_ = temp_->Path();
    dir_ = root_ / "data" / "hexstead";  // not there yet: the store makes it
    Log::SetQuiet(true);
    Log::SetFile((root_ / "log.txt").string());
  }
  void TearDown() override {
    Log::SetFile("");
    Log::SetQuiet(false);
    temp_.reset();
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

  std::optional<TempDir> temp_;
  fs::path root_, dir_;
};

// The file store and the store in memory behave alike for every key type; the file store also keeps it
// all across closing and reopening.
enum class StoreKind { kFile, kMemory };

class SaveStoreKindTest : public SaveStoreTest, public ::testing::WithParamInterface<StoreKind> {
 protected:
  SaveStore& Store() {
    if (!store_) store_ = GetParam() == StoreKind::kFile ? Open() : SaveStore::InMemory();
    return *store_;
  }
  // The store as the next start sees it: the file store is closed and opened again.
  SaveStore& Restarted() {
    if (GetParam() == StoreKind::kFile) {
      store_.reset();
      store_ = Open();
    }
    return *store_;
  }

  std::unique_ptr<SaveStore> store_;
};

INSTANTIATE_TEST_SUITE_P(Kinds, SaveStoreKindTest, ::testing::Values(StoreKind::kFile, StoreKind::kMemory),
                         [](const auto& info) { return info.param == StoreKind::kFile ? "File" : "Memory"; });

TEST_P(SaveStoreKindTest, EveryTypeReadsBackAsWrittenAndAfterARestart) {
  const std::vector<int> tiles{0, -3, INT_MAX, INT_MIN};
  const std::vector<float> levels{0.f, 1.5f, -0.1f, std::numeric_limits<float>::infinity()};
  const std::map<int, std::string> buildings{
      {-1, ""}, {0, "00Capital"}, {7, "01House"}, {9, std::string("a\0b", 3)}};
  SaveStore& written = Store();
  written.SetInt("maxLevel", INT_MIN);
  written.SetFloat("numberEra", 0.1f);
  written.SetDouble("money", 1e300);
  written.SetIntList("openTiles", tiles);
  written.SetIntList("constructionTiles", {});
  written.SetFloatList("currentStudyProgressions", levels);
  written.SetIntStringMap("buildingsDictionary", buildings);
  written.SetIntStringMap("emptyMap", {});
  for (bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "after a restart" : "as written");
    SaveStore& store = restarted ? Restarted() : Store();
    EXPECT_EQ(store.GetInt("maxLevel"), INT_MIN);
    EXPECT_EQ(store.GetFloat("numberEra"), 0.1f);
    EXPECT_EQ(store.GetDouble("money"), 1e300);
    EXPECT_EQ(store.GetIntList("openTiles"), tiles);
    EXPECT_EQ(store.GetIntList("constructionTiles"), std::vector<int>{});
    EXPECT_EQ(store.GetFloatList("currentStudyProgressions"), levels);
    EXPECT_EQ(store.GetIntStringMap("buildingsDictionary"), buildings);
    EXPECT_EQ(store.GetIntStringMap("emptyMap"), (std::map<int, std::string>{}));
    EXPECT_FALSE(store.HasKey("stageTutorial"));
    EXPECT_EQ(store.GetInt("stageTutorial"), std::nullopt);
    EXPECT_TRUE(store.Problems().empty());
  }
}

TEST_P(SaveStoreKindTest, AWriteReplacesValueAndTypeAndDeleteKeyRemovesIt) {
  SaveStore& store = Store();
  store.SetDouble("money", 70);
  store.SetDouble("money", 71.5);
  EXPECT_EQ(store.GetDouble("money"), 71.5);
  store.SetIntList("slot", {1});
  store.SetInt("slot", 4);
  EXPECT_EQ(store.GetInt("slot"), 4);
  EXPECT_TRUE(store.HasKey("slot"));
  store.DeleteKey("slot");
  EXPECT_FALSE(store.HasKey("slot"));
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"money"});
  EXPECT_EQ(Restarted().Keys(), std::vector<std::string>{"money"});
  EXPECT_EQ(Restarted().GetDouble("money"), 71.5);
  EXPECT_TRUE(store_->Problems().empty());
}

TEST_P(SaveStoreKindTest, AValueReadsOnlyAsTheTypeItWasWrittenAs) {
  SaveStore& store = Store();
  store.SetInt("int", 1);
  store.SetFloat("float", 1);
  store.SetDouble("double", 1);
  store.SetIntList("ints", {1});
  store.SetFloatList("floats", {1});
  EXPECT_EQ(store.GetFloat("int"), std::nullopt);
  EXPECT_EQ(store.GetDouble("float"), std::nullopt);
  EXPECT_EQ(store.GetFloat("double"), std::nullopt);
  EXPECT_EQ(store.GetInt("double"), std::nullopt);
  EXPECT_EQ(store.GetFloatList("ints"), std::nullopt);
  EXPECT_EQ(store.GetIntList("floats"), std::nullopt);
  EXPECT_EQ(store.GetIntStringMap("ints"), std::nullopt);
  EXPECT_TRUE(store.FoundDamage());
  EXPECT_EQ(store.DamagedKeys(), (std::set<std::string>{"int", "float", "double", "ints", "floats"}));
  // One sentence per read, and for the file the note about the copy kept of it.
  const bool file = GetParam() == StoreKind::kFile;
  EXPECT_EQ(store.Problems().size(), 7u + (file ? 1u : 0u));
  EXPECT_EQ(DamagedFiles().size(), file ? 1u : 0u);
}

TEST_P(SaveStoreKindTest, ANotANumberNeverReplacesASavedNumber) {
  SaveStore& store = Store();
  store.SetDouble("money", 5);
  store.SetDouble("money", std::nan(""));
  store.SetFloat("numberEra", std::nanf(""));
  EXPECT_EQ(store.GetDouble("money"), 5);
  EXPECT_FALSE(store.HasKey("numberEra"));
  EXPECT_EQ(store.Problems().size(), 2u);
}

// A batch's writes read back at once, inside the batch too, and reach the save together at its end.
TEST_P(SaveStoreKindTest, ABatchWritesTogetherWhenItEnds) {
  SaveStore& store = Store();
  store.SetDouble("money", 1);
  {
    SaveStore::Batch step(store);
    store.SetFloat("numberEra", 2);
    store.SetDouble("money", 3);
    {
      SaveStore::Batch inner(store);
      store.SetIntList("openTiles", {0, 4});
    }
    store.DeleteKey("money");
    EXPECT_EQ(store.GetFloat("numberEra"), 2.f);
    EXPECT_FALSE(store.HasKey("money"));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"numberEra", "openTiles"}));
  }
  SaveStore& after = Restarted();
  EXPECT_EQ(after.GetFloat("numberEra"), 2.f);
  EXPECT_FALSE(after.HasKey("money"));
  EXPECT_EQ(after.GetIntList("openTiles"), (std::vector<int>{0, 4}));
  EXPECT_TRUE(after.NotSavingReason().empty());
}

// While writes fail (a full disk) the game reads what it wrote, one line is logged and the notice has a
// reason; the first commit that works again writes everything that was pending.
TEST_P(SaveStoreKindTest, FailedWritesStayPendingAndLandAtTheNextCommitThatWorks) {
  SaveStore& store = Store();
  store.SetDouble("money", 1);
  store.SimulateFailingWritesForTests(true);
  for (int step = 2; step <= 4; ++step) {
    SaveStore::Batch batch(store);
    store.SetDouble("money", step);
    store.SetDouble("food", step * 10);
  }
  store.SetIntList("openTiles", {0, 1});
  EXPECT_EQ(store.GetDouble("money"), 4);
  EXPECT_EQ(store.GetIntList("openTiles"), (std::vector<int>{0, 1}));
  EXPECT_NE(store.NotSavingReason().find("disk is full"), std::string::npos) << store.NotSavingReason();
  std::string log = LogText();
  size_t said = 0;
  for (size_t at = log.find("not being saved"); at != std::string::npos;
       at = log.find("not being saved", at + 1))
    ++said;
  EXPECT_EQ(said, 1u) << log;

  store.SimulateFailingWritesForTests(false);
  store.SetInt("maxLevel", 2);
  EXPECT_TRUE(store.NotSavingReason().empty());
  EXPECT_NE(LogText().find("Saving works again"), std::string::npos);
  SaveStore& after = Restarted();
  EXPECT_EQ(after.GetDouble("money"), 4);
  EXPECT_EQ(after.GetDouble("food"), 40);
  EXPECT_EQ(after.GetIntList("openTiles"), (std::vector<int>{0, 1}));
  EXPECT_EQ(after.GetInt("maxLevel"), 2);
}

TEST_F(SaveStoreTest, WritesThatFailUntilTheGameEndsNeverReachTheFile) {
  auto store = Open();
  store->SetDouble("money", 1);
  store->SimulateFailingWritesForTests(true);
  store->SetDouble("money", 2);
  store.reset();
  EXPECT_EQ(Open()->GetDouble("money"), 1);
}

// A batch of the five values of a production step is one commit, not five.
TEST_P(SaveStoreKindTest, ABatchOfAProductionStepIsOneCommit) {
  SaveStore& store = Store();
  auto step = [&](double amount) {
    store.SetFloat("numberEra", 1);
    for (const char* stock : {"money", "food", "wood", "stone"}) store.SetDouble(stock, amount);
  };
  auto commitsOf = [&](auto write) {
    auto before = store.Commits();
    write();
    return store.Commits() - before;
  };
  EXPECT_EQ(commitsOf([&] { step(1); }), 5u);
  EXPECT_EQ(commitsOf([&] {
              SaveStore::Batch batch(store);
              step(2);
            }),
            1u);
  EXPECT_EQ(commitsOf([&] { SaveStore::Batch nothing(store); }), 0u);
}

// The file is made at once, so that the store holds it from the start: a second copy of the game started
// before the first change is still turned away.
TEST_F(SaveStoreTest, ANewSaveIsMadeAtOnceAndHoldsNothing) {
  auto store = Open();
  EXPECT_TRUE(fs::is_regular_file(dir_ / "SaveData.db"));
  EXPECT_FALSE(store->HasKey("money"));
  EXPECT_EQ(store->GetIntList("openTiles"), std::nullopt);
  EXPECT_TRUE(store->Keys().empty());
  EXPECT_TRUE(store->Problems().empty());
  EXPECT_TRUE(store->NotSavingReason().empty());
  EXPECT_THROW(Open(), StartupError);
}

TEST_F(SaveStoreTest, DeleteFileRemovesFileAndSideFilesAndStartsAnEmptySave) {
  auto store = Open();
  store->SetIntList("openTiles", {0, 1});
  store->SetDouble("money", 5);
  ASSERT_TRUE(fs::exists(dir_ / "SaveData.db-wal"));
  store->DeleteFile();
  EXPECT_FALSE(fs::exists(dir_ / "SaveData.db-shm"));
  EXPECT_TRUE(store->Keys().empty());
  EXPECT_FALSE(store->HasKey("money"));
  store->SetDouble("money", 6);
  store.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetDouble("money"), 6);
  EXPECT_FALSE(reopened->HasKey("openTiles"));
}

// A save that cannot be opened for writing. Each case is set up in a fresh data directory ("dir_") whose
// save, if any, holds money 1234.5. Running as root, file modes do not stop writing: the store's test hook
// then stands in for the refusal, and the read-only open that follows is real.
struct CannotWriteCase {
  const char* name;
  std::function<void(const fs::path& dir)> arrange;
  SaveStore::Unwritable asRoot;
  // Empty when the game plays the save read-only; else words of the StartupError's message.
  std::vector<std::string> startupErrorWords;
  const char* notSavingWords;  // for a read-only save: words of the reason shown to the player
};

class SaveStoreCannotWriteTest : public SaveStoreTest {
 protected:
  void TearDown() override {
    SaveStore::SimulateUnwritableForTests(SaveStore::Unwritable::kNothing);
    std::error_code ignore;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignore);
    if (fs::is_regular_file(dir_ / "SaveData.db", ignore))
      fs::permissions(dir_ / "SaveData.db", fs::perms::owner_read | fs::perms::owner_write, ignore);
    SaveStoreTest::TearDown();
  }

  // Every file beside the log, with a digest of its bytes, for "the save is left as it was".
  std::map<std::string, size_t> Snapshot() const {
    std::map<std::string, size_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      if (entry.path() == root_ / "log.txt") continue;
      std::string name = entry.path().lexically_relative(root_).string();
      files[name] = entry.is_regular_file() ? std::hash<std::string>()(ReadBytes(entry.path())) : 0;
    }
    return files;
  }
};

[[maybe_unused]] void SaveOf1234(const fs::path& dir) {
  fs::create_directories(dir);
  fs::copy_file(SeedSave("good.db"), dir / "SaveData.db");
}

[[maybe_unused]] void MakeReadOnly(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

TEST_F(SaveStoreCannotWriteTest, EachCaseStopsTheStartOrPlaysTheSaveReadOnlyAndLeavesItAsItWas) {
  const CannotWriteCase cases[] = {
      {"a second copy of the game",
       {},
       SaveStore::Unwritable::kNothing,
       {"another running copy", "in use"},
       nullptr},
#ifndef __EMSCRIPTEN__  // file modes: Node's wasm reads them but writes past them as Node's user
      {"read-only save file",
       [](const fs::path& dir) {
         SaveOf1234(dir);
         MakeReadOnly(dir / "SaveData.db");
       },
       SaveStore::Unwritable::kFile,
       {},
       "is read-only"},
      {"read-only data folder",
       [](const fs::path& dir) {
         SaveOf1234(dir);
         MakeReadOnly(dir);
       },
       SaveStore::Unwritable::kFolder,
       {},
       "does not allow changes"},
#endif
      {"data directory that is a file",
       [](const fs::path& dir) {
         fs::create_directories(dir.parent_path());
         std::ofstream(dir) << "not a folder";
       },
       SaveStore::Unwritable::kNothing,
       {"is a file, not a folder"},
       nullptr},
      {"data directory below a file",
       [](const fs::path& dir) {
         fs::create_directories(dir.parent_path().parent_path());
         std::ofstream(dir.parent_path()) << "not a folder";
       },
       SaveStore::Unwritable::kNothing,
       {"could not be made"},
       nullptr},
      {"save file that is a folder",
       [](const fs::path& dir) {
         fs::create_directories(dir / "SaveData.db");
         std::ofstream(dir / "SaveData.db" / "keep.txt") << "mine";
       },
       SaveStore::Unwritable::kNothing,
       {"SaveData.db is a folder"},
       nullptr},
  };
  for (const CannotWriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::unique_ptr<SaveStore> firstCopy;
    if (c.arrange) {
      c.arrange(dir_);
    } else {
      firstCopy = Open();
      firstCopy->SetDouble("money", 1234.5);
    }
    // Root writes whatever the modes say: the hook then refuses what the file system would.
    if (c.asRoot != SaveStore::Unwritable::kNothing && access((dir_ / "SaveData.db").c_str(), W_OK) == 0 &&
        access(dir_.c_str(), W_OK) == 0)
      SaveStore::SimulateUnwritableForTests(c.asRoot);
    const auto before = Snapshot();

    if (!c.startupErrorWords.empty()) {
      try {
        Open();
        ADD_FAILURE() << "the game started";
      } catch (const StartupError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(dir_.string()), std::string::npos) << message;
        for (const std::string& words : c.startupErrorWords)
          EXPECT_NE(message.find(words), std::string::npos) << message;
      }
      if (firstCopy) {
        EXPECT_EQ(firstCopy->GetDouble("money"), 1234.5);
      }
    } else {
      auto store = Open();
      EXPECT_EQ(store->GetDouble("money"), 1234.5);
      EXPECT_EQ(store->GetIntList("openTiles"), (std::vector<int>{0, 1, 5}));
      EXPECT_NE(store->NotSavingReason().find(c.notSavingWords), std::string::npos)
          << store->NotSavingReason();
      store->SetDouble("money", 99);  // the game goes on in memory
      EXPECT_EQ(store->GetDouble("money"), 99);
      store->ReportDamage("A value the game could not use.");  // no copy of an unchanging file
      EXPECT_TRUE(store->Problems().size() == 1u);
    }
    EXPECT_EQ(Snapshot(), before);
    SaveStore::SimulateUnwritableForTests(SaveStore::Unwritable::kNothing);
  }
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

// A folder that takes no new files, for root too: the process's own /proc folder. With no save in it
// there is nothing to play and nowhere to save.
TEST_F(SaveStoreTest, ADataDirectoryThatTakesNoFilesStopsTheStart) {
  const fs::path proc = "/proc/self";
  if (!fs::is_directory(proc)) GTEST_SKIP() << "no /proc here";
  try {
    SaveStore store(proc.string());
    ADD_FAILURE() << "the game started";
  } catch (const StartupError& e) {
    EXPECT_NE(std::string(e.what()).find("The data directory /proc/self cannot be used"), std::string::npos)
        << e.what();
  }
}

// The lock holds across processes, as between two running copies of the game: a child holds the save and
// the game started beside it stops.
TEST_F(SaveStoreTest, ASaveHeldByAnotherProcessStopsTheStart) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "needs a second process (fork), which Node's wasm has not";
#endif
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    SaveStore store(dir_.string());
    store.SetDouble("money", 5);
    char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);
  EXPECT_THROW(Open(), StartupError);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(Open()->GetDouble("money"), 5);
}

// A child process saves in a loop and is killed mid-write; the file opens with at least every value the
// child had finished writing.
TEST_F(SaveStoreTest, AKilledProcessLeavesAFileThatOpensWithItsFinishedWrites) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "needs a second process (fork), which Node's wasm has not";
#endif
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

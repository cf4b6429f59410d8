// A purchase or a payout and what it cost or earned reach the save together: the real program plays one
// operation on the sample settlement and is killed from outside at random moments, or leaves by each clean
// way out; on restart the save always holds the settlement as it was before the operation or as it was
// after it, never the item without its price.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/save_store.h"
#include "sample_saved_game.h"
#include "temp_dir.h"

namespace hex {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kKillsPerCase = 6;
#else
constexpr int kKillsPerCase = 15;
#endif
// A headless run logs the screenshot it cannot take: the signal ways wait for this line, so the operation is
// behind them however slowly a loaded machine starts the program.
constexpr const char* kOperationDoneMark = "screenshot operation-done.png\n";
constexpr const char* kOperationDoneLine = "no screenshot operation-done.png";

// Each operation is done by taps in small frames, between the first production step (at one game second,
// before which the map takes no taps) and the second one, where the run ends: a save holds the settlement
// as prepared, as the first step left it, or as the operation left it.
struct Operation {
  const char* name;
  const char* taps;
};

const Operation kOperations[] = {
    {"a tile bought",
     "tap-object \"Map/Tiles/Tile 7\"\nwait 0.05\ntap-object \"World Panels/Open Tile/Canvas/Buy\"\n"},
};

std::string Script(const Operation& op, const std::string& ending) {
  return std::string("wait 1.2\n") + op.taps + "wait 0.5\n" + ending;
}

const char* kNoOperation = "wait 1.3\nwait 0.4\n";

// The part of the save an operation changes, as text.
std::string SavedState(const fs::path& dir) {
  SaveStore store(dir.string());
  std::ostringstream out;
  for (const char* stock : {"money", "food", "wood", "stone"})
    out << stock << '=' << store.GetDouble(stock).value_or(-1) << ' ';
  for (const char* list : {"openTiles", "constructionTiles"}) {
    out << list << '=';
    for (int id : store.GetIntList(list).value_or(std::vector<int>{})) out << id << ',';
    out << ' ';
  }
  out << "buildings=";
  for (const auto& [id, entry] :
       store.GetIntStringMap("buildingsDictionary").value_or(std::map<int, std::string>{}))
    out << id << ':' << entry << ',';
  out << " research=";
  for (float level : store.GetFloatList("currentStudyProgressions").value_or(std::vector<float>{}))
    out << level << ',';
  return out.str();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SavedWholeTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override { Log::SetQuiet(false); }

  fs::path Prepare(const std::string& name) {
    fs::path dir = temp_.Path() / name;
    fs::remove_all(dir);
    SaveStore store(dir.string());
    WriteSampleSavedGame(store);
    return dir;
  }

  // Starts the program on `dir` playing `script`, with `extra` options.
  pid_t Start(const fs::path& dir, const std::string& script, std::vector<std::string> extra = {}) {
    const fs::path file = dir.parent_path() / (dir.filename().string() + ".txt");
    std::ofstream(file) << script;
    std::vector<std::string> args = {HEXSTEAD_BINARY, "--headless",  "--frame",    "0.001",
                                     "--script",      file.string(), "--data-dir", dir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_t pid = fork();
    if (pid == 0) {
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    return pid;
  }

  static int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  TempDir temp_{"hexstead-whole"};
};

TEST_F(SavedWholeTest, AKillAtAnyMomentFindsTheOperationWholeOrNotAtAll) {
  std::mt19937 random(16);
  for (const Operation& op : kOperations) {
    const std::string before = SavedState(Prepare("before"));
    fs::path firstStep = Prepare("first-step");
    ASSERT_EQ(Wait(Start(firstStep, std::string(kNoOperation) + "quit\n")), 0);
    const std::string stepped = SavedState(firstStep);
    fs::path clean = Prepare("clean");
    const auto started = Clock::now();
    ASSERT_EQ(Wait(Start(clean, Script(op, "quit\n"))), 0) << op.name;
    const auto runTime = Clock::now() - started;
    const std::string after = SavedState(clean);
    ASSERT_NE(after, stepped) << op.name << ": the operation changed nothing";
    std::uniform_int_distribution<long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
    for (int kill = 0; kill < kKillsPerCase; ++kill) {
      fs::path dir = Prepare("killed");
      pid_t pid = Start(dir, Script(op, "quit\n"));
      std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
      ::kill(pid, SIGKILL);
      Wait(pid);
      const std::string found = SavedState(dir);
      EXPECT_TRUE(found == before || found == stepped || found == after)
          << op.name << ", kill " << kill << ":\n  found   " << found << "\n  before  " << before
          << "\n  stepped " << stepped << "\n  after   " << after;
    }
  }
}

TEST_F(SavedWholeTest, EveryCleanWayOutSavesTheOperationWhole) {
  struct WayOut {
    const char* name;
    std::string ending;
    std::vector<std::string> options;
    int signal;
    const char* endLine;
  };
  const WayOut ways[] = {
      {"a script's quit", "quit\n", {}, 0, "Session ended: the script quit"},
      {"Esc", "key escape\nwait 0.1\n", {}, 0, "Session ended: Esc was pressed"},
      {"the end of --seconds", "", {"--seconds", "1.8"}, 0, "Session ended: its seconds passed"},
      {"SIGTERM",
       std::string(kOperationDoneMark) + "wait 100000\n",
       {},
       SIGTERM,
       "Session ended: SIGTERM was received"},
      {"SIGINT",
       std::string(kOperationDoneMark) + "wait 100000\n",
       {},
       SIGINT,
       "Session ended: SIGINT was received"},
  };
  const Operation& op = kOperations[0];
  fs::path reference = Prepare("reference");
  ASSERT_EQ(Wait(Start(reference, Script(op, "quit\n"))), 0);
  const std::string after = SavedState(reference);
  for (const WayOut& way : ways) {
    fs::path dir = Prepare("way-out");
    pid_t pid = Start(dir, Script(op, way.ending), way.options);
    if (way.signal) {
      // The game plays on after the operation until the signal.
      const auto deadline = Clock::now() + std::chrono::seconds(120);
      while (ReadFile(dir / "hexstead.log").find(kOperationDoneLine) == std::string::npos &&
             Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ::kill(pid, way.signal);
    }
    EXPECT_EQ(Wait(pid), 0) << way.name;
    const std::string log = ReadFile(dir / "hexstead.log");
    EXPECT_NE(log.find(way.endLine), std::string::npos) << way.name << "\n" << log;
    const std::string found = SavedState(dir);
    if (way.signal) {
      // Production went on after the operation: the tile is there, and the stocks are the ones of the last
      // step, written again at the end.
      EXPECT_NE(found.find("openTiles=0,1,2,3,4,5,6,7,"), std::string::npos) << way.name << ": " << found;
      EXPECT_NE(found, SavedState(Prepare("before"))) << way.name;
    } else {
      EXPECT_EQ(found, after) << way.name;
    }
  }
}

TEST_F(SavedWholeTest, ASignalDuringStartUpEndsTheSessionCleanlyWithTheSaveIntact) {
  const std::string before = SavedState(Prepare("before"));
  for (int signal : {SIGTERM, SIGINT}) {
    for (int delayMs : {0, 5, 20}) {
      fs::path dir = Prepare("start-up");
      pid_t pid = Start(dir, "wait 100000\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      ::kill(pid, signal);
      const int code = Wait(pid);
      const std::string log = ReadFile(dir / "hexstead.log");
      // A signal before the program has set its handler ends it as the system does; after, it is a clean end.
      if (code == 0) {
        EXPECT_NE(log.find(signal == SIGTERM ? "Session ended: SIGTERM was received"
                                             : "Session ended: SIGINT was received"),
                  std::string::npos)
            << log;
      } else {
        EXPECT_EQ(code, 128 + signal) << log;
      }
      EXPECT_EQ(SavedState(dir), before) << "signal " << signal << " after " << delayMs << " ms";
    }
  }
}

}  // namespace
}  // namespace hex

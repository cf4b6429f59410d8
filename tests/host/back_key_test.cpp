#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "host/program.h"
#include "platform/log.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "temp_dir.h"

namespace hex {
namespace {

struct BackRun {
  int exitCode = -1;
  std::string log;
};

// A headless run of `script` on an empty world whose interface answers the Esc and Back keys with
// `closeOnBack` (none: the world has no answer).
BackRun RunWithBackKeys(const std::string& script, std::function<bool()> closeOnBack) {
  TempDir dir("hexstead-back");
  std::ofstream(dir.Path() / "keys.txt") << script;
  ProgramOptions options;
  options.mode = ProgramMode::Headless;
  options.frameSeconds = 0.5;
  options.scriptFile = (dir.Path() / "keys.txt").string();
  options.dataDir = dir.String();
  Log::SetQuiet(true);
  BackRun run;
  run.exitCode =
      RunProgram(options, [&](World& world, const std::string&) { world.GetUi().closeOnBack = closeOnBack; });
  Log::SetFile("");
  Log::SetQuiet(false);
  std::stringstream log;
  log << std::ifstream(dir.Path() / "hexstead.log").rdbuf();
  run.log = log.str();
  return run;
}

TEST(BackKeyTest, EscAndBackCloseWhatIsOpenAndEndTheProgramOnlyWithNothingOpen) {
  int asked = 0;
  int stillOpen = 2;  // two things open: each key press closes one
  BackRun run = RunWithBackKeys("key escape\nwait 1\nkey \"AC Back\"\nwait 1\nkey escape\nwait 100\n", [&] {
    ++asked;
    return stillOpen-- > 0;
  });
  EXPECT_EQ(run.exitCode, kExitOk);
  EXPECT_EQ(asked, 3);
  EXPECT_NE(run.log.find("Session ended: Esc was pressed after"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("the script ended"), std::string::npos) << run.log;
}

TEST(BackKeyTest, WithoutAnAnswerFromTheGameEscEndsTheProgram) {
  BackRun run = RunWithBackKeys("key escape\nwait 100\n", nullptr);
  EXPECT_EQ(run.exitCode, kExitOk);
  EXPECT_NE(run.log.find("Session ended: Esc was pressed"), std::string::npos) << run.log;
}

}  // namespace
}  // namespace hex

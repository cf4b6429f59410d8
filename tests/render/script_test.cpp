/*
 * Parses small scripts and plays them against a bare World. The runner is called before each frame
 * and the world is stepped after it, which is the order the runner needs: it feeds input that the
 * coming step consumes. Parse errors and failed expectations both name the script's file and line.
 */
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/world.h"
#include "render/script.h"

namespace hex {
namespace {

TEST(ScriptParseTest, ReadsEveryCommand) {
  Script s;
  std::string error;
  ASSERT_TRUE(
      ParseScript("# start\nwait 0.5\ntap 10 20  # corner\ntap-object \"HUD/Build Button\"\n"
                  "drag 1 2 3 4 0.5\nzoom -1\nkey Space\nscreenshot a.png\n"
                  "expect-text HUD/Money \"<b> 70 \"\nexpect-visible A\nexpect-hidden B\nquit\n",
                  "t.txt", s, error))
      << error;
  ASSERT_EQ(s.commands.size(), 11u);
  EXPECT_EQ(s.commands[1].verb, ScriptVerb::Tap);
  EXPECT_EQ(s.commands[1].line, 3);
  EXPECT_EQ(s.commands[2].path, "HUD/Build Button");
  EXPECT_EQ(s.commands[3].numbers, (std::vector<float>{1, 2, 3, 4, 0.5f}));
  // Quotes keep the spaces at both ends and leave the tags as they are.
  EXPECT_EQ(s.commands[7].text, "<b> 70 ");
}

TEST(ScriptParseTest, BadLinesNameFileAndLine) {
  const char* cases[][2] = {
      {"wait\n", "t.txt:1: wait needs 1 numbers"},
      {"\n\ntap 1 x\n", "t.txt:3: tap needs 2 numbers"},
      {"jump 1\n", "t.txt:1: unknown command \"jump\""},
      {"quit now\n", "t.txt:1: unexpected \"now\" after quit"},
      {"expect-visible\n", "t.txt:1: expect-visible needs a path"},
      {"wait nan\n", "t.txt:1: wait needs 1 numbers"},
      {"drag 1 2 3 4 inf\n", "t.txt:1: drag needs 5 numbers"},
  };
  for (auto& [source, message] : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(ParseScript(source, "t.txt", s, error)) << source;
    EXPECT_EQ(error, message);
  }
}

// Stands in for the window. The scripts run here take no screenshots and tap no objects, so its
// answers do not matter.
class NoHost : public ScriptHost {
 public:
  bool Screenshot(const std::string&, std::string&) override { return true; }
  bool ScreenPointOf(GameObject&, Vec2&, std::string& error) override {
    error = "unused";
    return false;
  }
};

TEST(ScriptRunnerTest, TapPressesThenReleasesAtTheFlippedPoint) {
  World world;
  world.GetInput().SetScreenSize({540, 960});
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript("tap 100 60\n", "t", s, error));
  NoHost host;
  ScriptRunner runner(s, world, host);
  runner.BeforeFrame(0.1f);
  EXPECT_TRUE(world.GetInput().PointerDown());
  // Scripts measure y down from the top, input measures it up from the bottom: 960 - 60 = 900.
  EXPECT_EQ(world.GetInput().PointerPosition(), (Vec2{100, 900}));
  world.Step(0.1f);
  // Press and release fall in separate frames, and a third call is needed to find the script at
  // its end.
  runner.BeforeFrame(0.1f);
  EXPECT_TRUE(world.GetInput().PointerUp());
  world.Step(0.1f);
  runner.BeforeFrame(0.1f);
  EXPECT_TRUE(runner.Finished());
  EXPECT_FALSE(runner.Failed());
}

TEST(ScriptRunnerTest, WaitSpendsItsSecondsInFrames) {
  World world;
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript("wait 1\nexpect-visible Missing\n", "w.txt", s, error));
  NoHost host;
  ScriptRunner runner(s, world, host);
  int frames = 0;
  // Waiting 1 s in frames of 0.25 s takes four steps. The fifth call runs the failing expectation
  // and finishes without a step; the limit of 100 stops a runner that never ends.
  while (!runner.Finished() && frames < 100) {
    runner.BeforeFrame(0.25f);
    if (!runner.Finished()) world.Step(0.25f), ++frames;
  }
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(runner.Error(), "w.txt:2: no object Missing");
}

}  // namespace
}  // namespace hex

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/script.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/layers.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/world.h"

namespace hex {
namespace {

// One script holds all the verbs, with comments on a line of their own and after a command, quoted
// words with spaces, and a colour in mixed case.
TEST(ScriptParseTest, ReadsEveryCommand) {
  Script s;
  std::string error;
  ASSERT_TRUE(
      ParseScript("# start\nwait 0.5\ntap 10 20  # corner\ntap-object \"HUD/Build Button\"\n"
                  "drag 1 2 3 4 0.5\nzoom -1\nkey Space\nscreenshot \"shots/a b.png\"\n"
                  "expect-text HUD/Money \"<b> 70 \"\nexpect-visible A\nexpect-hidden B\nexpect-missing C\n"
                  "expect-colour 10 20 30 40 #1f2A36 12\nquit\n",
                  "t.txt", s, error))
      << error;
  // Thirteen commands come from fourteen lines, as the first line is only a comment. This is an
  // ASSERT because the lines below index into the list.
  ASSERT_EQ(s.commands.size(), 13u);
  EXPECT_EQ(s.commands[1].verb, ScriptVerb::Tap);
  EXPECT_EQ(s.commands[1].line, 3);
  EXPECT_EQ(s.commands[2].path, "HUD/Build Button");
  EXPECT_EQ(s.commands[3].numbers, (std::vector<double>{1, 2, 3, 4, 0.5}));
  EXPECT_EQ(s.commands[6].path, "shots/a b.png");
  // Quotes keep the spaces inside them, here the one at the end of the text.
  EXPECT_EQ(s.commands[7].text, "<b> 70 ");
  EXPECT_EQ(s.commands[10].verb, ScriptVerb::ExpectMissing);
  EXPECT_EQ(s.commands[10].path, "C");
  EXPECT_EQ(s.commands[11].verb, ScriptVerb::ExpectColour);
  // The colour goes into a field of its own, which leaves the tolerance as the fifth number,
  // straight after X, Y, W and H.
  EXPECT_EQ(s.commands[11].numbers, (std::vector<double>{10, 20, 30, 40, 12}));
  EXPECT_EQ(s.commands[11].colour, 0x1F2A36u);
}

// Each case pins the full message. A word that is no finite number, such as nan or inf, gets the
// same answer as a missing number, while a finite number out of range is quoted back to the
// writer.
TEST(ScriptParseTest, BadLinesNameFileAndLine) {
  std::string longWord(100, 'x');
  // One character more than the longest line allowed, so it is the shortest line that must be
  // refused.
  std::string longLine(kLongestScriptLine + 1, 'w');
  struct Case {
    std::string source, message;
  } cases[] = {
      {"wait\n", "t.txt:1: wait needs 1 number"},
      {"\n\ntap 1 x\n", "t.txt:3: tap needs 2 numbers"},
      {"jump 1\n", "t.txt:1: unknown command \"jump\""},
      {"quit now\n", "t.txt:1: unexpected \"now\" after quit"},
      {"expect-visible\n", "t.txt:1: expect-visible needs a path"},
      {"key\n", "t.txt:1: key needs a key name"},
      {"tap-object \"HUD/Build\n", "t.txt:1: a quote after tap-object is not closed"},
      {"wait nan\n", "t.txt:1: wait needs 1 number"},
      {"drag 1 2 3 4 inf\n", "t.txt:1: drag needs 5 numbers"},
      {"wait -1\n", "t.txt:1: wait takes 0 to 1000000 seconds, not \"-1\""},
      {"wait 1000001\n", "t.txt:1: wait takes 0 to 1000000 seconds, not \"1000001\""},
      {"drag 0 0 1 1 5e6\n", "t.txt:1: drag takes 0 to 1000000 seconds, not \"5e6\""},
      {"tap 1e300 0\n", "t.txt:1: tap takes numbers from -1e9 to 1e9, not \"1e300\""},
      {"expect-missing\n", "t.txt:1: expect-missing needs a path"},
      {"expect-colour 1 2 3 #102030 4\n", "t.txt:1: expect-colour takes X Y W H #RRGGBB TOLERANCE"},
      {"expect-colour 1 2 3 4 #102030\n", "t.txt:1: expect-colour takes X Y W H #RRGGBB TOLERANCE"},
      {"expect-colour 1 2 3 4\n", "t.txt:1: expect-colour takes X Y W H #RRGGBB TOLERANCE"},
      {"expect-colour 1 2 3 4 102030 5\n",
       "t.txt:1: expect-colour takes a colour as #RRGGBB, not \"102030\""},
      {"expect-colour 1 2 3 4 \"#10203\" 5\n",
       "t.txt:1: expect-colour takes a colour as #RRGGBB, not \"#10203\""},
      // A '#' that starts no colour starts a comment.
      {"expect-colour 1 2 3 4 #10203 5\n", "t.txt:1: expect-colour takes X Y W H #RRGGBB TOLERANCE"},
      {"expect-colour 1 2 3 4 #10203G 5\n", "t.txt:1: expect-colour takes X Y W H #RRGGBB TOLERANCE"},
      {"expect-colour 1 2 0 4 #102030 5\n",
       "t.txt:1: expect-colour needs a region of at least 1 by 1 pixels"},
      {"expect-colour 1 2 3 -4 #102030 5\n",
       "t.txt:1: expect-colour needs a region of at least 1 by 1 pixels"},
      {"expect-colour 1 2 3 4 #102030 256\n", "t.txt:1: expect-colour takes a whole tolerance from 0 to 255"},
      {"expect-colour 1 2 3 4 #102030 2.5\n", "t.txt:1: expect-colour takes a whole tolerance from 0 to 255"},
      {"expect-colour 1 2 3 4 #102030 5 6\n", "t.txt:1: unexpected \"6\" after expect-colour"},
      // Echoed text is cut; an overlong line is not echoed at all.
      {longWord + "\n", "t.txt:1: unknown command \"" + longWord.substr(0, 60) + "...\""},
      {"quit " + longWord, "t.txt:1: unexpected \"" + longWord.substr(0, 60) + "...\" after quit"},
      {"quit\n" + longLine, "t.txt:2: the line is longer than 4096 characters"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    // Only the first 80 characters label a failure, since one source holds a line of more than
    // 4096.
    EXPECT_FALSE(ParseScript(c.source, "t.txt", s, error)) << c.source.substr(0, 80);
    EXPECT_EQ(error, c.message);
  }
}

// Loading has failures of its own before any parsing: a folder, a file that is not there, and a
// file that is too long. The device in the last case never ends, so the loader has to stop at its
// limit and cannot wait for the end of the file.
TEST(ScriptLoadTest, RefusesWhatIsNoScript) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hexstead_script_load_test";
  std::filesystem::create_directories(dir);
  std::filesystem::path big = dir / "big.txt";
  {
    // The block closes the stream, so the whole file is on disk before it is loaded.
    std::ofstream out(big);
    // Each line has 7 bytes. 1048576 / 7 is 149796 rounded down, and the loop runs once more than
    // that, which gives 149797 lines or 1048579 bytes, 3 over the limit.
    for (size_t i = 0; i <= kLongestScript / 7; ++i) out << "wait 1\n";
  }
  struct Case {
    std::string file, message;
  } cases[] = {
      {dir.string(), dir.string() + ": is a folder, not a script"},
      {(dir / "missing.txt").string(), (dir / "missing.txt").string() + ": cannot read the script"},
      {big.string(), big.string() + ": is longer than 1048576 bytes, too long for a script"},
      {"/dev/zero", "/dev/zero: is longer than 1048576 bytes, too long for a script"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(LoadScript(c.file, s, error)) << c.file;
    EXPECT_EQ(error, c.message);
  }
  std::filesystem::remove_all(dir);
}

// A host for scripts that need no drawing. A screenshot counts as taken, looking up an object's
// screen point fails, and ReadFrame is left to the base class, whose answer the last test of these
// relies on.
class NoHost : public ScriptHost {
 public:
  bool Screenshot(const std::string&, std::string&) override { return true; }
  bool ScreenPointOf(GameObject&, Vec2&, std::string& error) override {
    error = "unused";
    return false;
  }
};

// Runs a script frame by frame, as the program does, until it finishes or `limit` frames have passed.
int RunScript(World& world, const std::string& source, double frame, std::string& error, ScriptHost& host,
              int limit = 100) {
  Script s;
  // This is an EXPECT because the ASSERT macros return without a value and so cannot be used in a
  // function that returns an int.
  EXPECT_TRUE(ParseScript(source, "s.txt", s, error)) << error;
  ScriptRunner runner(s, world, host);
  int frames = 0;
  // BeforeFrame comes ahead of each step and once more after the last one, which is where the
  // runner can notice that it is done. The result therefore counts the steps taken, not the calls
  // of BeforeFrame.
  for (runner.BeforeFrame(frame); !runner.Finished() && frames < limit; runner.BeforeFrame(frame)) {
    world.Step(static_cast<float>(frame));
    ++frames;
  }
  // Replaces whatever the caller's string held, so one string can serve several runs; it is empty
  // when the script passed.
  error = runner.Error();
  return frames;
}

// The same run with a NoHost, for scripts that ask nothing of the drawing.
int RunScript(World& world, const std::string& source, double frame, std::string& error, int limit = 100) {
  NoHost host;
  return RunScript(world, source, frame, error, host, limit);
}

// A tap spans two frames: the press is visible before the first step and the release before the
// second. The third call finds nothing left to do and finishes.
TEST(ScriptRunnerTest, TapPressesThenReleasesAtTheFlippedPoint) {
  World world;
  world.GetInput().SetScreenSize({540, 960});
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript("tap 100 60\n", "t", s, error));
  NoHost host;
  ScriptRunner runner(s, world, host);
  runner.BeforeFrame(0.1);
  EXPECT_TRUE(world.GetInput().PointerDown());
  // Scripts measure y from the top and the input measures it from the bottom: on a screen 960
  // high, 60 becomes 960 - 60 = 900.
  EXPECT_EQ(world.GetInput().PointerPosition(), (Vec2{100, 900}));
  world.Step(0.1f);
  runner.BeforeFrame(0.1);
  EXPECT_TRUE(world.GetInput().PointerUp());
  world.Step(0.1f);
  runner.BeforeFrame(0.1);
  EXPECT_TRUE(runner.Finished());
  EXPECT_FALSE(runner.Failed());
}

// The frames needed are the seconds divided by the frame length: 1 / 0.25 = 4, and 0.5 s at 60
// frames a second is 30.
TEST(ScriptRunnerTest, WaitSpendsItsSecondsInFrames) {
  struct Case {
    const char* script;
    double frame;
    int frames;
  } cases[] = {
      {"wait 1\n", 0.25, 4},
      {"wait 0.5\n", 1.0 / 60, 30},
      // Long waits neither drift nor stall: a float sum of 1/60 s frames stops growing near 2^19 s.
      {"wait 20000\n", 1.0 / 60, 1'200'000},
      {"wait 600000\n", 1, 600'000},
  };
  for (const Case& c : cases) {
    World world;
    std::string error;
    // The limit lies above the largest count expected, 20000 * 60 = 1200000, so a wait that takes
    // too long shows as a wrong count and a wait that never ends still stops.
    EXPECT_EQ(RunScript(world, c.script, c.frame, error, 2'000'000), c.frames) << c.script;
    EXPECT_EQ(error, "");
  }
}

// The script writes Escape and the input is asked for escape, so the case of a key's name must not
// matter. The key is seen before any step, in the frame that is about to run.
TEST(ScriptRunnerTest, KeyReachesTheGamesInput) {
  World world;
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript("key Escape\n", "k", s, error));
  NoHost host;
  ScriptRunner runner(s, world, host);
  runner.BeforeFrame(0.1);
  EXPECT_TRUE(world.GetInput().KeyUp("escape"));
}

// The text is already right at the start, yet one frame passes before the check is made, hence the
// count of 1.
TEST(ScriptRunnerTest, AnExpectationBeforeTheFirstFrameWaitsForIt) {
  World world;
  GameObject* label = world.CreateObject("Label");
  label->AddComponent<RichText>()->text = "ready";
  std::string error;
  EXPECT_EQ(RunScript(world, "expect-text Label ready\n", 0.1, error), 1);
  EXPECT_EQ(error, "");
}

// A camera at z = -10 looking along +z at a 540x960 screen, world objects and an interface.
class DrawnTest : public ::testing::Test {
 protected:
  // Builds one object for each reason why something may not be drawn, next to one world object and
  // one interface element that are. The tests find them by these names.
  void SetUp() override {
    world.GetInput().SetScreenSize({540, 960});
    GameObject* o = world.CreateObject("Camera");
    o->GetTransform().SetPosition({0, 0, -10});
    Camera* camera = o->AddComponent<Camera>();
    // The camera draws all layers but this one, so the object put on it below is in front of the
    // camera and still not drawn.
    camera->SetCullingMask(Layers::kEverything & ~(1u << Layers::kNotSee));
    world.SetMainCamera(camera);
    Thing("Seen", {0, 0, 0});
    Thing("Behind", {0, 0, -20});
    Thing("Aside", {100, 0, 0});
    Thing("Unseen", {0, 0, 0})->SetLayer(Layers::kNotSee);
    Thing("Off", {0, 0, 0})->SetActive(false);
    GameObject* hud = world.CreateObject("HUD");
    hud->AddComponent<Canvas>();
    Element(hud, "Button", {0, 0});
    Element(hud, "Beyond", {2000, 0});
    Element(hud, "Closed", {0, 0})->SetActive(false);
    GameObject* bare = world.CreateObject("Bare");
    Element(bare, "Loose", {0, 0});
    // The canvas is there but disabled, so the element below it is active and in place and still
    // has no canvas to be drawn on.
    bare->AddComponent<Canvas>()->SetEnabled(false);
    world.Step(0.1f);
  }
  GameObject* Thing(const char* name, Vec3 at) {
    GameObject* o = world.CreateObject(name);
    o->GetTransform().SetPosition(at);
    return o;
  }
  GameObject* Element(GameObject* parent, const char* name, Vec2 at) {
    GameObject* o = world.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 40};
    rt->SetAnchoredPosition(at);
    return o;
  }
  // The test framework makes a new fixture for each test, so each starts with a world of its own.
  World world;
};

// The expectations to be visible and to be hidden must be exact opposites: for each object one
// passes and the other fails with its reason. The reasons give the object's path from the root,
// with a leading slash, while the other messages repeat the path as the script wrote it.
TEST_F(DrawnTest, ExpectVisibleAnswersWhetherTheObjectIsDrawn) {
  struct Case {
    const char* path;
    const char* whyHidden;  // empty: drawn
  } cases[] = {
      {"Seen", ""},
      {"Behind", "/Behind is outside the screen"},
      {"Aside", "/Aside is outside the screen"},
      {"Unseen", "/Unseen is on layer 9, which the camera does not draw"},
      {"Off", "/Off is not active"},
      {"HUD/Button", ""},
      {"HUD/Beyond", "/HUD/Beyond is outside the screen"},
      {"HUD/Closed", "/HUD/Closed is not active"},
      {"Bare/Loose", "/Bare/Loose is on no canvas that is drawn"},
  };
  for (const Case& c : cases) {
    bool drawn = std::string(c.whyHidden).empty();
    std::string error;
    // Each call parses and runs a script of its own on the same world. The prefix s.txt:1 comes
    // from the name that RunScript gives its source and from the single line.
    RunScript(world, std::string("expect-visible ") + c.path + "\n", 0.1, error);
    EXPECT_EQ(error, drawn ? "" : std::string("s.txt:1: ") + c.whyHidden) << c.path;
    RunScript(world, std::string("expect-hidden ") + c.path + "\n", 0.1, error);
    EXPECT_EQ(error, drawn ? std::string("s.txt:1: ") + c.path + " is drawn on the screen" : "") << c.path;
    // Hidden or not, the object is there.
    RunScript(world, std::string("expect-missing ") + c.path + "\n", 0.1, error);
    EXPECT_EQ(error, std::string("s.txt:1: there is an object ") + c.path) << c.path;
  }
}

// A path that names nothing is a mistake in the script, whatever the expectation; only expect-missing
// means it.
TEST_F(DrawnTest, APathThatNamesNothingFailsButForExpectMissing) {
  // HUD/Buton is one letter short of the button that SetUp makes. If a path without an object
  // counted as hidden, such a slip would pass unnoticed.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"expect-visible Missing", "s.txt:1: no object Missing"},
      {"expect-hidden Missing", "s.txt:1: no object Missing"},
      {"expect-hidden HUD/Buton", "s.txt:1: no object HUD/Buton"},
      {"expect-text Missing x", "s.txt:1: no object Missing"},
      {"expect-missing Missing", ""},
      {"expect-missing HUD/Button/Missing", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    RunScript(world, std::string(c.line) + "\n", 0.1, error);
    EXPECT_EQ(error, c.error) << c.line;
  }
}

// A 540x960 screen drawn `scale` output pixels a logical one: #102030 all over but for a #C0A080 box of
// 20x10 at 100 200 (from the top left).
class FrameHost : public NoHost {
 public:
  // At scale 2 the frame has 1080x1920 pixels, and the box covers columns 200 to 239 and rows 400
  // to 419.
  explicit FrameHost(int scale) {
    frame_.width = 540 * scale;
    frame_.height = 960 * scale;
    // A pixel holds its alpha in the top byte and then red, green and blue in the order of
    // #RRGGBB. The cast makes the product a size_t before the multiplication.
    frame_.pixels.assign(static_cast<size_t>(frame_.width) * frame_.height, 0xFF102030);
    for (int y = 200 * scale; y < 210 * scale; ++y)
      for (int x = 100 * scale; x < 120 * scale; ++x) frame_.pixels[y * frame_.width + x] = 0xFFC0A080;
  }
  // Hands out a copy of the same picture each time and counts the requests, which shows how often
  // the runner asks for a new drawing.
  bool ReadFrame(FramePixels& frame, std::string&) override {
    ++reads;
    frame = frame_;
    return true;
  }
  int reads = 0;

 private:
  FramePixels frame_;
};

// Regions are given in logical pixels from the top left and the counts are in output pixels. At
// scale 2 the region at 100 201 covers rows 402 to 421 while the box ends at 419, so 2 rows of 40
// pixels differ, 80 of 800. The position reported is logical again: output row 420 is 210.
TEST(ScriptColourTest, ARegionPassesOnlyWhenEveryPixelHasTheColour) {
  struct Case {
    const char* line;
    int scale;
    const char* error;
  } cases[] = {
      {"expect-colour 100 200 20 10 #C0A080 0", 1, ""},
      {"expect-colour 100 200 20 10 #c0a080 0", 2, ""},
      {"expect-colour 0 0 540 200 #102030 0", 1, ""},
      {"expect-colour 0 0 540 200 #102030 0", 2, ""},
      // Each channel may be off by the tolerance, no more.
      {"expect-colour 100 200 20 10 #C8A078 8", 1, ""},
      {"expect-colour 100 200 20 10 #C8A080 7", 1,
       "s.txt:1: the region 100 200 20 10: 200 of 200 pixels are not #C8A080 (within 7), the first #C0A080 "
       "at "
       "100 200"},
      // One logical pixel off the box is a column of pixels of another colour.
      {"expect-colour 99 200 20 10 #C0A080 0", 1,
       "s.txt:1: the region 99 200 20 10: 10 of 200 pixels are not #C0A080 (within 0), the first #102030 at "
       "99 200"},
      {"expect-colour 100 201 20 10 #C0A080 0", 2,
       "s.txt:1: the region 100 201 20 10: 80 of 800 pixels are not #C0A080 (within 0), the first #102030 at "
       "100 210"},
      {"expect-colour 530 950 20 20 #102030 0", 1,
       "s.txt:1: the region 530 950 20 20 is not inside the 540x960 frame"},
      {"expect-colour -1 0 20 20 #102030 0", 2,
       "s.txt:1: the region -1 0 20 20 is not inside the 1080x1920 frame"},
  };
  for (const Case& c : cases) {
    World world;
    world.GetInput().SetScreenSize({540, 960});
    FrameHost host(c.scale);
    std::string error;
    RunScript(world, std::string(c.line) + "\n", 0.1, error, host);
    EXPECT_EQ(error, c.error) << c.line << " at scale " << c.scale;
  }
}

// The host's count runs on through both scripts that use it, so each expected value includes the
// reads before it.
TEST(ScriptColourTest, ChecksInARowLookAtOneDrawingAndAHeadlessRunFails) {
  World world;
  world.GetInput().SetScreenSize({540, 960});
  FrameHost host(1);
  std::string error;
  RunScript(world, "expect-colour 0 0 1 1 #102030 0\nexpect-colour 100 200 1 1 #C0A080 0\n", 0.1, error,
            host);
  EXPECT_EQ(error, "");
  // No frame passes between the two checks, so the pixels read for the first also serve the
  // second.
  EXPECT_EQ(host.reads, 1);
  // The wait lets a frame pass between the checks, so what was read for the first is out of date.
  // Each check reads for itself, and the count goes from 1 to 3.
  RunScript(world, "expect-colour 0 0 1 1 #102030 0\nwait 0.1\nexpect-colour 0 0 1 1 #102030 0\n", 0.1, error,
            host);
  EXPECT_EQ(host.reads, 3);
  // A host that does not supply a frame makes the check fail with a message, so a colour check
  // cannot pass in a run that draws nothing.
  NoHost headless;
  RunScript(world, "expect-colour 0 0 1 1 #102030 0\n", 0.1, error, headless);
  EXPECT_EQ(error, "s.txt:1: nothing is drawn here to check colours on");
}

}  // namespace
}  // namespace hex

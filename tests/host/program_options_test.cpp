/*
 * Checks how a command line becomes a ProgramOptions and how the content folder is found. The
 * parsing tests send a list of words through Parse, which builds an argv like the one main gets,
 * and compare single fields or the exact error text. An empty error means the command line was
 * accepted. The last two tests change the process environment and the temporary folder, so they
 * put back or remove what they touched before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/program.h"

namespace hex {
namespace {

// Takes the words by value because the parser wants writable char pointers, which data() gives for
// this function's own strings. Unlike main's argv, the array has no null pointer after its last
// word, so the parser has to stop at the count.
ProgramOptions Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "hexstead");
  std::vector<char*> argv;
  // The pointers are taken after the insert above, because inserting moves the strings and
  // pointers taken earlier would no longer be valid.
  for (std::string& a : args) argv.push_back(a.data());
  return ParseProgramOptions(static_cast<int>(argv.size()), argv.data());
}

// The whole message is compared, so a new wording in the parser needs the same change here. The
// values lie just outside a range or only begin like a number: 3s and 30fps show that the whole
// word must be numeric, while nan and inf are refused although common number readers accept them.
TEST(ProgramOptionsTest, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--headless", "--seconds", "x"}, "--seconds needs a number of seconds from 0 to 1000000, not \"x\""},
      {{"--headless", "--seconds", ""}, "--seconds needs a number of seconds from 0 to 1000000, not \"\""},
      {{"--headless", "--seconds", "-1"},
       "--seconds needs a number of seconds from 0 to 1000000, not \"-1\""},
      {{"--headless", "--seconds", "nan"},
       "--seconds needs a number of seconds from 0 to 1000000, not \"nan\""},
      {{"--headless", "--seconds", "inf"},
       "--seconds needs a number of seconds from 0 to 1000000, not \"inf\""},
      {{"--headless", "--seconds", "3s"},
       "--seconds needs a number of seconds from 0 to 1000000, not \"3s\""},
      {{"--headless", "--seconds", "1e300"},
       "--seconds needs a number of seconds from 0 to 1000000, not \"1e300\""},
      {{"--headless", "--frame", "0"}, "--frame needs a number of seconds from 0.001 to 60, not \"0\""},
      {{"--headless", "--frame", "61"}, "--frame needs a number of seconds from 0.001 to 60, not \"61\""},
      {{"--frame", "0.5"},
       "--frame sets the simulated frame of --headless and --offscreen runs; a window runs in real time"},
      {{"--data-dir", "--offscreen"},
       "--data-dir needs a value, not the option \"--offscreen\" (write --data-dir=VALUE for a value that "
       "starts with --)"},
      {{"--script"}, "--script needs a value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--headless", "--offscreen"},
       "--headless draws nothing, so it takes neither --offscreen nor --screenshot"},
      {{"--headless", "--screenshot", "a.png"},
       "--headless draws nothing, so it takes neither --offscreen nor --screenshot"},
      {{"--headless", "--record", "a.mp4"}, "--headless draws nothing, so it has nothing to --record"},
      {{"--offscreen", "--frame", "0.1", "--record", "a.mp4"},
       "--record makes frames of 1/--record-fps seconds, so it takes no --frame"},
      {{"--record-fps", "0"}, "--record-fps needs a number of frames a second from 1 to 240, not \"0\""},
      {{"--record-fps", "30fps"},
       "--record-fps needs a number of frames a second from 1 to 240, not \"30fps\""},
      {{"--window-size", "1280"}, "--window-size takes WIDTHxHEIGHT, each 240 to 4096 pixels, not \"1280\""},
      {{"--window-size", "1280x720x2"},
       "--window-size takes WIDTHxHEIGHT, each 240 to 4096 pixels, not \"1280x720x2\""},
      {{"--window-size", "100x720"},
       "--window-size takes WIDTHxHEIGHT, each 240 to 4096 pixels, not \"100x720\""},
      {{"--window-size", "1280x5000"},
       "--window-size takes WIDTHxHEIGHT, each 240 to 4096 pixels, not \"1280x5000\""},
      {{"--fast"}, "unknown option \"--fast\""},
      {{std::string(100, 'x')}, "unknown option \"" + std::string(60, 'x') + "...\" (100 characters)"},
  };
  // The first word labels a failing case, so a case needs at least one word.
  for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
}

// The fractions used here, 2.5 and 0.25, are exact in binary, so they can be compared with plain
// equality.
TEST(ProgramOptionsTest, GoodCommandLinesChooseModeAndValues) {
  ProgramOptions headless = Parse({"--headless", "--seconds", "2.5", "--frame", "0.25", "--data-dir", "d"});
  EXPECT_EQ(headless.error, "");
  EXPECT_EQ(headless.mode, ProgramMode::Headless);
  EXPECT_EQ(headless.seconds, 2.5);
  EXPECT_EQ(headless.frameSeconds, 0.25);
  EXPECT_EQ(headless.dataDir, "d");

  // Asking for a screenshot is enough to choose the offscreen mode. The form with = carries values
  // that start with --, which the form with a space refuses as a missing value.
  ProgramOptions shot = Parse({"--screenshot", "a.png", "--content-dir=--odd", "--data-dir=--dir"});
  EXPECT_EQ(shot.error, "");
  EXPECT_EQ(shot.mode, ProgramMode::Offscreen);
  EXPECT_EQ(shot.contentDir, "--odd");
  EXPECT_EQ(shot.dataDir, "--dir");

  // 1e6 is the upper limit itself, so the range includes its end. With no mode option the program
  // opens a window, and the frame length stays at -1 because none was given.
  ProgramOptions window = Parse({"--seconds", "1e6", "--scene", "demo"});
  EXPECT_EQ(window.error, "");
  EXPECT_EQ(window.mode, ProgramMode::Window);
  EXPECT_EQ(window.seconds, kLongestSeconds);
  EXPECT_EQ(window.frameSeconds, -1);
  EXPECT_FALSE(window.debug);

  ProgramOptions debug = Parse({"--offscreen", "--debug"});
  EXPECT_EQ(debug.error, "");
  EXPECT_TRUE(debug.debug);
  EXPECT_EQ(Parse({"--debug=yes"}).error, "--debug takes no value");

  // Both numbers lie inside 240 to 4096, and the first is the width. The last check below goes
  // back to the window options parsed earlier, which had no size.
  ProgramOptions landscape = Parse({"--offscreen", "--window-size", "1280x720"});
  EXPECT_EQ(landscape.error, "");
  EXPECT_EQ(landscape.windowWidth, 1280);
  EXPECT_EQ(landscape.windowHeight, 720);
  EXPECT_EQ(window.windowWidth, 0) << "no size given: the mode's own";
}

// Recording leaves the choice of mode alone: with --offscreen it records offscreen, and by itself
// it stays in a window. The rate falls back to the default when it is not given.
TEST(ProgramOptionsTest, RecordingTakesAFileAndAFrameRate) {
  ProgramOptions recording = Parse({"--offscreen", "--record", "promo.mp4", "--record-fps=60"});
  EXPECT_EQ(recording.error, "");
  EXPECT_EQ(recording.recordFile, "promo.mp4");
  EXPECT_EQ(recording.recordFps, 60);
  EXPECT_EQ(Parse({"--record", "promo.mp4"}).recordFps, kDefaultRecordFps);
  EXPECT_EQ(Parse({"--record", "promo.mp4"}).mode, ProgramMode::Window);
}

// The names are searched as plain substrings. The space after --screenshot and --record matters,
// since --screenshot-dir and --record-fps would otherwise satisfy the search for the shorter
// names.
TEST(ProgramOptionsTest, HelpNamesEveryOption) {
  std::string usage = ProgramUsage();
  for (const char* option :
       {"--headless", "--offscreen", "--screenshot ", "--seconds", "--frame", "--script", "--screenshot-dir",
        "--data-dir", "--content-dir", "--scene", "--check-png", "--debug", "--window-size", "--help-script",
        "--record ", "--record-fps", "promo1", "HEXSTEAD_CONTENT", "Exit codes"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(ProgramOptionsTest, ContentOptionComesBeforeTheEnvironment) {
  // The value is copied at once because the pointer from getenv may stop being valid when setenv
  // changes the variable. Afterwards the pointer is only tested for null, which tells a variable
  // that was unset from one that was empty.
  const char* saved = std::getenv("HEXSTEAD_CONTENT");
  std::string savedValue = saved ? saved : "";
  setenv("HEXSTEAD_CONTENT", "/from/environment", 1);
  EXPECT_EQ(FindContentDir(""), "/from/environment");
  EXPECT_EQ(FindContentDir("/from/option"), "/from/option");
  // Puts the variable back as it was, so that later tests in the same process find the content
  // they would have found before.
  if (saved)
    setenv("HEXSTEAD_CONTENT", savedValue.c_str(), 1);
  else
    unsetenv("HEXSTEAD_CONTENT");
}

// The cases put content in a subfolder of the program's folder (game/content), two levels above it
// (build/default and content) and in a share folder next to bin. The last case creates no content
// and expects an empty answer.
TEST(ProgramOptionsTest, ContentBesideTheProgramIsLookedForInPlacesAProgramIsPut) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "hexstead_content_beside_test";
  struct Case {
    const char* program;
    const char* content;  // empty: none is found
  } cases[] = {
      {"game", "game/content"},
      {"build/default", "content"},
      {"usr/bin", "usr/share/hexstead/content"},
      {"a/b/c/d", ""},
  };
  for (const Case& c : cases) {
    // Each case begins with an empty root, or content left by the case before could be found
    // instead.
    fs::remove_all(root);
    fs::create_directories(root / c.program);
    std::string expected;
    // A content folder is made recognisable by its scenes/main.json; the two braces are the
    // smallest JSON object that can stand in it.
    if (*c.content) {
      fs::create_directories(root / c.content / "scenes");
      std::ofstream(root / c.content / "scenes" / "main.json") << "{}";
      expected = (root / c.content).string();
    }
    // The program's folder is passed with a slash at its end, while the expected answer has none.
    EXPECT_EQ(ContentDirBeside((root / c.program).string() + "/"), expected) << c.program;
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace hex

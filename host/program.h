#pragma once
// The program around the world: command line, window or offscreen screen or none, the frame loop, and
// scripted play. `hexstead --help` lists the options; ProgramUsage() below is that text.
#include <functional>
#include <string>

namespace hex {

class World;

enum class ProgramMode { Window, Offscreen, Headless };

// The longest run, wait or drag anything accepts: about 11.5 days, far beyond any test, and a bound that
// keeps a typing slip like 1e300 from running for ever.
constexpr double kLongestSeconds = 1'000'000;
// Simulated frame lengths --frame accepts.
constexpr double kShortestFrame = 0.001;
constexpr double kLongestFrame = 60;
// The latest time --now accepts, seconds since 1970: the year 9999.
constexpr double kLatestNow = 253402300799;
// Frame rates --record-fps accepts, and the one a recording has without it.
constexpr double kLeastRecordFps = 1;
constexpr double kMostRecordFps = 240;
constexpr double kDefaultRecordFps = 30;
// Window sides --window-size accepts, in pixels.
constexpr int kSmallestWindowSide = 240;
constexpr int kLargestWindowSide = 4096;

struct ProgramOptions {
  ProgramMode mode = ProgramMode::Window;
  std::string screenshotFile;
  double seconds = -1;       // below zero: not given
  double frameSeconds = -1;  // simulated frame length; below zero: the mode's default
  std::string scriptFile;
  std::string screenshotDir;
  std::string dataDir;
  std::string contentDir;  // empty: found beside the program (see FindContentDir)
  std::string scene;
  std::string checkPngFile;
  std::string recordFile;  // a video file, or a folder for numbered PNGs; empty: no recording
  double recordFps = kDefaultRecordFps;
  bool debug = false;   // shows the scene's objects tagged "Debug Only"
  double now = -1;      // --now: the wall clock stands at these seconds since 1970; below zero: it runs
  bool sound = false;   // opens the audio device offscreen and headless too, in step with the game's time
  int windowWidth = 0;  // --window-size; 0: the mode's own size
  int windowHeight = 0;
  bool help = false;
  bool scriptHelp = false;
  std::string error;  // a bad command line, said in words
};

// Exit codes of the program.
enum ExitCode : int {
  kExitOk = 0,
  kExitScriptFailed = 1,  // a failed expectation, a bad script, a screenshot that could not be written
  kExitBadCommandLine = 2,
  kExitBadContent = 3,
  kExitCannotStart = 4,  // no display for a window, the save in use, an unusable data directory, ...
  kExitUnexpected = 5,
};

ProgramOptions ParseProgramOptions(int argc, char** argv);
std::string ProgramUsage();

// The content folder: --content-dir, else $HEXSTEAD_CONTENT, else a content/ folder holding
// scenes/main.json next to the program or up to two folders above it, or share/hexstead/content beside
// its bin/ folder, else the folder the program was built from.
std::string FindContentDir(const std::string& fromCommandLine);
// The content folder found from the program's folder as above; empty when there is none.
std::string ContentDirBeside(const std::string& programFolder);

// Builds the scene with `buildScene` (called once, with the world's screen size already set and the content
// folder both the scene and the renderer read), then runs until the window closes, Esc, a script's quit or
// end, the given seconds, or SIGTERM or SIGINT (from the start of the call on, start-up included; exit code
// 0). Every one of these ways out then calls `endScene`, for the game to write what it holds, and logs the
// end line with its reason. Returns an ExitCode. The world (and its save store) is closed before it
// returns; exceptions from `buildScene` pass through.
int RunProgram(const ProgramOptions& options,
               const std::function<void(World&, const std::string& contentDir)>& buildScene,
               const std::function<void(World&)>& endScene = {});

// Why the game could not run: its content has problems (ContentError), it cannot start here
// (StartupError), or something else went wrong.
enum class FailureKind { Content, Startup, Unexpected };
// Says what went wrong on stderr and in the log (in a window mode, a start-up problem in a message box
// too), ends the log's session, and returns the exit code.
int ReportFailure(const ProgramOptions& options, FailureKind kind, const std::string& message);

// Exit code of --check-png: 0 when the picture holds at least two colours.
int CheckPng(const std::string& file);

}  // namespace hex

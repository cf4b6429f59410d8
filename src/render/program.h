#pragma once
// The program around the world: command line, window or offscreen screen or none, the frame loop, and
// scripted play.
//
//   hexstead                                   a resizable window (a 540x960 portrait canvas scaled to it)
//   hexstead --screenshot FILE.png --seconds N  offscreen: writes the frame after N simulated seconds
//   hexstead --headless --seconds N             no drawing at all; prints the frames and fixed steps run
//   --offscreen                                 offscreen without a final screenshot
//   --script FILE                               plays an input script (see script.h) in any mode
//   --screenshot-dir DIR                        where relative script screenshots go (default: current)
//   --data-dir DIR, --scene NAME                passed on to the scene builder
//   --check-png FILE                            exit 0 if the PNG has more than one colour, else 1
#include <functional>
#include <string>

namespace hex {

class World;

enum class ProgramMode { Window, Offscreen, Headless };

struct ProgramOptions {
  ProgramMode mode = ProgramMode::Window;
  std::string screenshotFile;
  double seconds = -1;  // below zero: not given
  std::string scriptFile;
  std::string screenshotDir;
  std::string dataDir;
  std::string scene;
  std::string checkPngFile;
  bool help = false;
  std::string error;  // a bad command line, said in words
};

ProgramOptions ParseProgramOptions(int argc, char** argv);
std::string ProgramUsage();

// Builds the scene with `buildScene` (called once, with the world's screen size already set), then runs
// until the window closes, Esc, a script's quit or end, or the given seconds. Returns the exit code: 0,
// 1 for a failed script or screenshot, 2 for a bad command line. The world (and its save store) is
// closed before it returns.
int RunProgram(const ProgramOptions& options, const std::function<void(World&)>& buildScene);

// Exit code of --check-png: 0 when the picture holds at least two colours.
int CheckPng(const std::string& file);

}  // namespace hex

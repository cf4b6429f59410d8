#pragma once
// Input scripts for end-to-end runs: one command per line, '#' starts a comment. ScriptLanguage() below
// is the full description (`hexstead --help-script` prints it).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace hex {

class GameObject;
class World;

// The object is drawn this frame: active; an interface element of an enabled canvas whose rectangle
// (inside any scroll viewport) meets the screen, or a world object on a layer the main camera draws whose
// position projects inside the screen. When not, `why` says why.
bool DrawnOnScreen(World& world, GameObject& object, std::string& why);

enum class ScriptVerb {
  Wait,
  Tap,
  TapObject,
  Drag,
  Zoom,
  Key,
  Screenshot,
  ExpectText,
  ExpectVisible,
  ExpectHidden,
  ExpectMissing,
  ExpectColour,
  Quit
};

struct ScriptCommand {
  ScriptVerb verb = ScriptVerb::Wait;
  int line = 0;
  std::vector<double> numbers;
  std::string path;  // object path, key name or file name
  std::string text;
  uint32_t colour = 0;  // 0xRRGGBB
};

// A drawn frame: 0xAARRGGBB pixels row after row from the top left, `width` output pixels a row.
struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// A rectangle of the screen in logical pixels from the top left, and the colour each of its pixels shows,
// within `tolerance` on every channel.
struct ColourRegion {
  double x = 0, y = 0, width = 0, height = 0;
  uint32_t colour = 0;  // 0xRRGGBB
  int tolerance = 0;
};

// Empty when every pixel of `region` on `frame` (which shows a `screen` of logical pixels) has its colour;
// else what is off, for a failure message.
std::string RegionColourMismatch(const FramePixels& frame, Vec2 screen, const ColourRegion& region);

struct Script {
  std::string fileName;
  std::vector<ScriptCommand> commands;
};

// What each command does, for --help-script.
std::string ScriptLanguage();

// Scripts are small; these bounds turn a wrong file (a device, a log, a binary) into a clear error.
constexpr size_t kLongestScript = 1 << 20;  // bytes
constexpr size_t kLongestScriptLine = 4096;

// False, with "file:line: reason" in `error`, at the first bad line.
bool ParseScript(std::string_view source, const std::string& fileName, Script& script, std::string& error);
// Reads a script file of at most kLongestScript bytes; a folder is no script.
bool LoadScript(const std::string& fileName, Script& script, std::string& error);

// What the runner needs from the program around it.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Writes the current frame; false with a reason when it cannot.
  virtual bool Screenshot(const std::string& file, std::string& error) = 0;
  // Screen point (logical pixels, origin bottom left) at which the player would tap `object`.
  virtual bool ScreenPointOf(GameObject& object, Vec2& point, std::string& error) = 0;
  // Draws the current frame into `frame`; false with a reason when nothing is drawn (a headless run).
  virtual bool ReadFrame(FramePixels& frame, std::string& error);
};

// Plays a script into the world's input, one frame at a time.
class ScriptRunner {
 public:
  ScriptRunner(Script script, World& world, ScriptHost& host);
  // The script goes on in a new world (the game started its level again) through a new host.
  void UseWorld(World& world, ScriptHost& host);

  // Runs the commands that take no time and feeds this frame's input; call before each world step with
  // the coming frame's length.
  void BeforeFrame(double deltaSeconds);
  bool Finished() const { return finished_; }
  bool Failed() const { return !error_.empty(); }
  bool QuitRequested() const { return quit_; }
  const std::string& Error() const { return error_; }

 private:
  enum class Progress { Done, UsesFrame, DoneAfterFrame };
  Progress Run(const ScriptCommand& c, double deltaSeconds);
  Progress RunTap(const ScriptCommand& c);
  Progress RunDrag(const ScriptCommand& c, double deltaSeconds);
  Progress RunScreenshot(const ScriptCommand& c);
  Progress Check(const ScriptCommand& c);
  void CheckColour(const ScriptCommand& c);
  void Fail(const ScriptCommand& c, const std::string& reason);
  // Top-left script coordinates to the platform's bottom-left ones.
  Vec2 ToScreen(double x, double y) const;

  Script script_;
  World* world_;
  ScriptHost* host_;
  size_t next_ = 0;
  int frame_ = 0;  // frames spent on the current command
  // Seconds spent on the current command, summed in double: a float sum of 1/60 s frames drifts by
  // minutes over a long wait and stops growing at all past 2^19 s.
  double elapsed_ = 0;
  Vec2 tapPoint_;
  // The frame colours were last checked on; checks in a row look at one drawing.
  FramePixels framePixels_;
  bool haveFramePixels_ = false;
  uint64_t framePixelsOf_ = 0;  // frame count
  bool finished_ = false;
  bool quit_ = false;
  std::string error_;
};

}  // namespace hex

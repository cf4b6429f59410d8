#pragma once
// Input scripts for end-to-end runs: one command per line, '#' starts a comment.
//
//   wait S                   let S seconds pass
//   tap X Y                  press and release the pointer at X, Y (logical pixels, origin top left)
//   tap-object PATH          tap the screen point of a world object or the centre of a UI element
//   drag X1 Y1 X2 Y2 S       press at X1 Y1, move to X2 Y2 over S seconds, release
//   zoom D                   mouse wheel by D (positive: away from the user)
//   key K                    release key K (SDL key names: "A", "Space", "Escape", ...)
//   screenshot FILE          write the current frame as a PNG
//   expect-text PATH TEXT    the label's text without markup is TEXT (ends trimmed of spaces)
//   expect-visible PATH      the object is active in the hierarchy
//   expect-hidden PATH       the object is missing or not active in the hierarchy
//   quit                     end the program
//
// A PATH or TEXT containing spaces is written in double quotes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace hex {

class GameObject;
class World;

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
  Quit
};

struct ScriptCommand {
  ScriptVerb verb = ScriptVerb::Wait;
  int line = 0;
  std::vector<float> numbers;
  std::string path;  // object path, key name or file name
  std::string text;
};

struct Script {
  std::string fileName;
  std::vector<ScriptCommand> commands;
};

// False, with "file:line: reason" in `error`, at the first bad line.
bool ParseScript(std::string_view source, const std::string& fileName, Script& script, std::string& error);
bool LoadScript(const std::string& fileName, Script& script, std::string& error);

// What the runner needs from the program around it.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Writes the current frame; false with a reason when it cannot.
  virtual bool Screenshot(const std::string& file, std::string& error) = 0;
  // Screen point (logical pixels, origin bottom left) at which the player would tap `object`.
  virtual bool ScreenPointOf(GameObject& object, Vec2& point, std::string& error) = 0;
};

// Plays a script into the world's input, one frame at a time.
class ScriptRunner {
 public:
  ScriptRunner(Script script, World& world, ScriptHost& host);

  // Runs the commands that take no time and feeds this frame's input; call before each world step with
  // the coming frame's length.
  void BeforeFrame(float deltaSeconds);
  bool Finished() const { return finished_; }
  bool Failed() const { return !error_.empty(); }
  bool QuitRequested() const { return quit_; }
  const std::string& Error() const { return error_; }

 private:
  enum class Progress { Done, UsesFrame, DoneAfterFrame };
  Progress Run(const ScriptCommand& c, float deltaSeconds);
  Progress RunTap(const ScriptCommand& c);
  Progress RunDrag(const ScriptCommand& c, float deltaSeconds);
  Progress RunScreenshot(const ScriptCommand& c);
  Progress Check(const ScriptCommand& c);
  void Fail(const ScriptCommand& c, const std::string& reason);
  // Top-left script coordinates to the platform's bottom-left ones.
  Vec2 ToScreen(float x, float y) const;

  Script script_;
  World& world_;
  ScriptHost& host_;
  size_t next_ = 0;
  int frame_ = 0;      // frames spent on the current command
  float elapsed_ = 0;  // seconds spent on the current command
  Vec2 tapPoint_;
  bool finished_ = false;
  bool quit_ = false;
  std::string error_;
};

}  // namespace hex

#include "render/script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/rich_text.h"
#include "platform/world.h"

namespace hex {
namespace {

struct VerbShape {
  ScriptVerb verb;
  int numbers;     // how many numbers follow
  int words;       // how many words follow (path, key or file)
  bool takesText;  // the rest of the line is a text
};

const std::map<std::string, VerbShape, std::less<>>& Verbs() {
  static const std::map<std::string, VerbShape, std::less<>> verbs{
      {"wait", {ScriptVerb::Wait, 1, 0, false}},
      {"tap", {ScriptVerb::Tap, 2, 0, false}},
      {"tap-object", {ScriptVerb::TapObject, 0, 1, false}},
      {"drag", {ScriptVerb::Drag, 5, 0, false}},
      {"zoom", {ScriptVerb::Zoom, 1, 0, false}},
      {"key", {ScriptVerb::Key, 0, 1, false}},
      {"screenshot", {ScriptVerb::Screenshot, 0, 1, false}},
      {"expect-text", {ScriptVerb::ExpectText, 0, 1, true}},
      {"expect-visible", {ScriptVerb::ExpectVisible, 0, 1, false}},
      {"expect-hidden", {ScriptVerb::ExpectHidden, 0, 1, false}},
      {"quit", {ScriptVerb::Quit, 0, 0, false}},
  };
  return verbs;
}

// Returns a view into the same characters, so the source must outlive it. Counting '\r' as blank
// lets scripts with Windows line endings work.
std::string_view Trim(std::string_view s) {
  auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the next word of `rest`: up to a space, or a whole double-quoted string.
bool NextWord(std::string_view& rest, std::string& word) {
  rest = Trim(rest);
  if (rest.empty()) return false;
  if (rest.front() == '"') {
    size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return false;
    word = std::string(rest.substr(1, close - 1));
    rest.remove_prefix(close + 1);
    return true;
  }
  size_t end = rest.find_first_of(" \t");
  word = std::string(rest.substr(0, end));
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return true;
}

bool ParseNumber(const std::string& word, float& value) {
  try {
    size_t used = 0;
    value = std::stof(word, &used);
    // "nan" or "inf" would make a wait or a drag that never ends.
    return used == word.size() && std::isfinite(value);
  } catch (const std::exception&) {
    return false;
  }
}

// Removes a trailing comment (a '#' outside quotes).
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    // In expect-text A "#1" # note, the first '#' lies between quotes and stays, and the second
    // starts the comment.
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

bool ParseLine(std::string_view line, ScriptCommand& c, std::string& reason) {
  std::string verbName;
  NextWord(line, verbName);
  auto it = Verbs().find(verbName);
  if (it == Verbs().end()) {
    reason = "unknown command \"" + verbName + "\"";
    return false;
  }
  const VerbShape& shape = it->second;
  c.verb = shape.verb;
  std::string word;
  for (int i = 0; i < shape.numbers; ++i) {
    float value = 0;
    if (!NextWord(line, word) || !ParseNumber(word, value)) {
      reason = verbName + " needs " + std::to_string(shape.numbers) + " numbers";
      return false;
    }
    c.numbers.push_back(value);
  }
  if (shape.words > 0 && !NextWord(line, c.path)) {
    reason = verbName + " needs a " + (shape.verb == ScriptVerb::Key ? "key name" : "path");
    return false;
  }
  std::string_view rest = Trim(line);
  if (shape.takesText) {
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    c.text = std::string(rest);
  } else if (!rest.empty()) {
    reason = "unexpected \"" + std::string(rest) + "\" after " + verbName;
    return false;
  }
  return true;
}

}  // namespace

bool ParseScript(std::string_view source, const std::string& fileName, Script& script, std::string& error) {
  script.fileName = fileName;
  script.commands.clear();
  int lineNumber = 0;
  while (!source.empty()) {
    size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    ++lineNumber;
    line = Trim(StripComment(line));
    if (line.empty()) continue;
    ScriptCommand c;
    c.line = lineNumber;
    std::string reason;
    if (!ParseLine(line, c, reason)) {
      error = fileName + ":" + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
    script.commands.push_back(std::move(c));
  }
  return true;
}

bool LoadScript(const std::string& fileName, Script& script, std::string& error) {
  std::ifstream in(fileName);
  if (!in) {
    error = fileName + ": cannot read the script";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseScript(text.str(), fileName, script, error);
}

ScriptRunner::ScriptRunner(Script script, World& world, ScriptHost& host)
    : script_(std::move(script)), world_(world), host_(host) {}

void ScriptRunner::BeforeFrame(float deltaSeconds) {
  while (!finished_) {
    if (next_ >= script_.commands.size()) {
      finished_ = true;
      return;
    }
    Progress p = Run(script_.commands[next_], deltaSeconds);
    if (p == Progress::UsesFrame) {
      ++frame_;
      return;
    }
    ++next_;
    frame_ = 0;
    elapsed_ = 0;
    if (p == Progress::DoneAfterFrame) return;
  }
}

ScriptRunner::Progress ScriptRunner::Run(const ScriptCommand& c, float deltaSeconds) {
  Input& input = world_.GetInput();
  switch (c.verb) {
    case ScriptVerb::Wait:
      // A hair of tolerance so that sums of frame lengths reach round numbers.
      if (elapsed_ >= c.numbers[0] - 1e-4f) return Progress::Done;
      elapsed_ += deltaSeconds;
      return Progress::UsesFrame;
    case ScriptVerb::Tap:
      if (frame_ == 0) tapPoint_ = ToScreen(c.numbers[0], c.numbers[1]);
      return RunTap(c);
    case ScriptVerb::TapObject:
      if (frame_ == 0) {
        GameObject* object = world_.Find(c.path);
        std::string reason;
        if (!object) {
          Fail(c, "no object " + c.path);
          return Progress::Done;
        }
        if (!host_.ScreenPointOf(*object, tapPoint_, reason)) {
          Fail(c, reason);
          return Progress::Done;
        }
      }
      return RunTap(c);
    case ScriptVerb::Drag:
      return RunDrag(c, deltaSeconds);
    case ScriptVerb::Zoom:
      input.AddWheel(c.numbers[0]);
      return Progress::DoneAfterFrame;
    case ScriptVerb::Key:
      input.ReleaseKey(c.path);
      return Progress::DoneAfterFrame;
    case ScriptVerb::Screenshot:
      return RunScreenshot(c);
    case ScriptVerb::ExpectText:
    case ScriptVerb::ExpectVisible:
    case ScriptVerb::ExpectHidden:
      return Check(c);
    case ScriptVerb::Quit:
      quit_ = true;
      finished_ = true;
      return Progress::Done;
  }
  return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::RunTap(const ScriptCommand&) {
  Input& input = world_.GetInput();
  // Press and release fall in different frames, so the game gets a frame with the pointer down.
  if (frame_ == 0) {
    input.PressPointer(tapPoint_);
    return Progress::UsesFrame;
  }
  input.ReleasePointer(tapPoint_);
  return Progress::DoneAfterFrame;
}

ScriptRunner::Progress ScriptRunner::RunDrag(const ScriptCommand& c, float deltaSeconds) {
  Input& input = world_.GetInput();
  Vec2 from = ToScreen(c.numbers[0], c.numbers[1]);
  Vec2 to = ToScreen(c.numbers[2], c.numbers[3]);
  float duration = c.numbers[4];
  if (frame_ == 0) {
    input.PressPointer(from);
    return Progress::UsesFrame;
  }
  if (elapsed_ >= duration - 1e-4f) {
    input.ReleasePointer(to);
    return Progress::DoneAfterFrame;
  }
  elapsed_ += deltaSeconds;
  float t = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
  input.MovePointer(from + (to - from) * t);
  return Progress::UsesFrame;
}

ScriptRunner::Progress ScriptRunner::RunScreenshot(const ScriptCommand& c) {
  std::string reason;
  // Fail() sets finished_, so the Done below does not lead to another command.
  if (!host_.Screenshot(c.path, reason)) Fail(c, reason);
  return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::Check(const ScriptCommand& c) {
  GameObject* object = world_.Find(c.path);
  bool visible = object && object->ActiveInHierarchy();
  if (c.verb == ScriptVerb::ExpectVisible && !visible)
    Fail(c, object ? c.path + " is hidden" : "no object " + c.path);
  if (c.verb == ScriptVerb::ExpectHidden && visible) Fail(c, c.path + " is visible");
  if (c.verb == ScriptVerb::ExpectText) {
    RichText* label = object ? object->GetComponent<RichText>() : nullptr;
    if (!label) {
      Fail(c, object ? c.path + " has no label" : "no object " + c.path);
    } else {
      std::string shown = std::string(Trim(label->PlainText()));
      if (shown != Trim(c.text)) Fail(c, c.path + " shows \"" + shown + "\", expected \"" + c.text + "\"");
    }
  }
  return Progress::Done;
}

// Records the message and ends BeforeFrame's loop, so no later command can replace it. It returns
// normally, so callers still have to leave by themselves.
void ScriptRunner::Fail(const ScriptCommand& c, const std::string& reason) {
  error_ = script_.fileName + ":" + std::to_string(c.line) + ": " + reason;
  finished_ = true;
}

Vec2 ScriptRunner::ToScreen(float x, float y) const {
  return {x, world_.GetInput().ScreenSize().y - y};
}

}  // namespace hex

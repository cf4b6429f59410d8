/*
 * Reads an input script into a list of commands, then plays that list into a world frame by frame.
 * Reading follows a table that gives each command its verb and the kinds of its arguments, so one
 * loop parses them all. Playing is a small state machine: BeforeFrame runs commands until one
 * needs a frame to pass, and keeps the command's index, its frame count and its elapsed time for
 * the next call. Commands feed the world's Input, ask the host for pictures or compare what the
 * world shows. The first failure puts the script's name and line into the error and ends play.
 */
#include "host/script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "host/program.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/ui_system.h"
#include "platform/world.h"

namespace hex {
namespace {

// One row of the command table. The order of the kinds also fixes where a number lands in
// ScriptCommand::numbers: "NNNNS" puts a drag's seconds at numbers[4].
struct VerbShape {
  ScriptVerb verb;
  // What follows the command, in order: N a number, S a number of seconds, W a word (path, key or file
  // name), C a colour #RRGGBB, T the rest of the line as a text.
  std::string_view arguments;
  // How the arguments are written, for a command whose mistakes a count of numbers would not explain.
  std::string_view form = {};
};

constexpr std::string_view kColourForm = "X Y W H #RRGGBB TOLERANCE";

// A new command needs a row here and a case in ScriptRunner::Run. A text argument has to come
// last, because it takes the rest of the line.
const std::map<std::string, VerbShape, std::less<>>& Verbs() {
  static const std::map<std::string, VerbShape, std::less<>> verbs{
      {"wait", {ScriptVerb::Wait, "S"}},
      {"tap", {ScriptVerb::Tap, "NN"}},
      {"tap-object", {ScriptVerb::TapObject, "W"}},
      {"drag", {ScriptVerb::Drag, "NNNNS"}},
      {"zoom", {ScriptVerb::Zoom, "N"}},
      {"key", {ScriptVerb::Key, "W"}},
      {"screenshot", {ScriptVerb::Screenshot, "W"}},
      {"expect-text", {ScriptVerb::ExpectText, "WT"}},
      {"expect-visible", {ScriptVerb::ExpectVisible, "W"}},
      {"expect-hidden", {ScriptVerb::ExpectHidden, "W"}},
      {"expect-missing", {ScriptVerb::ExpectMissing, "W"}},
      {"expect-colour", {ScriptVerb::ExpectColour, "NNNNCN", kColourForm}},
      {"quit", {ScriptVerb::Quit, ""}},
  };
  return verbs;
}

std::string_view Trim(std::string_view s) {
  // The carriage return counts as blank, so a script with CRLF line ends reads the same.
  auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Script text echoed in a message, cut so that a wrong file does not flood the terminal.
std::string Echo(std::string_view text) {
  constexpr size_t kShown = 60;
  if (text.size() <= kShown) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kShown)) + "...\"";
}

// None means that the line is used up, Unclosed that a quote has no partner. `word` is left
// untouched in both cases.
enum class WordResult { Word, None, Unclosed };

// Splits off the next word of `rest`: up to a space, or a whole double-quoted string.
WordResult NextWord(std::string_view& rest, std::string& word) {
  rest = Trim(rest);
  if (rest.empty()) return WordResult::None;
  if (rest.front() == '"') {
    // From `"HUD/Build Button" 5` the word is HUD/Build Button and ` 5` is left. A quoted word
    // cannot hold a quote itself, as there is no escape for one.
    size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return WordResult::Unclosed;
    word = std::string(rest.substr(1, close - 1));
    rest.remove_prefix(close + 1);
    return WordResult::Word;
  }
  // A quote in the middle of an unquoted word is an ordinary character; only a space or tab ends
  // the word.
  size_t end = rest.find_first_of(" \t");
  word = std::string(rest.substr(0, end));
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return WordResult::Word;
}

// stod throws when there is no number or it does not fit a double, and `used` tells how much it
// read: for "5s" that is 1 of 2 characters, so the word is refused. `value` may have changed even
// when this returns false.
bool ParseNumber(const std::string& word, double& value) {
  try {
    size_t used = 0;
    value = std::stod(word, &used);
    // "nan" or "inf" would make a wait or a drag that never ends.
    return used == word.size() && std::isfinite(value);
  } catch (const std::exception&) {
    return false;
  }
}

constexpr size_t kColourDigits = 6;

// "#RRGGBB" at `at` (then a blank or the line's end) is a colour, not a comment.
bool ColourAt(std::string_view line, size_t at) {
  // `at` is the index of the '#', so at + 1 is at most the line's length, where substr gives an
  // empty view rather than throwing.
  std::string_view digits = line.substr(at + 1, kColourDigits);
  size_t end = at + 1 + kColourDigits;
  // "#12345" is a digit short and "#1234567" has no blank after the sixth, so neither is a colour.
  // The length is tested first, which keeps `end` within the line for the last test.
  return digits.size() == kColourDigits &&
         digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos &&
         (end == line.size() || line[end] == ' ' || line[end] == '\t' || line[end] == '\r');
}

// Removes a trailing comment (a '#' outside quotes that starts no colour).
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    // A '#' directly followed by six hex digits is kept even where a comment was meant, as in
    // "#facade"; "# facade" is removed.
    if (line[i] == '#' && !quoted && !ColourAt(line, i)) return line.substr(0, i);
  }
  return line;
}

// "#RRGGBB" to 0xRRGGBB.
bool ParseColour(const std::string& word, uint32_t& colour) {
  if (word.empty() || word[0] != '#' || !ColourAt(word, 0)) return false;
  // ColourAt has already found six hex digits, so stoul has a number to read and the result is at
  // most 0xFFFFFF.
  colour = static_cast<uint32_t>(std::stoul(word.substr(1), nullptr, 16));
  return true;
}

size_t NumbersIn(std::string_view arguments) {
  return static_cast<size_t>(std::count_if(arguments.begin(), arguments.end(),
                                           [](char kind) { return kind == 'N' || kind == 'S'; }));
}

// A drag gives "drag needs 5 numbers". For expect-colour a count would leave out the colour, so
// its whole form is shown.
std::string NeedsNumbers(const std::string& verbName, const VerbShape& shape) {
  if (!shape.form.empty()) return verbName + " takes " + std::string(shape.form);
  size_t count = NumbersIn(shape.arguments);
  return verbName + " needs " + std::to_string(count) + (count == 1 ? " number" : " numbers");
}

// Takes one word off `line` and appends its number, so the order in the script is the order in
// c.numbers.
bool ParseNumberArgument(std::string_view& line, const std::string& verbName, const VerbShape& shape,
                         bool seconds, ScriptCommand& c, std::string& reason) {
  std::string word;
  double value = 0;
  // A missing word, an unclosed quote and a word that is no number all get the same message.
  if (NextWord(line, word) != WordResult::Word || !ParseNumber(word, value)) {
    reason = NeedsNumbers(verbName, shape);
    return false;
  }
  // Coordinates and wheel turns become floats; past this they would not fit one.
  constexpr double kLargestNumber = 1e9;
  if (std::abs(value) > kLargestNumber) {
    reason = verbName + " takes numbers from -1e9 to 1e9, not " + Echo(word);
    return false;
  }
  // Zero seconds are allowed, for a wait that takes no frame or a drag that jumps.
  if (seconds && (value < 0 || value > kLongestSeconds)) {
    char range[64];
    std::snprintf(range, sizeof range, "0 to %.0f", kLongestSeconds);
    reason = verbName + " takes " + range + " seconds, not " + Echo(word);
    return false;
  }
  c.numbers.push_back(value);
  return true;
}

// An empty pair of quotes counts as a word, so it passes here as an empty path.
bool ParseWordArgument(std::string_view& line, const std::string& verbName, const VerbShape& shape,
                       std::string& word, std::string& reason) {
  WordResult got = NextWord(line, word);
  if (got == WordResult::Unclosed) {
    reason = "a quote after " + verbName + " is not closed";
    return false;
  }
  if (got == WordResult::None) {
    reason = !shape.form.empty()
                 ? verbName + " takes " + std::string(shape.form)
                 : verbName + " needs a " + (shape.verb == ScriptVerb::Key ? "key name" : "path");
    return false;
  }
  return true;
}

bool ParseArgument(char kind, std::string_view& line, const std::string& verbName, const VerbShape& shape,
                   ScriptCommand& c, std::string& reason) {
  if (kind == 'N' || kind == 'S') return ParseNumberArgument(line, verbName, shape, kind == 'S', c, reason);
  if (kind == 'W') return ParseWordArgument(line, verbName, shape, c.path, reason);
  if (kind == 'C') {
    std::string word;
    if (!ParseWordArgument(line, verbName, shape, word, reason)) return false;
    if (ParseColour(word, c.colour)) return true;
    reason = verbName + " takes a colour as #RRGGBB, not " + Echo(word);
    return false;
  }
  std::string_view rest = Trim(line);  // 'T': the rest of the line
  // One pair of outer quotes is dropped and quotes inside are kept. The size test stops a lone
  // quote from being taken for both the opening and the closing one.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
  c.text = std::string(rest);
  // Emptied so that ParseLine finds nothing left over. An empty text is no error: expect-text with
  // only a path expects an empty label.
  line = {};
  return true;
}

// A region on the screen with a pixel at least, and a tolerance a channel can be off by.
bool CheckColourRegion(const std::string& verbName, const ScriptCommand& c, std::string& reason) {
  // Runs after all the arguments were read, so there are five numbers: x, y, width, height and
  // tolerance. The colour is not among them. Whether the region lies inside the picture is left to
  // RegionColourMismatch, which knows the frame's size.
  constexpr double kLargestTolerance = 255;
  double tolerance = c.numbers[4];
  if (c.numbers[2] < 1 || c.numbers[3] < 1) {
    reason = verbName + " needs a region of at least 1 by 1 pixels";
    return false;
  }
  // The tolerance is cast to int later, which would silently turn 2.5 into 2.
  if (tolerance < 0 || tolerance > kLargestTolerance || tolerance != std::floor(tolerance)) {
    reason = verbName + " takes a whole tolerance from 0 to 255";
    return false;
  }
  return true;
}

bool ParseLine(std::string_view line, ScriptCommand& c, std::string& reason) {
  std::string verbName;
  // The result can be dropped: an unclosed quote leaves verbName empty, and the lookup below then
  // refuses it.
  NextWord(line, verbName);
  auto it = Verbs().find(verbName);
  if (it == Verbs().end()) {
    reason = "unknown command " + Echo(verbName);
    return false;
  }
  const VerbShape& shape = it->second;
  c.verb = shape.verb;
  for (char kind : shape.arguments)
    if (!ParseArgument(kind, line, verbName, shape, c, reason)) return false;
  std::string_view rest = Trim(line);
  // "tap 1 2 3" ends here with the 3 left over.
  if (!rest.empty()) {
    reason = "unexpected " + Echo(rest) + " after " + verbName;
    return false;
  }
  return shape.verb != ScriptVerb::ExpectColour || CheckColourRegion(verbName, c, reason);
}

// The largest difference of the red, green and blue channels of two 0xRRGGBB colours.
int ColourDistance(uint32_t a, uint32_t b) {
  int largest = 0;
  // Red, green and blue in turn. Channels that are off by 1, 5 and 3 give 5, so a tolerance holds
  // for each channel and not for their sum.
  for (int shift : {16, 8, 0}) {
    int difference = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    largest = std::max(largest, difference);
  }
  return largest;
}

bool InsideScreen(Vec2 point, Vec2 screen) {
  return point.x >= 0 && point.x <= screen.x && point.y >= 0 && point.y <= screen.y;
}

// Looks the object up among the elements the interface lists; the first entry for it decides. An
// object without an entry is reported as being on no drawn canvas.
bool UiElementDrawn(World& world, GameObject& object, std::string& why) {
  for (const UiElement& e : world.GetUi().Elements()) {
    if (e.object != &object) continue;
    Rect shown = e.clip ? e.rect.Intersection(*e.clip) : e.rect;
    if (e.clip && shown.width <= 0 && shown.height <= 0) {
      why = object.Path() + " is scrolled out of its view";
      return false;
    }
    Vec2 screen = world.GetInput().ScreenSize();
    // Screen y grows upwards here, so Top() is the larger edge. An element partly on the screen
    // passes, and so does one that just touches its border.
    if (shown.Right() < 0 || shown.x > screen.x || shown.Top() < 0 || shown.y > screen.y) {
      why = object.Path() + " is outside the screen";
      return false;
    }
    return true;
  }
  why = object.Path() + " is on no canvas that is drawn";
  return false;
}

// Judged by the object's position alone, not its size: an object whose position is just past the
// border counts as outside even if part of it would reach in.
bool WorldObjectDrawn(World& world, GameObject& object, std::string& why) {
  Camera* camera = world.MainCamera();
  if (!camera || !camera->IsActiveAndEnabled()) {
    why = "no main camera draws " + object.Path();
    return false;
  }
  if (!camera->DrawsLayer(object.Layer())) {
    why =
        object.Path() + " is on layer " + std::to_string(object.Layer()) + ", which the camera does not draw";
    return false;
  }
  Vec3 point = camera->WorldToScreenPoint(object.GetTransform().Position());
  // The point's z is compared with the clip planes, since something behind the camera can still
  // have x and y within the screen.
  if (point.z < camera->nearClipPlane || point.z > camera->farClipPlane ||
      !InsideScreen({point.x, point.y}, camera->ScreenSize())) {
    why = object.Path() + " is outside the screen";
    return false;
  }
  return true;
}

}  // namespace

std::string ScriptLanguage() {
  char limits[200];
  std::snprintf(limits, sizeof limits,
                "Limits: %zu bytes a script, %zu characters a line, %.0f seconds a wait or drag.\n",
                kLongestScript, kLongestScriptLine, kLongestSeconds);
  return std::string(
             "Input scripts: one command a line; '#' starts a comment (outside quotes, unless it starts a\n"
             "colour #RRGGBB). A path, file name or text with spaces is written in double quotes:\n"
             "tap-object \"HUD/Build Button\". Coordinates are logical pixels of the 540x960 screen with 0 0 "
             "at\n"
             "the top left; seconds are game time.\n"
             "\n"
             "  wait S                 let S seconds pass\n"
             "  tap X Y                press the pointer at X Y, release it the next frame\n"
             "  tap-object PATH        tap the centre of an interface element or where a world object is "
             "seen\n"
             "  drag X1 Y1 X2 Y2 S     press at X1 Y1, move to X2 Y2 over S seconds, release\n"
             "  zoom D                 turn the mouse wheel by D notches at the pointer: positive (away "
             "from\n"
             "                         the player) moves the camera in, closer to the map; negative moves "
             "it\n"
             "                         out; over a scrolling list, positive scrolls back towards its start\n"
             "  key K                  release key K into the game's input (SDL key names, any case: a, "
             "space,\n"
             "                         escape); key escape acts as Esc: it closes what the game has\n"
             "                         open, or ends the run when nothing is\n"
             "  screenshot FILE        write the current frame as a PNG (relative to --screenshot-dir); a\n"
             "                         headless run only logs it\n"
             "  expect-text PATH TEXT  the label's text without markup is TEXT (ends trimmed of spaces)\n"
             "  expect-visible PATH    the object is drawn: active, on a layer the camera draws (interface:\n"
             "                         on an enabled canvas) and inside the screen\n"
             "  expect-hidden PATH     the object is there but not drawn (a path that names nothing fails)\n"
             "  expect-missing PATH    no object has the path (it was destroyed, or never made)\n"
             "  expect-colour X Y W H #RRGGBB T\n"
             "                         every pixel of the W by H region at X Y of the frame as drawn now is\n"
             "                         the colour, each of red, green and blue within T (0 to 255); not in\n"
             "                         a headless run, which draws nothing\n"
             "  quit                   end the run (exit code 0)\n"
             "\n"
             "PATH names an object from its root: HUD/MoneyLabel. An expectation before the first frame "
             "waits\n"
             "for that frame, in which the scene starts. A failed expectation or a bad line ends the run "
             "with\n"
             "exit code 1 and names the file and line.\n") +
         limits;
}

// Commands are added as they are read, so after a failure `script` still holds those before the
// bad line. It is only complete when this returns true.
bool ParseScript(std::string_view source, const std::string& fileName, Script& script, std::string& error) {
  script.fileName = fileName;
  script.commands.clear();
  int lineNumber = 0;
  while (!source.empty()) {
    size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    // The last line may lack a newline; then `end` is npos and everything left is used up, which
    // ends the loop.
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    // Counted before blank lines are skipped, so the numbers start at 1 and match those in an
    // editor.
    ++lineNumber;
    std::string reason;
    if (line.size() > kLongestScriptLine) {
      error = fileName + ":" + std::to_string(lineNumber) + ": the line is longer than " +
              std::to_string(kLongestScriptLine) + " characters";
      return false;
    }
    // The comment goes first, because removing it leaves the blanks that stood before the '#'.
    line = Trim(StripComment(line));
    if (line.empty()) continue;
    ScriptCommand c;
    c.line = lineNumber;
    if (!ParseLine(line, c, reason)) {
      error = fileName + ":" + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
    script.commands.push_back(std::move(c));
  }
  return true;
}

bool LoadScript(const std::string& fileName, Script& script, std::string& error) {
  std::error_code ignored;
  // With an error code this does not throw. A file that does not exist gives false here and is
  // reported by the open below.
  if (std::filesystem::is_directory(fileName, ignored)) {
    error = fileName + ": is a folder, not a script";
    return false;
  }
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    error = fileName + ": cannot read the script";
    return false;
  }
  // Asks for one byte more than the limit, so a file that is too long shows itself without being
  // read to its end.
  std::string text(kLongestScript + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the stream's eof and fail bits, which is the normal case.
  // Only bad() stands for a real read error.
  if (in.bad()) {
    error = fileName + ": cannot read the script";
    return false;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kLongestScript) {
    error = fileName + ": is longer than " + std::to_string(kLongestScript) + " bytes, too long for a script";
    return false;
  }
  return ParseScript(text, fileName, script, error);
}

// Returns an empty string when every pixel of the region matches, else the reason in words. The
// region's y counts from the top, as the frame's rows do, so nothing is flipped.
std::string RegionColourMismatch(const FramePixels& frame, Vec2 screen, const ColourRegion& region) {
  char where[96];
  std::snprintf(where, sizeof where, "the region %g %g %g %g", region.x, region.y, region.width,
                region.height);
  // The frame may have more output pixels than the screen has logical ones (a scaled window).
  const double scale = screen.x > 0 ? frame.width / static_cast<double>(screen.x) : 1;
  // Rounded outwards, so pixels that the region only partly covers are checked too. On a screen
  // 540 wide drawn 1080 wide the scale is 2, and the region 10 20 5 5 covers columns 20 to 29 and
  // rows 40 to 49.
  const int left = static_cast<int>(std::floor(region.x * scale));
  const int top = static_cast<int>(std::floor(region.y * scale));
  const int right = static_cast<int>(std::ceil((region.x + region.width) * scale));
  const int bottom = static_cast<int>(std::ceil((region.y + region.height) * scale));
  // `right` and `bottom` are one past the last pixel, so they may equal the frame's size.
  if (left < 0 || top < 0 || right > frame.width || bottom > frame.height)
    return std::string(where) + " is not inside the " + std::to_string(frame.width) + "x" +
           std::to_string(frame.height) + " frame";
  int off = 0;
  int firstX = 0, firstY = 0;
  uint32_t firstColour = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      // The index is computed in size_t so that a large frame cannot overflow an int. The mask
      // keeps the three colour channels and drops the byte above them.
      uint32_t shown = frame.pixels[static_cast<size_t>(y) * static_cast<size_t>(frame.width) + x] & 0xFFFFFF;
      if (ColourDistance(shown, region.colour) <= region.tolerance) continue;
      // off++ gives the count before this pixel, so only the first mismatch, row by row from the
      // top, is remembered for the message.
      if (off++ == 0) firstX = x, firstY = y, firstColour = shown;
    }
  if (off == 0) return "";
  char what[160];
  // The position is divided by the scale again, so the message speaks in the script's own
  // coordinates.
  std::snprintf(what, sizeof what, ": %d of %d pixels are not #%06X (within %d), the first #%06X at %g %g",
                off, (right - left) * (bottom - top), region.colour, region.tolerance, firstColour,
                firstX / scale, firstY / scale);
  return where + std::string(what);
}

// `why` is filled only when the answer is false. An object with a Canvas above it or a
// RectTransform of its own is judged as interface, and anything else through the main camera.
bool DrawnOnScreen(World& world, GameObject& object, std::string& why) {
  if (!object.ActiveInHierarchy()) {
    why = object.Path() + " is not active";
    return false;
  }
  if (object.GetComponentInParent<Canvas>() || object.GetComponent<RectTransform>())
    return UiElementDrawn(world, object, why);
  return WorldObjectDrawn(world, object, why);
}

// Always refuses, which CheckColour turns into a failed command.
bool ScriptHost::ReadFrame(FramePixels&, std::string& error) {
  error = "nothing is drawn here to check colours on";
  return false;
}

// The world and the host are kept as pointers, so both have to live as long as the runner uses
// them or be replaced through UseWorld.
ScriptRunner::ScriptRunner(Script script, World& world, ScriptHost& host)
    : script_(std::move(script)), world_(&world), host_(&host) {}

// The place in the script is kept, even in the middle of a command, so play goes on in the new
// world.
void ScriptRunner::UseWorld(World& world, ScriptHost& host) {
  world_ = &world;
  host_ = &host;
}

// Done moves on to the next command at once, DoneAfterFrame moves on but lets a frame pass first,
// and UsesFrame comes back to the same command. For a tap followed by a wait, the first call
// presses, the second releases and the third starts the wait.
void ScriptRunner::BeforeFrame(double deltaSeconds) {
  while (!finished_) {
    if (next_ >= script_.commands.size()) {
      finished_ = true;
      return;
    }
    Progress p = Run(script_.commands[next_], deltaSeconds);
    if (p == Progress::UsesFrame) {
      // Frames the current command has used so far; at 0, Run knows that the command is only
      // starting.
      ++frame_;
      return;
    }
    // The counters start afresh for each command. A failed command also comes through here, and
    // finished_ then ends the loop.
    ++next_;
    frame_ = 0;
    elapsed_ = 0;
    if (p == Progress::DoneAfterFrame) return;
  }
}

ScriptRunner::Progress ScriptRunner::Run(const ScriptCommand& c, double deltaSeconds) {
  Input& input = world_->GetInput();
  switch (c.verb) {
    case ScriptVerb::Wait:
      // A hair of tolerance so that sums of frame lengths reach round numbers.
      if (elapsed_ >= c.numbers[0] - 1e-4) return Progress::Done;
      // Added after the test, so the frame about to run is counted. With frames of 0.05 s, "wait
      // 0.1" uses two frames and is done on the third call; "wait 0" uses none.
      elapsed_ += deltaSeconds;
      return Progress::UsesFrame;
    case ScriptVerb::Tap:
      if (frame_ == 0) tapPoint_ = ToScreen(c.numbers[0], c.numbers[1]);
      return RunTap(c);
    case ScriptVerb::TapObject:
      if (frame_ == 0) {
        // Looked up only on the first frame. The release goes to the same point even if the press
        // moved or destroyed the object.
        GameObject* object = world_->Find(c.path);
        std::string reason;
        if (!object) {
          Fail(c, "no object " + c.path);
          // Fail has set finished_, so Done does not lead to another command.
          return Progress::Done;
        }
        if (!host_->ScreenPointOf(*object, tapPoint_, reason)) {
          Fail(c, reason);
          return Progress::Done;
        }
      }
      return RunTap(c);
    case ScriptVerb::Drag:
      return RunDrag(c, deltaSeconds);
    case ScriptVerb::Zoom:
      // The command ends only after a frame, so the game can take in the wheel before the next
      // command runs.
      input.AddWheel(static_cast<float>(c.numbers[0]));
      return Progress::DoneAfterFrame;
    case ScriptVerb::Key:
      input.ReleaseKey(c.path);
      return Progress::DoneAfterFrame;
    case ScriptVerb::Screenshot:
      return RunScreenshot(c);
    case ScriptVerb::ExpectText:
    case ScriptVerb::ExpectVisible:
    case ScriptVerb::ExpectHidden:
    case ScriptVerb::ExpectMissing:
    case ScriptVerb::ExpectColour:
      return Check(c);
    case ScriptVerb::Quit:
      // Tells a quit from a script that simply ran out of commands; finished_ is set in both
      // cases.
      quit_ = true;
      finished_ = true;
      return Progress::Done;
  }
  return Progress::Done;
}

// Press and release fall in separate frames, so the game sees the pointer down for one frame. The
// caller has to set tapPoint_ when frame_ is 0.
ScriptRunner::Progress ScriptRunner::RunTap(const ScriptCommand&) {
  Input& input = world_->GetInput();
  if (frame_ == 0) {
    input.PressPointer(tapPoint_);
    return Progress::UsesFrame;
  }
  input.ReleasePointer(tapPoint_);
  return Progress::DoneAfterFrame;
}

// With 0.1 seconds and frames of 0.05, the first call presses, the second moves half way, the
// third reaches the end and the fourth releases. The frame of the press does not count towards the
// duration.
ScriptRunner::Progress ScriptRunner::RunDrag(const ScriptCommand& c, double deltaSeconds) {
  Input& input = world_->GetInput();
  Vec2 from = ToScreen(c.numbers[0], c.numbers[1]);
  Vec2 to = ToScreen(c.numbers[2], c.numbers[3]);
  double duration = c.numbers[4];
  if (frame_ == 0) {
    input.PressPointer(from);
    return Progress::UsesFrame;
  }
  if (elapsed_ >= duration - 1e-4) {
    input.ReleasePointer(to);
    return Progress::DoneAfterFrame;
  }
  elapsed_ += deltaSeconds;
  // The cap keeps a long frame from overshooting the end point. A duration of 0 is released by the
  // test above on the second call, without any move.
  double t = duration > 0 ? std::min(1.0, elapsed_ / duration) : 1.0;
  input.MovePointer(from + (to - from) * static_cast<float>(t));
  return Progress::UsesFrame;
}

ScriptRunner::Progress ScriptRunner::RunScreenshot(const ScriptCommand& c) {
  std::string reason;
  if (!host_->Screenshot(c.path, reason)) Fail(c, reason);
  // No frame passes, so the picture and the expectations next to it in the script are about the
  // same frame.
  return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::Check(const ScriptCommand& c) {
  // Before the first frame nothing has started yet: labels still show their content's text.
  if (world_->GetTime().frameCount == 0) return Progress::UsesFrame;
  if (c.verb == ScriptVerb::ExpectColour) {
    CheckColour(c);
    return Progress::Done;
  }
  GameObject* object = world_->Find(c.path);
  // Judged before the test for null below, because here null is the wanted result.
  if (c.verb == ScriptVerb::ExpectMissing) {
    if (object) Fail(c, "there is an object " + c.path);
    return Progress::Done;
  }
  // A path that names nothing is a mistake in the script, not a hidden object.
  if (!object) {
    Fail(c, "no object " + c.path);
    return Progress::Done;
  }
  std::string why;
  // Needed for visible and hidden only. expect-text does not look at it, so the text of a hidden
  // label can be checked too.
  bool drawn = DrawnOnScreen(*world_, *object, why);
  if (c.verb == ScriptVerb::ExpectVisible && !drawn) Fail(c, why);
  if (c.verb == ScriptVerb::ExpectHidden && drawn) Fail(c, c.path + " is drawn on the screen");
  if (c.verb == ScriptVerb::ExpectText) {
    if (RichText* label = object->GetComponent<RichText>(); !label) {
      Fail(c, c.path + " has no label");
    } else {
      std::string shown = std::string(Trim(label->PlainText()));
      // Both sides are trimmed, so blanks at the ends do not count, even inside the script's
      // quotes.
      if (shown != Trim(c.text)) Fail(c, c.path + " shows " + Echo(shown) + ", expected " + Echo(c.text));
    }
  }
  return Progress::Done;
}

// The pixels are kept together with the frame count they belong to, so several expect-colour
// commands in a row read the frame once.
void ScriptRunner::CheckColour(const ScriptCommand& c) {
  const uint64_t frame = world_->GetTime().frameCount;
  if (!haveFramePixels_ || framePixelsOf_ != frame) {
    std::string error;
    haveFramePixels_ = host_->ReadFrame(framePixels_, error);
    if (!haveFramePixels_) {
      Fail(c, error);
      return;
    }
    framePixelsOf_ = frame;
  }
  // The cast loses nothing, because CheckColourRegion accepts only whole tolerances.
  ColourRegion region{c.numbers[0], c.numbers[1], c.numbers[2],
                      c.numbers[3], c.colour,     static_cast<int>(c.numbers[4])};
  std::string mismatch = RegionColourMismatch(framePixels_, world_->GetInput().ScreenSize(), region);
  if (!mismatch.empty()) Fail(c, mismatch);
}

// Only records the failure and ends play; the caller still has to return. A second call would
// replace the first message.
void ScriptRunner::Fail(const ScriptCommand& c, const std::string& reason) {
  error_ = script_.fileName + ":" + std::to_string(c.line) + ": " + reason;
  finished_ = true;
}

// Scripts count y from the top and Input from the bottom: on a screen 960 high, y 100 becomes 860.
Vec2 ScriptRunner::ToScreen(double x, double y) const {
  return {static_cast<float>(x), world_->GetInput().ScreenSize().y - static_cast<float>(y)};
}

}  // namespace hex

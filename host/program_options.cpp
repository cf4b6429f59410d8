/*
 * Turns the command line into a ProgramOptions and holds the help text. A reader walks argv one
 * option at a time, and a chain of name comparisons stores either the value or a message in
 * `error`, at which the loop stops. Only after the loop are the options compared with each other
 * and the mode worked out, so the order in which they were typed does not matter. A bad command
 * line is reported through `error` alone, and the other fields are filled as far as reading got,
 * so the caller has to look at `error` first.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "host/program.h"

namespace hex {
namespace {

// Long values (a path pasted by mistake, a screenful of digits) are cut in messages.
std::string Quoted(std::string_view text) {
  // A text of 60 characters is shown whole; one of 61 shows its first 60, three dots and "(61
  // characters)".
  constexpr size_t kShown = 60;
  if (text.size() <= kShown) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kShown)) + "...\" (" + std::to_string(text.size()) +
         " characters)";
}

// 1000000 rather than 1e+06, 0.001 as it stands.
std::string Number(double value) {
  char text[32];
  // %g keeps six digits, so the bound 253402300799 would read 2.53402e+11; whole numbers therefore
  // go through %.0f.
  std::snprintf(text, sizeof text, value == std::floor(value) ? "%.0f" : "%g", value);
  return text;
}

// A number of seconds in [least, most]; `what` names it in the error.
bool ReadSeconds(const std::string& text, double least, double most, double& into, std::string& error,
                 const std::string& what) {
  // strtod stops at the first character it cannot use and leaves `end` there, so "5s" is refused
  // because `end` points at the s. An empty text leaves `end` at the terminator as well, which is
  // why it has a test of its own.
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // "nan" and "inf" read as numbers but would never be reached.
  if (text.empty() || *end != '\0' || !std::isfinite(value) || value < least || value > most) {
    error = what + " needs a number of seconds from " + Number(least) + " to " + Number(most) + ", not " +
            Quoted(text);
    return false;
  }
  // Reached only by a value that passed the checks, so a refused one leaves the field as it was.
  // Both ends of the range are accepted.
  into = value;
  return true;
}

// The same checks as ReadSeconds with a message about frames a second. Fractions pass, such as
// 29.97, and so do the two bounds themselves.
void ReadRecordFps(const std::string& text, ProgramOptions& o) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(value) || value < kLeastRecordFps ||
      value > kMostRecordFps)
    o.error = "--record-fps needs a number of frames a second from " + Number(kLeastRecordFps) + " to " +
              Number(kMostRecordFps) + ", not " + Quoted(text);
  else
    o.recordFps = value;
}

// A cursor over argv. Name() and Value() speak of the option that the last successful Next()
// stopped at, and Value() is meant to be called once for it: a second call would take a further
// argument. argv is kept as a pointer, so it has to outlive the reader.
class OptionReader {
 public:
  OptionReader(int argc, char** argv) : argc_(argc), argv_(argv) {}

  // "--seconds=5" becomes the name "--seconds" with the inline value "5". Only the first '='
  // splits, so "--scene=a=b" has the value "a=b", and an argument without two leading dashes is
  // kept whole as the name.
  bool Next() {
    // The index is raised before the test, so reading starts at 1 and argv[0], the program's name,
    // is skipped. An argc of 0 ends at once.
    if (++index_ >= argc_) return false;
    std::string_view arg = argv_[index_];
    size_t equals = arg.find('=');
    // Without this, the inline value of the option before would be handed to this one.
    inlineValue_.reset();
    if (arg.starts_with("--") && equals != std::string_view::npos) {
      inlineValue_ = std::string(arg.substr(equals + 1));
      arg = arg.substr(0, equals);
    }
    name_ = std::string(arg);
    return true;
  }
  const std::string& Name() const { return name_; }
  bool HasInlineValue() const { return inlineValue_.has_value(); }

  // The option's value: "--name=value" or the next argument, which must not be another option.
  bool Value(std::string& into, std::string& error) {
    // An inline value is taken as it stands, even when it is empty or starts with dashes.
    if (inlineValue_) {
      into = *inlineValue_;
      return true;
    }
    if (index_ + 1 >= argc_) {
      error = name_ + " needs a value";
      return false;
    }
    // Only two dashes are refused here. "--now -5" passes "-5" on, and the range check then words
    // the error.
    std::string_view next = argv_[index_ + 1];
    if (next.starts_with("--")) {
      error = name_ + " needs a value, not the option " + Quoted(next) + " (write " + name_ +
              "=VALUE for a value that starts with --)";
      return false;
    }
    // Moving the index uses the value up, so Next() does not read it as an option.
    into = argv_[++index_];
    return true;
  }

 private:
  int argc_;
  char** argv_;
  // The argument used last, whether it was an option or a value.
  int index_ = 0;
  std::string name_;
  // No value means that the argument had no '='; an empty string means that it ended with one.
  std::optional<std::string> inlineValue_;
};

// "WxH" in whole pixels, each side from kSmallestWindowSide to kLargestWindowSide.
void ReadWindowSize(const std::string& text, ProgramOptions& o) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  // The fourth conversion is there to catch leftovers: "540x960" converts three items, "540x960p"
  // four and "540" one, and only three will do.
  const bool read = std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && (x == 'x' || x == 'X');
  if (!read || w < kSmallestWindowSide || h < kSmallestWindowSide || w > kLargestWindowSide ||
      h > kLargestWindowSide) {
    o.error = "--window-size takes WIDTHxHEIGHT, each " + std::to_string(kSmallestWindowSide) + " to " +
              std::to_string(kLargestWindowSide) + " pixels, not " + Quoted(text);
    return;
  }
  // The two sides are stored together, so they are either both 0 or both in range.
  o.windowWidth = w;
  o.windowHeight = h;
}

// Stores one option and returns whether reading can go on. The two mode flags stay outside
// ProgramOptions because the mode follows from them and the screenshot file together. An option
// given twice keeps its last value.
bool ReadOption(OptionReader& in, ProgramOptions& o, bool& headless, bool& offscreen) {
  // Value() moves the reader's index but leaves its name alone, so this reference stays right
  // while the option is read.
  const std::string& name = in.Name();
  std::string text;
  auto flag = [&](bool& into) {
    // The flag is set even when it came with a value; the error is what ends the reading.
    if (in.HasInlineValue()) o.error = name + " takes no value";
    into = true;
  };
  // The result of Value() can be dropped, since the return at the end looks at o.error.
  auto textInto = [&](std::string& into) { in.Value(into, o.error); };
  if (name == "--headless") {
    flag(headless);
  } else if (name == "--offscreen") {
    flag(offscreen);
  } else if (name == "--debug") {
    flag(o.debug);
  } else if (name == "--sound") {
    flag(o.sound);
  } else if (name == "--help" || name == "-h") {
    flag(o.help);
  } else if (name == "--help-script") {
    flag(o.scriptHelp);
  } else if (name == "--screenshot") {
    textInto(o.screenshotFile);
  } else if (name == "--script") {
    textInto(o.scriptFile);
  } else if (name == "--screenshot-dir") {
    textInto(o.screenshotDir);
  } else if (name == "--data-dir") {
    textInto(o.dataDir);
  } else if (name == "--content-dir") {
    textInto(o.contentDir);
  } else if (name == "--scene") {
    textInto(o.scene);
  } else if (name == "--check-png") {
    textInto(o.checkPngFile);
  } else if (name == "--record") {
    textInto(o.recordFile);
  } else if (name == "--record-fps") {
    // Without the test, a missing value would go on as an empty text and its message would replace
    // the "needs a value" one. The other options that parse their text test it for the same
    // reason.
    if (in.Value(text, o.error)) ReadRecordFps(text, o);
  } else if (name == "--seconds") {
    if (in.Value(text, o.error)) ReadSeconds(text, 0, kLongestSeconds, o.seconds, o.error, name);
  } else if (name == "--frame") {
    if (in.Value(text, o.error))
      ReadSeconds(text, kShortestFrame, kLongestFrame, o.frameSeconds, o.error, name);
  } else if (name == "--window-size") {
    if (in.Value(text, o.error)) ReadWindowSize(text, o);
  } else if (name == "--now") {
    if (in.Value(text, o.error)) ReadSeconds(text, 0, kLatestNow, o.now, o.error, name);
  } else {
    // Plain words end up here too, because there are no positional arguments.
    o.error = "unknown option " + Quoted(name);
  }
  return o.error.empty();
}

// Returns the first rule broken, or null. A frameSeconds of zero or more means that --frame was
// given, because the default is -1 and the smallest length accepted is above zero.
const char* ModeConflict(const ProgramOptions& o, bool headless, bool offscreen) {
  if (headless && (offscreen || !o.screenshotFile.empty()))
    return "--headless draws nothing, so it takes neither --offscreen nor --screenshot";
  if (headless && !o.recordFile.empty()) return "--headless draws nothing, so it has nothing to --record";
  if (!o.recordFile.empty() && o.frameSeconds >= 0)
    return "--record makes frames of 1/--record-fps seconds, so it takes no --frame";
  // This is the same test for a window that ParseProgramOptions makes when it picks the mode, so
  // the two have to change together.
  if (!headless && !offscreen && o.screenshotFile.empty() && o.frameSeconds >= 0)
    return "--frame sets the simulated frame of --headless and --offscreen runs; a window runs in real time";
  return nullptr;
}

}  // namespace

std::string ProgramUsage() {
  char limits[256];
  // These limits are printed from the constants, so they follow a change in program.h.
  std::snprintf(limits, sizeof limits,
                "Seconds given to --seconds and to a script's wait or drag go up to %.0f (about 11.5 days);\n"
                "--frame takes %g to %g.\n",
                kLongestSeconds, kShortestFrame, kLongestFrame);
  // The numbers inside this text, such as 1 to 240 for --record-fps and 240 to 4096 for
  // --window-size, are typed by hand and have to be changed together with their constants.
  return std::string(
             "usage: hexstead [MODE] [OPTIONS]\n"
             "\n"
             "Modes (default: a window):\n"
             "  (none)                 a resizable window showing the 540x960 portrait screen; needs a "
             "display\n"
             "                         (it refuses SDL's offscreen and dummy video drivers). Ends when the\n"
             "                         window closes, on Esc with nothing open in the game, or after\n"
             "                         --seconds of real time.\n"
             "  --offscreen            draws without a display into memory, for scripts and screenshots; "
             "frames\n"
             "                         are simulated (1/60 s unless --frame), as fast as the machine can\n"
             "  --screenshot FILE.png  --offscreen, then writes the last frame to FILE.png at the end\n"
             "  --headless             draws nothing: simulates frames as fast as it can and prints how "
             "many\n"
             "                         frames and fixed steps ran\n"
             "\n"
             "Options:\n"
             "  --seconds N            run N seconds of game time (whole frames, so at least N; real time in "
             "a\n"
             "                         window), then end (default: a window runs until closed, the other\n"
             "                         modes one frame, or until the script ends)\n"
             "  --frame SECONDS        length of a simulated frame (default: the game's fixed step, 1 s, "
             "when\n"
             "                         headless; 1/60 s offscreen); not for a window\n"
             "  --script FILE          play an input script in any mode (see --help-script)\n"
             "  --screenshot-dir DIR   folder for relative screenshot paths, of the script and of "
             "--screenshot\n"
             "                         (default: the current folder)\n"
             "  --data-dir DIR         where the save (SaveData.db) and the log (hexstead.log) live\n"
             "                         (default: $XDG_DATA_HOME/hexstead, else ~/.local/share/hexstead)\n"
             "  --content-dir DIR      the game's content folder (default: $HEXSTEAD_CONTENT, else content/\n"
             "                         found beside the program, else the folder it was built from)\n"
             "  --scene NAME           the level to start: main (default), demo, or the hands-off\n"
             "                         promotional scenes promo1 and promo2 (on a save of their own, in\n"
             "                         memory; e and q switch them to winter and back to spring)\n"
             "  --record FILE          write every drawn frame to a video through FFmpeg (FILE.mp4, .mkv,\n"
             "                         .webm...), or to numbered PNGs when FILE is a folder; frames are\n"
             "                         simulated at the recording's rate, in a window too\n"
             "  --record-fps N         frames a second of --record, 1 to 240 (default 30)\n"
             "  --check-png FILE       exit 0 if the PNG holds more than one colour, else 1; starts no game\n"
             "  --window-size WxH      the window's size in pixels, 240 to 4096 a side (default: the\n"
             "                         portrait 540x960, fitted to the display); the world fills it\n"
             "  --debug                shows a debug panel at the right edge: buttons that add a large\n"
             "                         amount of money, food, wood or stone, or complete the era's Miracle\n"
             "  --now SECONDS          the clock stands at this time, seconds since 1970 (UTC), for the\n"
             "                         whole run: the time away that the game plays at the start, and\n"
             "                         the time the save keeps (default: the machine's clock)\n"
             "  --sound                open the audio device offscreen and headless too (a window always\n"
             "                         does), its output in step with the simulated frames (for tests with\n"
             "                         SDL_AUDIODRIVER=disk)\n"
             "  --help, -h             this text\n"
             "  --help-script          the script language\n"
             "An option's value may also be written --name=VALUE (needed for a value starting with --).\n") +
         limits +
         "\n"
         "Exit codes: 0 done, 1 a script or screenshot failed, 2 a bad command line, 3 the content has\n"
         "problems, 4 the game cannot start here (no display, the save in use, an unusable data folder),\n"
         "5 an unexpected error. Failures are also written to the log.\n";
}

ProgramOptions ParseProgramOptions(int argc, char** argv) {
  ProgramOptions o;
  bool headless = false, offscreen = false;
  OptionReader in(argc, argv);
  // The condition does all the work: Next() ends the loop after the last argument and ReadOption()
  // at the first error, so later options are not read.
  while (in.Next() && ReadOption(in, o, headless, offscreen)) {
  }
  // An error from the loop is kept, because a conflict among half-read options would hide the real
  // mistake.
  if (const char* conflict = ModeConflict(o, headless, offscreen); conflict && o.error.empty())
    o.error = conflict;
  // A screenshot file alone is enough for Offscreen: "--screenshot a.png" needs no --offscreen.
  // The mode is filled in even when `error` is set.
  o.mode = headless                                   ? ProgramMode::Headless
           : (offscreen || !o.screenshotFile.empty()) ? ProgramMode::Offscreen
                                                      : ProgramMode::Window;
  return o;
}

}  // namespace hex

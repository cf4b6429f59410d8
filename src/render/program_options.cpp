#include <cmath>
#include <cstdlib>
#include <string_view>

#include "render/program.h"

namespace hex {

std::string ProgramUsage() {
  return "usage: hexstead [--headless | --offscreen] [--screenshot FILE.png] [--seconds N] [--script FILE]\n"
         "                [--screenshot-dir DIR] [--data-dir DIR] [--scene NAME] [--check-png FILE]\n";
}

ProgramOptions ParseProgramOptions(int argc, char** argv) {
  ProgramOptions o;
  bool headless = false, offscreen = false;
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    std::string_view arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        o.error = std::string(arg) + " needs a value";
        return;
      }
      into = argv[++i];
    };
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--offscreen") {
      offscreen = true;
    } else if (arg == "--screenshot") {
      value(o.screenshotFile);
    } else if (arg == "--script") {
      value(o.scriptFile);
    } else if (arg == "--screenshot-dir") {
      value(o.screenshotDir);
    } else if (arg == "--data-dir") {
      value(o.dataDir);
    } else if (arg == "--scene") {
      value(o.scene);
    } else if (arg == "--check-png") {
      value(o.checkPngFile);
    } else if (arg == "--seconds") {
      std::string text;
      value(text);
      char* end = nullptr;
      o.seconds = std::strtod(text.c_str(), &end);
      // "nan" and "inf" read as numbers but would never be reached.
      if (o.error.empty() && (text.empty() || *end != '\0' || !std::isfinite(o.seconds) || o.seconds < 0))
        o.error = "--seconds needs a number of seconds, not \"" + text + "\"";
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else {
      o.error = "unknown option " + std::string(arg);
    }
  }
  if (headless && (offscreen || !o.screenshotFile.empty()) && o.error.empty())
    o.error = "--headless draws nothing, so it takes neither --offscreen nor --screenshot";
  o.mode = headless                                   ? ProgramMode::Headless
           : (offscreen || !o.screenshotFile.empty()) ? ProgramMode::Offscreen
                                                      : ProgramMode::Window;
  return o;
}

}  // namespace hex

// Plays the main level from a new game by the autoplayer and writes its report: report.json (era and
// tutorial times, purchases per period, the longest stretches without a purchase, buildings and research at
// the end), samples.csv (stocks and rates over time) and actions.csv (every purchase).
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "autoplayer.h"
#include "platform/log.h"

namespace {

constexpr const char* kUsage =
    "autoplay [--policy greedy|production-first|research-heavy] [--seed N] [--hours H] [--out DIR]\n"
    "         [--data-dir DIR] [--content-dir DIR] [--sample-seconds S]\n"
    "Plays a new game headless, one tap a second at most, until era 6 or H hours of play (default 60),\n"
    "and writes DIR/report.json, DIR/samples.csv and DIR/actions.csv (DIR defaults to "
    "autoplay-POLICY-SEED).\n"
    "The save goes to a new temporary folder unless --data-dir names an empty or missing one.\n";

struct CommandLine {
  hex::AutoplayOptions options;
  std::string out;
};

// Options come in name and value pairs, so the loop moves two arguments at a time. A lone name, an
// unknown one or --help returns false, and text that stoull or stod can't read as a number throws;
// main answers both with the usage text and exit code 2.
bool Parse(int argc, char** argv, CommandLine& line) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--help") return false;
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    // This check runs before the chain below, which lets --policy through at its last branch, so a
    // known policy isn't taken for an unknown option.
    if (name == "--policy" && !hex::ParseAutoplayPolicy(value, line.options.policy)) return false;
    if (name == "--seed")
      line.options.seed = std::stoull(value);
    else if (name == "--hours")
      line.options.limitSeconds = std::stod(value) * 3600;
    else if (name == "--out")
      line.out = value;
    else if (name == "--data-dir")
      line.options.dataDir = value;
    else if (name == "--content-dir")
      line.options.contentDir = value;
    else if (name == "--sample-seconds")
      line.options.sampleSeconds = std::stod(value);
    else if (name != "--policy")
      return false;
  }
  // Both must be positive: the run lasts limitSeconds, and the sample clock moves on by
  // sampleSeconds. An --hours of 0 ends here, while 1.5 passes as 5400 seconds.
  return line.options.limitSeconds > 0 && line.options.sampleSeconds > 0;
}

// Opening the stream truncates the file, so a second run into the same folder replaces the earlier
// report.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  CommandLine line;
  try {
    if (!Parse(argc, argv, line)) {
      std::cerr << kUsage;
      return 2;
    }
  } catch (const std::exception&) {
    std::cerr << kUsage;
    return 2;
  }
  // Stays empty when the caller names a folder, so the clean-up at the end removes only a folder
  // made here.
  std::string temporary;
  if (line.options.dataDir.empty()) {
    // mkdtemp writes the chosen name over the six X characters, so it needs a string it can
    // change.
    std::string pattern = (fs::temp_directory_path() / "hexstead-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 4;
    temporary = line.options.dataDir = pattern;
  } else if (fs::exists(line.options.dataDir) && !fs::is_empty(line.options.dataDir)) {
    std::cerr << "autoplay: " << line.options.dataDir << " is not empty; a run starts a new game\n";
    return 2;
  }
  if (line.out.empty())
    line.out = "autoplay-" + hex::PolicyName(line.options.policy) + "-" + std::to_string(line.options.seed);
  int code = 0;
  try {
    hex::Log::SetQuiet(true);
    const hex::AutoplayReport report = hex::Autoplay(line.options);
    // Made only once the run has finished, so a run that throws leaves no report folder behind.
    fs::create_directories(line.out);
    Write(fs::path(line.out) / "report.json", hex::ReportJson(report));
    Write(fs::path(line.out) / "samples.csv", hex::SamplesCsv(report));
    Write(fs::path(line.out) / "actions.csv", hex::ActionsCsv(report));
    std::cout << "autoplay: " << report.policy << " seed " << report.seed << ": era " << report.finalEra
              << " after " << report.simulatedSeconds / 3600 << " h, " << report.actions.size()
              << " purchases; report in " << line.out << "\n";
  } catch (const std::exception& e) {
    std::cerr << "autoplay: " << e.what() << "\n";
    // The error is kept as a code instead of returning here, so that the temporary folder is still
    // removed.
    code = 3;
  }
  if (!temporary.empty()) fs::remove_all(temporary);
  return code;
}

/*
 * Funnels every level through one writer, which picks stderr, the file or both from settings
 * shared by the whole process.
 */
#include "platform/log.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>

namespace hex {
namespace {

struct LogState {
  std::ofstream file;
  bool quiet = false;
};

// Built on first use, so logging during another file's static initialisation already finds it
// constructed.
LogState& State() {
  static LogState state;
  return state;
}

void Write(const char* level, std::string_view line, bool toTerminal = true) {
  auto& s = State();
  if (toTerminal && !s.quiet) std::cerr << level << ": " << line << '\n';
  if (s.file.is_open()) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    s.file << stamp << ' ' << level << ": " << line << '\n';
    // Flushed per line, so lines already logged survive a crash of the process.
    s.file.flush();
  }
}

}  // namespace

void Log::Info(std::string_view line) {
  Write("info", line);
}
void Log::Warning(std::string_view line) {
  Write("warning", line);
}
void Log::Error(std::string_view line) {
  Write("error", line);
}

void Log::Debug(std::string_view line) {
  Write("debug", line, false);
}

void Log::SetFile(const std::string& path) {
  auto& s = State();
  // Opening a stream that is already open fails, so the old file is closed first.
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetQuiet(bool quiet) {
  State().quiet = quiet;
}

}  // namespace hex

#pragma once
// One line per call, to standard error and to the log file in the data directory (debug lines to the file
// only).
#include <string>
#include <string_view>

namespace hex {

class Log {
 public:
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  // Details for whoever reads the log file (a library's start-up chatter): the file only, never stderr.
  static void Debug(std::string_view line);
  // Also write to this file (appending); an empty path stops writing to a file.
  static void SetFile(const std::string& path);
  // Keeps stderr quiet (tests); the file still gets every line.
  static void SetQuiet(bool quiet);
};

}  // namespace hex

#pragma once
// Holds what is written to the process's standard error while it lives (SDL and the display libraries it
// loads print their start-up chatter there, which a player would read as the game's errors) and hands it
// over as lines when asked. Standard error is back as it was once the capture ends.
#include <cstdio>
#include <string>
#include <vector>

namespace hex {

class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Ends the capture (once) and returns the non-empty lines written meanwhile.
  std::vector<std::string> Finish();

 private:
  int savedStderr_ = -1;
  std::FILE* held_ = nullptr;
};

}  // namespace hex

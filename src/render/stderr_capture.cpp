/*
 * Points the standard error descriptor at a temporary file from construction until Finish, which
 * restores it and splits the file into lines.
 */
#include "render/stderr_capture.h"

#include <unistd.h>

namespace hex {

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  held_ = std::tmpfile();
  if (!held_) return;
  savedStderr_ = dup(STDERR_FILENO);
  // When a step fails, held_ ends up null: nothing is captured and Finish returns no lines.
  if (savedStderr_ < 0 || dup2(fileno(held_), STDERR_FILENO) < 0) {
    if (savedStderr_ >= 0) close(savedStderr_);
    savedStderr_ = -1;
    std::fclose(held_);
    held_ = nullptr;
  }
}

StderrCapture::~StderrCapture() {
  Finish();
}

std::vector<std::string> StderrCapture::Finish() {
  std::vector<std::string> lines;
  if (!held_) return lines;
  // Buffered text must reach the file before the descriptor is switched back.
  std::fflush(stderr);
  dup2(savedStderr_, STDERR_FILENO);
  close(savedStderr_);
  savedStderr_ = -1;
  std::rewind(held_);
  std::string line;
  for (int c = std::fgetc(held_);; c = std::fgetc(held_)) {
    if (c == EOF || c == '\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      if (c == EOF) break;
    } else {
      line += static_cast<char>(c);
    }
  }
  std::fclose(held_);
  held_ = nullptr;
  return lines;
}

}  // namespace hex

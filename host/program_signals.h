#pragma once
// SIGTERM and SIGINT as a way out of the program: while a StopSignals lives, either one only marks the
// request, and the frame loop ends the session as cleanly as Esc would (the save written and closed, the
// end line logged). The handlers it replaced come back when it goes.
#include <csignal>
#include <string>

namespace hex {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal received since the watch began, or 0.
  static int Received();
  // "SIGTERM was received", for the log's end line.
  static std::string Ending();

 private:
  struct sigaction previousTerm_ {};
  struct sigaction previousInt_ {};
};

}  // namespace hex

#pragma once
// The calendar time, in seconds since 1970: the machine's clock, or one that stands still at a given
// moment (tests and `--now`), so that time away from the game can be brought about on purpose.
#include <chrono>
#include <optional>

namespace hex {

class WallClock {
 public:
  double Now() const {
    if (standing_) return *standing_;
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
  void StandStillAt(double secondsSince1970) { standing_ = secondsSince1970; }
  bool StandsStill() const { return standing_.has_value(); }

 private:
  std::optional<double> standing_;
};

}  // namespace hex

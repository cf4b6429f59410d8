#pragma once
// Frame time and the fixed step as the world advances them.
#include <chrono>
#include <cstdint>

namespace hex {

struct Time {
  float deltaTime = 0;          // length of the current frame, seconds
  double time = 0;              // frame time since the world started
  float fixedDeltaTime = 1.0f;  // length of one fixed step; the game's "/s" rates are per fixed step
  double fixedTime = 0;         // time of the last fixed step
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;
  float timeScale = 1.0f;
  float unscaledDeltaTime = 0;
  // Game time and frames played catching up (time away, before the first frame of play): part of the two
  // above, and never of a run's own length.
  double caughtUpTime = 0;
  uint64_t caughtUpFrames = 0;
};

// Where frame lengths come from: the wall clock for a window, a fixed length for headless runs and tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual float NextFrameSeconds() = 0;
};

class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(float frameSeconds = 1.0f / 60.0f) : frameSeconds_(frameSeconds) {}
  float NextFrameSeconds() override { return frameSeconds_; }

 private:
  float frameSeconds_;
};

class RealClock final : public Clock {
 public:
  float NextFrameSeconds() override {
    auto now = std::chrono::steady_clock::now();
    float dt = started_ ? std::chrono::duration<float>(now - last_).count() : 0.0f;
    started_ = true;
    last_ = now;
    // A long stall (a breakpoint, a suspended phone) must not turn into a burst of hundreds of steps.
    return dt > 0.25f ? 0.25f : dt;
  }

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace hex

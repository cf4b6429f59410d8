#pragma once
// Easing curves: map a tween's time fraction (0 to 1) to its value fraction (0 at the start, 1 at the end).
#include <cmath>

#include "platform/math.h"

namespace hex {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine };

// What a tween uses unless told otherwise: fast at first, settling gently on the target.
constexpr Ease kDefaultEase = Ease::OutQuad;

inline float EaseValue(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;  // ends land exactly on the start and target values
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutSine:
      return 0.5f * (1 - std::cos(kPi * t));
  }
  return t;
}

}  // namespace hex

#pragma once
// SDL events into the platform's input: the mouse is the primary pointer, the first finger is too and a
// second finger is the pinch partner, the wheel zooms, released keys go by SDL's key names (Esc and the
// phone's back key too: the program ends when the game's input sees them). Closing the window asks the
// program to end.
#include <SDL.h>

#include "platform/math.h"

namespace hex {

class Input;

class InputTranslator {
 public:
  explicit InputTranslator(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Returns false when the event asks the program to end.
  bool Handle(const SDL_Event& event, Input& input);
  // Logical canvas coordinates (origin top left) to the platform's (origin bottom left).
  Vec2 ToScreen(float x, float y) const;

 private:
  void HandleFinger(const SDL_TouchFingerEvent& finger, Input& input);
  Vec2 FingerPoint(const SDL_TouchFingerEvent& finger) const;

  SDL_Renderer* renderer_;
  SDL_FingerID primary_ = -1, second_ = -1;
};

}  // namespace hex

/*
 * Feeds SDL mouse, touch, wheel and key events into the game's input, with positions flipped to a
 * bottom-left origin. Mouse positions are flipped directly, while finger positions are first
 * mapped from the window to the canvas. Two finger ids are remembered between events, so each
 * finger keeps its role until it lifts.
 */
#include "render/input_translator.h"

#include "platform/input.h"
#include "render/screen.h"

namespace hex {

Vec2 InputTranslator::ToScreen(float x, float y) const {
  int w = kLogicalWidth, h = kLogicalHeight;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  // On a canvas 720 high, y = 100 from the top becomes 620 from the bottom.
  return {x, static_cast<float>(h) - y};
}

bool InputTranslator::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive as finger events; the copies SDL makes of them as mouse events are skipped.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        input.PressPointer(ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        input.ReleasePointer(
            ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input.MovePointer(ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEWHEEL:
      input.AddWheel(event.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.tfinger, input);
      break;
    case SDL_KEYUP:
      input.ReleaseKey(SDL_GetKeyName(event.key.keysym.sym));
      break;
    default:
      break;
  }
  return true;
}

Vec2 InputTranslator::FingerPoint(const SDL_TouchFingerEvent& finger) const {
  // Finger positions are fractions of the window; the canvas may be letterboxed inside it.
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  int w = kLogicalWidth, h = kLogicalHeight;
  if (window) SDL_GetWindowSize(window, &w, &h);
  float lx = 0, ly = 0;
  SDL_RenderWindowToLogical(renderer_, static_cast<int>(finger.x * static_cast<float>(w)),
                            static_cast<int>(finger.y * static_cast<float>(h)), &lx, &ly);
  return ToScreen(lx, ly);
}

void InputTranslator::HandleFinger(const SDL_TouchFingerEvent& finger, Input& input) {
  Vec2 p = FingerPoint(finger);
  if (finger.type == SDL_FINGERDOWN) {
    // An id of -1 marks a free role. A third finger gets none, and its later events match neither
    // id.
    if (primary_ < 0) {
      primary_ = finger.fingerId;
      input.PressPointer(p);
    } else if (second_ < 0) {
      second_ = finger.fingerId;
      input.SetSecondTouch(true, p);
    }
    return;
  }
  bool up = finger.type == SDL_FINGERUP;
  if (finger.fingerId == primary_) {
    if (up) {
      input.ReleasePointer(p);
      // The second finger is not promoted when the first lifts; the next finger to touch down
      // becomes the primary.
      primary_ = -1;
    } else {
      input.MovePointer(p);
    }
  } else if (finger.fingerId == second_) {
    // Lifting still passes the final position, and then the role is freed for another finger.
    input.SetSecondTouch(!up, p);
    if (up) second_ = -1;
  }
}

}  // namespace hex

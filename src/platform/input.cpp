#include "platform/input.h"

namespace hex {

void Input::PressPointer(Vec2 position) {
  pointerPosition_ = position;
  pointerDown_ = true;
  pointerHeld_ = true;
}

void Input::ReleasePointer(Vec2 position) {
  pointerPosition_ = position;
  pointerUp_ = true;
  pointerHeld_ = false;
}

void Input::EndFrame() {
  pointerDown_ = false;
  pointerUp_ = false;
  wheelDelta_ = 0;
  keysUp_.clear();
}

}  // namespace hex

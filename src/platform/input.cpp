/*
 * Latches presses, releases, wheel movement and released keys until EndFrame clears them, while
 * the held state and positions carry over to the next frame. Both storing and asking for a key go
 * through the same lowercase form.
 */
#include "platform/input.h"

#include <cctype>

namespace hex {
namespace {

std::string KeyName(const std::string& key) {
  std::string name = key;
  // The inner cast matters because tolower is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

bool Input::KeyUp(const std::string& key) const {
  return keysUp_.count(KeyName(key)) > 0;
}

void Input::ReleaseKey(const std::string& key) {
  keysUp_.insert(KeyName(key));
}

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

#pragma once
// Pointer, touch and key state for the current frame. The host (window or script runner) feeds events in
// before a frame; the world clears the "this frame" flags after it.
#include <string>
#include <unordered_set>

#include "platform/math.h"

namespace hex {

class Input {
 public:
  // --- Read by the game ---------------------------------------------------------------------------------
  // Primary pointer: mouse button 0 or the first touch. Screen positions in logical pixels, origin at the
  // bottom left, y up.
  bool PointerDown() const { return pointerDown_; }  // went down this frame
  bool PointerUp() const { return pointerUp_; }      // went up this frame
  bool PointerHeld() const { return pointerHeld_; }
  Vec2 PointerPosition() const { return pointerPosition_; }
  // A second finger, for pinching.
  bool SecondTouchHeld() const { return secondHeld_; }
  Vec2 SecondTouchPosition() const { return secondPosition_; }
  // Mouse wheel movement this frame (positive: away from the user).
  float WheelDelta() const { return wheelDelta_; }
  // Released this frame. Key names ignore case: the window reports "E" and "Space", the game asks for "e".
  bool KeyUp(const std::string& key) const;
  Vec2 ScreenSize() const { return screenSize_; }

  // --- Fed by the host ----------------------------------------------------------------------------------
  void PressPointer(Vec2 position);
  void MovePointer(Vec2 position) { pointerPosition_ = position; }
  void ReleasePointer(Vec2 position);
  void SetSecondTouch(bool held, Vec2 position) { secondHeld_ = held, secondPosition_ = position; }
  void AddWheel(float delta) { wheelDelta_ += delta; }
  void ReleaseKey(const std::string& key);
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  // Called by the world at the end of each frame.
  void EndFrame();

 private:
  bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
  Vec2 pointerPosition_;
  bool secondHeld_ = false;
  Vec2 secondPosition_;
  float wheelDelta_ = 0;
  std::unordered_set<std::string> keysUp_;
  Vec2 screenSize_{540, 960};
};

}  // namespace hex

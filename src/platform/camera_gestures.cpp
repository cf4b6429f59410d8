/*
 * Turns pointer input into camera movement: one component sets the camera's distance from a pivot,
 * the other slides a rig over the ground. Both read the input each update and decide only when a
 * gesture begins whether the interface owns it, so a finger sliding onto or off a panel later
 * changes nothing. Disabling either component drops its gesture. The two share no state; a drag
 * stops panning by itself while a second finger is down.
 */
#include "platform/camera_gestures.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/ui_system.h"
#include "platform/world.h"

namespace hex {

// --- PinchZoomCamera ---------------------------------------------------------------------------------------

void PinchZoomCamera::Start() {
  ApplyZoom();
}

void PinchZoomCamera::Update() {
  Input& input = GetWorld().GetInput();
  float wheel = input.WheelDelta();
  if (wheel != 0 && !OverInterface(input.PointerPosition())) zoom -= wheel * wheelSpeed;
  if (input.PointerHeld() && input.SecondTouchHeld())
    FollowPinch(input.PointerPosition(), input.SecondTouchPosition());
  else
    pinching_ = false;
  ApplyZoom();
}

void PinchZoomCamera::OnDisable() {
  pinching_ = false;
}

void PinchZoomCamera::FollowPinch(Vec2 first, Vec2 second) {
  float distance = (first - second).Length();
  // The first frame of a pinch only records the finger distance, as there is no earlier one to
  // compare with; zooming starts on the next frame. An ignored pinch stays ignored until a finger
  // lifts.
  if (!pinching_) {
    pinching_ = true;
    pinchIgnored_ = OverInterface(first) || OverInterface(second);
  } else if (!pinchIgnored_) {
    // Fingers spreading from 200 to 240 pixels at a speed of 0.05 take 2 units off the zoom.
    zoom -= (distance - lastFingerDistance_) * pinchSpeed;
  }
  lastFingerDistance_ = distance;
}

void PinchZoomCamera::ApplyZoom() {
  // Must come before the clamp, which passes NaN through and would put it into the camera's
  // position.
  if (std::isnan(zoom)) zoom = std::max(minZoom, maxZoom);  // an unreadable value shows the whole view
  // The limits are sorted because std::clamp needs its lower bound first; content may give them in
  // either order.
  zoom = std::clamp(zoom, std::min(minZoom, maxZoom), std::max(minZoom, maxZoom));
  Transform& t = GetTransform();
  t.SetLocalPosition(pivot - t.LocalRotation() * Vec3::Forward() * zoom);
}

bool PinchZoomCamera::OverInterface(Vec2 point) const {
  return isOverInterface ? isOverInterface(point) : GetWorld().GetUi().IsPointerOverInterface(point);
}

// --- DragCamera --------------------------------------------------------------------------------------------

void DragCamera::Update() {
  Input& input = GetWorld().GetInput();
  // Cleared one update after the press ended, so other code can still tell on the release frame
  // that it was a drag and not a tap.
  if (!pressing_) dragging_ = false;
  if (input.PointerDown()) BeginPress(input.PointerPosition());
  if (!pressing_) return;
  Vec2 pointer = input.PointerPosition();
  if (!dragging_ && (pointer - pressStart_).Length() >= dragThreshold) dragging_ = true;
  // Until the press becomes a drag the pan stays anchored where it began, so the finger keeps its grip.
  if (dragging_) {
    if (!input.SecondTouchHeld()) Pan(lastPointer_, pointer);
    // Also follows the pointer while a second finger suspends panning, so the map does not jump
    // when that finger lifts.
    lastPointer_ = pointer;
  }
  if (!input.PointerHeld()) pressing_ = false;
}

void DragCamera::OnDisable() {
  pressing_ = dragging_ = false;
}

void DragCamera::BeginPress(Vec2 point) {
  dragging_ = false;
  bool overInterface =
      isOverInterface ? isOverInterface(point) : GetWorld().GetUi().IsPointerOverInterface(point);
  pressing_ = !overInterface;
  pressStart_ = lastPointer_ = point;
}

void DragCamera::Pan(Vec2 from, Vec2 to) {
  if (from == to) return;
  // The rig moves by the ground point under the old position minus the one under the new, which
  // brings the grabbed point back under the finger. If either ray misses the ground, pixels are
  // scaled by unitsPerPixel instead.
  Vec3 groundFrom, groundTo, move;
  if (GroundPointAt(from, groundFrom) && GroundPointAt(to, groundTo))
    move = groundFrom - groundTo;
  else
    move = Vec3{from.x - to.x, 0, from.y - to.y} * unitsPerPixel;
  Transform& t = Rig().GetTransform();
  Vec3 position = t.Position() + Vec3{move.x, 0, move.z};
  if (limitMovement) {
    // Raising the upper bound to at least limitMin keeps the clamp valid; reversed limits pin the
    // rig to limitMin.
    position.x = std::clamp(position.x, limitMin.x, std::max(limitMin.x, limitMax.x));
    position.z = std::clamp(position.z, limitMin.y, std::max(limitMin.y, limitMax.y));
  }
  t.SetPosition(position);
}

bool DragCamera::GroundPointAt(Vec2 screen, Vec3& ground) const {
  Camera* view = camera ? camera.Get() : GetWorld().MainCamera();
  if (!view) return false;
  Ray ray = view->ScreenPointToRay(screen);
  if (std::fabs(ray.direction.y) < 1e-4f) return false;
  float distance = (groundHeight - ray.origin.y) / ray.direction.y;
  // The plane is behind the view here, for example when a camera above the ground looks upwards.
  if (distance <= 0) return false;
  ground = ray.At(distance);
  return true;
}

GameObject& DragCamera::Rig() const {
  return rig ? *rig.Get() : GetGameObject();
}

}  // namespace hex

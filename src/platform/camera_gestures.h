#pragma once
// Touch camera gestures: zooming with two fingers or the mouse wheel, and panning the camera rig by
// dragging the map with one finger.
#include <functional>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace hex {

class Camera;

// Zoom of a camera that sits on a rig: the camera's object is kept `zoom` units behind `pivot` (a point
// in its parent's space) along its own view direction, so it looks at the pivot from that distance.
// Spreading two fingers or turning the wheel away from the user brings the camera closer. Other code may
// write `zoom` at any time (an animation, say); it is clamped and applied every frame.
class PinchZoomCamera : public Component {
  HEX_COMPONENT(PinchZoomCamera);

 public:
  float zoom = 20.0f;
  float minZoom = 8.0f;
  float maxZoom = 60.0f;
  // Zoom units per pixel of change of the distance between the two fingers.
  float pinchSpeed = 0.05f;
  // Zoom units per unit of wheel movement.
  float wheelSpeed = 2.0f;
  Vec3 pivot = Vec3::Zero();

  // True when the interface covers a screen point; wheel turns and pinches that start there are ignored.
  // None: the world's interface is asked, world-space panels and pop-ups included
  // (UiSystem::IsPointerOverInterface).
  std::function<bool(Vec2)> isOverInterface;

  void Fields(FieldVisitor& v) override {
    v("zoom", zoom);
    v("minZoom", minZoom);
    v("maxZoom", maxZoom);
    v("pinchSpeed", pinchSpeed);
    v("wheelSpeed", wheelSpeed);
    v("pivot", pivot);
  }

  void Start() override;
  void Update() override;
  void OnDisable() override;

  bool IsPinching() const { return pinching_ && !pinchIgnored_; }
  // Clamps `zoom` and moves the camera to it now.
  void ApplyZoom();

 private:
  bool OverInterface(Vec2 point) const;
  void FollowPinch(Vec2 first, Vec2 second);

  bool pinching_ = false;
  bool pinchIgnored_ = false;
  float lastFingerDistance_ = 0;
};

// Pans a camera rig over the map while the primary pointer drags: the ground point under the finger stays
// under the finger. A press that starts on the interface is ignored, and one that moves less than
// `dragThreshold` pixels from where it began is not a drag (so it can still be a tap). It does not pan
// while a second finger is down (that is a pinch).
class DragCamera : public Component {
  HEX_COMPONENT(DragCamera);

 public:
  // The object moved; none: this component's own object.
  Ref<GameObject> rig;
  // The camera whose view maps the pointer onto the ground; none: the world's main camera.
  Ref<Camera> camera;
  // Height of the ground plane the finger drags.
  float groundHeight = 0.0f;
  float dragThreshold = 5.0f;
  // World units per pixel when the ground cannot be seen at the pointer (no camera, or looking up).
  float unitsPerPixel = 0.05f;
  // Keeps the rig's x and z within limitMin..limitMax.
  bool limitMovement = false;
  Vec2 limitMin{-100, -100};
  Vec2 limitMax{100, 100};

  // True when the interface covers a screen point; presses that start there never drag. None: the world's
  // interface is asked, world-space panels and pop-ups included (UiSystem::IsPointerOverInterface).
  std::function<bool(Vec2)> isOverInterface;

  void Fields(FieldVisitor& v) override {
    v("rig", rig);
    v("camera", camera);
    v("groundHeight", groundHeight);
    v("dragThreshold", dragThreshold);
    v("unitsPerPixel", unitsPerPixel);
    v("limitMovement", limitMovement);
    v("limitMin", limitMin);
    v("limitMax", limitMax);
  }

  void Update() override;
  void OnDisable() override;

  // The current press has moved beyond the threshold; stays true in the frame after the press ends.
  bool IsDragging() const { return dragging_; }
  bool IsPressing() const { return pressing_; }

 private:
  void BeginPress(Vec2 point);
  void Pan(Vec2 from, Vec2 to);
  bool GroundPointAt(Vec2 screen, Vec3& ground) const;
  GameObject& Rig() const;

  bool pressing_ = false;
  bool dragging_ = false;
  Vec2 pressStart_;
  Vec2 lastPointer_;
};

}  // namespace hex

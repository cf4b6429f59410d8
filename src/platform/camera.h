#pragma once
// Perspective camera: what part of the world is seen, and the conversions between world points, the
// viewport and the screen. The camera looks along its object's forward (+z) axis with its up (+y) axis up.
//
// Screen points are in logical pixels with the origin at the bottom left and y up; the screen size is the
// input's. Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right. The z of a
// screen or viewport point is the depth: the distance in front of the camera along its view direction
// (negative behind it).
#include "platform/component.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/matrix.h"

namespace hex {

class Camera : public Component {
  HEX_COMPONENT(Camera);

 public:
  // Vertical field of view, degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Bit mask of the layers this camera draws (-1: all). See CullingMask().
  int cullingMask = -1;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  // Becomes the world's main camera when it wakes.
  bool isMain = false;

  void Fields(FieldVisitor& v) override {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("cullingMask", cullingMask);
    v("backgroundColor", backgroundColor);
    v("isMain", isMain);
  }

  void Awake() override;
  void OnDestroy() override;

  LayerMask CullingMask() const { return static_cast<LayerMask>(cullingMask); }
  void SetCullingMask(LayerMask mask) { cullingMask = static_cast<int>(mask); }
  // The camera draws objects on this layer.
  bool DrawsLayer(int layer) const;
  // The camera draws this object: it is active and on a drawn layer.
  bool Draws(const GameObject& object) const;

  Vec2 ScreenSize() const;
  // Width over height of the screen.
  float Aspect() const;

  // World to camera space (x right, y up, z forward), ignoring the camera object's scale.
  Mat4 WorldToCameraMatrix() const;
  Mat4 CameraToWorldMatrix() const;
  Mat4 ProjectionMatrix() const;
  // Projection * WorldToCamera: world points to clip space (see Mat4::Perspective).
  Mat4 WorldToClipMatrix() const;

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The world point seen at a viewport (or screen) point, `z` in front of the camera.
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // The ray from the near plane through a viewport (or screen) point; its direction is unit length.
  Ray ViewportPointToRay(Vec2 viewport) const;
  Ray ScreenPointToRay(Vec2 screen) const;

 private:
  Vec2 ScreenToViewport(Vec2 screen) const;
  // Camera-space point at depth 1 seen at a viewport point.
  Vec3 ViewDirectionAt(Vec2 viewport) const;
};

// World-space canvases and interface hit tests see the world through the world's main camera, whichever
// camera that is at the time; a point behind it is not on the screen.
void ConnectInterfaceToMainCamera(World& world);

}  // namespace hex

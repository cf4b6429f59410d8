/*
 * Converts points between world, viewport and screen for a perspective view, and decides which
 * objects that view draws. Each conversion reads the transform, field of view and screen size
 * afresh, so nothing is cached or needs updating after a move or resize. Screen functions scale to
 * or from the viewport and leave the projection to the viewport ones. The interface reaches the
 * same path through a callback that looks up the world's main camera.
 */
#include "platform/camera.h"

#include <cmath>

#include "platform/input.h"
#include "platform/ui_system.h"
#include "platform/world.h"

namespace hex {

void Camera::Awake() {
  if (isMain) GetWorld().SetMainCamera(this);
}

void Camera::OnDestroy() {
  // Another camera may have become the main one since this one woke; only a camera that still
  // holds the role gives it up.
  if (GetWorld().MainCamera() == this) GetWorld().SetMainCamera(nullptr);
}

bool Camera::DrawsLayer(int layer) const {
  // The range test comes first because shifting a 32-bit mask by a negative amount or by 32 and
  // more is undefined. A mask of 5 draws layers 0 and 2.
  return layer >= 0 && layer < 32 && (CullingMask() >> layer & 1u);
}

bool Camera::Draws(const GameObject& object) const {
  return object.ActiveInHierarchy() && DrawsLayer(object.Layer());
}

Vec2 Camera::ScreenSize() const {
  return GetWorld().GetInput().ScreenSize();
}

float Camera::Aspect() const {
  Vec2 size = ScreenSize();
  return size.y > 0 ? size.x / size.y : 1.0f;
}

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  Quat inverse = t.Rotation().Inverse();
  // The inverse of CameraToWorldMatrix: the position is taken away first, then the rotation
  // undone. Swapping the factors would turn the world about its own origin instead of the camera.
  return Mat4::Rotation(inverse) * Mat4::Translation(-t.Position());
}

Mat4 Camera::CameraToWorldMatrix() const {
  const Transform& t = GetTransform();
  return Mat4::Translation(t.Position()) * Mat4::Rotation(t.Rotation());
}

Mat4 Camera::ProjectionMatrix() const {
  return Mat4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Mat4 Camera::WorldToClipMatrix() const {
  return ProjectionMatrix() * WorldToCameraMatrix();
}

Vec3 Camera::ViewDirectionAt(Vec2 viewport) const {
  float halfHeight = std::tan(fieldOfView * kDegToRad * 0.5f);
  float halfWidth = halfHeight * Aspect();
  // At 60 degrees on a 2:1 screen halfHeight is about 0.577 and halfWidth 1.155, so viewport (1,
  // 0.5) gives (1.155, 0, 1). The z of exactly 1 lets callers scale the result straight to a
  // depth.
  return {(viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, 1};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Transform& t = GetTransform();
  Vec3 view = t.Rotation().Inverse() * (world - t.Position());
  float depth = view.z;
  // A point in the camera's own plane has no place on the screen; keep the numbers finite.
  float safeDepth = std::fabs(depth) < 1e-6f ? (depth < 0 ? -1e-6f : 1e-6f) : depth;
  float halfHeight = std::tan(fieldOfView * kDegToRad * 0.5f);
  float halfWidth = halfHeight * Aspect();
  // Behind the camera the negative depth mirrors x and y, so they can look on-screen; callers must
  // test the returned z, which is the true depth and not safeDepth.
  return {(view.x / (safeDepth * halfWidth) + 1) * 0.5f, (view.y / (safeDepth * halfHeight) + 1) * 0.5f,
          depth};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 viewport = WorldToViewportPoint(world);
  Vec2 size = ScreenSize();
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  Vec3 view = ViewDirectionAt({viewport.x, viewport.y}) * viewport.z;
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * view;
}

Vec2 Camera::ScreenToViewport(Vec2 screen) const {
  Vec2 size = ScreenSize();
  return {size.x > 0 ? screen.x / size.x : 0, size.y > 0 ? screen.y / size.y : 0};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 viewport = ScreenToViewport({screen.x, screen.y});
  return ViewportToWorldPoint({viewport.x, viewport.y, screen.z});
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
  const Transform& t = GetTransform();
  Vec3 view = ViewDirectionAt(viewport);
  Quat rotation = t.Rotation();
  return {t.Position() + rotation * (view * nearClipPlane), (rotation * view).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  return ViewportPointToRay(ScreenToViewport(screen));
}

void ConnectInterfaceToMainCamera(World& world) {
  // The callback keeps a reference to the world, so it must not be called after the world is gone.
  world.GetUi().worldToScreen = [&world](Vec3 point) -> std::optional<Vec2> {
    Camera* camera = world.MainCamera();
    if (!camera) return std::nullopt;
    Vec3 screen = camera->WorldToScreenPoint(point);
    if (screen.z < camera->nearClipPlane) return std::nullopt;
    return Vec2{screen.x, screen.y};
  };
}

}  // namespace hex

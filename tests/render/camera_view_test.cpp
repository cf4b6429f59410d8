/*
 * Checks that the renderer's CameraView agrees with the Camera it is taken from. World points go
 * through camera space to draw points, and the results are compared with the camera's own screen
 * points, rays and scale. Screen y grows upwards and draw y downwards, so the tests convert with
 * 960 - y, which ties them to the screen height set in the fixture.
 */
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/world.h"
#include "render/world_renderer.h"

namespace hex {
namespace {

class CameraViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.GetInput().SetScreenSize({540, 960});
    GameObject* o = world.CreateObject("Camera");
    o->GetTransform().SetPosition({1, 7, -6});
    o->GetTransform().SetRotation(Quat::Euler(52, 10, 0));
    camera = o->AddComponent<Camera>();
    camera->fieldOfView = 50;
  }
  World world;
  // Owned by the world through its object.
  Camera* camera = nullptr;
};

TEST_F(CameraViewTest, DrawPointsAreTheCameraScreenPointsSeenFromTheTop) {
  CameraView view = CameraView::Of(*camera);
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2, 0.3f, 1}, Vec3{-3, 0, 4}, Vec3{1, 2, -1}}) {
    Vec3 screen = camera->WorldToScreenPoint(p);
    Vec3 cam = view.ToCameraSpace(p);
    Vec2 draw = view.ToDrawPoint(cam);
    EXPECT_NEAR(draw.x, screen.x, 1e-3f);
    EXPECT_NEAR(draw.y, 960 - screen.y, 1e-3f);
    EXPECT_NEAR(cam.z, screen.z, 1e-4f);
  }
}

TEST_F(CameraViewTest, RayThroughADrawnPointHitsTheWorldPoint) {
  CameraView view = CameraView::Of(*camera);
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2, 0.3f, 1}, Vec3{-1.5f, 0, 3}}) {
    Vec2 draw = view.ToDrawPoint(view.ToCameraSpace(p));
    Ray ray = camera->ScreenPointToRay({draw.x, 960 - draw.y});
    // The ray's parameter closest to p, given a direction of unit length.
    float t = Dot(p - ray.origin, ray.direction);
    EXPECT_LT(Distance(ray.At(t), p), 1e-3f);
  }
}

TEST_F(CameraViewTest, PixelsPerUnitMatchesTheSpacingOfProjectedPoints) {
  CameraView view = CameraView::Of(*camera);
  // Two points one unit apart across the view at depth 10 straight ahead.
  Vec3 ahead = camera->GetTransform().Position() + camera->GetTransform().Forward() * 10;
  // Right is perpendicular to Forward, so both points keep depth 10 and their spacing is the scale
  // there.
  Vec3 right = ahead + camera->GetTransform().Right();
  float spacing =
      view.ToDrawPoint(view.ToCameraSpace(right)).x - view.ToDrawPoint(view.ToCameraSpace(ahead)).x;
  EXPECT_NEAR(spacing, view.PixelsPerUnit(10), 0.01f);
}

}  // namespace
}  // namespace hex

/*
 * Checks how a camera turns screen points into rays and world points and back, and how wheel,
 * pinch and drag input moves it. The conversion tests use one tilted camera and compare its
 * answers with each other, with plain trigonometry and with its matrices. The gesture tests hang a
 * camera with the zoom component under a rig with the drag component, so zooming changes the
 * camera's local position while dragging changes the rig's. Input is handed to the world first and
 * takes effect when a frame is stepped, so a frame must pass before a result is read.
 */
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/camera_gestures.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/layers.h"
#include "platform/rect_transform.h"
#include "platform/world.h"

namespace hex {
namespace {

constexpr float kFrame = 1.0f / 60;

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  // The camera stands off the origin and is turned about two axes, so a conversion that forgot the
  // position or either angle would fail.
  void SetUp() override {
    world.GetInput().SetScreenSize({540, 960});
    GameObject* o = world.CreateObject("Camera");
    o->GetTransform().SetPositionAndRotation({4, 20, -30}, Quat::Euler(50, 15, 0));
    camera = o->AddComponent<Camera>();
  }

  World world;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, PointsOnTheRayThroughAScreenPointProjectBackOntoIt) {
  for (Vec2 screen : {Vec2{270, 480}, Vec2{0, 0}, Vec2{540, 960}, Vec2{12.5f, 901}, Vec2{400, 33}}) {
    Ray ray = camera->ScreenPointToRay(screen);
    EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f);
    // Starting from 0 also demands that the first point, at distance 0 on the ray, has a positive
    // depth.
    float previousDepth = 0;
    for (float distance : {0.0f, 1.0f, 25.0f, 300.0f}) {
      Vec3 back = camera->WorldToScreenPoint(ray.At(distance));
      EXPECT_NEAR(back.x, screen.x, 0.02f);
      EXPECT_NEAR(back.y, screen.y, 0.02f);
      EXPECT_GT(back.z, previousDepth);
      previousDepth = back.z;
    }
    // The ray starts on the near plane.
    EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane, 1e-4f);
  }
}

TEST_F(CameraTest, ScreenEdgesMatchTheFieldOfView) {
  const Transform& t = camera->GetTransform();
  // Half of a 60 degree vertical view at depth 10: tan 30 degrees times 10 is about 5.77. The
  // width follows from the screen's shape, 5.77 * 540 / 960, or about 3.25.
  float halfHeight = std::tan(30 * kDegToRad) * 10;
  float halfWidth = halfHeight * 540.0f / 960.0f;
  ExpectNear(camera->WorldToScreenPoint(t.Position() + t.Forward() * 10), {270, 480, 10}, 1e-3f, "centre");
  // Screen y grows upwards: the top of the view is at 960 and the bottom at 0. The z of a screen
  // point is its depth in front of the camera.
  ExpectNear(camera->WorldToScreenPoint(t.TransformPoint({0, halfHeight, 10})), {270, 960, 10}, 1e-2f, "top");
  ExpectNear(camera->WorldToScreenPoint(t.TransformPoint({-halfWidth, -halfHeight, 10})), {0, 0, 10}, 1e-2f,
             "bottom left");
  EXPECT_LT(camera->WorldToScreenPoint(t.Position() - t.Forward() * 5).z, 0) << "behind";
  // The z given here is depth along the view direction, not distance along the ray. The two differ
  // at a corner, which is why a corner is used.
  ExpectNear(camera->ScreenToWorldPoint({540, 960, 10}), t.TransformPoint({halfWidth, halfHeight, 10}),
             1e-3f);
}

TEST_F(CameraTest, MatricesAgreeWithThePointConversions) {
  Mat4 worldToClip = camera->WorldToClipMatrix();
  for (Vec3 world : {Vec3{0, 0, 0}, Vec3{10, 0, 5}, Vec3{-6, 2, -8}}) {
    Vec3 ndc = worldToClip.MultiplyPoint(world);
    Vec3 viewport = camera->WorldToViewportPoint(world);
    // Clip coordinates run from -1 to 1 and viewport coordinates from 0 to 1, so -1 becomes 0, 0
    // becomes 0.5 and 1 becomes 1.
    EXPECT_NEAR((ndc.x + 1) / 2, viewport.x, 1e-4f);
    EXPECT_NEAR((ndc.y + 1) / 2, viewport.y, 1e-4f);
    EXPECT_NEAR(camera->WorldToCameraMatrix().MultiplyPoint3x4(world).z, viewport.z, 1e-3f) << "depth";
    ExpectNear(worldToClip.Inverse().MultiplyPoint(ndc), world, 1e-2f, "unprojected");
    ExpectNear(
        camera->CameraToWorldMatrix().MultiplyPoint3x4(camera->WorldToCameraMatrix().MultiplyPoint3x4(world)),
        world, 1e-3f, "camera space and back");
  }
  const Transform& t = camera->GetTransform();
  // Clip depth runs from 0 on the near plane to 1 on the far plane, not from -1 to 1.
  EXPECT_NEAR(worldToClip.MultiplyPoint(t.Position() + t.Forward() * camera->nearClipPlane).z, 0, 1e-4f);
  EXPECT_NEAR(worldToClip.MultiplyPoint(t.Position() + t.Forward() * camera->farClipPlane).z, 1, 1e-3f);
}

TEST_F(CameraTest, CullingMaskSaysWhichLayersAreDrawn) {
  camera->SetCullingMask((1u << Layers::kDefault) | (1u << Layers::kTile));
  EXPECT_TRUE(camera->DrawsLayer(Layers::kTile));
  EXPECT_FALSE(camera->DrawsLayer(Layers::kNotSee));
  // A layer below zero has no bit in the mask and must be refused before any shift, since shifting
  // by a negative count is undefined.
  EXPECT_FALSE(camera->DrawsLayer(-1));
  GameObject* tile = world.CreateObject("Tile");
  tile->SetLayer(Layers::kTile);
  EXPECT_TRUE(camera->Draws(*tile));
  // The layer is still in the mask; being inactive is enough to keep the object from being drawn.
  tile->SetActive(false);
  EXPECT_FALSE(camera->Draws(*tile));
  // -1 sets every bit, so even layer 31, the highest in a 32-bit mask, is drawn.
  camera->cullingMask = -1;
  EXPECT_TRUE(camera->DrawsLayer(31));
}

TEST(CameraMain, AMainCameraRegistersWhenItWakes) {
  World world;
  world.CreateObject("Other")->AddComponent<Camera>();
  EXPECT_EQ(world.MainCamera(), nullptr);

  // Building the camera on a template lets isMain be set before the instance wakes, which is when
  // the camera registers itself.
  GameObject* o = world.CreateTemplate("Main Camera");
  o->AddComponent<Camera>()->isMain = true;
  GameObject* instance = world.Instantiate(*o);
  auto* main = instance->GetComponent<Camera>();
  EXPECT_EQ(world.MainCamera(), main);
  world.Destroy(instance);
  // Destruction is carried out at the end of the frame, so the main camera is cleared only after
  // this step.
  world.Step(kFrame);
  EXPECT_EQ(world.MainCamera(), nullptr);
}

// A camera rig at the origin with the camera looking down at 60 degrees.
class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input.SetScreenSize({540, 960});
    rig = world.CreateObject("Rig");
    cameraObject = world.CreateObject("Camera", rig);
    cameraObject->GetTransform().SetLocalRotation(Quat::Euler(60, 0, 0));
    camera = cameraObject->AddComponent<Camera>();
    world.SetMainCamera(camera);
    pinch = cameraObject->AddComponent<PinchZoomCamera>();
    drag = rig->AddComponent<DragCamera>();
    // The first frame lets the zoom component put the camera in its place, which the tests rely on
    // before they send any input.
    world.Step(kFrame);
  }

  // Follows the ray to height 0: from height 10 with direction.y at -0.5 it takes -10 / -0.5 = 20
  // units. The ray must not run level with the ground; with the camera looking down at 60 degrees,
  // even the top edge of the view still points downwards.
  Vec3 GroundUnder(Vec2 screen) const {
    Ray ray = camera->ScreenPointToRay(screen);
    return ray.At(-ray.origin.y / ray.direction.y);
  }
  Vec3 RigPosition() const { return rig->GetTransform().Position(); }
  void Frame() { world.Step(kFrame); }

  World world;
  // Bound to the world's own input, so it must stay declared after world: members are initialised
  // in the order of declaration.
  Input& input = world.GetInput();
  GameObject* rig = nullptr;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  PinchZoomCamera* pinch = nullptr;
  DragCamera* drag = nullptr;
};

TEST_F(GestureTest, ZoomPlacesTheCameraAlongItsViewAndIsClamped) {
  const Transform& t = cameraObject->GetTransform();
  // The camera sits 20 units, the starting zoom, straight back along its own view direction from
  // the rig.
  ExpectNear(t.LocalPosition(), -(t.LocalRotation() * Vec3::Forward()) * 20, 1e-4f);
  pinch->zoom = 500;  // written from outside, as an animation would
  Frame();
  EXPECT_EQ(pinch->zoom, pinch->maxZoom);
  EXPECT_NEAR(t.LocalPosition().Length(), pinch->maxZoom, 1e-3f);
  pinch->zoom = NAN;  // a broken animation must not lose the camera
  Frame();
  // The field itself must be repaired too, not just the position worked out from it, or the NaN
  // would still be there in the next frame.
  EXPECT_EQ(pinch->zoom, pinch->maxZoom);
  EXPECT_NEAR(t.LocalPosition().Length(), pinch->maxZoom, 1e-3f);
}

TEST_F(GestureTest, WheelAndPinchChangeTheZoom) {
  struct Case {
    const char* what;
    float wheel;
    Vec2 firstFingerEnd, secondFingerEnd;  // fingers start at (200, 400) and (300, 400)
    bool startsOverInterface;
    float expectedZoom;
  };
  const Vec2 first{200, 400}, second{300, 400};
  // One wheel step is worth 2 units of zoom and one pixel of finger distance 0.05: spreading from
  // 100 to 200 pixels gives 20 - 5, closing from 100 to 40 gives 20 + 3. Ten wheel steps would
  // reach 0 and are held at 8.
  const std::vector<Case> cases = {
      {"wheel away from the user zooms in", 1, first, second, false, 20 - 2},
      {"wheel towards the user zooms out", -2, first, second, false, 20 + 4},
      {"wheel over the interface does nothing", 1, first, second, true, 20},
      {"fingers spread by 100 pixels zoom in", 0, first, {400, 400}, false, 20 - 5},
      {"fingers close by 60 pixels zoom out", 0, {230, 400}, {270, 400}, false, 20 + 3},
      {"pinch starting over the interface does nothing", 0, first, {400, 400}, true, 20},
      {"zooming in stops at the minimum", 10, first, second, false, 8},
  };
  for (const Case& c : cases) {
    pinch->zoom = 20;
    pinch->isOverInterface = [&](Vec2) { return c.startsOverInterface; };
    if (c.wheel != 0) {
      input.MovePointer({270, 480});
      input.AddWheel(c.wheel);
      Frame();
    } else {
      input.PressPointer(first);
      input.SetSecondTouch(true, second);
      // This frame sees both fingers down 100 pixels apart, which gives the pinch a distance to
      // measure the next one against.
      Frame();
      input.MovePointer(c.firstFingerEnd);
      input.SetSecondTouch(true, c.secondFingerEnd);
      Frame();
      // Both fingers are lifted and a frame passes, so the next case does not continue this pinch.
      input.SetSecondTouch(false, {});
      input.ReleasePointer(c.firstFingerEnd);
      Frame();
    }
    EXPECT_NEAR(pinch->zoom, c.expectedZoom, 1e-4f) << c.what;
  }
}

TEST_F(GestureTest, DragKeepsTheGroundPointUnderTheFinger) {
  const Vec2 start{270, 480};
  const Vec3 grabbed = GroundUnder(start);
  input.PressPointer(start);
  Frame();
  // Two pixels each way is about 2.8 pixels in all, short of the 5 that start a drag.
  input.MovePointer({272, 482});  // under the threshold: still a possible tap
  Frame();
  EXPECT_FALSE(drag->IsDragging());
  ExpectNear(RigPosition(), {0, 0, 0}, 1e-6f);

  const Vec2 end{200, 300};
  input.MovePointer({240, 400});
  Frame();
  EXPECT_TRUE(drag->IsDragging());
  input.MovePointer(end);
  Frame();
  // The ground point from the original press must end up under the finger, so the pixels travelled
  // before the drag began are not lost.
  ExpectNear(GroundUnder(end), grabbed, 1e-3f);
  EXPECT_EQ(RigPosition().y, 0);

  input.ReleasePointer(end);
  Frame();
  EXPECT_TRUE(drag->IsDragging()) << "reported in the frame the drag ends";
  Frame();
  EXPECT_FALSE(drag->IsDragging());
}

// The drag camera takes over a press once the pointer is 5 px from where it began; short of that the press
// may still be a tap and the map stays put.
TEST_F(GestureTest, APressBecomesADragAtFivePixels) {
  for (float pixels : {4.9f, 5.1f}) {
    SCOPED_TRACE(pixels);
    rig->GetTransform().SetPosition({});
    const Vec2 start{270, 480};
    input.PressPointer(start);
    Frame();
    // 0.6 and 0.8 make a direction of length 1, so the pointer moves exactly the given distance:
    // 4.9 becomes (2.94, 3.92).
    input.MovePointer(start + Vec2{pixels * 0.6f, pixels * 0.8f});
    Frame();
    const bool drags = pixels > 5;
    EXPECT_EQ(drag->IsDragging(), drags);
    EXPECT_EQ(RigPosition() != Vec3{}, drags);
    input.ReleasePointer(start);
    // A drag is still reported in the frame of its release, so a second frame is needed before the
    // next pass starts afresh.
    Frame();
    Frame();
  }
}

TEST_F(GestureTest, DragsThatMustNotPanDoNot) {
  struct Case {
    const char* what;
    bool disabled, overInterface, secondFinger;
  };
  const std::vector<Case> cases = {
      {"disabled", true, false, false},
      {"started on the interface", false, true, false},
      {"two fingers are a pinch", false, false, true},
  };
  for (const Case& c : cases) {
    drag->SetEnabled(!c.disabled);
    drag->isOverInterface = [&](Vec2) { return c.overInterface; };
    input.SetSecondTouch(c.secondFinger, {100, 100});
    input.PressPointer({270, 480});
    Frame();
    // This moves the pointer about 328 pixels, far beyond the threshold, so only the condition
    // under test can keep the rig still.
    input.MovePointer({100, 200});
    Frame();
    input.ReleasePointer({100, 200});
    Frame();
    input.SetSecondTouch(false, {});
    ExpectNear(RigPosition(), {0, 0, 0}, 1e-6f, c.what);
  }
}

// Neither component is given an isOverInterface of its own here, so the built-in check against the
// canvas decides. The wheel turn and the press arrive in one frame with the pointer on the panel.
TEST_F(GestureTest, ByDefaultTheWorldsInterfaceKeepsDragsAndWheelTurnsOffTheMap) {
  GameObject* menu = world.CreateObject("Menu");
  menu->AddComponent<Canvas>();
  GameObject* panel = world.CreateObject("Panel", menu);
  panel->AddComponent<RectTransform>()->sizeDelta = {200, 200};  // around the screen centre
  panel->AddComponent<Image>();
  float zoom = pinch->zoom;
  input.AddWheel(1);
  input.PressPointer({270, 480});
  Frame();
  input.MovePointer({100, 200});
  Frame();
  input.ReleasePointer({100, 200});
  Frame();
  ExpectNear(RigPosition(), {0, 0, 0}, 1e-6f);
  EXPECT_EQ(pinch->zoom, zoom);
}

TEST_F(GestureTest, DragStaysWithinTheLimits) {
  drag->limitMovement = true;
  drag->limitMin = {-1, -2};
  drag->limitMax = {1, 2};
  input.PressPointer({270, 480});
  Frame();
  // Pulling the ground towards the bottom left sends the rig right and forward, so it stops at
  // limitMax. The limits are flat: their x bounds world x and their y bounds world z.
  input.MovePointer({0, 0});
  Frame();
  input.ReleasePointer({0, 0});
  Frame();
  ExpectNear(RigPosition(), {1, 0, 2}, 1e-5f);
}

}  // namespace
}  // namespace hex

/*
 * Finds one point for an object by two routes: an interface element gives the centre of its frame,
 * anything else its position projected through the main camera. On failure only `error` is written
 * and `point` keeps its old value.
 */
#include "host/object_point.h"

#include <optional>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/world.h"

namespace hex {

bool ObjectScreenPoint(World& world, GameObject& object, Vec2& point, std::string& error) {
  if (object.GetComponentInParent<Canvas>() || object.GetComponent<RectTransform>()) {
    std::optional<UiFrame> frame = FrameOf(object);
    if (!frame) {
      error = object.Path() + " is not on the screen";
      return false;
    }
    point = frame->rect.Center();
    return true;
  }
  Camera* camera = world.MainCamera();
  if (!camera) {
    error = "no main camera to find " + object.Path() + " with";
    return false;
  }
  Vec3 screen = camera->WorldToScreenPoint(object.GetTransform().Position());
  // Depth is measured against the near plane, not zero: with a near plane of 0.3, a depth of 0.1
  // fails too.
  if (screen.z < camera->nearClipPlane) {
    error = object.Path() + " is behind the camera";
    return false;
  }
  point = {screen.x, screen.y};
  return true;
}

}  // namespace hex

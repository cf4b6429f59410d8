#pragma once
// Where on the screen an object is, for taps that aim at it (scripts, the page's browser test).
#include <string>

#include "platform/math.h"

namespace hex {

class GameObject;
class World;

// A screen element's centre, or a world object's projection through the main camera, in the platform's
// screen coordinates (origin bottom left). False, with why in `error`, when it is not on the screen.
bool ObjectScreenPoint(World& world, GameObject& object, Vec2& point, std::string& error);

}  // namespace hex

#pragma once
#include "platform/component.h"
namespace hex {
// Perspective camera.
class Camera : public Component {
  HEX_COMPONENT(Camera);
};
}  // namespace hex

#pragma once
// Touch input on the map and the camera over it.
#include "platform/component.h"

namespace hex {

class LevelController : public Component {
  HEX_COMPONENT(LevelController);
};

}  // namespace hex

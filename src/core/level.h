#pragma once
// Marks the root object of a level.
#include "platform/component.h"

namespace hex {

class Level : public Component {
  HEX_COMPONENT(Level);
};

}  // namespace hex

#pragma once
// The three world panels over a tapped tile: opening a tile, a building, the capital.
#include "platform/component.h"
#include "platform/event.h"

namespace hex {

class WorldUIController : public Component {
  HEX_COMPONENT(WorldUIController);

 public:
  // A tile was bought: opening prices follow the new number of open tiles.
  static inline Event<WorldUIController> ChangeCoefficientPriceOpenTile;
  // A building was destroyed or upgraded: building prices and upgrade markers follow.
  static inline Event<WorldUIController> ChangeCoefficientPriceBuilding;
};

}  // namespace hex

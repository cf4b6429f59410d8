#pragma once
// A card of the build menu: one building kind, its price and its purchase.
#include "platform/component.h"
#include "platform/event.h"

namespace hex {

class BuildingBuyUIController : public Component {
  HEX_COMPONENT(BuildingBuyUIController);

 public:
  // A building was bought: building prices and upgrade markers follow.
  static inline Event<BuildingBuyUIController> ChangeCoefficientPriceBuilding;
};

}  // namespace hex

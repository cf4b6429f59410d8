#pragma once
// The research that makes buildings and upgrades cheaper.
#include "platform/component.h"
#include "platform/event.h"

namespace hex {

class StudyBuildingCost : public Component {
  HEX_COMPONENT(StudyBuildingCost);

 public:
  // The building-price divisor changed: building prices follow.
  static inline Event<StudyBuildingCost> ChangeCoefficientPriceBuilding;
};

}  // namespace hex

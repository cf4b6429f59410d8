#pragma once
// The research that makes opening tiles cheaper.
#include "platform/component.h"
#include "platform/event.h"

namespace hex {

class StudyCostOfTiles : public Component {
  HEX_COMPONENT(StudyCostOfTiles);

 public:
  // The tile-price divisor changed: opening prices follow.
  static inline Event<StudyCostOfTiles> ChangeCoefficientPriceOpenTile;
};

}  // namespace hex

#pragma once
// The research that makes opening tiles cheaper: their prices are divided by its effect compounded over the
// levels bought.
#include "platform/event.h"
#include "research/study_effect.h"

namespace hex {

class StudyCostOfTiles : public StudyEffect {
  HEX_COMPONENT(StudyCostOfTiles);

 public:
  // The tile-price divisor changed: opening prices follow.
  static inline Event<StudyCostOfTiles> ChangeCoefficientPriceOpenTile;

  StudyCostOfTiles();

 protected:
  void Apply() override;
};

}  // namespace hex

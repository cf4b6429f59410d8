#pragma once
// The research that makes buildings and upgrades cheaper: their prices are divided by its effect compounded
// over the levels bought.
#include "platform/event.h"
#include "research/study_effect.h"

namespace hex {

class StudyBuildingCost : public StudyEffect {
  HEX_COMPONENT(StudyBuildingCost);

 public:
  // The building-price divisor changed: building prices follow.
  static inline Event<StudyBuildingCost> ChangeCoefficientPriceBuilding;

  StudyBuildingCost();

 protected:
  void Apply() override;
};

}  // namespace hex

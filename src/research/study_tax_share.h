#pragma once
// A research that raises the tax per inhabitant by its percentage per level. Two of them share the tax
// percentage: each adds one level's percentage per purchase, which keeps the sum right since a purchase
// raises a level by exactly one; the first one sets the saved sum at start-up.
#include <optional>

#include "research/study_effect.h"

namespace hex {

class StudyTaxShare : public StudyEffect {
 protected:
  using StudyEffect::StudyEffect;

  void Apply() override;
};

}  // namespace hex

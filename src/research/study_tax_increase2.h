#pragma once
// The second tax research: one level's percentage per purchase. The first tax research applies the saved
// percentage of both at start-up.
#include "research/study_tax_share.h"

namespace hex {

class StudyTaxIncrease2 : public StudyTaxShare {
  HEX_COMPONENT(StudyTaxIncrease2);

 public:
  StudyTaxIncrease2();
};

}  // namespace hex

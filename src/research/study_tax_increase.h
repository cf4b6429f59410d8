#pragma once
// The first tax research: one level's percentage per purchase, and the saved percentage of both tax
// researches at start-up.
#include "research/study_tax_share.h"

namespace hex {

class StudyTaxIncrease : public StudyTaxShare {
  HEX_COMPONENT(StudyTaxIncrease);

 public:
  // The research carried by the second tax component.
  Ref<StudyData> studyData2;

  StudyTaxIncrease();
  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;

 protected:
  void ApplySavedLevel() override;
};

}  // namespace hex

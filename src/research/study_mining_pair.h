#pragma once
// The first of two researches that both raise the production of one building kind: the kind's percentage is
// the sum of both. This component adds its own research's percentage per level bought, gives completed
// buildings the sum and applies the saved sum at start-up; the partner (`StudyMiningPartner`) adds its own
// percentage per level bought.
#include "platform/routine.h"
#include "research/study_kind_effect.h"

namespace hex {

class StudyMiningPair : public StudyKindEffect {
 public:
  // The partner's research, to sum the two.
  Ref<StudyData> studyData2;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  void Start() override;

 protected:
  using StudyKindEffect::StudyKindEffect;

  // A level of this research raises the level by one, so adding one level's percentage keeps the sum.
  void ChangeStudyProgression(int numberStudy) override;

 private:
  float PercentOfBoth() const;
  // The saved sum, once the restored map is in place.
  Routine ApplySavedLevels();
};

}  // namespace hex

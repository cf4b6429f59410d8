#pragma once
// The first of the two researches of one building kind (see `StudyMiningShare`): besides its own share per
// purchase it gives completed buildings the sum of both researches and applies the saved sum at start-up.
#include "platform/routine.h"
#include "research/study_mining_share.h"

namespace hex {

class StudyMiningPair : public StudyMiningShare {
 public:
  // The partner's research, to sum the two.
  Ref<StudyData> studyData2;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  void Start() override;

 protected:
  using StudyMiningShare::StudyMiningShare;

 private:
  float PercentOfBoth() const;
  // The saved sum, once the restored map is in place.
  Routine ApplySavedLevels();
};

}  // namespace hex

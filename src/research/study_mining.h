#pragma once
// A research that raises the production of one building kind by its percentage per level.
#include "platform/routine.h"
#include "research/study_kind_effect.h"

namespace hex {

class StudyMining : public StudyKindEffect {
 public:
  void Start() override;

 protected:
  using StudyKindEffect::StudyKindEffect;

  // A level was bought: the kind's finished buildings and its templates get the new percentage.
  void ChangeStudyProgression(int numberStudy) override;

 private:
  float Percent() const;
  // The saved level, once the restored map is in place.
  Routine ApplySavedLevel();
};

}  // namespace hex

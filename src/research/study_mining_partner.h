#pragma once
// The second of two researches of one building kind (see `StudyMiningPair`): it adds its own percentage per
// level bought and leaves completions and the start-up to the first.
#include "research/study_kind_effect.h"

namespace hex {

class StudyMiningPartner : public StudyKindEffect {
 public:
  void Start() override;

 protected:
  using StudyKindEffect::StudyKindEffect;

  void ChangeStudyProgression(int numberStudy) override;
};

}  // namespace hex

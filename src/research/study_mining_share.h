#pragma once
// One of two researches that both raise the production of one building kind (Mine, Sawmill): the kind's
// percentage is the sum of both. Each adds one level's percentage of its own research per purchase, which
// keeps the sum right since a purchase raises a level by exactly one. The first of the two
// (`StudyMiningPair`) also gives completed buildings the sum and applies the saved sum at start-up.
#include "research/study_kind_effect.h"

namespace hex {

class StudyMiningShare : public StudyKindEffect {
 public:
  void Start() override;

 protected:
  using StudyKindEffect::StudyKindEffect;

  void ChangeStudyProgression(int numberStudy) override;
};

}  // namespace hex

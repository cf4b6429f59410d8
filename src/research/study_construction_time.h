#pragma once
// The research that shortens every construction begun from now on by its percentage per level.
#include "research/study_effect.h"

namespace hex {

class StudyConstructionTime : public StudyEffect {
  HEX_COMPONENT(StudyConstructionTime);

 public:
  StudyConstructionTime();

 protected:
  void Apply() override;
};

}  // namespace hex

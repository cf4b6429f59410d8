#pragma once
// The research that raises the production of every Hunters house.
#include "research/study_mining.h"

namespace hex {

class StudyHuntersHouseMining : public StudyMining {
  HEX_COMPONENT(StudyHuntersHouseMining);

 public:
  StudyHuntersHouseMining();
};

}  // namespace hex

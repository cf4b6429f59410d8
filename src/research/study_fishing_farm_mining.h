#pragma once
// The research that raises the production of every Fishing farm.
#include "research/study_mining.h"

namespace hex {

class StudyFishingFarmMining : public StudyMining {
  HEX_COMPONENT(StudyFishingFarmMining);

 public:
  StudyFishingFarmMining();
};

}  // namespace hex

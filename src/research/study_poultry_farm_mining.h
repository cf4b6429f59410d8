#pragma once
// The research that raises the production of every Poultry farm.
#include "research/study_mining.h"

namespace hex {

class StudyPoultryFarmMining : public StudyMining {
  HEX_COMPONENT(StudyPoultryFarmMining);

 public:
  StudyPoultryFarmMining();
};

}  // namespace hex

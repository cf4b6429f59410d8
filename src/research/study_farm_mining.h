#pragma once
// The research that raises the production of every Farm.
#include "research/study_mining.h"

namespace hex {

class StudyFarmMining : public StudyMining {
  HEX_COMPONENT(StudyFarmMining);

 public:
  StudyFarmMining();
};

}  // namespace hex

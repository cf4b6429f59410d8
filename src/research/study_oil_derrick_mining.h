#pragma once
// The research that raises the production of every Oil derrick.
#include "research/study_mining.h"

namespace hex {

class StudyOilDerrickMining : public StudyMining {
  HEX_COMPONENT(StudyOilDerrickMining);

 public:
  StudyOilDerrickMining();
};

}  // namespace hex

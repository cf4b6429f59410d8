#pragma once
// The first of the two researches that raise the production of every Sawmill.
#include "research/study_mining_pair.h"

namespace hex {

class StudySawmillMining : public StudyMiningPair {
  HEX_COMPONENT(StudySawmillMining);

 public:
  StudySawmillMining();
};

}  // namespace hex

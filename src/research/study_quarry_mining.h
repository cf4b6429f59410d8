#pragma once
// The first of the two researches that raise the production of every Mine.
#include "research/study_mining_pair.h"

namespace hex {

class StudyQuarryMining : public StudyMiningPair {
  HEX_COMPONENT(StudyQuarryMining);

 public:
  StudyQuarryMining();
};

}  // namespace hex

#pragma once
// The second of the two researches that raise the production of every Mine.
#include "research/study_mining_share.h"

namespace hex {

class StudyQuarryMining2 : public StudyMiningShare {
  HEX_COMPONENT(StudyQuarryMining2);

 public:
  StudyQuarryMining2();
};

}  // namespace hex

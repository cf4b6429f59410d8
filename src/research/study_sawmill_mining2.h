#pragma once
// The second of the two researches that raise the production of every Sawmill.
#include "research/study_mining_share.h"

namespace hex {

class StudySawmillMining2 : public StudyMiningShare {
  HEX_COMPONENT(StudySawmillMining2);

 public:
  StudySawmillMining2();
};

}  // namespace hex

#pragma once
// The second of the two researches that raise the production of every Sawmill.
#include "research/study_mining_partner.h"

namespace hex {

class StudySawmillMining2 : public StudyMiningPartner {
  HEX_COMPONENT(StudySawmillMining2);

 public:
  StudySawmillMining2();
};

}  // namespace hex

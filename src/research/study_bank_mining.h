#pragma once
// The research that raises the production of every Bank.
#include "research/study_mining.h"

namespace hex {

class StudyBankMining : public StudyMining {
  HEX_COMPONENT(StudyBankMining);

 public:
  StudyBankMining();
};

}  // namespace hex

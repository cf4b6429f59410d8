#pragma once
// The research that raises the production of every Market.
#include "research/study_mining.h"

namespace hex {

class StudyMarketMining : public StudyMining {
  HEX_COMPONENT(StudyMarketMining);

 public:
  StudyMarketMining();
};

}  // namespace hex

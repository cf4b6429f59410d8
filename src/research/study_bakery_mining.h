#pragma once
// The research that raises the production of every Bakery.
#include "research/study_mining.h"

namespace hex {

class StudyBakeryMining : public StudyMining {
  HEX_COMPONENT(StudyBakeryMining);

 public:
  StudyBakeryMining();
};

}  // namespace hex

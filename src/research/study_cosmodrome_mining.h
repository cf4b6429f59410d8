#pragma once
// The research that raises the production of every Cosmodrome.
#include "research/study_mining.h"

namespace hex {

class StudyCosmodromeMining : public StudyMining {
  HEX_COMPONENT(StudyCosmodromeMining);

 public:
  StudyCosmodromeMining();
};

}  // namespace hex

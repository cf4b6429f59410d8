#pragma once
// The research that reveals every oil field of the map.
#include "research/study_reveal.h"

namespace hex {

class StudyOilLocation : public StudyReveal {
  HEX_COMPONENT(StudyOilLocation);

 protected:
  bool Reveals(const TileController& tile) const override;
};

}  // namespace hex

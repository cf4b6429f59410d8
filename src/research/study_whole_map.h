#pragma once
// The research that reveals the whole map.
#include "research/study_reveal.h"

namespace hex {

class StudyWholeMap : public StudyReveal {
  HEX_COMPONENT(StudyWholeMap);

 protected:
  bool Reveals(const TileController& tile) const override;
};

}  // namespace hex

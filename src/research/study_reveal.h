#pragma once
// A research of one level that reveals a part of the map: at level 1 every tile of that part becomes
// visible. It reveals them again when the saved level is applied at start-up.
#include "research/study_effect.h"

namespace hex {

class TileController;

class StudyReveal : public StudyEffect {
 protected:
  StudyReveal();

  void Apply() override;
  // The tile belongs to the part this research reveals.
  virtual bool Reveals(const TileController& tile) const = 0;
};

}  // namespace hex

/*
 * Accepts each tile it is asked about, so the inherited loop reveals them all.
 */
#include "research/study_whole_map.h"

namespace hex {

bool StudyWholeMap::Reveals(const TileController&) const {
  return true;
}

}  // namespace hex

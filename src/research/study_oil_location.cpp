/*
 * Selects the tiles whose resource is oil for the inherited reveal loop.
 */
#include "research/study_oil_location.h"

#include "map/tile_controller.h"

namespace hex {

bool StudyOilLocation::Reveals(const TileController& tile) const {
  return tile.tileResource == TileResource::Oil;
}

}  // namespace hex

/*
 * Holds the references inside a look that a tile needs, and copies them into the tile when the
 * look is made. HandTo must run once per tile, because it adds to one list instead of replacing
 * it.
 */
#include "map/tile_look_parts.h"

#include <algorithm>

#include "map/tile_controller.h"
#include "platform/rich_text.h"

namespace hex {

void TileLookParts::Fields(FieldVisitor& v) {
  v("partsBorder", partsBorder);
  v("canvasTile", canvasTile);
  v("textPriceOpenTileGO", textPriceOpenTileGO);
  v("textPriceOpenTile", textPriceOpenTile);
  v("imageBuildingUpgrade", imageBuildingUpgrade);
  v("goForChangeLayer", goForChangeLayer);
  v("buildings", buildings);
}

void TileLookParts::Check(Problems& problems) const {
  constexpr size_t kSides = 6;
  if (partsBorder.size() != kSides ||
      std::any_of(partsBorder.begin(), partsBorder.end(), [](const auto& r) { return !r; }))
    problems.Add("partsBorder", "must name the 6 sides of the tile's border, one object each");
  if (std::any_of(buildings.begin(), buildings.end(), [](const auto& r) { return !r; }))
    problems.Add("buildings", "every entry must be a building template, not null");
}

void TileLookParts::HandTo(TileController& tile) const {
  tile.partsBorder = partsBorder;
  tile.canvasTile = canvasTile;
  tile.textPriceOpenTileGO = textPriceOpenTileGO;
  tile.textPriceOpenTile = textPriceOpenTile;
  tile.imageBuildingUpgrade = imageBuildingUpgrade;
  // Added to the tile's own entries, not put in their place: 2 there and 3 here make 5.
  tile.goForChangeLayer.insert(tile.goForChangeLayer.end(), goForChangeLayer.begin(), goForChangeLayer.end());
  // Templates already set on the tile itself win over those of the look.
  if (tile.buildings.empty()) tile.buildings = buildings;
}

}  // namespace hex

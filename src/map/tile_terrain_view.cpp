/*
 * Dresses a tile's look for its terrain: it tints the ground, shows the one decoration that
 * matches and hands it to the tile. Dress uses the terrain's enum value as an index into models,
 * so the list must keep the enum's order, and Check can test only its length and its gaps.
 */
#include "map/tile_terrain_view.h"

#include <algorithm>
#include <string>

#include "map/tile_controller.h"
#include "platform/mesh_renderer.h"

namespace hex {

void TileTerrainView::Check(Problems& problems) const {
  const size_t terrains = EnumTraits<TileResource>::Info().members.size();
  if (models.size() != terrains ||
      std::any_of(models.begin(), models.end(), [](const auto& r) { return !r; }))
    problems.Add("models", "must name one decoration for each of the " + std::to_string(terrains) +
                               " terrains, in their order");
}

void TileTerrainView::Fields(FieldVisitor& v) {
  v("ground", ground);
  v("models", models);
  v("colorDefault", colorDefault);
  v("colorAnimals", colorAnimals);
  v("colorLake", colorLake);
  v("colorWood", colorWood);
  v("colorStone", colorStone);
  v("colorOil", colorOil);
}

Color TileTerrainView::GroundColor(TileResource terrain) const {
  switch (terrain) {
    case TileResource::Animals:
      return colorAnimals;
    case TileResource::Lake:
      return colorLake;
    case TileResource::Wood:
      return colorWood;
    case TileResource::Stone:
      return colorStone;
    case TileResource::Oil:
      return colorOil;
    case TileResource::Default:
      break;
  }
  return colorDefault;
}

void TileTerrainView::Dress(TileController& tile) const {
  if (ground) ground->color = GroundColor(tile.tileResource);
  const auto index = static_cast<size_t>(tile.tileResource);
  // Every decoration is set, not just the chosen one, so exactly one is left showing, or none
  // while a building stands.
  for (size_t i = 0; i < models.size(); ++i)
    if (models[i]) models[i]->SetActive(i == index && !tile.isBuilding);
  // The tile gets its innerModel even when a building hides it now.
  if (index < models.size() && models[index]) tile.innerModel = models[index];
}

}  // namespace hex

/*
 * Binds itself to the closest map tile, then compares that tile's flags with what it last showed
 * on each update, and touches its children only on a change.
 */
#include "promo/season_decoration.h"

#include <limits>

#include "map/all_tiles_controller.h"
#include "map/tile_controller.h"
#include "platform/world.h"

namespace hex {

void SeasonDecoration::Update() {
  // Retried on each update until a tile is found; meanwhile the children are hidden.
  if (!tile_) tile_ = NearestTile();
  bool wild = tile_ && tile_->inVisibility && !tile_->isOpenTile;
  if (wild != shown_) ShowChildren(wild);
}

TileController* SeasonDecoration::NearestTile() const {
  const AllTilesController* map = GetWorld().FindObjectOfType<AllTilesController>();
  if (!map) return nullptr;
  Vec3 here = GetTransform().Position();
  TileController* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const Ref<TileController>& tile : map->tileControllers) {
    if (!tile) continue;
    Vec3 offset = tile->GetTransform().Position() - here;
    // Height is left out, and squared distances rank the same as real ones.
    float distance = offset.x * offset.x + offset.z * offset.z;
    if (distance < best) best = distance, nearest = tile.Get();
  }
  return nearest;
}

void SeasonDecoration::ShowChildren(bool shown) {
  shown_ = shown;
  GameObject& object = GetGameObject();
  for (size_t i = 0; i < object.ChildCount(); ++i) object.Child(i)->SetActive(shown);
}

}  // namespace hex

/*
 * Clamps the rig's x and z on each Update to a cached rectangle around the revealed tiles.
 * MapRevealed only marks the cache stale, so several reveals between two updates cost one scan. If
 * the scan finds no tile, the rig stays unclamped until the next reveal.
 */
#include "map/camera_controller.h"

#include <algorithm>

#include "map/all_tiles_controller.h"
#include "map/tile_controller.h"

namespace hex {

void CameraController::Fields(FieldVisitor& v) {
  v("innerCamera", innerCamera);
  v("allTilesController", allTilesController);
  v("marginRevealedArea", marginRevealedArea);
}

void CameraController::Start() {
  if (innerCamera) innerCamera->SetActive(true);
  TileController::MapRevealed.Subscribe(this, [this] { areaStale_ = true; });
}

void CameraController::Update() {
  ClampRig();
}

bool CameraController::RevealedArea(Vec2& min, Vec2& max) const {
  if (!allTilesController) return false;
  bool any = false;
  for (const Ref<TileController>& ref : allTilesController->tileControllers) {
    const TileController* tile = ref.Get();
    if (!tile || !(tile->inVisibility || tile->isOpenTile)) continue;
    Vec3 p = tile->GetTransform().Position();
    if (!any) {
      min = max = {p.x, p.z};
      any = true;
      continue;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.z)};
  }
  // Tile centres at x 0 and 4 with a margin of 1.5 allow x from -1.5 to 5.5; y here holds world z.
  min = min - Vec2{marginRevealedArea, marginRevealedArea};
  max = max + Vec2{marginRevealedArea, marginRevealedArea};
  return any;
}

void CameraController::ClampRig() {
  if (areaStale_) {
    hasArea_ = RevealedArea(areaMin_, areaMax_);
    areaStale_ = false;
  }
  if (!hasArea_) return;
  const Vec2 min = areaMin_, max = areaMax_;
  Transform& rig = GetTransform();
  Vec3 p = rig.Position();
  // A negative margin can put max below min, which std::clamp does not allow, so the upper bound
  // is raised to min.
  Vec3 clamped{std::clamp(p.x, min.x, std::max(min.x, max.x)), p.y,
               std::clamp(p.z, min.y, std::max(min.y, max.y))};
  if (clamped.x != p.x || clamped.z != p.z) rig.SetPosition(clamped);
}

}  // namespace hex

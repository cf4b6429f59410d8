/*
 * Turns a tile's fog when the tile awakes, and builds the tile's look on demand, at most once.
 * Make creates the template under the tile, lets TileLookParts hand its parts over, then has
 * TileTerrainView dress the tile.
 */
#include "map/tile_look.h"

#include <cmath>

#include "map/tile_controller.h"
#include "map/tile_look_parts.h"
#include "map/tile_terrain_view.h"
#include "platform/world.h"

namespace hex {

void TileLook::Fields(FieldVisitor& v) {
  v("templateLook", templateLook);
}

void TileLook::Check(Problems& problems) const {
  if (!templateLook)
    problems.Add("templateLook", "must name the template of what a revealed tile draws");
  else if (!templateLook->GetComponent<TileTerrainView>() || !templateLook->GetComponent<TileLookParts>())
    problems.Add("templateLook", "the template's root must carry a TileTerrainView and a TileLookParts");
}

void TileLook::Awake() {
  if (auto* tile = GetComponent<TileController>()) TurnFog(*tile);
}

void TileLook::Make() {
  auto* tile = GetComponent<TileController>();
  if (Made() || !templateLook || !tile) return;
  GameObject* look = GetWorld().Instantiate(*templateLook, &GetGameObject());
  // Stored before the parts are handed over, so Made is already true if Make is reached again
  // meanwhile.
  lookInst_ = look;
  if (auto* parts = look->GetComponent<TileLookParts>()) parts->HandTo(*tile);
  if (auto* view = look->GetComponent<TileTerrainView>()) view->Dress(*tile);
}

void TileLook::TurnFog(TileController& tile) const {
  if (!tile.fog) return;
  // The same turn for the same place on every start, a different one for most neighbours.
  const Vec3 p = GetTransform().Position();
  // The place is counted in quarter units. A remainder of 5 turns the fog by 300 degrees, and a
  // tile at the origin gets no turn.
  const auto cell =
      static_cast<unsigned>(std::lround(p.x * 4) * 73856093L ^ std::lround(p.z * 4) * 19349663L);
  tile.fog->GetTransform().SetLocalRotation(Quat::Euler(0, 60.0f * static_cast<float>(cell % 6), 0));
}

}  // namespace hex

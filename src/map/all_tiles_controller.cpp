/*
 * Start gathers the tile components under this object into a list that the camera rig scans for
 * revealed tiles.
 */
#include "map/all_tiles_controller.h"

#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"

namespace hex {

void AllTilesController::Fields(FieldVisitor& v) {
  v("levelController", levelController);
  v("resourcesController", resourcesController);
  v("pricesController", pricesController);
  v.State("tileControllers", tileControllers);
}

void AllTilesController::Start() {
  // Emptying the list first keeps a repeated Start from entering tiles twice.
  tileControllers.clear();
  for (TileController* tile : GetGameObject().GetComponentsInChildren<TileController>())
    tileControllers.emplace_back(tile);
}

}  // namespace hex

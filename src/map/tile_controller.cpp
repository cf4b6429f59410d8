#include "map/tile_controller.h"

#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"

namespace hex {

void TileController::Fields(FieldVisitor& v) {
  v("idTile", idTile);
  v("isOpenTile", isOpenTile);
  v("isBuilding", isBuilding);
  v("isConstruction", isConstruction);
  v("numberEra", numberEra);
  v("nameBuilding", nameBuilding);
  v("levelController", levelController);
  v("resourcesController", resourcesController);
  v("pricesController", pricesController);
  v("tileResource", tileResource);
  v("inVisibility", inVisibility);
  v("canBuyTile", canBuyTile);
}

void TileController::StartSetup() {}

}  // namespace hex

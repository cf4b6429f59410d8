#pragma once
// One hexagonal tile of the map: its number, terrain, whether it is open, built on or under construction.
#include <string>

#include "core/tile_resource.h"
#include "platform/component.h"

namespace hex {

class LevelController;
class PricesController;
class ResourcesController;

class TileController : public Component {
  HEX_COMPONENT(TileController);

 public:
  int idTile = 0;
  bool isOpenTile = false;
  bool isBuilding = false;
  bool isConstruction = false;
  float numberEra = 0;
  std::string nameBuilding;
  Ref<LevelController> levelController;
  Ref<ResourcesController> resourcesController;
  Ref<PricesController> pricesController;
  TileResource tileResource = TileResource::Default;
  bool inVisibility = false;
  bool canBuyTile = false;

  void Fields(FieldVisitor& v) override;

  // Neighbourhood, borders, visibility, then the building or construction; run once per tile at start-up.
  void StartSetup();
};

}  // namespace hex

#pragma once
// Holds the map's shared references and, at start-up, the tiles below it.
#include <vector>

#include "platform/component.h"

namespace hex {

class LevelController;
class PricesController;
class ResourcesController;
class TileController;

class AllTilesController : public Component {
  HEX_COMPONENT(AllTilesController);

 public:
  Ref<LevelController> levelController;
  Ref<ResourcesController> resourcesController;
  Ref<PricesController> pricesController;
  std::vector<Ref<TileController>> tileControllers;

  void Fields(FieldVisitor& v) override;
  void Start() override;

  // Kept for the scene's bindings; the player state sets the tiles up.
  void SetupTileData() {}
};

}  // namespace hex

#pragma once
// One hexagonal tile of the map: its number, terrain, fog and border, whether it is open, and the building
// on it with its construction.
//
// Fog: a hidden tile sits on the "Not see" layer (not drawn, not tappable); revealing it moves the tile and
// its `goForChangeLayer` objects to the "Tile" layer and puts away its `fog`, the cloud drawn over a hidden
// tile so the map visibly goes on past the settlement. What a revealed tile draws (ground, border,
// decoration, label holder) is made when it is first revealed or its border first drawn (TileLook), and
// hands the tile its partsBorder, label fields, goForChangeLayer and buildings. An open tile draws its
// border on the sides that face no open neighbour, so the borders of all open tiles outline the settlement.
#include <string>
#include <string_view>
#include <vector>

#include "core/tile_resource.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace hex {

class BuildingController;
class BuildingProgress;
class Collider;
class LevelController;
class MeshRenderer;
class MiracleBuyUIController;
class PricesController;
class ResourcesController;
class RichText;

class TileController : public Component {
  HEX_COMPONENT(TileController);

 public:
  // A construction of a kind that research improves has completed; research sets its bonus before the
  // building starts work.
  static inline Event<TileController, BuildingController*> ConstractionBuildingWithStudyCompliteControll;
  // Any construction on a tile has completed, the Miracle's too.
  static inline Event<TileController, TileController*> ConstructionCompliteReported;
  // Tiles were revealed: what depends on the revealed map (the camera's bounds) looks again.
  static inline Event<TileController> MapRevealed;

  Ref<LevelController> levelController;
  Ref<ResourcesController> resourcesController;
  Ref<PricesController> pricesController;
  TileResource tileResource = TileResource::Default;
  int idTile = 0;
  bool inVisibility = false;
  bool canBuyTile = false;
  bool isOpenTile = false;
  bool isBuilding = false;
  float numberEra = 0;
  std::string nameBuilding;
  bool isConstruction = false;
  float currentTimeConstruction = 0;
  float timeConstruction = 0;
  bool isTouching = false;
  Vec3 positionTile;
  // Side k faces the neighbour k * 60 degrees clockwise from the tile's forward direction, seen from above.
  std::vector<Ref<GameObject>> partsBorder;
  Color colorOpenTile = Color::White();
  std::vector<Ref<MeshRenderer>> renderersPartsBorder;
  Ref<GameObject> canvasTile;
  Ref<GameObject> textPriceOpenTileGO;
  Ref<RichText> textPriceOpenTile;
  float radiusCheckNeighboring = 2;
  std::vector<Ref<Collider>> collidersTile;
  std::vector<Ref<TileController>> tileInRadius;
  float radiusVisibility = 4;
  std::vector<Ref<Collider>> collidersVisibilityTile;
  std::vector<Ref<TileController>> tileInRadiusVisibility;
  std::vector<Ref<GameObject>> goForChangeLayer;
  // Shown while the tile is hidden; it has no collider, so taps never meet it.
  Ref<GameObject> fog;
  std::vector<Ref<GameObject>> buildings;
  Ref<GameObject> uIBuildingProgress;
  Ref<GameObject> particleConstruction;
  Ref<GameObject> particleConstructionComplite;
  Ref<GameObject> innerModel;
  Ref<GameObject> buildingInst;
  Ref<BuildingController> buildingControllerBuildingInst;
  Ref<GameObject> imageBuildingUpgrade;
  double currentPrice = 0;
  Ref<GameObject> particleConstructionInst;
  Ref<GameObject> particleConstructionCompliteInst;
  Ref<GameObject> uIBuildingProgressInst;
  Vec3 startPosBuildingInst;
  Vec3 distEndStartPosBuildingInst;
  Ref<BuildingProgress> buildingProgress;
  LayerMask layerNotSee = 0;
  LayerMask layerTile = 0;
  int layerNameTile = Layers::kTile;
  int numberBuilding = 0;
  int num = 0;
  float percentDistEndStartPosBuildingInst = 0;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  // Advances a running construction.
  void Update() override;

  // Neighbourhood, borders, visibility, then the building or construction; run once per tile at start-up.
  void StartSetup();
  // Finds the neighbours; an open tile redraws its border, makes its closed neighbours buyable and flags
  // the hidden tiles in its view as revealed. A revealed tile moves to the "Tile" layer.
  void CheckNearbyTiles();
  // Flags every still hidden tile within radiusVisibility as revealed (their layer changes in their own
  // CheckNearbyTiles).
  void CheckVisibility();
  // Puts the tile and its goForChangeLayer objects, with all their descendants, on the "Tile" layer, and
  // lifts the fog.
  void ChangeVisibilityLayer();
  // After the tile became open: this tile, its neighbours and the newly revealed tiles check again.
  void CheckAfterBuy();
  // A bought tile opens: it is recorded in the save and the map around it checks again.
  void Open();

  // Start-up restore: places the saved building or restarts the saved construction.
  void CheckBuilding();
  // Starts building nameBuilding of era numberEra: the instance rises from below while a bar fills.
  void ConstructionBuilding();
  // Puts `kind` of `era` on this empty tile, records it and its construction in the save and starts it.
  void StartConstructionOf(float era, std::string_view kind);
  void ConstructionComplite();
  // Clears the tile, during construction or after, and takes a destroyed booster's boost back.
  void DestroyBuilding();
  // A finished booster on this tile boosts every finished neighbour building that it has not boosted yet.
  void BoosterSetup();

  // The building on this tile is finished (present and not under construction).
  bool HoldsFinishedBuilding() const;
  // The building on this tile is a finished booster.
  bool HoldsFinishedBooster() const;

 private:
  // Sphere query around the tile; keeps the colliders in `kept` and returns them for the caller's loop.
  const std::vector<Collider*>& QueryColliders(float radius, LayerMask mask,
                                               std::vector<Ref<Collider>>& kept);
  // What a revealed tile draws is made the first time it is needed (TileLook); a tile without one keeps
  // the parts its fields name.
  void MakeLook();
  void FindBorderRenderers();
  void ShowWholeBorder();
  void HideBorderTowards(const TileController& neighbour);
  GameObject* FindBuildingTemplate();
  // Creates the building instance from `pattern` at `position` with the tile's rotation, under the tile.
  void PlaceBuildingInstance(GameObject& pattern, Vec3 position);
  void DestroyProgressBar();
  void DestroyConstructionEffect();
  void SetInnerModelShown(bool shown);
  Routine BoosterSetupAfterMapIsPlaced();
  void TakeBoostBack(BuildingController& booster);
  void PlayCompletionEffect();
  // The wonder's panel. Reached through the HUD once it exists; until then the player state's reference.
  MiracleBuyUIController* MiracleBuyUI() const;
  // After the first Miracle: the ad manager reveals the rewarded-video entries if a video is loaded.
  void ShowRVBlock();

  std::vector<Collider*> queryResults_;  // reused by every query of this tile
};

}  // namespace hex

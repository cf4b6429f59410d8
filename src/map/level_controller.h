#pragma once
// Touch input on the map: a tap selects the tile under it with a pulsing marker, opens the panel or menu
// that fits the tile and brings the camera over it. A drag selects nothing.
#include "platform/component.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace hex {

class AllTilesController;
class PinchZoomCamera;
class TileController;
class UIController;
class WorldUIController;

class LevelController : public Component {
  HEX_COMPONENT(LevelController);

 public:
  Ref<WorldUIController> worldUIController;
  Ref<UIController> uIController;
  Ref<AllTilesController> allTilesController;
  Ref<PinchZoomCamera> pinchCamera;
  Ref<GameObject> templateSelected;
  Ref<GameObject> transformCamera;
  Ref<TileController> tileControllerCapital;
  Ref<GameObject> saluteCapital;
  // The last press's ray and what it hit; not fields, the engine has no field kind for them.
  Ray ray1;
  RaycastHit hit1;
  Ref<TileController> tileController;
  Ref<GameObject> selectedInst;
  LayerMask layerTile = 0;
  bool isTouching = false;
  float mouseStartPos = 0;
  float mousePos = 0;
  float differenceMousePos = 0;
  bool touchActive = false;
  float _DefaultCountZoom = 20;

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  bool IsPointerOverUIObject();
  void isTouchingTile();
  void isTouchingTileNewBuilding();
  void ZoomAndMoveCamera();
  void CloseTouchingTile();
};

}  // namespace hex

#include "map/level_controller.h"

#include "map/all_tiles_controller.h"
#include "map/tile_controller.h"
#include "platform/camera.h"  // DragCamera declares its fields inline and needs Camera complete
#include "platform/camera_gestures.h"
#include "ui/ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {

void LevelController::Fields(FieldVisitor& v) {
  v("worldUIController", worldUIController);
  v("uIController", uIController);
  v("allTilesController", allTilesController);
  v("pinchCamera", pinchCamera);
  v("templateSelected", templateSelected);
  v("transformCamera", transformCamera);
  v("tileControllerCapital", tileControllerCapital);
  v("saluteCapital", saluteCapital);
  v.State("tileController", tileController);
  v.State("selectedInst", selectedInst);
  v.State("isTouching", isTouching);
  v.State("mouseStartPos", mouseStartPos);
  v.State("mousePos", mousePos);
  v.State("differenceMousePos", differenceMousePos);
  v.State("touchActive", touchActive);
  v("_DefaultCountZoom", _DefaultCountZoom);
}

void LevelController::Start() {
  // Not built yet.
}

void LevelController::Update() {
  // Not built yet.
}

bool LevelController::IsPointerOverUIObject() {
  return false;
}

void LevelController::isTouchingTile() {
  // Not built yet.
}

void LevelController::isTouchingTileNewBuilding() {
  // Not built yet.
}

void LevelController::ZoomAndMoveCamera() {
  // Not built yet.
}

void LevelController::CloseTouchingTile() {
  // Not built yet.
}

}  // namespace hex

/*
 * Turns pointer presses on the map into a selected tile, an opened panel or menu, and a camera
 * move. Each frame Update begins, follows and ends a press; a press that ends as a tap on an open
 * or buyable tile closes the old selection, stores the tile and runs isTouchingTile, which marks
 * it, opens what fits it and frames it. Presses that hit nothing run separately as ground taps,
 * two of which show the capital. Every camera move ends in MoveCameraTo, and CloseTouchingTile
 * undoes a selection, whether called for a new tap or by the interface's own closing.
 */
#include "map/level_controller.h"

#include <cmath>

#include "core/building_kinds.h"
#include "map/all_tiles_controller.h"
#include "map/tile_controller.h"
#include "platform/camera.h"  // DragCamera declares its fields inline and needs Camera complete
#include "platform/camera_gestures.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/tween_service.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "ui/ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {
namespace {

// Built or under construction.
bool HoldsBuilding(const TileController& tile) {
  return tile.isBuilding || tile.isConstruction;
}

// Decides both the build menu and the camera offset, so the framing matches what opens. A buyable
// tile that is not open yet gives false and is framed like a built one.
bool IsEmptyOpenTile(const TileController& tile) {
  return tile.isOpenTile && !HoldsBuilding(tile);
}

}  // namespace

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
  v("offsetCameraEmptyTile", offsetCameraEmptyTile);
  v("offsetCameraBuiltTile", offsetCameraBuiltTile);
  v("doubleTapSeconds", doubleTapSeconds);
  v("doubleTapPixels", doubleTapPixels);
  v.Operation("ShowCapital", [this] { ShowCapital(); });
}

// Remembers the view before this controller moves the camera; ShowStartArea and ShowPlace return
// to this zoom, not to _DefaultCountZoom.
void LevelController::Awake() {
  if (GameObject* rig = transformCamera.Get()) startRigPosition_ = rig->GetTransform().Position();
  if (PinchZoomCamera* pinch = pinchCamera.Get()) startZoom_ = pinch->zoom;
}

void LevelController::Start() {
  layerTile = Layers::GetMask({"Tile"});
  // The interface's controllers live on the HUD; a level that does not name them uses the ones it holds.
  if (!worldUIController) worldUIController = GetWorld().FindObjectOfType<WorldUIController>(true);
  if (!uIController) uIController = GetWorld().FindObjectOfType<UIController>(true);
}

// The order lets a press that goes down and up within one frame count as a tap: FollowPress runs
// between the two and sets touchActive. The interface is asked only when the press begins, so a
// map press released over a panel still ends here.
void LevelController::Update() {
  Input& input = GetWorld().GetInput();
  if (input.PointerDown() && !IsPointerOverUIObject()) BeginPress();
  if (isTouching) FollowPress();
  if (input.PointerUp() && isTouching) EndPress();
  if (input.PointerUp() && groundPress_) EndGroundPress();
}

bool LevelController::IsPointerOverUIObject() {
  UiSystem& ui = GetWorld().GetUi();
  // The interface has already seen this frame's press: a press that began on a menu or panel stays the
  // interface's even when the element moved away under the pointer since.
  if (GetWorld().GetInput().PointerDown() && ui.PressBeganOverUi()) return true;
  return ui.IsPointerOverInterface(GetWorld().GetInput().PointerPosition());
}

void LevelController::BeginPress() {
  TileController* tile = TileUnderPointer();
  // Tests the raw hit, not the tile: a tutorial blocker yields no tile but was hit, so a press on
  // it counts neither as a tile press nor as a ground tap.
  groundPress_ = !hit1.transform;
  groundPressStart_ = GetWorld().GetInput().PointerPosition();
  if (!tile) return;
  isTouching = true;
  mouseStartPos = DistanceFromScreenOrigin(GetWorld().GetInput().PointerPosition());
  pressedTile_ = tile;
}

// The press counts as a tap while the pointer's distance from the screen origin stays within the
// tolerance: a pointer that moves along a circle around the origin corner is still tapping.
void LevelController::FollowPress() {
  mousePos = DistanceFromScreenOrigin(GetWorld().GetInput().PointerPosition());
  // Measured anew each frame against the start, so only the last frame decides. From (300, 400),
  // distance 500, a move to (303, 404) gives 505 and a difference of 5, a drag; ending at (400,
  // 300) gives 500 again, a tap.
  differenceMousePos = std::fabs(mousePos - mouseStartPos);
  touchActive = differenceMousePos <= kTapTolerance;
}

void LevelController::EndPress() {
  isTouching = false;
  if (!touchActive) return;
  touchActive = false;
  TileController* tile = pressedTile_.Get();
  // Hidden tiles are never hit; revealed tiles that are neither open nor buyable cannot be selected.
  if (!tile || !(tile->isOpenTile || tile->canBuyTile)) return;
  // Must come before the new tile is stored and opened, since it removes the old marker and clears
  // the tile the panels and menus act on.
  CloseTouchingTile();
  tileController = tile;
  isTouchingTile();
}

void LevelController::EndGroundPress() {
  groundPress_ = false;
  Vec2 at = GetWorld().GetInput().PointerPosition();
  // A ground press that travelled too far is dropped without touching the stored tap, so an
  // earlier tap can still pair with a later one.
  if ((at - groundPressStart_).Length() > kGroundTapTravel) return;
  double now = GetWorld().GetTime().time;
  // A negative time means no tap is waiting. With 0.4 seconds allowed, taps at 5.0 and 5.3 in one
  // place make a pair; the reset below makes a third at 5.5 the first of a new pair. A tap too
  // late or too far away replaces the stored one.
  bool second = lastGroundTap_ >= 0 && now - lastGroundTap_ <= doubleTapSeconds &&
                (at - lastGroundTapAt_).Length() <= doubleTapPixels;
  if (second) {
    lastGroundTap_ = -1;
    ShowCapital();
    return;
  }
  lastGroundTap_ = now;
  lastGroundTapAt_ = at;
}

TileController* LevelController::TileUnderPointer() {
  Camera* camera = GetWorld().MainCamera();
  if (!camera) return nullptr;
  ray1 = camera->ScreenPointToRay(GetWorld().GetInput().PointerPosition());
  hit1 = RaycastHit{};
  if (!GetWorld().GetPhysics().Raycast(ray1, kRayLength, layerTile, hit1)) hit1 = RaycastHit{};
  if (!hit1.transform) return nullptr;
  GameObject& hitObject = hit1.transform->GetGameObject();
  if (hitObject.CompareTag(kTutorialBlockTag)) return nullptr;
  // A collider below the tile (a building's, say) belongs to the tile above it.
  auto* tile = hitObject.GetComponentInParent<TileController>();
  if (!tile || tile->GetGameObject().CompareTag(kTutorialBlockTag)) return nullptr;
  return tile;
}

void LevelController::isTouchingTile() {
  TileController* tile = tileController.Get();
  if (!tile) return;
  CreateMarker(*tile);
  tile->isTouching = true;
  OpenPanelOrMenu(*tile);
  ZoomAndMoveCamera();
}

void LevelController::CreateMarker(TileController& tile) {
  // Set even when there is no marker template, because CloseTouchingTile needs a marked tile or a
  // marker to do anything.
  markedTile_ = &tile;
  if (!templateSelected) return;
  Transform& at = tile.GetTransform();
  selectedInst = GetWorld().Instantiate(*templateSelected, at.Position(), at.Rotation());
  // The pulse loops without end; CloseTouchingTile kills it before destroying the marker.
  GetWorld()
      .GetTweens()
      .ScaleTo(selectedInst.Get(), kMarkerPulseScale, kMarkerPulseSeconds)
      .SetLoops(-1, LoopType::Yoyo);
}

// One panel or menu per tap: a buyable tile holds no building, and a building is either the capital, the
// Miracle or another kind.
void LevelController::OpenPanelOrMenu(TileController& tile) {
  WorldUIController* world = worldUIController.Get();
  if (tile.canBuyTile && world) {
    world->tileController = &tile;
    world->OpenTileShow(tile.positionTile);
  }
  if (IsEmptyOpenTile(tile)) isTouchingTileNewBuilding();
  bool holdsOther = tile.nameBuilding != kinds::kCapital && tile.nameBuilding != kinds::kMiracle;
  if (HoldsBuilding(tile) && holdsOther && world) {
    world->tileController = &tile;
    world->isBuildingShow(tile.positionTile);
  }
  if (tile.nameBuilding == kinds::kMiracle && uIController) uIController->MenuStudyShow();
  if (tile.nameBuilding == kinds::kCapital && world) {
    world->tileController = &tile;
    world->CapitalShow(tile.positionTile);
  }
}

void LevelController::isTouchingTileNewBuilding() {
  if (!uIController) return;
  uIController->tileController = tileController;
  uIController->MenuNewBuildingShow();
}

void LevelController::ZoomAndMoveCamera() {
  TileController* tile = tileController.Get();
  if (!tile) return;
  // The offset is added to the tile's z. With the default values, a tile at z 10 puts the rig at
  // 4.2 when empty and open, and at 13.1 otherwise.
  MoveCameraOver(*tile, IsEmptyOpenTile(*tile) ? offsetCameraEmptyTile : offsetCameraBuiltTile);
}

void LevelController::ShowCapital() {
  if (TileController* capital = tileControllerCapital.Get()) MoveCameraOver(*capital, offsetCameraBuiltTile);
}

void LevelController::GlideToCapital() {
  TileController* capital = tileControllerCapital.Get();
  GameObject* rig = transformCamera.Get();
  if (!capital || !rig) return;
  const Vec3 target{capital->positionTile.x, rig->GetTransform().Position().y,
                    capital->positionTile.z + offsetCameraBuiltTile};
  // Move and zoom share one easing here, so they stay in step; the defaults of MoveCameraTo ease
  // them differently.
  MoveCameraTo(target, _DefaultCountZoom, kGlideSeconds, Ease::InOutSine, Ease::InOutSine);
}

// Looks only at tweens on the rig, so a zoom running on another object does not count.
bool LevelController::CameraMoving() {
  GameObject* rig = transformCamera.Get();
  return rig && GetWorld().GetTweens().IsTweening(rig);
}

void LevelController::MoveCameraOver(const TileController& tile, float offset) {
  GameObject* rig = transformCamera.Get();
  if (!rig) return;
  Vec3 target{tile.positionTile.x, rig->GetTransform().Position().y, tile.positionTile.z + offset};
  MoveCameraTo(target, _DefaultCountZoom);
}

void LevelController::ShowStartArea() {
  ShowPlace(startRigPosition_);
}

// The rig keeps its height, which the camera's own controller looks after.
void LevelController::ShowPlace(Vec3 place) {
  GameObject* rig = transformCamera.Get();
  if (!rig) return;
  MoveCameraTo({place.x, rig->GetTransform().Position().y, place.z}, startZoom_);
}

void LevelController::MoveCameraTo(Vec3 rigPosition, float zoom, float seconds, Ease moveEase,
                                   Ease zoomEase) {
  TweenService& tweens = GetWorld().GetTweens();
  if (GameObject* rig = transformCamera.Get()) tweens.MoveTo(rig, rigPosition, seconds).SetEase(moveEase);
  if (PinchZoomCamera* pinch = pinchCamera.Get()) {
    // The tween may outlive the camera component, so it holds a Ref and checks it at each step
    // instead of keeping the raw pointer.
    Ref<PinchZoomCamera> zoomed = pinch;
    tweens
        .ValueTo(&pinch->GetGameObject(), pinch->zoom, zoom, seconds,
                 [zoomed](float value) {
                   if (zoomed) zoomed->zoom = value;
                 })
        .SetEase(zoomEase);
  }
}

void LevelController::CloseTouchingTile() {
  if (!selectedInst && !markedTile_) return;
  if (GameObject* marker = selectedInst.Get()) {
    GetWorld().GetTweens().Kill(marker);
    GetWorld().Destroy(marker);
  }
  selectedInst = nullptr;
  // The marked tile is copied and both members are cleared before the interface is closed;
  // otherwise the calls that come back would pass the check at the top and close again without
  // end. The selected tileController itself stays set.
  Ref<TileController> marked = markedTile_;
  markedTile_ = nullptr;
  // Both calls come back here and find nothing selected.
  if (WorldUIController* world = worldUIController.Get()) {
    world->CloseAllWorldCanvas();
    world->tileController = nullptr;
  }
  if (UIController* ui = uIController.Get()) {
    ui->CloseAllMenu();
    ui->tileController = nullptr;
  }
  if (marked) marked->isTouching = false;
}

}  // namespace hex

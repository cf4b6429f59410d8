#pragma once
// Touch input on the map: a tap selects the tile under it with a pulsing marker, opens the panel or menu
// that fits the tile and brings the camera over it. A drag selects nothing.
//
// The tile a press lands on and the selected tile are kept apart: a press that starts on another tile and
// turns into a drag leaves the selection, and so the tile the open panel or menu acts on, as it was.
#include "platform/component.h"
#include "platform/easing.h"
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
  // Presses whose pointer distance from the screen origin changes by more than this many pixels are drags.
  static constexpr float kTapTolerance = 2.5f;
  static constexpr float kRayLength = 300;
  static constexpr float kCameraMoveSeconds = 0.25f;
  // Slow enough for the player to follow the map to the capital when an era begins.
  static constexpr float kGlideSeconds = 0.9f;
  static constexpr float kMarkerPulseScale = 0.7f;
  static constexpr float kMarkerPulseSeconds = 0.5f;
  static constexpr const char* kTutorialBlockTag = "Tutorial Block Object";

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
  // The selected tile: the tile of the last tap. The panels, the build menu and the camera move act on it.
  Ref<TileController> tileController;
  Ref<GameObject> selectedInst;
  LayerMask layerTile = 0;
  bool isTouching = false;
  float mouseStartPos = 0;
  float mousePos = 0;
  float differenceMousePos = 0;
  bool touchActive = false;
  float _DefaultCountZoom = 20;
  // How far the camera rig stops short of the selected tile along z, fitted to the rig's tilt and
  // _DefaultCountZoom: an empty open tile (the build menu rises from the bottom) ends in the upper part of
  // the screen, a built or buyable tile (its panel opens over it) a little below the middle.
  float offsetCameraEmptyTile = -5.8f;
  float offsetCameraBuiltTile = 3.1f;
  // Two taps on empty ground (no tile under them) this close in time and place bring the capital into view.
  float doubleTapSeconds = 0.4f;
  float doubleTapPixels = 40;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  bool IsPointerOverUIObject();
  void isTouchingTile();
  void isTouchingTileNewBuilding();
  void ZoomAndMoveCamera();
  void CloseTouchingTile();
  // Moves the camera back over the capital, selecting nothing: for a player who dragged the map away.
  void ShowCapital();
  // The same, as a slow glide the player can follow: the capital's salute when an era begins.
  void GlideToCapital();
  // The camera is moving to a place the game chose (a tap's framing, the capital).
  bool CameraMoving();
  // Moves the camera back to the view the level starts with, the capital and its neighbours in the middle
  // of the screen: where the tutorial's early pointers are.
  void ShowStartArea();
  // Moves the camera, at the start area's zoom, to show `place` (a tile or a marker) in the middle of the
  // screen.
  void ShowPlace(Vec3 place);

  // The tile the current (or last) press landed on; it becomes the selected tile when the press is a tap.
  TileController* PressedTile() const { return pressedTile_.Get(); }
  // The tile the selection marker is on; none while nothing is selected.
  TileController* MarkedTile() const { return markedTile_.Get(); }

 private:
  void BeginPress();
  void FollowPress();
  void EndPress();
  // The tile whose collider (or a collider below it) the pointer's ray hits first; none for a tutorial
  // blocker.
  TileController* TileUnderPointer();
  void OpenPanelOrMenu(TileController& tile);
  void MoveCameraOver(const TileController& tile, float offset);
  void MoveCameraTo(Vec3 rigPosition, float zoom, float seconds = kCameraMoveSeconds,
                    Ease moveEase = Ease::Linear, Ease zoomEase = kDefaultEase);
  // A press on empty ground that ends near where it began is a ground tap; the second in a row is a double
  // tap.
  void EndGroundPress();
  void CreateMarker(TileController& tile);
  static float DistanceFromScreenOrigin(Vec2 screenPoint) { return screenPoint.Length(); }

  Ref<TileController> pressedTile_;
  Ref<TileController> markedTile_;
  static constexpr float kGroundTapTravel = 10;
  bool groundPress_ = false;
  Vec2 groundPressStart_;
  double lastGroundTap_ = -1;
  Vec2 lastGroundTapAt_;
  Vec3 startRigPosition_;
  float startZoom_ = 20;
};

}  // namespace hex

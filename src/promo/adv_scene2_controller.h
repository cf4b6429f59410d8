#pragma once
// The long promotional scene: twenty tiles in five blocks of four. In each block three tiles are bought and
// built, the fourth gets the era's wonder, and the era moves on; the settlement then switches to the new
// era's looks under a salute over the capital (the wonders keep theirs). The camera zooms out on the way,
// and the final text pops up after the fifth era step.
#include <vector>

#include "platform/routine.h"
#include "promo/adv_scene_controller.h"

namespace hex {

class PinchZoomCamera;

class ADVScene2Controller : public ADVSceneController {
  HEX_COMPONENT(ADVScene2Controller);

 public:
  static constexpr size_t kTiles = 20;
  static constexpr size_t kBlockTiles = 4;
  static constexpr size_t kParticles = 7;
  static constexpr int kLastEra = 5;
  static constexpr double kStepAddition = 100;
  static constexpr double kStartStocks = 1000;
  static constexpr float kZoomTo = 28;
  static constexpr float kZoomSeconds = 2;
  // The tile before whose purchase the zoom starts.
  static constexpr size_t kZoomTile = 13;

  ADVScene2Controller();

  Ref<PinchZoomCamera> pinchCamera;
  float timeStep = 0.5f;
  // Looks per era 1 to 5: of the first three buildings of every block built by then, in tile order, and
  // of the capital.
  std::vector<std::vector<Ref<GameObject>>> templateBuildingLooks;
  std::vector<std::vector<Ref<GameObject>>> buildingLookInsts;
  std::vector<Ref<GameObject>> templateCapitals;
  std::vector<Ref<GameObject>> capitalInsts;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;

  // The tiles whose buildings take era `era`'s look, in the order they are placed.
  static std::vector<size_t> LookTiles(int era);
  float CountZoom() const { return _countZoom; }

 protected:
  Routine ADVSceneCor() override;

 private:
  float _countZoom = 20;

  // Places tile `tile`'s building, clearing its decoration first and showing its resource effect after,
  // where the scene has them.
  void PlaceBuildingOf(size_t tile);
  void StartZoom();
  void SwitchLooks(int era);
  void DestroyPreviousLooks(int era);
};

}  // namespace hex

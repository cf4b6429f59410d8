#pragma once
// The short promotional scene: a hand pointer taps six tiles one after another, each is bought and gets its
// building, the era moves on once, the first five buildings and the capital switch to the next era's looks
// under a salute, and the final text pops up 18.5 s after the start.
#include "platform/routine.h"
#include "promo/adv_scene_controller.h"

namespace hex {

class ADVScene1Controller : public ADVSceneController {
  HEX_COMPONENT(ADVScene1Controller);

 public:
  static constexpr size_t kTiles = 6;
  static constexpr size_t kParticles = 2;
  // The buildings that switch to the next era's look (the sixth keeps its own).
  static constexpr size_t kSwitchedLooks = 5;
  static constexpr int kLookEra = 2;
  static constexpr double kStepAddition = 1;
  static constexpr double kStartStocks = 100;
  static constexpr float kPointerSeconds = 1.25f;
  static constexpr float kTapSeconds = 0.25f;
  static constexpr float kTapHeight = -3;

  ADVScene1Controller();

  // The hand pointer; it moves from tile to tile.
  Ref<GameObject> transformPoiner;
  // The era-2 looks of buildings 1 to 5 and of the capital, and what was placed from them.
  std::vector<Ref<GameObject>> templateBuildingLooks;
  std::vector<Ref<GameObject>> buildingLookInsts;
  Ref<GameObject> templateCapital_2;
  Ref<GameObject> capital_2Inst;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;

 protected:
  Routine ADVSceneCor() override;

 private:
  void Tap();
  void PointerTo(const TileController& tile);
  void SwitchLooks();
};

}  // namespace hex

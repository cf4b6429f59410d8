/*
 * Plays a timed sequence in which a pointer taps six tiles and buildings appear on them. The
 * tweens run beside the routine and nothing waits for them to end, so the waits in ADVSceneCor
 * have to stay matched to the tween lengths. The instances stored while the tiles are built are
 * the ones SwitchLooks later destroys and replaces, so it must come after them.
 */
#include "promo/adv_scene1_controller.h"

#include "map/tile_controller.h"
#include "platform/easing.h"
#include "platform/problems.h"
#include "platform/tween_service.h"
#include "platform/world.h"

namespace hex {

ADVScene1Controller::ADVScene1Controller()
    : ADVSceneController(kStepAddition, kTiles, kParticles),
      templateBuildingLooks(kSwitchedLooks),
      buildingLookInsts(kSwitchedLooks) {}

void ADVScene1Controller::Fields(FieldVisitor& v) {
  CommonFields(v);
  v("transformPoiner", transformPoiner);
  for (size_t n = 1; n <= kSwitchedLooks; ++n) {
    v(NumberedName("templateBuilding", n, "_2"), templateBuildingLooks[n - 1]);
    v.State(NumberedName("building", n, "_2Inst"), buildingLookInsts[n - 1]);
  }
  v("templateCapital_2", templateCapital_2);
  v.State("capital_2Inst", capital_2Inst);
}

void ADVScene1Controller::Check(Problems& problems) const {
  CheckCommon(problems);
  if (!transformPoiner) problems.Add("transformPoiner", "the hand pointer is needed");
  for (size_t n = 1; n <= kSwitchedLooks; ++n)
    if (!templateBuildingLooks[n - 1])
      problems.Add("templateBuilding" + std::to_string(n) + "_2",
                   "every look the scene switches to is needed");
  if (!templateCapital_2) problems.Add("templateCapital_2", "every look the scene switches to is needed");
}

void ADVScene1Controller::Tap() {
  // Two yoyo loops take the hand to kTapHeight and back at 0.25 s each way, so the 0.25 s wait
  // after a tap ends as the hand reaches the bottom.
  GetWorld().GetTweens().MoveYTo(transformPoiner.Get(), kTapHeight, kTapSeconds).SetLoops(2, LoopType::Yoyo);
}

void ADVScene1Controller::PointerTo(const TileController& tile) {
  GetWorld()
      .GetTweens()
      .MoveTo(transformPoiner.Get(), tile.GetTransform().Position(), kPointerSeconds)
      .SetEase(Ease::Linear);
}

void ADVScene1Controller::SwitchLooks() {
  World& world = GetWorld();
  // The old buildings go first so that the new looks don't share their tiles; building 6 is
  // outside the range and stays.
  for (size_t n = 1; n <= kSwitchedLooks; ++n)
    if (buildingInsts[n - 1]) world.Destroy(buildingInsts[n - 1].Get());
  DestroyCapitalBuilding();
  for (size_t n = 1; n <= kSwitchedLooks; ++n)
    buildingLookInsts[n - 1] = PlaceBuilding(*templateBuildingLooks[n - 1], Tile(n));
  capital_2Inst = PlaceBuilding(*templateCapital_2, Capital());
}

Routine ADVScene1Controller::ADVSceneCor() {
  AddToStocks(kStartStocks);
  PointerTo(Tile(1));
  co_await WaitForSeconds{1.5f};
  // Stops at tile 5 because each pass ends by sending the pointer to Tile(k + 1), and there is no
  // seventh. One pass lasts 0.25 + 0.5 + 0.5 + 1.5 = 2.75 s.
  for (size_t k = 1; k < kTiles; ++k) {
    Tap();
    co_await WaitForSeconds{0.25f};
    BuyTile(Tile(k));
    co_await WaitForSeconds{0.5f};
    Tap();
    co_await WaitForSeconds{0.5f};
    if (k == 1) HideInnerModel(1);
    PlaceBuilding(k);
    if (k <= kParticles) ShowParticle(k);
    PointerTo(Tile(k + 1));
    // Longer than the 1.25 s move, so the hand has arrived before the next tap.
    co_await WaitForSeconds{1.5f};
  }
  Tap();
  co_await WaitForSeconds{0.25f};
  BuyTile(Tile(kTiles));
  co_await WaitForSeconds{0.5f};
  Tap();
  co_await WaitForSeconds{0.5f};
  transformPoiner->SetActive(false);
  PlaceBuilding(kTiles);
  EraStep(1);
  co_await WaitForSeconds{0.5f};
  SwitchLooks();
  Salute();
  co_await WaitForSeconds{1.5f};
  Final();
}

}  // namespace hex

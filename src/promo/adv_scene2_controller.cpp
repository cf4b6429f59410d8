/*
 * Runs the building timeline block by block and replaces the settlement's looks after each block.
 * LookTiles decides which tiles an era covers and in what order; the constructor, the fields, the
 * check and SwitchLooks all index their vectors by that list, so a change there shifts them
 * together. SwitchLooks destroys the instances stored for the era before, so eras must run from 1
 * upwards without gaps. The camera zoom is a tween that plays beside the timeline.
 */
#include "promo/adv_scene2_controller.h"

#include <algorithm>
#include <array>

#include "platform/camera.h"
#include "platform/camera_gestures.h"
#include "platform/problems.h"
#include "platform/tween_service.h"
#include "platform/world.h"

namespace hex {

namespace {

// The tiles whose placed building gets the next resource effect, in the order the effects show.
constexpr std::array<size_t, ADVScene2Controller::kParticles> kParticleTiles = {1, 2, 5, 9, 10, 13, 17};
// Tiles whose decoration gives way to the building placed on them.
constexpr std::array<size_t, 2> kClearedTiles = {1, 2};
constexpr float kFirstWait = 0.2f;
constexpr float kEraStepWait = 0.5f;
constexpr float kLastSaluteWait = 1;

}  // namespace

ADVScene2Controller::ADVScene2Controller()
    : ADVSceneController(kStepAddition, kTiles, kParticles),
      templateBuildingLooks(kLastEra),
      buildingLookInsts(kLastEra),
      templateCapitals(kLastEra),
      capitalInsts(kLastEra) {
  for (int era = 1; era <= kLastEra; ++era) {
    templateBuildingLooks[era - 1].resize(LookTiles(era).size());
    buildingLookInsts[era - 1].resize(LookTiles(era).size());
  }
}

// Takes the first three tiles of each block up to `era`: era 2 gives 1, 2, 3, 5, 6, 7, leaving out
// the wonders on 4 and 8, and era 5 gives 15 tiles.
std::vector<size_t> ADVScene2Controller::LookTiles(int era) {
  std::vector<size_t> tiles;
  for (size_t block = 0; block < static_cast<size_t>(era); ++block)
    for (size_t k = 1; k < kBlockTiles; ++k) tiles.push_back(block * kBlockTiles + k);
  return tiles;
}

void ADVScene2Controller::Fields(FieldVisitor& v) {
  CommonFields(v);
  v("pinchCamera", pinchCamera);
  v("timeStep", timeStep);
  v.State("_countZoom", _countZoom);
  for (int era = 1; era <= kLastEra; ++era) {
    const std::string suffix = "_" + std::to_string(era);
    const std::vector<size_t> tiles = LookTiles(era);
    for (size_t i = 0; i < tiles.size(); ++i) {
      // The name carries the tile number, while the vectors use the position in the list: in era
      // 2, tile 5 sits at index 3 and is named templateBuilding5_2.
      v(NumberedName("templateBuilding", tiles[i], suffix.c_str()), templateBuildingLooks[era - 1][i]);
      v.State(NumberedName("building", tiles[i], (suffix + "Inst").c_str()), buildingLookInsts[era - 1][i]);
    }
    v(NumberedName("templateCapital_", static_cast<size_t>(era)), templateCapitals[era - 1]);
    v.State(NumberedName("capital_", static_cast<size_t>(era), "Inst"), capitalInsts[era - 1]);
  }
}

void ADVScene2Controller::Check(Problems& problems) const {
  CheckCommon(problems);
  if (!pinchCamera) problems.Add("pinchCamera", "the camera zoom to animate is needed");
  // The negated comparison refuses NaN as well as zero and negative pauses.
  if (!(timeStep > 0)) problems.Add("timeStep", "must be a pause of more than 0 seconds");
  for (int era = 1; era <= kLastEra; ++era) {
    const std::vector<size_t> tiles = LookTiles(era);
    for (size_t i = 0; i < tiles.size(); ++i)
      if (!templateBuildingLooks[era - 1][i])
        problems.Add("templateBuilding" + std::to_string(tiles[i]) + "_" + std::to_string(era),
                     "every look the scene switches to is needed");
    if (!templateCapitals[era - 1])
      problems.Add("templateCapital_" + std::to_string(era), "every look the scene switches to is needed");
  }
}

void ADVScene2Controller::StartZoom() {
  // Starts from the current _countZoom, 20 by default, and writes each tweened value back to it as
  // well as to the camera. The routine doesn't wait for the 2 s to pass.
  GetWorld().GetTweens().ValueTo(&GetGameObject(), _countZoom, kZoomTo, kZoomSeconds, [this](float zoom) {
    _countZoom = zoom;
    if (pinchCamera) pinchCamera->zoom = _countZoom;
  });
}

void ADVScene2Controller::DestroyPreviousLooks(int era) {
  World& world = GetWorld();
  // At the first switch no era looks exist yet, so index era - 2 would be out of range, and the
  // capital still has its tile's own building.
  if (era == 1) {
    for (size_t n = 1; n < kBlockTiles; ++n) world.Destroy(buildingInsts[n - 1].Get());
    DestroyCapitalBuilding();
    return;
  }
  for (Ref<GameObject>& look : buildingLookInsts[era - 2]) world.Destroy(look.Get());
  // The block just finished still shows its first buildings. For era 3 this is tile 9, so 9 to 11
  // go together with the era-2 looks, and the wonder on 12 stays.
  const size_t firstOfBlock = static_cast<size_t>(era - 1) * kBlockTiles + 1;
  for (size_t n = firstOfBlock; n < firstOfBlock + kBlockTiles - 1; ++n)
    world.Destroy(buildingInsts[n - 1].Get());
  world.Destroy(capitalInsts[era - 2].Get());
}

void ADVScene2Controller::SwitchLooks(int era) {
  DestroyPreviousLooks(era);
  const std::vector<size_t> tiles = LookTiles(era);
  for (size_t i = 0; i < tiles.size(); ++i)
    buildingLookInsts[era - 1][i] = PlaceBuilding(*templateBuildingLooks[era - 1][i], Tile(tiles[i]));
  capitalInsts[era - 1] = PlaceBuilding(*templateCapitals[era - 1], Capital());
  Salute();
}

void ADVScene2Controller::PlaceBuildingOf(size_t tile) {
  if (std::find(kClearedTiles.begin(), kClearedTiles.end(), tile) != kClearedTiles.end())
    HideInnerModel(tile);
  PlaceBuilding(tile);
  // The effect's number is the tile's position in kParticleTiles plus one: tile 5 is at index 2
  // and shows effect 3.
  if (auto it = std::find(kParticleTiles.begin(), kParticleTiles.end(), tile); it != kParticleTiles.end())
    ShowParticle(static_cast<size_t>(it - kParticleTiles.begin()) + 1);
}

Routine ADVScene2Controller::ADVSceneCor() {
  co_await WaitForSeconds{kFirstWait};
  AddToStocks(kStartStocks);
  co_await WaitForSeconds{timeStep};
  for (size_t block = 0; block < kTiles / kBlockTiles; ++block) {
    for (size_t k = 1; k <= kBlockTiles; ++k) {
      const size_t tile = block * kBlockTiles + k;
      if (tile == kZoomTile) StartZoom();
      BuyTile(Tile(tile));
      co_await WaitForSeconds{timeStep};
      PlaceBuildingOf(tile);
      // The fourth tile skips this pause, as the era step follows its building at once.
      if (k < kBlockTiles) co_await WaitForSeconds{timeStep};
    }
    const int era = static_cast<int>(block) + 1;
    EraStep(era);
    co_await WaitForSeconds{kEraStepWait};
    SwitchLooks(era);
    co_await WaitForSeconds{era == kLastEra ? kLastSaluteWait : timeStep};
  }
  Final();
}

}  // namespace hex

/*
 * Changes a kind's percentage in two places: on the finished buildings of the player's tiles,
 * which then work out their production anew, and on the templates. SetPercent and AddPercent
 * differ only in the small function they hand to the two loops. Buildings under construction are
 * skipped by the tile loop and served by the completion handler instead.
 */
#include "research/study_kind_effect.h"

#include "core/building_data.h"
#include "core/player_data.h"
#include "core/study_data.h"
#include "economy/building_controller.h"
#include "map/tile_controller.h"
#include "research/study_buy_ui_controller.h"

namespace hex {

void StudyKindEffect::Fields(FieldVisitor& v) {
  v("studyData", studyData);
  v("buildingControllers", buildingControllers);
}

void StudyKindEffect::Check(Problems& problems) const {
  if (!studyData) problems.Add("studyData", "must name the research this component carries");
  // The first bad entry ends the check, so the list is reported once at most; an empty list
  // passes.
  for (const Ref<BuildingController>& building : buildingControllers)
    if (!building || !building->buildingData || !IsOfKind(*building)) {
      problems.Add("buildingControllers",
                   "every entry must be a building template of the kind \"" + nameBuilding_ + "\"");
      return;
    }
}

bool StudyKindEffect::IsOwnStudy(int numberStudy) const {
  return studyData && numberStudy == studyData->numberStudy;
}

bool StudyKindEffect::IsOfKind(const BuildingController& building) const {
  return building.buildingData && building.buildingData->nameBuilding == nameBuilding_;
}

void StudyKindEffect::SetPercent(float percent) {
  const PercentChange set = [percent](float& studyCoefficient) { studyCoefficient = percent; };
  ChangeFinishedBuildings(set);
  ChangeTemplates(set);
}

void StudyKindEffect::AddPercent(float percent) {
  // Builds on the value already there: adding 5 to a building at 10 gives 15, and a second call
  // gives 20.
  const PercentChange add = [percent](float& studyCoefficient) { studyCoefficient += percent; };
  ChangeFinishedBuildings(add);
  ChangeTemplates(add);
}

void StudyKindEffect::ChangeFinishedBuildings(const PercentChange& change) {
  const PlayerData* player = PlayerData::playerData.Get();
  if (!player) return;
  for (const Ref<TileController>& tile : player->tileControllers) {
    if (!tile || tile->nameBuilding != nameBuilding_ || tile->isConstruction) continue;
    BuildingController* building = tile->buildingControllerBuildingInst.Get();
    if (!building) continue;
    change(building->studyCoefficient);
    // The order matters: the building leaves the ledger before its production is worked out again,
    // and registers only with the new figures.
    building->RemoveBuilding();
    building->SetupDefaultBuilding();
    building->RefreshBuilding();
  }
}

void StudyKindEffect::ChangeTemplates(const PercentChange& change) {
  for (const Ref<BuildingController>& building : buildingControllers)
    if (building) change(building->studyCoefficient);
}

void StudyKindEffect::SubscribeToPurchases() {
  StudyBuyUIController::ChangeStudyProgression.Subscribe(
      this, [this](int number) { ChangeStudyProgression(number); });
}

void StudyKindEffect::SubscribeToCompletions(std::function<float()> percent) {
  auto constractionBuildingWithStudyCompliteControll = [this, percent](BuildingController* building) {
    if (!building || !IsOfKind(*building)) return;
    // percent() is called at completion, not at subscription, so levels bought during construction
    // count. The result replaces whatever percentage the building had.
    building->studyCoefficient = percent();
    building->SetupDefaultBuilding();
  };
  TileController::ConstractionBuildingWithStudyCompliteControll.Subscribe(
      this, constractionBuildingWithStudyCompliteControll);
}

}  // namespace hex

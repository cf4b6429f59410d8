/*
 * Counts down a random wait, puts a pop-up over the building and pays the building's first
 * resource when it is tapped. Update adds up frame time until it passes the drawn wait; ShowPopUp
 * then raises stopExtractionBonus, which halts the count. TouchButtonBonusTypeResource pays,
 * removes the pop-up, draws a new wait and lowers the flag again, so one building has at most one
 * pop-up at a time.
 */
#include "economy/bonus_resource_controller.h"

#include "core/player_data.h"
#include "core/resource_table.h"
#include "economy/bonus_type_resource.h"
#include "economy/building_controller.h"
#include "platform/image.h"
#include "platform/tween_service.h"
#include "platform/world.h"

namespace hex {

namespace {

constexpr float kIconPulseScale = 0.7f;
constexpr float kIconPulseSeconds = 0.5f;

// Points into the player's own stock, so the caller can add in place; null for a kind without
// stock, such as People.
double* StockOf(PlayerData& player, TypeResource type) {
  const ResourceKind* kind = FindStockKind(type);
  return kind ? &(player.*kind->stock) : nullptr;
}

}  // namespace

void BonusResourceController::Fields(FieldVisitor& v) {
  v("buildingController", buildingController);
  v.State("currentTimeToBonus", currentTimeToBonus);
  v.State("randomTimeToBonus", randomTimeToBonus);
  v("templateBonusTypeResource", templateBonusTypeResource);
  v.State("bonusTypeResource", bonusTypeResource);
  v.State("bonusTypeResourceInst", bonusTypeResourceInst);
  v.State("stopExtractionBonus", stopExtractionBonus);
  v("minTimeToBonus", minTimeToBonus);
  v("maxTimeToBonus", maxTimeToBonus);
  v.State("countResource", countResource);
}

void BonusResourceController::Start() {
  buildingController = GetComponent<BuildingController>();
  SetupRandomTime();
}

void BonusResourceController::SetupRandomTime() {
  randomTimeToBonus = GetWorld().GetRandom().Range(minTimeToBonus, maxTimeToBonus);
}

void BonusResourceController::Update() {
  // Pop-ups come at random times, so time away does not bring them.
  if (GetWorld().CatchingUp()) return;
  if (!buildingController || buildingController->isConstraction || stopExtractionBonus) return;
  currentTimeToBonus += GetWorld().GetTime().deltaTime;
  if (randomTimeToBonus < currentTimeToBonus) ShowPopUp();
}

void BonusResourceController::ShowPopUp() {
  // Raised before the template check, so without a template Update does not come back here every
  // frame.
  stopExtractionBonus = true;
  if (!templateBonusTypeResource) return;
  const Transform& building = GetTransform();
  bonusTypeResourceInst = GetWorld().Instantiate(*templateBonusTypeResource, building.Position(),
                                                 building.Rotation(), &GetGameObject());
  bonusTypeResource = bonusTypeResourceInst->GetComponent<BonusTypeResource>();
  if (!bonusTypeResource) return;
  // The pulse loops without end (-1), so the tap handler has to kill it before the icon goes.
  if (bonusTypeResource->imageBonusTypeResource)
    GetWorld()
        .GetTweens()
        .ScaleTo(&bonusTypeResource->imageBonusTypeResource->GetGameObject(), kIconPulseScale,
                 kIconPulseSeconds)
        .SetLoops(-1, LoopType::Yoyo);
  bonusTypeResource->bonusResourceController = this;
  const auto& kinds = buildingController->resourceExtractionType;
  // Only the first resource counts. With none, or one without an icon, the index is -1 and the
  // pop-up keeps its own numTypeResource.
  const int icon = kinds.empty() ? -1 : BonusTypeResource::IconIndexOf(kinds.front());
  if (icon >= 0) bonusTypeResource->numTypeResource = icon;
}

void BonusResourceController::TouchButtonBonusTypeResource() {
  // Comes first because it sets countResource, which the label shows below.
  PayBonus();
  BonusCollectedReported.Raise();
  if (bonusTypeResource) {
    // Detaches the label from the pop-up, so it must run before the pop-up is destroyed, or the
    // amount would vanish with it.
    bonusTypeResource->CanvasEnabled(countResource);
    if (bonusTypeResource->imageBonusTypeResource)
      GetWorld().GetTweens().Kill(&bonusTypeResource->imageBonusTypeResource->GetGameObject());
  }
  if (bonusTypeResourceInst) GetWorld().Destroy(bonusTypeResourceInst.Get());
  bonusTypeResourceInst.Reset();
  bonusTypeResource.Reset();
  SetupRandomTime();
  currentTimeToBonus = 0;
  stopExtractionBonus = false;
}

// The current production with research and boost, times 10 to 14; the doubled-mining boost does not apply.
void BonusResourceController::PayBonus() {
  // Cleared first, so a missing building gives 0 and not the previous bonus.
  countResource = 0;
  if (!buildingController) return;
  const auto& counts = buildingController->resourceExtractionCount;
  const auto& kinds = buildingController->resourceExtractionType;
  const float production = counts.empty() ? 0.0f : counts.front();
  // The upper bound of the whole-number draw is exclusive, hence the + 1. A production of 8 with a
  // draw of 14 gives 112.
  countResource =
      production * static_cast<float>(GetWorld().GetRandom().Range(kMinBonusFactor, kMaxBonusFactor + 1));
  PlayerData* player = PlayerData::playerData.Get();
  if (!player || kinds.empty()) return;
  PlayerData::StockChange change(*player);
  if (double* stock = StockOf(*player, kinds.front())) *stock += countResource;
}

}  // namespace hex

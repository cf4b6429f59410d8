/*
 * Passes a tap on the map's chest to the interface; while either link is unset, the tap does
 * nothing.
 */
#include "ads/chest_ads.h"

#include "ads/ad_manager.h"
#include "ui/ui_controller.h"

namespace hex {

void ChestADS::Fields(FieldVisitor& v) {
  v.State("aDManager", aDManager);
  v.Operation("OpenChestRewardPanelButton", [this] { OpenChestRewardPanelButton(); });
}

void ChestADS::OpenChestRewardPanelButton() {
  if (aDManager && aDManager->uIController) aDManager->uIController->OpenChestRewardPanel();
}

}  // namespace hex

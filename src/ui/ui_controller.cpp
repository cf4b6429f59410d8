#include "ui/ui_controller.h"

#include "ads/ad_manager.h"
#include "core/building_data.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/camera.h"  // DragCamera declares its fields inline and needs Camera complete
#include "platform/camera_gestures.h"
#include "platform/rich_text.h"
#include "research/study_buy_ui_controller.h"
#include "ui/building_buy_ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {

void UIController::Fields(FieldVisitor& v) {
  v("levelController", levelController);
  v("worldUIController", worldUIController);
  v("resourcesController", resourcesController);
  v("miracleBuyUIController", miracleBuyUIController);
  v("aDManager", aDManager);
  v("pricesController", pricesController);
  v("dragCamera", dragCamera);
  v.State("tileController", tileController);

  v("textAmountMoney", textAmountMoney);
  v("textAmountFood", textAmountFood);
  v("textAmountWood", textAmountWood);
  v("textAmountStone", textAmountStone);
  v("textPerSecMoney", textPerSecMoney);
  v("textPerSecFood", textPerSecFood);
  v("textPerSecWood", textPerSecWood);
  v("textPerSecStone", textPerSecStone);
  v("loadingWrap", loadingWrap);

  v("templateBuildingBuy", templateBuildingBuy);
  v("menuNewBuilding", menuNewBuilding);
  v("notResorceBuildings", notResorceBuildings);
  v("wrapNotResorceBuildings", wrapNotResorceBuildings);
  v("buildingDatasNRB", buildingDatasNRB);
  v.State("buildingBuyUIControllersNRB", buildingBuyUIControllersNRB);
  v("woodResorceBuildings", woodResorceBuildings);
  v("wrapWoodResorceBuildings", wrapWoodResorceBuildings);
  v("buildingDatasWRB", buildingDatasWRB);
  v.State("buildingBuyUIControllersWRB", buildingBuyUIControllersWRB);
  v("stoneResorceBuildings", stoneResorceBuildings);
  v("wrapStoneResorceBuildings", wrapStoneResorceBuildings);
  v("buildingDatasSRB", buildingDatasSRB);
  v.State("buildingBuyUIControllersSRB", buildingBuyUIControllersSRB);
  v("lakeResorceBuildings", lakeResorceBuildings);
  v("wrapLakeResorceBuildings", wrapLakeResorceBuildings);
  v("buildingDatasLRB", buildingDatasLRB);
  v.State("buildingBuyUIControllersLRB", buildingBuyUIControllersLRB);
  v("animalsResorceBuildings", animalsResorceBuildings);
  v("wrapAnimalsResorceBuildings", wrapAnimalsResorceBuildings);
  v("buildingDatasARB", buildingDatasARB);
  v.State("buildingBuyUIControllersARB", buildingBuyUIControllersARB);
  v("oilResorceBuildings", oilResorceBuildings);
  v("wrapOilResorceBuildings", wrapOilResorceBuildings);
  v("buildingDatasORB", buildingDatasORB);
  v.State("buildingBuyUIControllersORB", buildingBuyUIControllersORB);

  v("templateStudyBuy", templateStudyBuy);
  v("menuStudy", menuStudy);
  v("wrapStudy", wrapStudy);
  v.State("studyBuyUIControllers", studyBuyUIControllers);

  v.State("allUiClosed", allUiClosed);
  v.State("newBuildingShow", newBuildingShow);
  v.State("studyShow", studyShow);
  v.State("setupMiracle", setupMiracle);

  v.Operation("MenuStudyShow", [this] { MenuStudyShow(); });
  v.Operation("CloseAllMenu", [this] { CloseAllMenu(); });
}

void UIController::Start() {
  // Not built yet.
}

void UIController::SetupBuildingsCards() {
  // Not built yet.
}

void UIController::SetupStudyCards() {
  // Not built yet.
}

void UIController::SetupBuildingsSettings() {
  // Not built yet.
}

void UIController::SetupMiracleSettings() {
  // Not built yet.
}

void UIController::RefreshTextUI() {
  // Not built yet.
}

void UIController::CheckNeedResource() {
  // Not built yet.
}

void UIController::MenuNewBuildingShow() {
  // Not built yet.
}

void UIController::MenuStudyShow() {
  // Not built yet.
}

void UIController::CloseAllMenu() {
  // Not built yet.
}

Routine UIController::LoadingCor() {
  // Not built yet.
  co_return;
}

Routine UIController::SetupMiracleSettingsCor() {
  // Not built yet.
  co_return;
}

}  // namespace hex

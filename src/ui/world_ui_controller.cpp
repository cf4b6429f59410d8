#include "ui/world_ui_controller.h"

#include "ads/ad_manager.h"
#include "core/building_data.h"
#include "economy/building_controller.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/rich_text.h"
#include "tutorial/tutorial_controller.h"
#include "ui/ui_specifications_item.h"

namespace hex {

void WorldUIController::Fields(FieldVisitor& v) {
  v("levelController", levelController);
  v("resourcesController", resourcesController);
  v("pricesController", pricesController);
  v("tutorialController", tutorialController);
  v("aDManager", aDManager);
  v.State("tileController", tileController);

  v("openTile", openTile);
  v("buttonOpenTile", buttonOpenTile);
  v("imageOpenTile", imageOpenTile);
  v("colorEnableImageOpenTile", colorEnableImageOpenTile);
  v("colorDisableImageOpenTile", colorDisableImageOpenTile);
  v("textPriceOpenTile", textPriceOpenTile);

  v("nameEra", nameEra);
  v("enableUpgradeColor", enableUpgradeColor);
  v("disableUpgradeColor", disableUpgradeColor);
  v("notUpgradeColor", notUpgradeColor);
  v("templateSpecificationsItemExtraction", templateSpecificationsItemExtraction);
  v.State("buildingController", buildingController);
  v.State("nextBuildingData", nextBuildingData);

  v.State("transformOpenTile", transformOpenTile);
  v.State("transformIsBuilding", transformIsBuilding);
  v.State("priceFinalOpenTile", priceFinalOpenTile);
  v.State("openTileShow", openTileShow);
  v.State("buildingShow", buildingShow);
  v.State("capitalShow", capitalShow);

  v("isBuilding", isBuilding);
  v("textTitleIsBuilding", textTitleIsBuilding);
  v("currentEraBuilding", currentEraBuilding);
  v("nextEraBuilding", nextEraBuilding);
  v("extractionSpecificationBuilding", extractionSpecificationBuilding);
  v("consumptionSpecificationBuilding", consumptionSpecificationBuilding);
  v("extractionWrap", extractionWrap);
  v.State("specificationsItemExtractionGO", specificationsItemExtractionGO);
  v.State("specificationsItemExtraction", specificationsItemExtraction);
  v("consumptionWrap", consumptionWrap);
  v("templateSpecificationsItemConsumption", templateSpecificationsItemConsumption);
  v.State("specificationsItemConsumptionGO", specificationsItemConsumptionGO);
  v.State("specificationsItemConsumption", specificationsItemConsumption);
  v("countExtractionSpecificationBuilding", countExtractionSpecificationBuilding);
  v("countNextExtractionSpecificationBuilding", countNextExtractionSpecificationBuilding);
  v("countConsumptionSpecificationBuilding", countConsumptionSpecificationBuilding);
  v("countNextConsumptionSpecificationBuilding", countNextConsumptionSpecificationBuilding);
  v("nextExtractionBuilding", nextExtractionBuilding);
  v("nextConsumptionBuilding", nextConsumptionBuilding);
  v("titleBoosterGO", titleBoosterGO);
  v("titleBooster", titleBooster);
  v("textConstractionBuildingUpgrade", textConstractionBuildingUpgrade);
  v("textPriceIsBuildingUpgrade", textPriceIsBuildingUpgrade);
  v("buttonIsBuildingUpgrade", buttonIsBuildingUpgrade);
  v("imageIsBuildingUpgrade", imageIsBuildingUpgrade);
  v("colorEnableImageIsBuildingUpgrade", colorEnableImageIsBuildingUpgrade);
  v("colorDisableImageIsBuildingUpgrade", colorDisableImageIsBuildingUpgrade);
  v("plugIsBuildingUpgrade", plugIsBuildingUpgrade);
  v("buttonIsBuildingUpgradeADS", buttonIsBuildingUpgradeADS);
  v("plugIsBuildingUpgradeADS", plugIsBuildingUpgradeADS);
  v("plugTextIsBuildingUpgrade", plugTextIsBuildingUpgrade);
  v("notEnoughFoodText", notEnoughFoodText);
  v("plugMaxAgeReached", plugMaxAgeReached);
  v.State("alldoneConsumption", alldoneConsumption);
  v.State("priceFinalBuildingUpgrade", priceFinalBuildingUpgrade);

  v("capital", capital);
  v("textTitleCapital", textTitleCapital);
  v("currentEraCapital", currentEraCapital);
  v("nextEraCapital", nextEraCapital);
  v("extractionWrapCapital", extractionWrapCapital);
  v.State("specificationsItemExtractionGOCapital", specificationsItemExtractionGOCapital);
  v.State("specificationsItemExtractionCapital", specificationsItemExtractionCapital);
  v("countExtractionSpecificationCapital", countExtractionSpecificationCapital);
  v("countNextExtractionSpecificationCapital", countNextExtractionSpecificationCapital);
  v("nextExtractionCapital", nextExtractionCapital);

  v.Operation("OpenTileBuy", [this] { OpenTileBuy(); });
  v.Operation("UpgradeBuilding", [this] { UpgradeBuilding(); });
  v.Operation("DestroyBuilding", [this] { DestroyBuilding(); });
}

void WorldUIController::Start() {
  // Not built yet.
}

void WorldUIController::OpenTileShow(Vec3) {
  // Not built yet.
}

void WorldUIController::OpenTileBuy() {
  // Not built yet.
}

void WorldUIController::CheckNeedResource() {
  // Not built yet.
}

void WorldUIController::CloseAllWorldCanvas() {
  // Not built yet.
}

void WorldUIController::isBuildingShow(Vec3) {
  // Not built yet.
}

void WorldUIController::CapitalShow(Vec3) {
  // Not built yet.
}

void WorldUIController::UpgradeBuilding() {
  // Not built yet.
}

void WorldUIController::UpgradeADSBuilding() {
  // Not built yet.
}

void WorldUIController::DestroyBuilding() {
  // Not built yet.
}

}  // namespace hex

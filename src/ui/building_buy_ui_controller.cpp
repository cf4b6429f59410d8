#include "ui/building_buy_ui_controller.h"

#include "core/building_data.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/rich_text.h"
#include "ui/ui_controller.h"
#include "ui/ui_specifications_item.h"

namespace hex {

void BuildingBuyUIController::Fields(FieldVisitor& v) {
  v.State("uIController", uIController);
  v.State("buildingData", buildingData);
  v("nameEra", nameEra);
  v("textTitle", textTitle);
  v("imageStatus", imageStatus);
  v("colorEnableImage", colorEnableImage);
  v("colorDisableImage", colorDisableImage);
  v("imageBuilding", imageBuilding);
  v("plug", plug);
  v("plugTextGO", plugTextGO);
  v("plugText", plugText);
  v("extractionWrap", extractionWrap);
  v("templateSpecificationsItemExtraction", templateSpecificationsItemExtraction);
  v.State("specificationsItemExtractionGO", specificationsItemExtractionGO);
  v.State("specificationsItemExtraction", specificationsItemExtraction);
  v("pricesWrap", pricesWrap);
  v("templateSpecificationsItemPrices", templateSpecificationsItemPrices);
  v.State("specificationsItemPricesGO", specificationsItemPricesGO);
  v.State("specificationsItemPrices", specificationsItemPrices);
  v("textConstraction", textConstraction);
  v("textPrices", textPrices);
  v("titleBoosterGO", titleBoosterGO);
  v("titleBooster", titleBooster);
  v.State("button", button);
  v.State("alldone", alldone);
  v.State("alldoneConsumption", alldoneConsumption);
  v.State("priceFinal", priceFinal);
  v.State("textForNeed", textForNeed);
  v.State("enableButtonBuilding", enableButtonBuilding);
  v.Operation("Buy", [this] { Buy(); });
}

void BuildingBuyUIController::StartSetup() {
  // Not built yet.
}

void BuildingBuyUIController::SetupSpecifications() {
  // Not built yet.
}

void BuildingBuyUIController::CheckBuy() {
  // Not built yet.
}

void BuildingBuyUIController::RefreshTextNeed() {
  // Not built yet.
}

void BuildingBuyUIController::EnableButtonBuilding(bool result) {
  enableButtonBuilding = result;
}

void BuildingBuyUIController::Buy() {
  // Not built yet.
}

}  // namespace hex

#include "economy/prices_controller.h"

namespace hex {

void PricesController::Fields(FieldVisitor& v) {
  v("priceDefaultOpenTile", priceDefaultOpenTile);
  v("studyCoefficientOpenTile", studyCoefficientOpenTile);
  v("valueCoefficientPriceOpenTile", valueCoefficientPriceOpenTile);
  v("valueCoefficientPriceResourceOpenTile", valueCoefficientPriceResourceOpenTile);
  v("valueCoefficientPriceBuildings", valueCoefficientPriceBuildings);
  v("valueCoefficientPriceUpgradeBuildings", valueCoefficientPriceUpgradeBuildings);
  v("studyCoefficientBuildings", studyCoefficientBuildings);
  v("valueCoefficientPriceStudy", valueCoefficientPriceStudy);
}

}  // namespace hex

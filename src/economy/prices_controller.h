#pragma once
// The price coefficients of tiles, buildings, upgrades and research.
#include "platform/component.h"

namespace hex {

class PricesController : public Component {
  HEX_COMPONENT(PricesController);

 public:
  float priceDefaultOpenTile = 0;
  float studyCoefficientOpenTile = 1;
  float valueCoefficientPriceOpenTile = 1;
  float valueCoefficientPriceResourceOpenTile = 1;
  float valueCoefficientPriceBuildings = 1;
  float valueCoefficientPriceUpgradeBuildings = 1;
  float studyCoefficientBuildings = 1;
  float valueCoefficientPriceStudy = 1;

  void Fields(FieldVisitor& v) override;
};

}  // namespace hex

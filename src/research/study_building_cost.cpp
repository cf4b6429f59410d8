#include "research/study_building_cost.h"

#include "economy/prices_controller.h"

namespace hex {

namespace {

// The restored buildings are all in place by then.
constexpr float kStartUpWaitSeconds = 0.5f;

}  // namespace

StudyBuildingCost::StudyBuildingCost() : StudyEffect(kStartUpWaitSeconds) {}

void StudyBuildingCost::Apply() {
  PricesController* prices = Prices();
  if (!prices) return;
  prices->studyCoefficientBuildings = CompoundCoefficient();
  ChangeCoefficientPriceBuilding.Raise();
}

}  // namespace hex

/*
 * Stores the compounded coefficient before raising the event, so listeners find the new value;
 * without a price controller neither happens.
 */
#include "research/study_building_cost.h"

#include "economy/prices_controller.h"

namespace hex {

StudyBuildingCost::StudyBuildingCost() : StudyEffect(kAfterRestoreSeconds) {}

void StudyBuildingCost::Apply() {
  PricesController* prices = Prices();
  if (!prices) return;
  prices->studyCoefficientBuildings = CompoundCoefficient();
  ChangeCoefficientPriceBuilding.Raise();
}

}  // namespace hex

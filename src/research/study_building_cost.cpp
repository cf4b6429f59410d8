/*
 * Writes the compounded research effect into the prices controller, then raises the event that
 * building prices listen to.
 */
#include "research/study_building_cost.h"

#include "economy/prices_controller.h"

namespace hex {

namespace {

[[maybe_unused]] const bool kBuildingPricesListen =
    PricesController::ListBuildingPriceEvent(StudyBuildingCost::ChangeCoefficientPriceBuilding);

}  // namespace

StudyBuildingCost::StudyBuildingCost() : StudyEffect(kAfterRestoreSeconds) {}

void StudyBuildingCost::Apply() {
  PricesController* prices = Prices();
  if (!prices) return;
  // Stored before the event, so listeners read the new divisor: an effect of 1.1 at level 2 gives
  // 1.21.
  prices->studyCoefficientBuildings = CompoundCoefficient();
  ChangeCoefficientPriceBuilding.Raise();
}

}  // namespace hex

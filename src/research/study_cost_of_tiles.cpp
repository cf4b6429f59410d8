/*
 * Writes the compounded research effect into the prices controller, then raises the event that
 * tile-opening prices listen to.
 */
#include "research/study_cost_of_tiles.h"

#include "economy/prices_controller.h"

namespace hex {

namespace {

[[maybe_unused]] const bool kOpenTilePricesListen =
    PricesController::ListOpenTilePriceEvent(StudyCostOfTiles::ChangeCoefficientPriceOpenTile);

}  // namespace

StudyCostOfTiles::StudyCostOfTiles() : StudyEffect(kAfterSetUpSeconds) {}

void StudyCostOfTiles::Apply() {
  PricesController* prices = Prices();
  if (!prices) return;
  // Must precede the event, or listeners would work with the old divisor; level 0 stores 1,
  // leaving prices unchanged.
  prices->studyCoefficientOpenTile = CompoundCoefficient();
  ChangeCoefficientPriceOpenTile.Raise();
}

}  // namespace hex

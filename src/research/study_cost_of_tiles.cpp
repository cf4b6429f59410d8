#include "research/study_cost_of_tiles.h"

#include "economy/prices_controller.h"

namespace hex {

namespace {

constexpr float kStartUpWaitSeconds = 0.1f;

}  // namespace

StudyCostOfTiles::StudyCostOfTiles() : StudyEffect(kStartUpWaitSeconds) {}

void StudyCostOfTiles::Apply() {
  PricesController* prices = Prices();
  if (!prices) return;
  prices->studyCoefficientOpenTile = CompoundCoefficient();
  ChangeCoefficientPriceOpenTile.Raise();
}

}  // namespace hex

/*
 * Works out prices and affordability from the arguments alone and keeps no state between calls.
 * For tiles, buildings, upgrades and the Miracle the caller passes in a factor from Growth, while
 * ResearchLevelPrice works out its own. The study divisors must not be zero.
 */
#include "economy/price_rules.h"

#include <algorithm>
#include <cmath>

#include "core/game_helper.h"
#include "core/resource_table.h"

namespace hex::price_rules {

namespace {

constexpr float kCentreDistance = 2.5f;

// `price` less `discount` percent, in the order the shop has always computed it.
float Discounted(float price, float discount) {
  // A price of 200 at 20 percent gives 200 + 4000 / -100 = 160.
  return price + price * discount / -100.0f;
}

}  // namespace

float Growth(float coefficient, float count) {
  return std::pow(coefficient, count);
}

// A plain int count would be ambiguous between the two overloads, so callers pass a float or a
// size_t.
float Growth(float coefficient, size_t count) {
  return Growth(coefficient, static_cast<float>(count));
}

float DistanceScaled(float price, float distance) {
  const float beyondCentre = distance - kCentreDistance;
  const float scaled = price * beyondCentre / kCentreDistance;
  // For a price of 100, a distance of 2 gives -20, so 20 is charged instead.
  return scaled > 0 ? scaled : price * kMinDistanceFactor;
}

float TileOpeningPrice(float basePrice, float growth, float studyDivisor, float distance, bool resourceTile) {
  const float price = DistanceScaled(basePrice * growth / studyDivisor, distance);
  return resourceTile ? price * kResourceTileFactor : price;
}

float BuildingEntryPrice(TypeResource type, float basePrice, float growth, float studyDivisor) {
  if (type == TypeResource::People) return basePrice;
  return basePrice * growth / studyDivisor;
}

float UpgradePrice(float priceUpgrade, float growth, float studyDivisor) {
  return priceUpgrade * growth / studyDivisor;
}

float MiracleEntryPrice(float basePrice, float growth, float studyCoefficient) {
  return GameHelper::Round(Discounted(basePrice * growth, studyCoefficient));
}

float ResearchDiscount(float procentAllBoosterResearch) {
  // Caps from above only: 120 becomes 95. Past 100 the discounted price would turn negative.
  return std::min(procentAllBoosterResearch, kMostResearchDiscount);
}

float ResearchLevelPrice(int numberStudy, float basePrice, float levelGrowth, float level, float discount,
                         float lastPrice) {
  if (numberStudy == kTwoLevelResearch) {
    // With a base price of 100 and 10 percent off, the two levels cost 90 and 2700.
    if (level == 0) return GameHelper::Round(Discounted(basePrice, discount));
    if (level == 1) return GameHelper::Round(Discounted(basePrice * kSecondLevelFactor, discount));
    return lastPrice;
  }
  // Rounded before the discount, and the discounted price keeps its fraction.
  return Discounted(GameHelper::Round(basePrice * Growth(levelGrowth, level)), discount);
}

bool Covers(const Holdings& holdings, TypeResource type, double price) {
  if (type == TypeResource::People) return holdings.people >= price;
  const int stock = StockKindIndex(type);
  // The index is tested first, as -1 would read outside the array.
  return stock >= 0 && holdings.stocks[stock] >= price;
}

bool MeetsEntry(const Holdings& holdings, TypeResource type, float basePrice, float price) {
  // If a record's 50 people were scaled to 80, a population of 60 would still be enough.
  return Covers(holdings, type, type == TypeResource::People ? basePrice : price);
}

bool Sustains(const Holdings& holdings, TypeResource type, double addedConsumption) {
  const int stock = StockKindIndex(type);
  // Strictly above zero: a net rate of 5 does not sustain 5 more.
  return stock >= 0 && holdings.netRates[stock] - addedConsumption > 0;
}

}  // namespace hex::price_rules

/*
 * Fills the figures the price rules read and subtracts a price list, reaching each stock through
 * the member pointers of its table row.
 */
#include "economy/purchases.h"

#include "core/player_data.h"
#include "core/resource_table.h"
#include "economy/resources_controller.h"

namespace hex {

Holdings HoldingsOf(const PlayerData& player, const ResourcesController* ledger) {
  Holdings holdings;
  for (size_t i = 0; i < kStockKinds.size(); ++i) {
    holdings.stocks[i] = player.*kStockKinds[i].stock;
    if (ledger) holdings.netRates[i] = ledger->*kStockKinds[i].minedFinal;
  }
  if (ledger) holdings.people = ledger->people;
  return holdings;
}

void PayPrice(PlayerData& player, const std::vector<TypeResource>& types, const std::vector<float>& prices) {
  // Stops at the shorter list and subtracts without a floor, so affordability must be settled
  // before the call.
  for (size_t i = 0; i < types.size() && i < prices.size(); ++i)
    if (const ResourceKind* kind = FindStockKind(types[i])) player.*kind->stock -= prices[i];
}

}  // namespace hex

#pragma once
// What every purchase of the game shares: the figures the price rules read, taken from the player and the
// ledger, and the payment of a price list. Each purchase itself is one operation of the component that
// offers it (the card's, the world panel's, the research card's, the Miracle's and the HUD's payouts): it
// checks with the price rules, opens the save batch (PlayerData::StockChange), pays, changes the state and
// raises its event, and nothing else does any of that for it.
#include <vector>

#include "core/type_resource.h"
#include "economy/price_rules.h"

namespace hex {

class PlayerData;
class ResourcesController;

// The player's stocks with the ledger's population and net rates; without a ledger nobody lives and
// nothing grows.
Holdings HoldingsOf(const PlayerData& player, const ResourcesController* ledger);

// Takes a price list (parallel lists of kinds and prices) from the player's stocks: People entries are
// asked for, not paid. Call it inside the purchase's save batch.
void PayPrice(PlayerData& player, const std::vector<TypeResource>& types, const std::vector<float>& prices);

}  // namespace hex

#pragma once
// The four stock kinds, each with everything tied to it: its name (also the icon name in sprite tags and
// the debug command), the player's stock, the ledger's totals and the bonus pop-up's icon. Code that goes
// from a kind to one of these looks it up here instead of repeating the list.
#include <array>
#include <string_view>

#include "core/player_data.h"
#include "core/type_resource.h"

namespace hex {

class ResourcesController;

struct ResourceKind {
  TypeResource type;
  std::string_view name;  // the enumeration's member name
  double PlayerData::*stock;
  double ResourcesController::*mined;        // production of the working buildings
  double ResourcesController::*consumption;  // consumption of the placed buildings
  double ResourcesController::*minedFinal;   // net amount a production step adds
};

// In the order of the bonus pop-up's icons. Defined with the ledger (economy/stock_kinds.cpp), whose totals
// it names.
extern const std::array<ResourceKind, 4> kStockKinds;

// The entry of a stock kind; nullptr for People, NumberEra and Default, which have no stock.
const ResourceKind* FindStockKind(TypeResource type);
const ResourceKind* FindStockKind(std::string_view name);
// The kind's place in kStockKinds, which is its icon index in the bonus pop-up; -1 for a kind without stock.
int StockKindIndex(TypeResource type);

}  // namespace hex

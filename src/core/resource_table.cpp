/*
 * Linear searches of kStockKinds by kind or by name, where the first match wins and a miss gives
 * nullptr.
 */
#include "core/resource_table.h"

#include <algorithm>

namespace hex {

namespace {

template <class Matches>
const ResourceKind* FindIf(Matches matches) {
  const auto found = std::find_if(kStockKinds.begin(), kStockKinds.end(), matches);
  // Points into the table itself, not at a copy, which is what lets StockKindIndex subtract the
  // table's start.
  return found == kStockKinds.end() ? nullptr : &*found;
}

}  // namespace

const ResourceKind* FindStockKind(TypeResource type) {
  return FindIf([type](const ResourceKind& kind) { return kind.type == type; });
}

const ResourceKind* FindStockKind(std::string_view name) {
  return FindIf([name](const ResourceKind& kind) { return kind.name == name; });
}

int StockKindIndex(TypeResource type) {
  const ResourceKind* kind = FindStockKind(type);
  return kind ? static_cast<int>(kind - kStockKinds.data()) : -1;
}

}  // namespace hex

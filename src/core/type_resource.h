#pragma once
// The kinds of amounts the economy deals in. The member names double as the icon names of resource sprites;
// core/resource_table.h ties each of the four stock kinds to its stock and its ledger totals.
#include <cstdint>

#include "platform/fields.h"

namespace hex {

enum class TypeResource : int32_t {
  Default = 0,  // no resource
  Money = 1,
  Food = 2,
  Wood = 3,
  Stone = 4,
  People = 5,     // population: a requirement in prices, a house bonus in a booster's list
  NumberEra = 6,  // an era: the era a building lifts the player to when it starts working
};

template <>
struct EnumTraits<TypeResource> {
  static const EnumInfo& Info();
};

// The member name ("Wood"), or "" for a value outside the enumeration.
const char* TypeResourceName(TypeResource type);

}  // namespace hex

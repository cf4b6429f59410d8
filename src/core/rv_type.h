#pragma once
// What a rewarded video is watched for.
#include <cstdint>

#include "platform/fields.h"

namespace hex {

enum class RVType : int32_t {
  none = 0,
  speedUpConstractionBtn = 1,
  moneyBtn = 2,
  foodBtn = 3,
  woodBtn = 4,
  stoneBtn = 5,
  upgradeBtn = 6,
  Chest = 7,
  resourcesMiningBtn = 8,
};

template <>
struct EnumTraits<RVType> {
  static const EnumInfo& Info();
};

}  // namespace hex

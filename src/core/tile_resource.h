#pragma once
// The terrain of a map tile.
#include <cstdint>

#include "platform/fields.h"

namespace hex {

enum class TileResource : int32_t {
  Default = 0,  // plain land
  Animals = 1,
  Lake = 2,
  Wood = 3,
  Stone = 4,
  Oil = 5,
};

template <>
struct EnumTraits<TileResource> {
  static const EnumInfo& Info();
};

}  // namespace hex

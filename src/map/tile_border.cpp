/*
 * Lists the border segments for the visitor and reports a problem unless there are exactly six
 * entries and none of them is null.
 */
#include "map/tile_border.h"

#include <algorithm>

namespace hex {

void TileBorder::Fields(FieldVisitor& v) {
  v("partsBorder", partsBorder);
}

void TileBorder::Check(Problems& problems) const {
  constexpr size_t kSides = 6;
  if (partsBorder.size() != kSides ||
      std::any_of(partsBorder.begin(), partsBorder.end(), [](const auto& r) { return !r; }))
    problems.Add("partsBorder", "must name the 6 sides of the tile's border, one object each");
}

}  // namespace hex

#pragma once
// The six border segments of a tile's look, which the tile shows on the sides that face no open tile.
#include <vector>

#include "platform/component.h"

namespace hex {

class TileBorder : public Component {
  HEX_COMPONENT(TileBorder);

 public:
  // Side k faces the neighbour k * 60 degrees clockwise from the tile's forward direction, seen from above.
  std::vector<Ref<GameObject>> partsBorder;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
};

}  // namespace hex

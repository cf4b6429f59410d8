#pragma once
// The parts of a tile's look that the tile takes as its own when the look is made: the six border segments
// it shows on the sides that face no open tile, the label holder with the price and the upgrade marker,
// the objects that move to the "Tile" layer with the tile, and the templates of the buildings a tile can
// carry once it is open (a tile that names its own list keeps it).
#include <vector>

#include "platform/component.h"

namespace hex {

class RichText;
class TileController;

class TileLookParts : public Component {
  HEX_COMPONENT(TileLookParts);

 public:
  // Side k faces the neighbour k * 60 degrees clockwise from the tile's forward direction, seen from above.
  std::vector<Ref<GameObject>> partsBorder;
  Ref<GameObject> canvasTile;
  Ref<GameObject> textPriceOpenTileGO;
  Ref<RichText> textPriceOpenTile;
  Ref<GameObject> imageBuildingUpgrade;
  std::vector<Ref<GameObject>> goForChangeLayer;
  std::vector<Ref<GameObject>> buildings;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;

  void HandTo(TileController& tile) const;
};

}  // namespace hex

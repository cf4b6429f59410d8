#pragma once
// Shapes of a season's dressing over one tile of wild land (flowers, a snowman): shown only while that tile
// is out of the fog and not yet bought, so a dressing never draws over the clouds of the unexplored map nor
// into a settlement's buildings. The tile is the one nearest the decoration, found once the map is set up.
#include "platform/component.h"

namespace hex {

class TileController;

class SeasonDecoration : public Component {
  HEX_COMPONENT(SeasonDecoration);

 public:
  void Update() override;

 private:
  TileController* NearestTile() const;
  void ShowChildren(bool shown);

  Ref<TileController> tile_;
  bool shown_ = true;
};

}  // namespace hex

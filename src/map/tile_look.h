#pragma once
// What a tile draws once it is revealed: its ground, border, terrain decoration and label holder, made from
// `templateLook` the first time the tile needs them (revealed, or its border drawn). Most tiles of a large
// map stay hidden, and a hidden tile draws only its fog, so its look is never made. The fog over a hidden
// tile is turned by a multiple of 60 degrees picked by the tile's place, so the clouds of the unexplored
// map do not repeat tile after tile.
#include "platform/component.h"

namespace hex {

class TileController;

class TileLook : public Component {
  HEX_COMPONENT(TileLook);

 public:
  // A template whose root carries a TileTerrainView and a TileLookParts.
  Ref<GameObject> templateLook;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  void Awake() override;

  // Makes the look under the tile, once: the tile takes the look's parts (TileLookParts) and its terrain
  // view dresses it. The parts keep the layers the template gives them until the tile moves them with its
  // own.
  void Make();
  bool Made() const { return static_cast<bool>(lookInst_); }

 private:
  void TurnFog(TileController& tile) const;

  Ref<GameObject> lookInst_;
};

}  // namespace hex

#pragma once
// The look of a tile's terrain, on the root of the look a tile is given when first revealed (TileLook): the
// ground colour and the decoration (trees, rocks, a pond...) of its TileResource. The decoration becomes the
// tile's innerModel, which a building hides while it stands.
#include <vector>

#include "core/tile_resource.h"
#include "platform/component.h"
#include "platform/math.h"

namespace hex {

class MeshRenderer;
class TileController;

class TileTerrainView : public Component {
  HEX_COMPONENT(TileTerrainView);

 public:
  Ref<MeshRenderer> ground;
  // One decoration per terrain, in TileResource order; all hidden in the template.
  std::vector<Ref<GameObject>> models;
  Color colorDefault{0.50f, 0.65f, 0.35f};
  Color colorAnimals{0.62f, 0.68f, 0.33f};
  Color colorLake{0.36f, 0.60f, 0.55f};
  Color colorWood{0.33f, 0.52f, 0.28f};
  Color colorStone{0.58f, 0.58f, 0.52f};
  Color colorOil{0.45f, 0.42f, 0.36f};

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;

  // Colours the ground for `tile`'s terrain and makes the decoration of that terrain its innerModel, shown
  // unless a building stands on the tile.
  void Dress(TileController& tile) const;
  Color GroundColor(TileResource terrain) const;
};

}  // namespace hex

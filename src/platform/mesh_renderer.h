#pragma once
// A simple solid shape drawn for its object, in one material colour. Shapes are centred on the object's
// origin and fill `size` (x across, y up, z deep) before the object's own scale applies.
#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace hex {

enum class MeshShape { HexPrism, Box, Cylinder, Cone, Pyramid, BorderSegment, Billboard };

template <>
struct EnumTraits<MeshShape> {
  static const EnumInfo& Info();
};

class MeshRenderer : public Component {
  HEX_COMPONENT(MeshRenderer);

 public:
  MeshShape shape = MeshShape::HexPrism;
  // Extent of the shape. A hexagonal prism has its six corners on the ellipse of size.x by size.z with a
  // corner pointing along +z, so (1, h, 1) is a regular hexagon of corner radius 0.5. A border segment is
  // a flat strip size.x long along x.
  Vec3 size = Vec3::One();
  // Moves the shape away from the object's origin, in the object's own space.
  Vec3 offset = Vec3::Zero();
  Color color = Color::White();
  // For a billboard: the name of the icon it shows, facing the viewer.
  std::string icon;

  void Fields(FieldVisitor& v) override {
    v("shape", shape);
    v("size", size);
    v("offset", offset);
    v("color", color);
    v("icon", icon);
  }
};

}  // namespace hex

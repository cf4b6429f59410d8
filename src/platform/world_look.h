#pragma once
// A dressing of the whole map's colours while its object is active: a tint over every solid shape, snow on
// the faces that look upwards (ground, roofs, tree tops) and another sky behind the map. The winter
// dressing of the promotional levels carries one; with none active the map keeps its own colours. When
// several are active, the one enabled last is used.
#include "platform/component.h"
#include "platform/math.h"

namespace hex {

class WorldLook : public Component {
  HEX_COMPONENT(WorldLook);

 public:
  // Multiplies every shape's colour.
  Color tint = Color::White();
  // How much of an upward face turns to snow: 0 none, 1 all of a flat top.
  float snow = 0;
  Color snowColor{0.94f, 0.96f, 1.0f};
  // Faces turned further from straight up than this (the up part of their normal below it) get no snow.
  float snowLeastUp = 0.45f;
  // The sky behind the map; fully transparent keeps the camera's.
  Color background{0, 0, 0, 0};

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  void OnEnable() override;
  void OnDisable() override;

  // A shape's colour under this look, for a face whose normal has `up` as its upward part.
  Color Apply(Color color, float up) const;
};

}  // namespace hex

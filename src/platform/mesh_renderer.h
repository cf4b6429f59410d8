#pragma once
// A simple solid shape drawn for its object, in one material colour. Shapes are centred on the object's
// origin and fill `size` (x across, y up, z deep) before the object's own scale applies.
#include <cstdint>
#include <string>
#include <vector>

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
  ~MeshRenderer() override;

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
  void OnEnable() override;
  void OnDisable() override;

  // The object's world placement, worked out again only after the object or one of its parents moved.
  struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  const Placement& WorldPlacement() const;
  // Increases with every registration: the order among shapes at the same depth.
  uint64_t RegistrationOrder() const { return registrationOrder_; }

 private:
  friend class MeshRegistry;
  static constexpr size_t kNotRegistered = SIZE_MAX;
  size_t registryIndex_ = kNotRegistered;
  uint64_t registrationOrder_ = 0;
  mutable Placement placement_;
  mutable uint64_t placementStamp_ = UINT64_MAX;
};

// The mesh renderers of a world that are awake, enabled and on active objects, in no particular order;
// kept as they are enabled, disabled and destroyed, so the renderer never walks the hierarchy.
class MeshRegistry {
 public:
  const std::vector<MeshRenderer*>& Meshes() const { return meshes_; }
  void Add(MeshRenderer* mesh);
  void Remove(MeshRenderer* mesh);

 private:
  std::vector<MeshRenderer*> meshes_;
  uint64_t lastOrder_ = 0;
};

}  // namespace hex

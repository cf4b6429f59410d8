#pragma once
// A simple solid shape drawn for its object, in one material colour. Shapes are centred on the object's
// origin and fill `size` (x across, y up, z deep) before the object's own scale applies.
#include <cstdint>
#include <string>
#include <unordered_map>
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
  static constexpr size_t kNotListed = SIZE_MAX;
  // Each a place in one of the registry's lists, so that leaving any of them costs the same on any map.
  size_t registryIndex_ = kNotListed;
  size_t freshIndex_ = kNotListed;  // registered or moved since the registry last placed it
  size_t cellIndex_ = kNotListed;   // in its cell's list, or among the unplaced
  uint64_t registrationOrder_ = 0;
  uint64_t cellKey_ = 0;
  bool inCell_ = false;
  mutable Placement placement_;
  mutable uint64_t placementStamp_ = UINT64_MAX;
};

// The mesh renderers of a world that are awake, enabled and on active objects, kept as they are enabled,
// disabled and destroyed, so the renderer never walks the hierarchy. Adding and removing a mesh costs the
// same however many there are, in any order, drawn or not. They are listed in square cells of
// the x/z plane by where their shape lies, so a view need only look at the cells it may see. Placement
// and extent are read when a mesh is registered and whenever its object or a parent moves; a shape that
// grows by its own size or offset alone keeps its old cell until then.
class MeshRegistry {
 public:
  static constexpr float kCellSize = 8.0f;

  const std::vector<MeshRenderer*>& Meshes() const { return meshes_; }
  void Add(MeshRenderer* mesh);
  void Remove(MeshRenderer* mesh);

  // Brings the cells up to date with the objects the world reports as moved and the meshes registered
  // since the last call.
  void Refresh(World& world);
  // Calls `visit` with every mesh of each cell for which `mayShow(centre, radius)` says that the sphere
  // around everything listed in it may be seen.
  template <class MayShow, class Visit>
  void ForEachInView(MayShow&& mayShow, Visit&& visit) const {
    for (const auto& [key, cell] : cells_)
      if (mayShow(cell.centre, cell.radius))
        for (MeshRenderer* mesh : cell.meshes) visit(*mesh);
    for (MeshRenderer* mesh : unplaced_) visit(*mesh);
  }

 private:
  struct Cell {
    std::vector<MeshRenderer*> meshes;
    Vec3 min, max;  // bounds of what was ever listed here
    Vec3 centre;
    float radius = 0;
  };
  void Place(MeshRenderer* mesh);
  void Unlist(MeshRenderer* mesh);
  void MarkFresh(MeshRenderer* mesh);
  // Adds `mesh` to `list` and keeps its place in `index`; Drop takes it out by moving the last one there.
  static void Append(std::vector<MeshRenderer*>& list, MeshRenderer* mesh, size_t MeshRenderer::*index);
  static void Drop(std::vector<MeshRenderer*>& list, MeshRenderer* mesh, size_t MeshRenderer::*index);

  std::vector<MeshRenderer*> meshes_;
  std::vector<MeshRenderer*> fresh_;
  std::vector<MeshRenderer*> unplaced_;  // placed by no number: looked at by every view
  std::unordered_map<uint64_t, Cell> cells_;
  uint64_t lastOrder_ = 0;
};

}  // namespace hex

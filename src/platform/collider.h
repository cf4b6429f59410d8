#pragma once
// A solid shape on an object that the physics queries (sphere overlaps, ray casts) can find. It is on its
// object's layer, whatever that layer is at the moment of the query, and it is found only while it is
// enabled and its object is active.
#include <cstdint>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace hex {

enum class ColliderShape { HexPrism, Sphere, Box };

template <>
struct EnumTraits<ColliderShape> {
  static const EnumInfo& Info();
};

class Physics;

// The collider's shape where it is in the world, as the queries last read it from its transform.
struct ColliderPlacement {
  Vec3 centre;
  Quat rotation;  // of the shape; for a hexagonal prism it includes `hexAngle`
  Quat inverseRotation;
  float radius = 0;  // sphere radius, or corner radius of the hexagon
  Vec3 halfExtents;  // box half sizes; for a prism y is half its height
  Vec3 boundsMin, boundsMax;
};

class Collider : public Component {
  HEX_COMPONENT(Collider);

 public:
  ColliderShape shape = ColliderShape::HexPrism;
  // Shape centre in the object's own space.
  Vec3 centre = Vec3::Zero();
  // Hexagonal prism: distance from the centre to a corner. Sphere: its radius.
  float radius = 1.0f;
  // Hexagonal prism: its height, centred on `centre`.
  float height = 0.25f;
  // Hexagonal prism: turn of the hexagon about the object's up axis, in degrees. At 0 two flat sides face
  // the object's front and back and two corners point along its right and left, so the six neighbours of
  // a tile lie across the sides at 0, 60, ... 300 degrees from its forward direction.
  float hexAngle = 0.0f;
  // Box: its full size along the object's x, y and z.
  Vec3 size = Vec3::One();

  void Fields(FieldVisitor& v) override {
    v("shape", shape);
    v("centre", centre);
    v("radius", radius);
    v("height", height);
    v("hexAngle", hexAngle);
    v("size", size);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The placement computed from the transform and the shape fields now.
  ColliderPlacement ComputePlacement() const;
  // Distance from `point` to the shape (0 inside), using the placement the physics cached.
  float DistanceTo(Vec3 point) const;
  // Distance along the ray to where it enters the shape, if it does so at a distance of 0 or more; a ray
  // that starts inside the shape does not hit it. `normal` is the outward normal at the entry point.
  bool IntersectRay(const Ray& ray, float& distance, Vec3& normal) const;

  // Call after changing the shape fields of an enabled collider, so queries see the new shape at once.
  void ShapeChanged();

  const ColliderPlacement& Placement() const { return placement_; }
  bool IsRegistered() const { return registered_; }

 private:
  friend class Physics;

  // Bookkeeping of the physics queries.
  ColliderPlacement placement_;
  uint64_t stamp_ = 0;      // transform WorldStamp the placement was computed for
  uint64_t order_ = 0;      // registration number; results come in this order
  uint64_t visitMark_ = 0;  // last query that looked at this collider
  int cellX0_ = 0, cellZ0_ = 0, cellX1_ = -1, cellZ1_ = -1;  // grid cells it is listed in (none: x1 < x0)
  bool registered_ = false;
  bool placed_ = false;     // listed in the grid (or in the oversized list)
  bool oversized_ = false;  // covers too many cells; tested by every query
  size_t index_ = 0;        // position in the physics' list of all colliders
};

}  // namespace hex

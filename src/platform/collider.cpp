#include "platform/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics.h"
#include "platform/world.h"

namespace hex {

const EnumInfo& EnumTraits<ColliderShape>::Info() {
  static const EnumInfo info{"ColliderShape", {{"HexPrism", 0}, {"Sphere", 1}, {"Box", 2}}};
  return info;
}

namespace {

constexpr float kSin60 = 0.86602540378f;

// A pair of parallel planes, in the shape's own space: |p . normal| <= halfWidth.
struct Slab {
  Vec3 normal;
  float halfWidth;
};

// A hexagonal prism is four slabs: top and bottom, front and back, and the two slanted side pairs.
int HexSlabs(const ColliderPlacement& p, Slab* slabs) {
  float apothem = p.radius * kSin60;
  slabs[0] = {{0, 1, 0}, p.halfExtents.y};
  slabs[1] = {{0, 0, 1}, apothem};
  slabs[2] = {{kSin60, 0, 0.5f}, apothem};
  slabs[3] = {{kSin60, 0, -0.5f}, apothem};
  return 4;
}

int BoxSlabs(const ColliderPlacement& p, Slab* slabs) {
  slabs[0] = {{1, 0, 0}, p.halfExtents.x};
  slabs[1] = {{0, 1, 0}, p.halfExtents.y};
  slabs[2] = {{0, 0, 1}, p.halfExtents.z};
  return 3;
}

float SqrDistanceToSegment(float px, float pz, float ax, float az, float bx, float bz) {
  float dx = bx - ax, dz = bz - az;
  float length = dx * dx + dz * dz;
  // A hexagon of no size has segments of no length: its nearest point is the segment's one point.
  float t = length > 0 ? std::clamp(((px - ax) * dx + (pz - az) * dz) / length, 0.0f, 1.0f) : 0.0f;
  float ex = px - (ax + dx * t), ez = pz - (az + dz * t);
  return ex * ex + ez * ez;
}

// Squared distance in the x/z plane from a point to a regular hexagon with corners on the x axis.
float SqrDistanceToHexagon(float x, float z, float cornerRadius) {
  // The hexagon is symmetric about both axes, so the nearest point lies in the point's own quadrant.
  x = std::fabs(x), z = std::fabs(z);
  float apothem = cornerRadius * kSin60;
  if (z <= apothem && kSin60 * x + 0.5f * z <= apothem) return 0;
  float half = cornerRadius * 0.5f;
  float top = SqrDistanceToSegment(x, z, 0, apothem, half, apothem);
  float slant = SqrDistanceToSegment(x, z, half, apothem, cornerRadius, 0);
  return std::min(top, slant);
}

float OverhangBeyond(float value, float halfWidth) {
  return std::max(0.0f, std::fabs(value) - halfWidth);
}

// Entry and exit of a ray (in the shape's own space) through the intersection of slabs.
bool IntersectSlabs(Vec3 origin, Vec3 direction, const Slab* slabs, int count, float& tEnter, Vec3& normal) {
  tEnter = -INFINITY;
  float tExit = INFINITY;
  for (int i = 0; i < count; ++i) {
    float along = Dot(direction, slabs[i].normal);
    float offset = Dot(origin, slabs[i].normal);
    if (std::fabs(along) < 1e-9f) {
      if (std::fabs(offset) > slabs[i].halfWidth) return false;
      continue;
    }
    float t1 = (-slabs[i].halfWidth - offset) / along;
    float t2 = (slabs[i].halfWidth - offset) / along;
    Vec3 entryNormal = slabs[i].normal * (along > 0 ? -1.0f : 1.0f);
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tEnter) tEnter = t1, normal = entryNormal;
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  return tEnter >= 0;
}

bool IntersectSphere(Vec3 origin, Vec3 direction, float radius, float& tEnter, Vec3& normal) {
  float b = Dot(origin, direction);
  float c = origin.SqrLength() - radius * radius;
  if (c < 0) return false;  // starts inside
  float discriminant = b * b - c;
  if (discriminant < 0 || b > 0) return false;
  tEnter = -b - std::sqrt(discriminant);
  normal = (origin + direction * tEnter).Normalized();
  return true;
}

Vec3 AbsVec(Vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Half size of the world box around a shape of local half extents `h` turned by `r`.
Vec3 RotatedHalfExtents(Quat r, Vec3 h) {
  return AbsVec(r * Vec3{h.x, 0, 0}) + AbsVec(r * Vec3{0, h.y, 0}) + AbsVec(r * Vec3{0, 0, h.z});
}

}  // namespace

void Collider::OnEnable() {
  GetWorld().GetPhysics().Register(this);
}
void Collider::OnDisable() {
  GetWorld().GetPhysics().Unregister(this);
}
void Collider::OnDestroy() {
  GetWorld().GetPhysics().Unregister(this);
}

void Collider::ShapeChanged() {
  if (registered_) GetWorld().GetPhysics().Replace(this);
}

ColliderPlacement Collider::ComputePlacement() const {
  const Transform& t = GetTransform();
  Vec3 scale = AbsVec(t.LossyScale());
  ColliderPlacement p;
  p.centre = t.TransformPoint(centre);
  p.rotation = t.Rotation();
  Vec3 boundsHalf;
  switch (shape) {
    case ColliderShape::HexPrism: {
      p.rotation = p.rotation * Quat::AngleAxis(hexAngle, Vec3::Up());
      p.radius = std::fabs(radius) * std::max(scale.x, scale.z);
      p.halfExtents = {p.radius, std::fabs(height) * scale.y * 0.5f, p.radius};
      boundsHalf = RotatedHalfExtents(p.rotation, p.halfExtents);
      break;
    }
    case ColliderShape::Sphere:
      p.radius = std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
      boundsHalf = {p.radius, p.radius, p.radius};
      break;
    case ColliderShape::Box:
      p.halfExtents = AbsVec(size).Scaled(scale) * 0.5f;
      boundsHalf = RotatedHalfExtents(p.rotation, p.halfExtents);
      break;
  }
  p.inverseRotation = p.rotation.Inverse();
  p.boundsMin = p.centre - boundsHalf;
  p.boundsMax = p.centre + boundsHalf;
  return p;
}

float Collider::DistanceTo(Vec3 point) const {
  const ColliderPlacement& p = placement_;
  Vec3 local = p.inverseRotation * (point - p.centre);
  switch (shape) {
    case ColliderShape::HexPrism: {
      float vertical = OverhangBeyond(local.y, p.halfExtents.y);
      return std::sqrt(SqrDistanceToHexagon(local.x, local.z, p.radius) + vertical * vertical);
    }
    case ColliderShape::Sphere:
      return std::max(0.0f, local.Length() - p.radius);
    case ColliderShape::Box:
      return Vec3{OverhangBeyond(local.x, p.halfExtents.x), OverhangBeyond(local.y, p.halfExtents.y),
                  OverhangBeyond(local.z, p.halfExtents.z)}
          .Length();
  }
  return INFINITY;
}

bool Collider::IntersectRay(const Ray& ray, float& distance, Vec3& normal) const {
  const ColliderPlacement& p = placement_;
  Vec3 origin = p.inverseRotation * (ray.origin - p.centre);
  Vec3 direction = p.inverseRotation * ray.direction;
  Vec3 localNormal;
  bool hit = false;
  Slab slabs[4];
  switch (shape) {
    case ColliderShape::HexPrism:
      hit = IntersectSlabs(origin, direction, slabs, HexSlabs(p, slabs), distance, localNormal);
      break;
    case ColliderShape::Sphere:
      hit = IntersectSphere(origin, direction, p.radius, distance, localNormal);
      break;
    case ColliderShape::Box:
      hit = IntersectSlabs(origin, direction, slabs, BoxSlabs(p, slabs), distance, localNormal);
      break;
  }
  if (hit) normal = p.rotation * localNormal;
  return hit;
}

}  // namespace hex

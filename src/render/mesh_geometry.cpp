#include "render/mesh_geometry.h"

#include <cmath>

namespace hex {
namespace {

constexpr int kRoundSegments = 14;
// Corner radius of a unit square.
constexpr float kHalfDiagonal = 0.70710678f;

MeshFace Face(std::initializer_list<Vec3> corners) {
  MeshFace f;
  for (Vec3 c : corners) f.corners[f.count++] = c;
  return f;
}

// Orients the face outward (away from the centre) and gives it its normal.
MeshFace Finish(MeshFace f) {
  Vec3 n = Cross(f.corners[1] - f.corners[0], f.corners[2] - f.corners[0]).Normalized();
  Vec3 centre;
  for (int i = 0; i < f.count; ++i) centre += f.corners[i];
  centre = centre / static_cast<float>(f.count);
  if (Dot(n, centre) < 0) {
    for (int i = 0, j = f.count - 1; i < j; ++i, --j) std::swap(f.corners[i], f.corners[j]);
    n = -n;
  }
  f.normal = n;
  return f;
}

// Corners of a regular polygon around the y axis, starting `startDegrees` clockwise from +z (seen from
// above).
std::vector<Vec3> Ring(int sides, float y, float startDegrees, float radius) {
  std::vector<Vec3> ring;
  for (int i = 0; i < sides; ++i) {
    float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kDegToRad;
    ring.push_back({radius * std::sin(a), y, radius * std::cos(a)});
  }
  return ring;
}

MeshFace Cap(const std::vector<Vec3>& ring) {
  MeshFace f;
  for (Vec3 c : ring) f.corners[f.count++] = c;
  return Finish(f);
}

std::vector<MeshFace> Prism(int sides, float startDegrees, float radius) {
  auto top = Ring(sides, 0.5f, startDegrees, radius);
  auto bottom = Ring(sides, -0.5f, startDegrees, radius);
  std::vector<MeshFace> faces{Cap(top), Cap(bottom)};
  for (int i = 0; i < sides; ++i) {
    int j = (i + 1) % sides;
    faces.push_back(Finish(Face({bottom[i], bottom[j], top[j], top[i]})));
  }
  return faces;
}

std::vector<MeshFace> Spire(int sides, float startDegrees, float radius) {
  auto base = Ring(sides, -0.5f, startDegrees, radius);
  Vec3 apex{0, 0.5f, 0};
  std::vector<MeshFace> faces{Cap(base)};
  for (int i = 0; i < sides; ++i) {
    // The centre of a thin spire face can sit on the wrong side of the origin; orient by the base edge.
    MeshFace f = Face({base[i], base[(i + 1) % sides], apex});
    Vec3 n = Cross(f.corners[1] - f.corners[0], f.corners[2] - f.corners[0]).Normalized();
    Vec3 edgeMid = (base[i] + base[(i + 1) % sides]) * 0.5f;
    if (Dot(n, Vec3{edgeMid.x, 0, edgeMid.z}) < 0) {
      std::swap(f.corners[0], f.corners[2]);
      n = -n;
    }
    f.normal = n;
    faces.push_back(f);
  }
  return faces;
}

// Flat, seen from above only.
std::vector<MeshFace> Strip() {
  MeshFace f = Face({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
  f.normal = Vec3::Up();
  return {f};
}

}  // namespace

const std::vector<MeshFace>& UnitMeshFaces(MeshShape shape) {
  static const std::vector<MeshFace> hex = Prism(6, 0, 0.5f);
  static const std::vector<MeshFace> box = Prism(4, 45, kHalfDiagonal);
  static const std::vector<MeshFace> cylinder = Prism(kRoundSegments, 0, 0.5f);
  static const std::vector<MeshFace> cone = Spire(kRoundSegments, 0, 0.5f);
  static const std::vector<MeshFace> pyramid = Spire(4, 45, kHalfDiagonal);
  static const std::vector<MeshFace> strip = Strip();
  static const std::vector<MeshFace> none;
  switch (shape) {
    case MeshShape::HexPrism:
      return hex;
    case MeshShape::Box:
      return box;
    case MeshShape::Cylinder:
      return cylinder;
    case MeshShape::Cone:
      return cone;
    case MeshShape::Pyramid:
      return pyramid;
    case MeshShape::BorderSegment:
      return strip;
    case MeshShape::Billboard:
      return none;
  }
  return none;
}

}  // namespace hex

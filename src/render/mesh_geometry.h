#pragma once
// The faces of each solid shape, in the shape's unit space: centred on the origin, spanning -0.5 to 0.5 on
// every axis. Every shape is convex, so once faces turned away from the viewer are dropped the rest never
// overlap each other.
#include <array>
#include <vector>

#include "platform/math.h"
#include "platform/mesh_renderer.h"

namespace hex {

struct MeshFace {
  static constexpr int kMaxCorners = 16;
  std::array<Vec3, kMaxCorners> corners{};  // in order around the face
  int count = 0;
  Vec3 normal;  // outward, unit length
};

// Faces of `shape` (none for a billboard, which the renderer draws as a facing icon).
const std::vector<MeshFace>& UnitMeshFaces(MeshShape shape);

}  // namespace hex

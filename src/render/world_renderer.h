#pragma once
// Draws the world's meshes as the main camera sees them: flat-shaded triangles through SDL_RenderGeometry,
// whole shapes sorted far to near (painter's algorithm) and the faces of each shape that turn away from
// the camera dropped, which is exact for convex shapes that do not cut into each other. Only the meshes
// of the world's registry are looked at, and those wholly beside the view are dropped before sorting.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace hex {

class Camera;
class IconAtlas;
class MeshRenderer;
class World;
class WorldLook;

// The main camera's projection as the renderer uses it: the same numbers as Camera::WorldToScreenPoint,
// with the per-frame parts worked out once.
struct CameraView {
  Vec3 position;
  Quat inverseRotation;
  float halfHeight = 1, halfWidth = 1;  // tangents of the half angles of view
  float nearPlane = 0.3f, farPlane = 1000;
  Vec2 screenSize{540, 960};

  static CameraView Of(const Camera& camera);
  Vec3 ToCameraSpace(Vec3 world) const { return inverseRotation * (world - position); }
  // Camera space to screen pixels with the origin at the top left (y down), as SDL draws.
  Vec2 ToDrawPoint(Vec3 cameraSpace) const {
    float vx = (cameraSpace.x / (cameraSpace.z * halfWidth) + 1) * 0.5f;
    float vy = (cameraSpace.y / (cameraSpace.z * halfHeight) + 1) * 0.5f;
    return {vx * screenSize.x, (1 - vy) * screenSize.y};
  }
  // Whether a sphere (centre in camera space) may show: it is not wholly beyond a side of the view.
  bool SphereMayShow(Vec3 cameraSpace, float radius) const;
  // Pixels per world unit at a depth.
  float PixelsPerUnit(float depth) const { return screenSize.y / (2 * halfHeight * depth); }
};

class WorldRenderer {
 public:
  WorldRenderer(SDL_Renderer* renderer, IconAtlas& icons);

  // Clears to the camera's background and draws every active mesh on a layer the camera draws. Without a
  // main camera it only clears. Shapes wholly under one of `covers` (draw coordinates, y down: opaque
  // interface panels drawn over the world afterwards) are skipped.
  void Draw(World& world, const std::vector<SDL_FRect>& covers = {});
  // Shapes drawn by the last Draw, those on screen (for tests and benchmarks).
  size_t DrawnShapes() const { return drawnShapes_; }

 private:
  struct Item {
    float depth;
    size_t first, count;  // vertex range in staged_
    SDL_Texture* texture;
    bool opaque;  // drawn without blending, which the software renderer fills much faster
    uint64_t order;
  };
  // The shape's staged vertices all lie inside one of the covers.
  static bool Covered(const SDL_Vertex* first, size_t count, const std::vector<SDL_FRect>& covers);
  void Stage(const MeshRenderer& mesh, const CameraView& view);
  void StageBillboard(const MeshRenderer& mesh, const CameraView& view, Vec3 centre, float depth);
  void Flush(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture, bool opaque);

  SDL_Renderer* renderer_;
  IconAtlas& icons_;
  std::vector<Item> items_;
  std::vector<SDL_Vertex> staged_;
  std::vector<SDL_Vertex> batch_;
  size_t drawnShapes_ = 0;
  const WorldLook* look_ = nullptr;  // the map's dressing of this Draw
};

}  // namespace hex

/*
 * Turns the meshes of a world into coloured triangles and paints them far to near. Draw clears the
 * target, asks the registry for meshes in view and has Stage project each one into a shared vertex
 * list, with one item recording the shape's vertex range, depth and texture. The items are then
 * sorted by depth and copied into a batch, which Flush sends out each time the texture or opacity
 * changes. Sorting moves the items, so the staged vertices stay put and the ranges remain valid.
 */
#include "render/world_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/mesh_renderer.h"
#include "platform/world.h"
#include "platform/world_look.h"
#include "render/icon_atlas.h"
#include "render/mesh_geometry.h"
#include "render/painter.h"

namespace hex {
namespace {

// Sunlight from above, a little from the viewer's left and from behind the viewer.
const Vec3 kToLight = Vec3{-0.35f, 1.0f, -0.5f}.Normalized();
// Ambient and diffuse add up to 1: a face square to the light keeps its full colour, one turned
// away from it keeps half.
constexpr float kAmbient = 0.5f;
constexpr float kDiffuse = 0.5f;

// The look recolours first, using how far the face points up, and light is applied to the result.
// Alpha is not dimmed.
SDL_Color Shade(Color c, Vec3 normal, const WorldLook* look) {
  if (look) c = look->Apply(c, normal.y);
  float light = kAmbient + kDiffuse * std::max(0.0f, Dot(normal, kToLight));
  return ToSdlColor({c.r * light, c.g * light, c.b * light, c.a});
}

}  // namespace

CameraView CameraView::Of(const Camera& camera) {
  CameraView view;
  const Transform& t = camera.GetTransform();
  view.position = t.Position();
  view.inverseRotation = t.Rotation().Inverse();
  // With a 60 degree field of view this is tan(30°), about 0.577; an aspect of 0.5625 then gives a
  // half width of about 0.325.
  view.halfHeight = std::tan(camera.fieldOfView * kDegToRad * 0.5f);
  view.halfWidth = view.halfHeight * camera.Aspect();
  view.nearPlane = camera.nearClipPlane;
  view.farPlane = camera.farClipPlane;
  view.screenSize = camera.ScreenSize();
  return view;
}

WorldRenderer::WorldRenderer(SDL_Renderer* renderer, IconAtlas& icons) : renderer_(renderer), icons_(icons) {}

// Tests the bounding box of the vertices against one cover at a time, so a shape hidden only by
// two covers together still counts as uncovered.
bool WorldRenderer::Covered(const SDL_Vertex* first, size_t count, const std::vector<SDL_FRect>& covers) {
  if (covers.empty() || count == 0) return false;
  float left = first->position.x, right = left, top = first->position.y, bottom = top;
  for (const SDL_Vertex* v = first; v != first + count; ++v) {
    left = std::min(left, v->position.x), right = std::max(right, v->position.x);
    top = std::min(top, v->position.y), bottom = std::max(bottom, v->position.y);
  }
  for (const SDL_FRect& c : covers)
    if (left >= c.x && right <= c.x + c.w && top >= c.y && bottom <= c.y + c.h) return true;
  return false;
}

void WorldRenderer::Draw(World& world, const std::vector<SDL_FRect>& covers) {
  Camera* camera = world.MainCamera();
  look_ = world.ActiveLook();
  Color sky = camera ? camera->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
  // A look's background with some alpha wins over the camera's colour, and over the fallback when
  // there is no camera.
  if (look_ && look_->background.a > 0) sky = look_->background;
  SDL_Color background = ToSdlColor(sky);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer_);
  drawnShapes_ = 0;
  if (!camera || !camera->IsActiveAndEnabled()) return;

  CameraView view = CameraView::Of(*camera);
  items_.clear();
  staged_.clear();
  MeshRegistry& meshes = world.GetMeshes();
  meshes.Refresh(world);
  // The radius widens the depth range at both ends, so a cell that straddles the near or far plane
  // is kept; Stage then judges each mesh by itself.
  auto cellMayShow = [&view](Vec3 centre, float radius) {
    Vec3 c = view.ToCameraSpace(centre);
    return c.z + radius > view.nearPlane && c.z - radius <= view.farPlane && view.SphereMayShow(c, radius);
  };
  meshes.ForEachInView(cellMayShow, [&](const MeshRenderer& mesh) {
    if (camera->DrawsLayer(mesh.GetGameObject().Layer())) Stage(mesh, view);
  });
  // Shapes at the same depth draw in the order their renderers were registered, whatever the registry's
  // order.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    // Stage lets no NaN depth through, which matters because one would break the strict ordering
    // std::sort needs.
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });

  batch_.clear();
  SDL_Texture* batchTexture = nullptr;
  bool batchOpaque = true;
  size_t drawn = 0;
  for (const Item& item : items_) {
    if (Covered(staged_.data() + item.first, item.count, covers)) continue;
    ++drawn;
    // Only neighbours in depth order share a batch, since grouping by texture would upset far to
    // near. Plain, plain, icon, plain makes three draws.
    if (item.texture != batchTexture || item.opaque != batchOpaque) {
      Flush(batch_, batchTexture, batchOpaque);
      batchTexture = item.texture;
      batchOpaque = item.opaque;
    }
    batch_.insert(batch_.end(), staged_.begin() + static_cast<long>(item.first),
                  staged_.begin() + static_cast<long>(item.first + item.count));
  }
  Flush(batch_, batchTexture, batchOpaque);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  drawnShapes_ = drawn;
}

bool CameraView::SphereMayShow(Vec3 cameraSpace, float radius) const {
  // Distances to the four side planes of the view, each plane through the eye; outside one: not seen.
  // Written as "inside" so that a sphere that is no number counts as seen and is judged by its faces.
  const Vec3& c = cameraSpace;
  // These factors turn the radius into a sideways reach along the slanted plane. With halfWidth
  // 0.75 the factor is 1.25: at z = 4 the edge is at x = 3, and a sphere of radius 1 may show up
  // to x = 4.25.
  float sideX = std::sqrt(1 + halfWidth * halfWidth), sideY = std::sqrt(1 + halfHeight * halfHeight);
  return !(std::fabs(c.x) - c.z * halfWidth > radius * sideX ||
           std::fabs(c.y) - c.z * halfHeight > radius * sideY);
}

void WorldRenderer::Stage(const MeshRenderer& mesh, const CameraView& view) {
  const MeshRenderer::Placement& placement = mesh.WorldPlacement();
  const Quat& rotation = placement.rotation;
  const Vec3& scale = placement.scale;
  Vec3 centre = placement.position + rotation * scale.Scaled(mesh.offset);
  Vec3 centreInView = view.ToCameraSpace(centre);
  float depth = centreInView.z;
  // Written as "inside" so that a placement that is not a number is skipped too.
  if (!(depth > view.nearPlane && depth <= view.farPlane)) return;
  if (mesh.shape == MeshShape::Billboard) {
    StageBillboard(mesh, view, centre, depth);
    return;
  }

  Vec3 extent = scale.Scaled(mesh.size);
  // Every shape lies inside the box of its extent around the centre.
  if (!view.SphereMayShow(centreInView, 0.5f * extent.Length())) return;
  // The range starts at the current end of staged_; its count is filled in once the faces are
  // added.
  Item item{depth, staged_.size(), 0, nullptr, mesh.color.a >= 1, mesh.RegistrationOrder()};
  Vec2 points[MeshFace::kMaxCorners];
  for (const MeshFace& face : UnitMeshFaces(mesh.shape)) {
    // Normals go through the inverse of the stretch so they stay at right angles to stretched faces.
    Vec3 n = face.normal;
    // Keeps the division below finite when a shape is flattened to zero along an axis.
    auto safe = [](float v) { return std::fabs(v) < 1e-6f ? 1e-6f : v; };
    Vec3 normal =
        (rotation * Vec3{n.x / safe(extent.x), n.y / safe(extent.y), n.z / safe(extent.z)}).Normalized();
    Vec3 first = centre + rotation * extent.Scaled(face.corners[0]);
    // The face is dropped when its normal points away from the eye or it is seen edge-on. Any
    // corner would do, as all lie in the face's plane.
    if (Dot(normal, first - view.position) >= 0) continue;
    bool visible = true;
    for (int i = 0; i < face.count && visible; ++i) {
      Vec3 cam = view.ToCameraSpace(centre + rotation * extent.Scaled(face.corners[i]));
      // One corner at or behind the near plane drops the whole face, as the projection divides by
      // this depth.
      visible = cam.z > view.nearPlane;
      if (visible) points[i] = view.ToDrawPoint(cam);
    }
    if (!visible) continue;
    SDL_Color colour = Shade(mesh.color, normal, look_);
    // Splits the face into a fan around corner 0: four corners give 0,1,2 and 0,2,3.
    for (int i = 1; i + 1 < face.count; ++i)
      for (int k : {0, i, i + 1}) staged_.push_back({{points[k].x, points[k].y}, colour, {0, 0}});
  }
  // A shape that lost all its faces gets no item, so it is not counted as drawn.
  item.count = staged_.size() - item.first;
  if (item.count > 0) items_.push_back(item);
}

void WorldRenderer::StageBillboard(const MeshRenderer& mesh, const CameraView& view, Vec3 centre,
                                   float depth) {
  Vec3 scale = mesh.WorldPlacement().scale;
  // The square's side comes from the width alone. With a screen height of 960, halfHeight 0.5 and
  // depth 10, a unit is 96 pixels, so a width of 0.5 gives 48.
  float pixels = mesh.size.x * std::fabs(scale.x) * view.PixelsPerUnit(depth);
  Vec2 c = view.ToDrawPoint(view.ToCameraSpace(centre));
  float h = pixels * 0.5f;
  if (c.x + h < 0 || c.x - h > view.screenSize.x || c.y + h < 0 || c.y - h > view.screenSize.y) return;
  SDL_Texture* texture = icons_.Get(mesh.icon, pixels);
  SDL_Color tint = ToSdlColor(mesh.color);
  SDL_Vertex corners[4] = {{{c.x - h, c.y - h}, tint, {0, 0}},
                           {{c.x + h, c.y - h}, tint, {1, 0}},
                           {{c.x + h, c.y + h}, tint, {1, 1}},
                           {{c.x - h, c.y + h}, tint, {0, 1}}};
  // Marked as not opaque whatever the tint's alpha, so the icon is blended over what lies behind
  // it.
  Item item{depth, staged_.size(), 6, texture, false, mesh.RegistrationOrder()};
  for (int k : {0, 1, 2, 0, 2, 3}) staged_.push_back(corners[k]);
  items_.push_back(item);
}

void WorldRenderer::Flush(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture, bool opaque) {
  SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!vertices.empty())
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
  // Callers pass batch_ itself as `vertices`, so it may be emptied only after the draw call.
  batch_.clear();
}

}  // namespace hex

/*
 * Enabling a mesh adds it to the world's registry and marks it fresh; the next Refresh puts it,
 * together with enabled meshes under moved objects, into a grid cell or among the unplaced. The
 * registry holds bare pointers, and each mesh stores its own index in the lists. Entries therefore
 * go in and out through Append and Drop, or the stored index goes stale. A mesh has to leave the
 * registry before its memory is freed.
 */
#include "platform/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/world.h"

namespace hex {

const EnumInfo& EnumTraits<MeshShape>::Info() {
  // The numbers follow the order of the enumerators in MeshShape, so inserting a shape in the
  // middle shifts those after it.
  static const EnumInfo info{"MeshShape",
                             {{"HexPrism", 0},
                              {"Box", 1},
                              {"Cylinder", 2},
                              {"Cone", 3},
                              {"Pyramid", 4},
                              {"BorderSegment", 5},
                              {"Billboard", 6}}};
  return info;
}

MeshRenderer::~MeshRenderer() {
  // Destruction disables first, so this only matters for a mesh freed without the world's destruction.
  if (registryIndex_ != kNotListed) GetWorld().GetMeshes().Remove(this);
}

void MeshRenderer::OnEnable() {
  GetWorld().GetMeshes().Add(this);
}

void MeshRenderer::OnDisable() {
  GetWorld().GetMeshes().Remove(this);
}

const MeshRenderer::Placement& MeshRenderer::WorldPlacement() const {
  const Transform& t = GetTransform();
  uint64_t stamp = t.WorldStamp();
  // The stored stamp starts at UINT64_MAX so that the first call fills the cache.
  if (stamp != placementStamp_) {
    placement_ = {t.Position(), t.Rotation(), t.LossyScale()};
    placementStamp_ = stamp;
  }
  return placement_;
}

void MeshRegistry::Append(std::vector<MeshRenderer*>& list, MeshRenderer* mesh, size_t MeshRenderer::*index) {
  mesh->*index = list.size();
  list.push_back(mesh);
}

// Needs a listed mesh. Dropping B from [A, B, C] moves C to place 1 and leaves [A, C], so list
// order is not kept.
void MeshRegistry::Drop(std::vector<MeshRenderer*>& list, MeshRenderer* mesh, size_t MeshRenderer::*index) {
  const size_t i = mesh->*index;
  list[i] = list.back();
  list[i]->*index = i;
  list.pop_back();
  // Has to come last: when the mesh is itself the last entry, the lines above have just written i
  // back into its index.
  mesh->*index = MeshRenderer::kNotListed;
}

void MeshRegistry::Add(MeshRenderer* mesh) {
  if (mesh->registryIndex_ != MeshRenderer::kNotListed) return;
  mesh->registrationOrder_ = ++lastOrder_;
  Append(meshes_, mesh, &MeshRenderer::registryIndex_);
  MarkFresh(mesh);
}

void MeshRegistry::Remove(MeshRenderer* mesh) {
  if (mesh->registryIndex_ == MeshRenderer::kNotListed) return;
  Unlist(mesh);
  // A mesh disabled before the next Refresh would otherwise still be placed in a cell.
  if (mesh->freshIndex_ != MeshRenderer::kNotListed) Drop(fresh_, mesh, &MeshRenderer::freshIndex_);
  Drop(meshes_, mesh, &MeshRenderer::registryIndex_);
}

void MeshRegistry::MarkFresh(MeshRenderer* mesh) {
  if (mesh->freshIndex_ == MeshRenderer::kNotListed) Append(fresh_, mesh, &MeshRenderer::freshIndex_);
}

void MeshRegistry::Refresh(World& world) {
  for (GameObject* moved : world.TakeMovedObjects())
    for (GameObject* o : moved->SelfAndDescendants())
      for (size_t i = 0; i < o->ComponentCount(); ++i) {
        auto* mesh = dynamic_cast<MeshRenderer*>(o->ComponentAt(i));
        if (mesh && mesh->registryIndex_ != MeshRenderer::kNotListed) MarkFresh(mesh);
      }
  for (MeshRenderer* mesh : fresh_) {
    // Cleared one by one because the list is emptied at once below, without Drop.
    mesh->freshIndex_ = MeshRenderer::kNotListed;
    Place(mesh);
  }
  fresh_.clear();
}

void MeshRegistry::Place(MeshRenderer* mesh) {
  Unlist(mesh);
  const MeshRenderer::Placement& p = mesh->WorldPlacement();
  // The offset is scaled, then turned, then moved, as the shape's own points are.
  Vec3 centre = p.position + p.rotation * p.scale.Scaled(mesh->offset);
  float radius = 0.5f * p.scale.Scaled(mesh->size).Length();
  // An icon is a square of size.x facing the viewer: its corners lie within 0.75 of its width.
  if (mesh->shape == MeshShape::Billboard) radius = 0.75f * std::fabs(mesh->size.x * p.scale.x);
  constexpr float kLimit = 1e9f;  // beyond any map; keeps the cell numbers defined
  // Written as a negated "less than" so that NaN, which fails every comparison, also lands among
  // the unplaced.
  if (!(std::fabs(centre.x) < kLimit && std::fabs(centre.z) < kLimit && std::isfinite(radius) &&
        std::isfinite(centre.y)))
    return Append(unplaced_, mesh, &MeshRenderer::cellIndex_);
  auto cellOf = [](float v) { return static_cast<int32_t>(std::floor(v / kCellSize)); };
  // Going through uint32_t stops a negative z cell from spreading its sign bits over the x half.
  // For x = -3, floor(-0.375) gives cell -1, stored as 0xFFFFFFFF in the upper half.
  uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(cellOf(centre.x))) << 32) |
                 static_cast<uint32_t>(cellOf(centre.z));
  Vec3 reach{radius, radius, radius};
  auto [it, added] = cells_.try_emplace(key);
  Cell& cell = it->second;
  if (added || cell.meshes.empty()) {
    cell.min = centre - reach;
    cell.max = centre + reach;
  } else {
    // Bounds only grow while the cell has meshes; they start afresh once Unlist has erased the
    // emptied cell.
    cell.min = {std::min(cell.min.x, centre.x - radius), std::min(cell.min.y, centre.y - radius),
                std::min(cell.min.z, centre.z - radius)};
    cell.max = {std::max(cell.max.x, centre.x + radius), std::max(cell.max.y, centre.y + radius),
                std::max(cell.max.z, centre.z + radius)};
  }
  cell.centre = (cell.min + cell.max) * 0.5f;
  cell.radius = 0.5f * (cell.max - cell.min).Length();
  Append(cell.meshes, mesh, &MeshRenderer::cellIndex_);
  mesh->cellKey_ = key;
  mesh->inCell_ = true;
}

void MeshRegistry::Unlist(MeshRenderer* mesh) {
  if (mesh->cellIndex_ == MeshRenderer::kNotListed) return;
  if (!mesh->inCell_) return Drop(unplaced_, mesh, &MeshRenderer::cellIndex_);
  mesh->inCell_ = false;
  auto it = cells_.find(mesh->cellKey_);
  Drop(it->second.meshes, mesh, &MeshRenderer::cellIndex_);
  if (it->second.meshes.empty()) cells_.erase(it);
}

}  // namespace hex

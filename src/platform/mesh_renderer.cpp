#include "platform/mesh_renderer.h"

#include "platform/world.h"

namespace hex {

const EnumInfo& EnumTraits<MeshShape>::Info() {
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
  if (registryIndex_ != kNotRegistered) GetWorld().GetMeshes().Remove(this);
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
  if (stamp != placementStamp_) {
    placement_ = {t.Position(), t.Rotation(), t.LossyScale()};
    placementStamp_ = stamp;
  }
  return placement_;
}

void MeshRegistry::Add(MeshRenderer* mesh) {
  if (mesh->registryIndex_ != MeshRenderer::kNotRegistered) return;
  mesh->registryIndex_ = meshes_.size();
  mesh->registrationOrder_ = ++lastOrder_;
  meshes_.push_back(mesh);
}

void MeshRegistry::Remove(MeshRenderer* mesh) {
  size_t i = mesh->registryIndex_;
  if (i == MeshRenderer::kNotRegistered) return;
  meshes_[i] = meshes_.back();
  meshes_[i]->registryIndex_ = i;
  meshes_.pop_back();
  mesh->registryIndex_ = MeshRenderer::kNotRegistered;
}

}  // namespace hex

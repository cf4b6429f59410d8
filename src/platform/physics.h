#pragma once
// Physics queries against colliders on layers: sphere overlaps and ray casts.
//
// Enabled colliders on active objects are kept in a uniform grid of square cells in the x/z plane, so a
// query only looks at the colliders listed in the cells it touches. A collider is listed in every cell its
// bounding box covers; one that covers very many cells (a ground plane, say) is kept apart and looked at
// by every query.
//
// Colliders move with their objects. Each query re-reads the placement of every collider it looks at whose
// transform changed (Transform::WorldStamp), and the first query of each frame re-reads all of them (unless
// no transform at all moved since they were last read), so a collider moved in an earlier frame, or
// created and placed before the query, is found where it is now.
// A collider that was already found by a query and is moved far away later in the same frame is found at
// its new place only from the next frame on, or after SyncTransforms().
//
// Results come in registration order: the order in which the colliders were enabled (for a level that is
// the order of its objects in the hierarchy). A collider that is disabled and enabled again goes to the end.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/layers.h"
#include "platform/math.h"

namespace hex {

class Collider;
class Transform;
class World;

struct RaycastHit {
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // of the hit collider's object
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

class Physics {
 public:
  static constexpr float kDefaultCellSize = 2.0f;  // fits hexagonal tiles of corner radius about 1

  explicit Physics(World& world);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // Colliders on a layer of `mask` whose shape touches the sphere, in registration order.
  std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, LayerMask mask = Layers::kEverything);
  void OverlapSphere(Vec3 centre, float radius, LayerMask mask, std::vector<Collider*>& results);
  // The same query by looking at every collider, without the grid; for comparisons and checks.
  std::vector<Collider*> OverlapSphereScan(Vec3 centre, float radius, LayerMask mask = Layers::kEverything);

  // The nearest collider on a layer of `mask` that the ray enters within `maxDistance`; on equal distances
  // the one registered first. Colliders the ray starts inside are not hit. The direction need not be unit
  // length; distances are in world units.
  bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit);
  bool RaycastScan(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit);

  // Re-reads the placement of every collider whose transform changed.
  void SyncTransforms();

  float CellSize() const { return cellSize_; }
  // Re-lists every collider in cells of the new size.
  void SetCellSize(float size);
  size_t ColliderCount() const { return colliders_.size(); }

  // Called by colliders when they are enabled, disabled or reshaped.
  void Register(Collider* collider);
  void Unregister(Collider* collider);
  void Replace(Collider* collider);

 private:
  struct Cell {
    std::vector<Collider*> colliders;
    float minY = 0, maxY = 0;  // vertical extent of what is listed here
  };
  using CellKey = uint64_t;
  struct CellKeyHash {
    size_t operator()(CellKey k) const {
      k ^= k >> 33;
      k *= 0xff51afd7ed558ccdULL;
      k ^= k >> 33;
      return static_cast<size_t>(k);
    }
  };

  static CellKey Key(int x, int z);
  int CellIndex(float coordinate) const;
  void SyncBeforeQuery();
  bool IsStale(const Collider* c) const;
  bool AnythingMoved() const;
  void Place(Collider* c);
  void Unlist(Collider* c);
  void List(Collider* c);
  bool Admits(const Collider* c, LayerMask mask) const;
  uint64_t NextMark();
  void SortByOrder(std::vector<Collider*>& list) const;
  void ConsiderHit(Collider* c, const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& best) const;
  bool ClipRayToGrid(const Ray& ray, float maxDistance, float& tStart, float& tEnd) const;

  World& world_;
  float cellSize_ = kDefaultCellSize;
  std::unordered_map<CellKey, Cell, CellKeyHash> cells_;
  std::vector<Collider*> colliders_;  // every registered collider, in no particular order
  std::vector<Collider*> unplaced_;   // registered since the last query, not yet in the grid
  std::vector<Collider*> oversized_;
  std::vector<Collider*> stale_;  // scratch list of a query
  uint64_t nextOrder_ = 1;
  uint64_t mark_ = 0;
  uint64_t syncedFrame_ = UINT64_MAX;
  // Transform::LastStamp() when every placed collider was last known up to date; while it holds, no
  // collider can be stale and none needs looking at.
  uint64_t upToDateAt_ = UINT64_MAX;
  int gridX0_ = 0, gridZ0_ = 0, gridX1_ = -1, gridZ1_ = -1;  // cells ever used (none: x1 < x0)
};

}  // namespace hex

/*
 * Answers sphere and ray queries over registered colliders with a sparse grid of square cells on
 * the x/z plane. Register only queues a collider; each query first calls SyncBeforeQuery, which
 * places the queued ones and, on the first query of a frame, every collider that moved. Later
 * queries in that frame refresh the oversized colliders and those they meet in the cells they
 * walk. The Scan variants test each registered collider without walking the grid. Cached
 * placements, transform stamps and visit marks live in the colliders.
 */
#include "platform/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/collider.h"
#include "platform/world.h"

namespace hex {

namespace {

// A collider covering more cells than this is not listed in cells but looked at by every query.
constexpr long kMaxCellsPerCollider = 256;

bool BoxesOverlap(Vec3 aMin, Vec3 aMax, Vec3 bMin, Vec3 bMax) {
  // Boxes overlap when their intervals meet on all three axes; merely touching counts.
  return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y && aMin.z <= bMax.z &&
         bMin.z <= aMax.z;
}

// Parameter along the ray where its x (or z) reaches `boundary`; infinite when it never does.
float CrossingAt(float origin, float direction, float boundary) {
  // Avoids 0 / 0, which would give NaN when the origin lies exactly on the boundary.
  if (direction == 0) return INFINITY;
  return (boundary - origin) / direction;
}

}  // namespace

Physics::Physics(World& world) : world_(world) {}

Physics::~Physics() {
  // A collider that outlives this object must not go on counting as registered.
  for (Collider* c : colliders_) c->registered_ = false;
}

// --- Registration ------------------------------------------------------------------------------------------

void Physics::Register(Collider* c) {
  if (c->registered_) return;
  c->registered_ = true;
  c->placed_ = false;
  // The order number stays fixed while registered, unlike index_, which changes when another
  // collider is removed; results and ties are settled by it.
  c->order_ = nextOrder_++;
  c->index_ = colliders_.size();
  colliders_.push_back(c);
  // Placed at the next query: an object is usually moved into place right after its collider is added.
  unplaced_.push_back(c);
}

void Physics::Unregister(Collider* c) {
  if (!c->registered_) return;
  Unlist(c);
  // A collider may be removed before its first query; left in the queue, it would be placed by the
  // next one.
  std::erase(unplaced_, c);
  Collider* last = colliders_.back();
  // The last collider takes over the free slot, so its index must follow.
  colliders_[c->index_] = last;
  last->index_ = c->index_;
  colliders_.pop_back();
  c->registered_ = false;
}

void Physics::Replace(Collider* c) {
  if (!c->registered_) return;
  Place(c);
}

// --- Grid
// ----------------------------------------------------------------------------------------------------

Physics::CellKey Physics::Key(int x, int z) {
  // Going through uint32_t keeps negative cells distinct and stops z from overwriting x: Key(-1,
  // 2) is 0xFFFFFFFF00000002.
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}

int Physics::CellIndex(float coordinate) const {
  constexpr float kLimit = 1 << 30;  // far beyond any map; keeps the conversion defined for huge queries
  // With cells 2 wide, -0.5 falls in cell -1 and 3 in cell 1. NaN comes out as the upper limit,
  // since fmin returns its other argument.
  return static_cast<int>(std::fmax(-kLimit, std::fmin(kLimit, std::floor(coordinate / cellSize_))));
}

bool Physics::IsStale(const Collider* c) const {
  // The shared stamp is compared first, so the collider's own transform is not consulted while
  // nothing has moved since the last full sync.
  return AnythingMoved() && c->stamp_ != c->GetTransform().WorldStamp();
}

bool Physics::AnythingMoved() const {
  return Transform::LastStamp() != upToDateAt_;
}

void Physics::Place(Collider* c) {
  // Unlisting needs the old cell range, which List overwrites, so it has to come first.
  Unlist(c);
  c->placement_ = c->ComputePlacement();
  c->stamp_ = c->GetTransform().WorldStamp();
  List(c);
}

void Physics::List(Collider* c) {
  const ColliderPlacement& p = c->placement_;
  int x0 = CellIndex(p.boundsMin.x), x1 = CellIndex(p.boundsMax.x);
  int z0 = CellIndex(p.boundsMin.z), z1 = CellIndex(p.boundsMax.z);
  // Set before the cases part, so that Unlist can undo either kind of listing.
  c->placed_ = true;
  // Both ends of the range are included: x from 0 to 1 and z from 0 to 2 make 2 * 3 = 6 cells.
  long cellCount = (static_cast<long>(x1) - x0 + 1) * (static_cast<long>(z1) - z0 + 1);
  // One NaN or infinite bound makes the whole sum non-finite, so a single test covers all four.
  if (!std::isfinite(p.boundsMin.x + p.boundsMax.x + p.boundsMin.z + p.boundsMax.z) ||
      cellCount > kMaxCellsPerCollider) {
    c->oversized_ = true;
    oversized_.push_back(c);
    return;
  }
  c->cellX0_ = x0, c->cellX1_ = x1, c->cellZ0_ = z0, c->cellZ1_ = z1;
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) {
      auto [it, inserted] = cells_.try_emplace(Key(x, z));
      Cell& cell = it->second;
      // The first collider sets the height range, which then only widens until the cell is erased.
      // It may be too tall for the present contents, but never too short for them.
      if (inserted || cell.colliders.empty()) cell.minY = p.boundsMin.y, cell.maxY = p.boundsMax.y;
      cell.minY = std::min(cell.minY, p.boundsMin.y);
      cell.maxY = std::max(cell.maxY, p.boundsMax.y);
      cell.colliders.push_back(c);
    }
  // An upper limit below the lower one marks a grid that has had no cells yet. The range is not
  // narrowed when colliders leave; only SetCellSize resets it.
  if (gridX1_ < gridX0_) {
    gridX0_ = x0, gridX1_ = x1, gridZ0_ = z0, gridZ1_ = z1;
  } else {
    gridX0_ = std::min(gridX0_, x0), gridX1_ = std::max(gridX1_, x1);
    gridZ0_ = std::min(gridZ0_, z0), gridZ1_ = std::max(gridZ1_, z1);
  }
}

void Physics::Unlist(Collider* c) {
  if (!c->placed_) return;
  c->placed_ = false;
  if (c->oversized_) {
    c->oversized_ = false;
    std::erase(oversized_, c);
    return;
  }
  for (int x = c->cellX0_; x <= c->cellX1_; ++x)
    for (int z = c->cellZ0_; z <= c->cellZ1_; ++z) {
      auto it = cells_.find(Key(x, z));
      if (it == cells_.end()) continue;
      std::erase(it->second.colliders, c);
      if (it->second.colliders.empty()) cells_.erase(it);
    }
  c->cellX1_ = c->cellX0_ - 1;
}

void Physics::SetCellSize(float size) {
  // The negated form also turns away NaN.
  if (!(size > 0)) return;
  cellSize_ = size;
  cells_.clear();
  gridX0_ = 0, gridX1_ = -1, gridZ0_ = 0, gridZ1_ = -1;
  for (Collider* c : colliders_) {
    // The cells are already gone, so the flags are reset directly; Unlist would look for the old
    // cell numbers in a grid of another size.
    c->placed_ = false;
    c->oversized_ = false;
  }
  oversized_.clear();
  // Colliders still in the queue are left for the next sync to place. The others keep their
  // computed placement and only get new cells.
  for (Collider* c : colliders_)
    if (std::find(unplaced_.begin(), unplaced_.end(), c) == unplaced_.end()) List(c);
}

void Physics::SyncTransforms() {
  for (Collider* c : unplaced_) Place(c);
  unplaced_.clear();
  if (!AnythingMoved()) return;
  // Place changes the cells and the oversized list but not colliders_, so this loop may call it.
  for (Collider* c : colliders_)
    if (IsStale(c)) Place(c);
  // Only this full pass may advance the mark, because IsStale takes it as proof that every
  // collider is current.
  upToDateAt_ = Transform::LastStamp();
}

void Physics::SyncBeforeQuery() {
  uint64_t frame = world_.GetTime().frameCount;
  if (frame != syncedFrame_) {
    syncedFrame_ = frame;
    SyncTransforms();
    return;
  }
  for (Collider* c : unplaced_) Place(c);
  unplaced_.clear();
  // Every query looks at the oversized ones, so they are brought up to date before it starts.
  std::vector<Collider*> oversized = oversized_;
  // Walks a copy, because Place takes the collider out of oversized_ and may append it again.
  for (Collider* c : oversized)
    if (IsStale(c)) Place(c);
}

// The range test comes before the shift, which is undefined for negative counts or 32 and above.
// Layer 8 passes a mask of 256.
bool Physics::Admits(const Collider* c, LayerMask mask) const {
  int layer = c->GetGameObject().Layer();
  // Registration follows enabling and activation; the check here keeps a missed notice harmless.
  return layer >= 0 && layer < 32 && (mask >> layer & 1u) && c->IsActiveAndEnabled();
}

uint64_t Physics::NextMark() {
  // A fresh number per query makes earlier visit marks outdated at once, so a collider listed in
  // several cells is tested once without any flags to clear.
  return ++mark_;
}

void Physics::SortByOrder(std::vector<Collider*>& list) const {
  std::sort(list.begin(), list.end(),
            [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
}

// --- Sphere overlap
// ------------------------------------------------------------------------------------------

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius, LayerMask mask) {
  std::vector<Collider*> results;
  OverlapSphere(centre, radius, mask, results);
  return results;
}

void Physics::OverlapSphere(Vec3 centre, float radius, LayerMask mask, std::vector<Collider*>& results) {
  // The caller's vector is emptied, not appended to, and can be reused to save allocations.
  results.clear();
  SyncBeforeQuery();
  Vec3 reach{radius, radius, radius};
  Vec3 queryMin = centre - reach, queryMax = centre + reach;
  // The box first: it reads the collider alone, not its object.
  auto test = [&](Collider* c) {
    if (BoxesOverlap(queryMin, queryMax, c->placement_.boundsMin, c->placement_.boundsMax) &&
        Admits(c, mask) && c->DistanceTo(centre) <= radius)
      results.push_back(c);
  };

  uint64_t mark = NextMark();
  stale_.clear();
  int x0 = CellIndex(queryMin.x), x1 = CellIndex(queryMax.x);
  int z0 = CellIndex(queryMin.z), z1 = CellIndex(queryMax.z);
  // A huge sphere would visit many empty cells: keep to the cells that were ever used.
  x0 = std::max(x0, gridX0_), x1 = std::min(x1, gridX1_);
  // For a grid without cells the limits 0 and -1 leave an empty range, so the loops do not run.
  z0 = std::max(z0, gridZ0_), z1 = std::min(z1, gridZ1_);
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) {
      auto it = cells_.find(Key(x, z));
      // Skips cells whose colliders all lie above or below the sphere's box.
      if (it == cells_.end() || it->second.maxY < queryMin.y || it->second.minY > queryMax.y) continue;
      for (Collider* c : it->second.colliders) {
        if (c->visitMark_ == mark) continue;
        c->visitMark_ = mark;
        if (IsStale(c))
          stale_.push_back(c);  // re-listing it now would change the cell being walked
        else
          test(c);
      }
    }
  // The walk is over, so changing cells no longer disturbs an iteration; each collider is tested
  // at its new place.
  for (Collider* c : stale_) {
    Place(c);
    test(c);
  }
  for (Collider* c : oversized_) test(c);
  // Sorting makes the result independent of the order in which cells were visited.
  SortByOrder(results);
  // A stale collider that Place has just made oversized passes through both loops above; sorting
  // has put its two entries side by side.
  results.erase(std::unique(results.begin(), results.end()), results.end());
}

std::vector<Collider*> Physics::OverlapSphereScan(Vec3 centre, float radius, LayerMask mask) {
  SyncBeforeQuery();
  std::vector<Collider*> results;
  for (Collider* c : colliders_) {
    if (IsStale(c)) Place(c);
    if (Admits(c, mask) && c->DistanceTo(centre) <= radius) results.push_back(c);
  }
  SortByOrder(results);
  return results;
}

// --- Ray cast
// ------------------------------------------------------------------------------------------------

void Physics::ConsiderHit(Collider* c, const Ray& ray, float maxDistance, LayerMask mask,
                          RaycastHit& best) const {
  if (!Admits(c, mask)) return;
  float distance;
  Vec3 normal;
  if (!c->IntersectRay(ray, distance, normal) || distance > maxDistance) return;
  // Equal distances go to the collider registered first, so the winner does not depend on the
  // walk. Meeting the same collider twice changes nothing.
  bool nearer = !best.collider || distance < best.distance ||
                (distance == best.distance && c->order_ < best.collider->order_);
  if (!nearer) return;
  best.collider = c;
  best.transform = &c->GetTransform();
  best.distance = distance;
  best.point = ray.At(distance);
  best.normal = normal;
}

// Narrows the ray to the stretch above the used cells, one axis at a time. With cells 0 to 1 of
// width 2, a ray along +x from x = -2 meets the bounds 0 and 4, so the stretch runs from 2 to 6,
// cut off at maxDistance.
bool Physics::ClipRayToGrid(const Ray& ray, float maxDistance, float& tStart, float& tEnd) const {
  tStart = 0, tEnd = maxDistance;
  if (gridX1_ < gridX0_) return false;
  float bounds[2][2] = {{gridX0_ * cellSize_, (gridX1_ + 1) * cellSize_},
                        {gridZ0_ * cellSize_, (gridZ1_ + 1) * cellSize_}};
  float origin[2] = {ray.origin.x, ray.origin.z};
  float direction[2] = {ray.direction.x, ray.direction.z};
  for (int axis = 0; axis < 2; ++axis) {
    if (direction[axis] == 0) {
      // A ray parallel to this pair of edges never crosses them: it is either between them all
      // along or misses.
      if (origin[axis] < bounds[axis][0] || origin[axis] > bounds[axis][1]) return false;
      continue;
    }
    float t1 = CrossingAt(origin[axis], direction[axis], bounds[axis][0]);
    float t2 = CrossingAt(origin[axis], direction[axis], bounds[axis][1]);
    // A ray running in the negative direction reaches the upper edge first.
    if (t1 > t2) std::swap(t1, t2);
    tStart = std::max(tStart, t1);
    tEnd = std::min(tEnd, t2);
  }
  return tStart <= tEnd;
}

bool Physics::Raycast(const Ray& given, float maxDistance, LayerMask mask, RaycastHit& hit) {
  // Rejects a zero direction, which cannot be normalized, and NaN as well.
  if (!(given.direction.SqrLength() > 0)) return false;
  // Distances are world units whatever the length of the direction a caller wrote.
  const Ray ray{given.origin, given.direction.Normalized()};
  SyncBeforeQuery();
  RaycastHit best;
  uint64_t mark = NextMark();
  stale_.clear();

  float tStart, tEnd;
  if (ClipRayToGrid(ray, maxDistance, tStart, tEnd)) {
    // Walk the cells the ray's shadow on the x/z plane passes through, nearest first.
    Vec3 entry = ray.At(tStart);
    // A ray entering at the far edge would get a cell just outside: with cells 0 to 1 of width 2,
    // x = 4 gives 2, which is clamped to 1.
    int x = std::clamp(CellIndex(entry.x), gridX0_, gridX1_);
    int z = std::clamp(CellIndex(entry.z), gridZ0_, gridZ1_);
    int stepX = ray.direction.x > 0 ? 1 : -1, stepZ = ray.direction.z > 0 ? 1 : -1;
    // Moving towards +x the first edge to cross is that of cell x + 1; moving the other way it is
    // the cell's own lower edge.
    float nextX = CrossingAt(ray.origin.x, ray.direction.x, (x + (stepX > 0 ? 1 : 0)) * cellSize_);
    float nextZ = CrossingAt(ray.origin.z, ray.direction.z, (z + (stepZ > 0 ? 1 : 0)) * cellSize_);
    // Ray length between two x crossings: cells 2 wide and a direction.x of 0.5 give 4.
    float deltaX = ray.direction.x == 0 ? INFINITY : cellSize_ / std::fabs(ray.direction.x);
    float deltaZ = ray.direction.z == 0 ? INFINITY : cellSize_ / std::fabs(ray.direction.z);
    float cellEnter = tStart;
    while (cellEnter <= tEnd) {
      float cellExit = std::min({nextX, nextZ, tEnd});
      auto it = cells_.find(Key(x, z));
      if (it != cells_.end()) {
        // The ray's height at entry and exit bounds its height within the cell, so cells it passes
        // wholly above or below are skipped.
        float y1 = ray.origin.y + ray.direction.y * cellEnter, y2 = ray.origin.y + ray.direction.y * cellExit;
        constexpr float kSlack = 1e-3f;  // rounding of the cell crossings
        if (std::max(y1, y2) + kSlack >= it->second.minY && std::min(y1, y2) - kSlack <= it->second.maxY)
          for (Collider* c : it->second.colliders) {
            if (c->visitMark_ == mark) continue;
            c->visitMark_ = mark;
            if (IsStale(c))
              stale_.push_back(c);
            else
              ConsiderHit(c, ray, maxDistance, mask, best);
          }
      }
      // Every collider a nearer hit could lie in is listed in a cell already walked.
      if (best.collider && best.distance <= cellExit) break;
      // Steps over whichever edge comes first. From (1, 1) in cells 2 wide with direction x 0.8
      // and z 0.6, x is crossed at 1.25 and z at about 1.67, so x advances and its next crossing
      // is at 3.75.
      if (nextX < nextZ) {
        x += stepX, cellEnter = nextX, nextX += deltaX;
      } else {
        z += stepZ, cellEnter = nextZ, nextZ += deltaZ;
      }
      // A vertical ray has no crossings, so both are infinite and the walk ends after its one
      // cell.
      if (x < gridX0_ || x > gridX1_ || z < gridZ0_ || z > gridZ1_ || cellEnter == INFINITY) break;
    }
  }
  // Considered even if the walk stopped early, since a moved collider may now be nearer than the
  // best hit.
  for (Collider* c : stale_) {
    Place(c);
    ConsiderHit(c, ray, maxDistance, mask, best);
  }
  for (Collider* c : oversized_) ConsiderHit(c, ray, maxDistance, mask, best);
  if (!best.collider) return false;
  // The caller's hit is written only on success and keeps its old contents on a miss.
  hit = best;
  return true;
}

// Considers each registered collider without the grid, using the same hit and tie rules as
// Raycast.
bool Physics::RaycastScan(const Ray& given, float maxDistance, LayerMask mask, RaycastHit& hit) {
  if (!(given.direction.SqrLength() > 0)) return false;
  const Ray ray{given.origin, given.direction.Normalized()};
  SyncBeforeQuery();
  RaycastHit best;
  for (Collider* c : colliders_) {
    if (IsStale(c)) Place(c);
    ConsiderHit(c, ray, maxDistance, mask, best);
  }
  if (!best.collider) return false;
  hit = best;
  return true;
}

}  // namespace hex

/*
 * Tests sphere overlaps and raycasts against the colliders of a world. HexMapTest builds a 5 by 5
 * map of hexagonal tiles before each test and checks exact results on it, including the order of
 * the colliders found, as objects move, change layer, switch off or are destroyed. The PhysicsGrid
 * tests build their own worlds: one compares the ordinary queries with their Scan variants on
 * random shapes, the others take edge cases of size, direction and distance. Some tests call
 * World::Step between a change and a query, while others query in the same frame, since both must
 * see the change.
 */
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/collider.h"
#include "platform/layers.h"
#include "platform/world.h"

namespace hex {
namespace {

constexpr float kCornerRadius = 1.0f;
constexpr float kTileHeight = 0.2f;
const float kSpacing = std::sqrt(3.0f) * kCornerRadius;  // between the centres of neighbouring tiles
constexpr LayerMask kTileMask = 1u << Layers::kTile;
constexpr LayerMask kNotSeeMask = 1u << Layers::kNotSee;

// Columns along x; odd columns sit half a tile further along z, so a tile's six neighbours lie across its
// flat sides at 0, 60, ... 300 degrees from +z.
Vec3 TilePosition(int column, int row) {
  // The lowest bit of the column picks out the odd ones: (3, 1) lies at x = 4.5 and z = 1.732 *
  // 1.5 = 2.598.
  return {1.5f * kCornerRadius * column, 0, kSpacing * (row + 0.5f * (column & 1))};
}

// The tiles are centred on y = 0, so their tops lie at y = 0.1. The map runs from x = -1, the left
// corners of column 0, to x = 7, the right corners of column 4; tests place objects well outside
// it when a query must find them alone.
class HexMapTest : public ::testing::Test {
 protected:
  static constexpr int kColumns = 5, kRows = 5;

  void SetUp() override {
    // Goes column by column so that places in tiles match TileIndex, where (2, 3) is 2 * 5 + 3 =
    // 13. This is also the registration order that the expected lists follow.
    for (int c = 0; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) tiles.push_back(MakeTile(TilePosition(c, r)));
  }

  // Leaves the collider's shape at its default, a hexagon. A tile that a test makes for itself
  // does not join tiles, so the test must keep the returned pointer.
  GameObject* MakeTile(Vec3 position, int layer = Layers::kTile) {
    GameObject* o = world.CreateObject("Tile");
    auto* collider = o->AddComponent<Collider>();
    collider->radius = kCornerRadius;
    collider->height = kTileHeight;
    o->GetTransform().SetPosition(position);
    o->SetLayer(layer);
    return o;
  }

  int TileIndex(int column, int row) const { return column * kRows + row; }
  Collider* TileCollider(int column, int row) const {
    return tiles[TileIndex(column, row)]->GetComponent<Collider>();
  }

  // Keeps the order given. Comparing vectors is order-sensitive, so callers must list the cells in
  // the order the query is to return them.
  std::vector<Collider*> Colliders(std::initializer_list<std::pair<int, int>> cells) const {
    std::vector<Collider*> list;
    for (auto [c, r] : cells) list.push_back(TileCollider(c, r));
    return list;
  }

  World world;
  // Bound to world, so it must stay declared after it: members are initialised in declaration
  // order.
  Physics& physics = world.GetPhysics();
  std::vector<GameObject*> tiles;
};

// The query radius is 1.1 * 1.732 = 1.905. The near sides of the six neighbours are 0.866 away,
// while the next ring begins with corners 2.0 away, so exactly seven tiles are touched.
TEST_F(HexMapTest, NeighbourQueryFindsTheTileAndItsSixNeighboursInRegistrationOrder) {
  // (2, 2) is in an even column: its side neighbours in the odd columns are in rows 1 and 2.
  auto found = physics.OverlapSphere(TilePosition(2, 2), 1.1f * kSpacing, kTileMask);
  EXPECT_EQ(found, Colliders({{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}}));
  EXPECT_EQ(physics.OverlapSphereScan(TilePosition(2, 2), 1.1f * kSpacing, kTileMask), found);

  // (3, 2) is in an odd column: its neighbours in the even columns are in rows 2 and 3.
  EXPECT_EQ(physics.OverlapSphere(TilePosition(3, 2), 1.1f * kSpacing, kTileMask),
            Colliders({{2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {4, 2}, {4, 3}}));
}

TEST_F(HexMapTest, SmallSpheresFollowTheHexagonalOutline) {
  Vec3 centre = TilePosition(2, 2);
  struct Case {
    const char* where;
    Vec3 point;
    std::vector<Collider*> expected;
  };
  const float apothem = kSpacing / 2;
  // A sphere of radius 0.01 on a shared side or corner touches each tile that meets there. It
  // cannot bridge the 0.05 gap above the top, and column -2 lies at x = -3, two units left of the
  // map's edge.
  std::vector<Case> cases = {
      {"inside", centre + Vec3{0.3f, 0, 0.2f}, Colliders({{2, 2}})},
      {"on the front side", centre + Vec3{0, 0, apothem}, Colliders({{2, 2}, {2, 3}})},
      {"on the back right side", centre + Vec3{0.75f, 0, -apothem / 2}, Colliders({{2, 2}, {3, 1}})},
      // The right corner is shared with the two right-hand neighbours.
      {"at the right corner", centre + Vec3{kCornerRadius, 0, 0}, Colliders({{2, 2}, {3, 1}, {3, 2}})},
      {"just above the top", centre + Vec3{0, kTileHeight / 2 + 0.05f, 0}, {}},
      {"beyond the map", TilePosition(-2, 2), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(physics.OverlapSphere(c.point, 0.01f, kTileMask), c.expected) << c.where;
    EXPECT_EQ(physics.OverlapSphereScan(c.point, 0.01f, kTileMask), c.expected) << c.where;
  }
}

TEST_F(HexMapTest, LayerMasksUseTheLayerAtQueryTime) {
  const Vec3 centre = TilePosition(2, 2);
  const float radius = 1.1f * kSpacing;
  // The layers change after the colliders were registered, so a layer remembered from then would
  // give the wrong split. Five tiles stay on one mask, two move to the other, and both masks
  // together give seven.
  tiles[TileIndex(2, 3)]->SetLayer(Layers::kNotSee);
  tiles[TileIndex(1, 1)]->SetLayer(Layers::kNotSee);

  EXPECT_EQ(physics.OverlapSphere(centre, radius, kTileMask),
            Colliders({{1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}));
  EXPECT_EQ(physics.OverlapSphere(centre, radius, kNotSeeMask), Colliders({{1, 1}, {2, 3}}));
  EXPECT_EQ(physics.OverlapSphere(centre, radius, kTileMask | kNotSeeMask).size(), 7u);
  EXPECT_TRUE(physics.OverlapSphere(centre, radius, 1u << Layers::kUI).empty());

  // Revealing a tile moves it to the "Tile" layer; the next query sees it there.
  tiles[TileIndex(2, 3)]->SetLayer(Layers::kTile);
  EXPECT_EQ(physics.OverlapSphere(centre, radius, kNotSeeMask), Colliders({{1, 1}}));
}

TEST_F(HexMapTest, DisabledCollidersAndInactiveObjectsAreNotFound) {
  const Vec3 centre = TilePosition(2, 2);
  const float radius = 1.1f * kSpacing;
  // One tile drops out through its collider, the other through its whole object. Bringing (3, 2)
  // back first puts it ahead of (2, 1) in the later result.
  TileCollider(2, 1)->SetEnabled(false);
  tiles[TileIndex(3, 2)]->SetActive(false);
  EXPECT_EQ(physics.OverlapSphere(centre, radius), Colliders({{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 1}}));

  // Enabled again, they come after every collider that stayed registered.
  tiles[TileIndex(3, 2)]->SetActive(true);
  TileCollider(2, 1)->SetEnabled(true);
  EXPECT_EQ(physics.OverlapSphere(centre, radius),
            Colliders({{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {2, 1}}));

  // The collider goes with its object in the step: six of the seven nearby tiles remain, and 24 of
  // the 25 on the map.
  world.Destroy(tiles[TileIndex(1, 1)]);
  world.Step(0.1f);
  EXPECT_EQ(physics.OverlapSphere(centre, radius).size(), 6u);
  EXPECT_EQ(physics.ColliderCount(), static_cast<size_t>(kColumns * kRows - 1));
}

TEST_F(HexMapTest, MovedCollidersAreFoundWhereTheyAreNow) {
  // The places derived from this one are 10 units apart and far off the map, so a small sphere
  // there can reach only the tile moved to it.
  const Vec3 far{40, 0, 40};
  // Finds the tile at its old place first, so that the next query has a move to notice.
  ASSERT_EQ(physics.OverlapSphere(TilePosition(0, 0), 0.1f), Colliders({{0, 0}}));

  // Moved within the frame: a query at its old place re-reads it and no longer finds it there.
  tiles[TileIndex(0, 0)]->GetTransform().SetPosition(far);
  EXPECT_TRUE(physics.OverlapSphere(TilePosition(0, 0), 0.1f).empty());
  EXPECT_EQ(physics.OverlapSphere(far, 0.1f), Colliders({{0, 0}}));

  // Moved in another frame, found at the new place without being looked at elsewhere first.
  world.Step(0.1f);
  tiles[TileIndex(0, 1)]->GetTransform().SetPosition(far + Vec3{10, 0, 0});
  world.Step(0.1f);
  EXPECT_EQ(physics.OverlapSphere(far + Vec3{10, 0, 0}, 0.1f), Colliders({{0, 1}}));

  // After a query, a far move in the same frame is seen once the transforms are synchronised.
  tiles[TileIndex(0, 2)]->GetTransform().SetPosition(far + Vec3{20, 0, 0});
  physics.SyncTransforms();
  EXPECT_EQ(physics.OverlapSphere(far + Vec3{20, 0, 0}, 0.1f), Colliders({{0, 2}}));
}

TEST_F(HexMapTest, CollidersMoveWithTheirParent) {
  GameObject* root = world.CreateObject("Tiles");
  // Starts on top of tile (0, 0). Only the root is moved afterwards, so finding the child alone at
  // x = -20 shows that the parent's move reached its collider.
  GameObject* child = MakeTile(Vec3{0, 0, 0});
  child->SetParent(root);
  world.Step(0.1f);
  root->GetTransform().SetPosition({-20, 0, 0});
  world.Step(0.1f);
  auto found = physics.OverlapSphere({-20, 0, 0}, 0.1f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->GetGameObject(), child);
}

TEST_F(HexMapTest, ObjectsCreatedAfterAQueryInTheSameFrameAreFound) {
  // The result does not matter; the query only has to run before the tile is made, in the same
  // frame.
  physics.OverlapSphere({0, 0, 0}, 1);
  GameObject* late = MakeTile(Vec3{-30, 0, 0});
  auto found = physics.OverlapSphere({-30, 0, 0}, 0.1f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->GetGameObject(), late);
}

TEST_F(HexMapTest, StraightDownRayHitsTheTopOfTheTileBelow) {
  Vec3 centre = TilePosition(3, 1);
  RaycastHit hit;
  // The ray is off the tile's centre but inside its outline. From y = 10 down to the top at 0.1 is
  // 9.9 units.
  ASSERT_TRUE(physics.Raycast({centre + Vec3{0.2f, 10, 0.1f}, {0, -1, 0}}, 300, kTileMask, hit));
  EXPECT_EQ(hit.collider, TileCollider(3, 1));
  EXPECT_EQ(hit.transform, &tiles[TileIndex(3, 1)]->GetTransform());
  EXPECT_NEAR(hit.distance, 10 - kTileHeight / 2, 1e-4f);
  EXPECT_NEAR(hit.point.y, kTileHeight / 2, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
}

TEST_F(HexMapTest, RayHitsTheNearestTileOnTheMaskWithinReach) {
  // Along the row z = 0 through the even columns' centres and the odd columns' corners.
  const Ray ray{{-5, 0, 0}, {1, 0, 0}};
  struct Case {
    const char* what;
    float maxDistance;
    LayerMask mask;
    Collider* expected;  // none: no hit
    float distance;
  };
  tiles[TileIndex(2, 0)]->SetLayer(Layers::kNotSee);
  // The ray starts at x = -5 and the left corner of tile (0, 0) is at x = -1, which gives 4. The
  // hidden tile (2, 0) is centred at x = 3 and gives 5 + 3 - 1 = 7, the tiles before it being off
  // that mask.
  const float firstEntry = 5 - kCornerRadius;
  std::vector<Case> cases = {
      {"first tile", 300, kTileMask, TileCollider(0, 0), firstEntry},
      {"just within reach", firstEntry + 0.001f, kTileMask, TileCollider(0, 0), firstEntry},
      {"out of reach", firstEntry - 0.001f, kTileMask, nullptr, 0},
      {"hidden tile only", 300, kNotSeeMask, TileCollider(2, 0), 5 + 3 - kCornerRadius},
      {"nothing on the mask", 300, 1u << Layers::kUI, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool didHit = physics.Raycast(ray, c.maxDistance, c.mask, hit);
    EXPECT_EQ(didHit, c.expected != nullptr) << c.what;
    // The details are compared only if a hit was both expected and reported; a disagreement has
    // been recorded above, and the other cases still run.
    if (!didHit || !c.expected) continue;
    EXPECT_EQ(hit.collider, c.expected) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
  }
}

TEST_F(HexMapTest, RayStartingInsideATileGoesOnToTheNext) {
  RaycastHit hit;
  // Starts at the tile's centre, 0.866 from the side it shares with (1, 2). The hit at that
  // distance must name the second tile, not the one being left.
  ASSERT_TRUE(physics.Raycast({TilePosition(1, 1), {0, 0, 1}}, 300, kTileMask, hit));
  EXPECT_EQ(hit.collider, TileCollider(1, 2));
  EXPECT_NEAR(hit.distance, kSpacing / 2, 1e-4f);
}

// Random queries over mixed shapes, some turned and scaled, must agree with looking at every collider.
TEST(PhysicsGrid, AgreesWithAScanOfAllColliders) {
  World world;
  Physics& physics = world.GetPhysics();
  // The fixed seed lets a failure at a printed index be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-12, 12), unit(0, 1);
  for (int i = 0; i < 150; ++i) {
    GameObject* o = world.CreateObject("Shape");
    auto* c = o->AddComponent<Collider>();
    // Three shapes take turns while every fourth object goes to the other layer, so each shape
    // turns up on both layers.
    c->shape = static_cast<ColliderShape>(i % 3);
    c->radius = 0.3f + unit(random) * 1.5f;
    c->height = 0.2f + unit(random);
    c->hexAngle = unit(random) * 60;
    c->size = {0.2f + unit(random) * 2, 0.2f + unit(random) * 2, 0.2f + unit(random) * 2};
    o->GetTransform().SetPosition({coordinate(random), coordinate(random) * 0.2f, coordinate(random)});
    o->GetTransform().SetRotation(Quat::Euler(unit(random) * 40, unit(random) * 360, unit(random) * 40));
    o->GetTransform().SetLocalScale({1 + unit(random), 1 + unit(random), 1 + unit(random)});
    o->SetLayer(i % 4 == 0 ? Layers::kNotSee : Layers::kTile);
  }
  // Set once the 150 colliders exist, so the queries below also cover colliders that were there
  // before the change. A box side can reach 2.2 * 2 = 4.4 units, well over one cell.
  physics.SetCellSize(1.5f);
  for (int i = 0; i < 400; ++i) {
    Vec3 centre{coordinate(random), coordinate(random) * 0.2f, coordinate(random)};
    float radius = unit(random) * 3;
    LayerMask mask = i % 3 == 0 ? kTileMask : Layers::kEverything;
    // The order must agree as well as the set. A mismatch ends the test, with the index telling
    // which query it was.
    ASSERT_EQ(physics.OverlapSphere(centre, radius, mask), physics.OverlapSphereScan(centre, radius, mask))
        << i;

    // Origins spread over twice the width of the field and 2 to 12 units up, and directions never
    // point upwards, so rays come in from the sides as well as from above.
    Vec3 origin{coordinate(random) * 2, 2 + unit(random) * 10, coordinate(random) * 2};
    Vec3 direction = Vec3{coordinate(random), -unit(random) * 12, coordinate(random)}.Normalized();
    float reach = 5 + unit(random) * 40;
    RaycastHit grid, scan;
    bool gridHit = physics.Raycast({origin, direction}, reach, mask, grid);
    ASSERT_EQ(gridHit, physics.RaycastScan({origin, direction}, reach, mask, scan)) << i;
    if (gridHit) {
      EXPECT_EQ(grid.collider, scan.collider) << i;
      EXPECT_FLOAT_EQ(grid.distance, scan.distance) << i;
    }
  }
}

TEST(PhysicsGrid, HugeCollidersAndHorizontalOrVerticalRaysAreHandled) {
  World world;
  Physics& physics = world.GetPhysics();
  GameObject* ground = world.CreateObject("Ground");
  auto* box = ground->AddComponent<Collider>();
  box->shape = ColliderShape::Box;
  box->size = {1000, 1, 1000};
  // Puts the top of the box at y = 0, where the ball of radius 0.5 rests on it.
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  GameObject* ball = world.CreateObject("Ball");
  auto* sphere = ball->AddComponent<Collider>();
  sphere->shape = ColliderShape::Sphere;
  sphere->radius = 0.5f;
  ball->GetTransform().SetPosition({3, 0.5f, 0});

  RaycastHit hit;
  // The ball's top is at y = 1, 9 units down, ahead of the ground at 10. The next ray, at x = -3,
  // passes the ball by and reaches the ground.
  ASSERT_TRUE(physics.Raycast({{3, 10, 0}, {0, -1, 0}}, INFINITY, Layers::kEverything, hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_NEAR(hit.distance, 9, 1e-4f);
  ASSERT_TRUE(physics.Raycast({{-3, 10, 0}, {0, -1, 0}}, INFINITY, Layers::kEverything, hit));
  EXPECT_EQ(hit.collider, box);
  // Runs level, half a unit above the ground. The ball's near side is at x = 2.5, which is 52.5
  // from the start.
  ASSERT_TRUE(physics.Raycast({{-50, 0.5f, 0}, {1, 0, 0}}, INFINITY, Layers::kEverything, hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_NEAR(hit.distance, 52.5f, 1e-3f);
  EXPECT_FALSE(physics.Raycast({{3, 10, 0}, {0, 1, 0}}, INFINITY, Layers::kEverything, hit));
  // A direction that is not unit length measures in world units all the same.
  for (Vec3 down : {Vec3{0, -5, 0}, Vec3{0, -0.1f, 0}}) {
    // The reach of 9.5 falls between the ball at 9 and the ground at 10. Counted in lengths of the
    // direction, it would end after 0.95 units for the shorter one and miss the ball.
    ASSERT_TRUE(physics.Raycast({{3, 10, 0}, down}, 9.5f, Layers::kEverything, hit));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.distance, 9, 1e-4f);
  }
  // A direction that is not a number must give a plain miss, even with no limit on the distance.
  EXPECT_FALSE(physics.Raycast({{3, 10, 0}, {NAN, NAN, NAN}}, INFINITY, Layers::kEverything, hit));
  EXPECT_EQ(physics.OverlapSphere({3, 0.5f, 0}, INFINITY).size(), 2u);
}

TEST(PhysicsGrid, AHexagonOfNoSizeIsAPoint) {
  World world;
  GameObject* o = world.CreateObject("Marker");
  auto* c = o->AddComponent<Collider>();
  c->radius = 0;
  o->GetTransform().SetPosition({1, 0, 1});
  // The point is 0.5 from this centre, inside the radius of 1, and 1.5 from the next one, outside
  // it.
  EXPECT_EQ(world.GetPhysics().OverlapSphere({1, 0, 1.5f}, 1).size(), 1u);
  EXPECT_EQ(world.GetPhysics().OverlapSphere({1, 0, 2.5f}, 1).size(), 0u);
}

TEST(PhysicsGrid, ReshapedCollidersAreSeenAtOnce) {
  World world;
  GameObject* o = world.CreateObject("Tile");
  auto* c = o->AddComponent<Collider>();
  EXPECT_TRUE(world.GetPhysics().OverlapSphere({2.5f, 0, 0}, 0.1f).empty());
  // The query above has already met the old shape, so ShapeChanged has to follow the write to the
  // field. A hexagon of radius 3 has its sides 2.598 from the centre, so it covers x = 2.5
  // whichever way it is turned.
  c->radius = 3;
  c->ShapeChanged();
  EXPECT_EQ(world.GetPhysics().OverlapSphere({2.5f, 0, 0}, 0.1f).size(), 1u);
}

}  // namespace
}  // namespace hex

// Neighbourhood, borders and fog of the map's tiles.
#include <gtest/gtest.h>

#include <algorithm>

#include "map_fixture.h"
#include "platform/collider.h"
#include "platform/layers.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"

namespace hex::test {
namespace {

// Counts the sides by their own active flag, so the tile's layer and its parents play no part. A
// tile whose look is not made yet has an empty partsBorder and also gives 0; check the size first
// where that difference matters.
int ShownSides(TileController& tile) {
  int shown = 0;
  for (auto& part : tile.partsBorder) shown += part->ActiveSelf() ? 1 : 0;
  return shown;
}

// The same flags in the order of partsBorder, to tell which side is hidden and not just how many.
// Side 0 faces straight ahead and each further index is 60 degrees on: 120 degrees is side 2, and
// -60 degrees is side 5.
std::vector<bool> SidesShown(TileController& tile) {
  std::vector<bool> shown;
  for (auto& part : tile.partsBorder) shown.push_back(part->ActiveSelf());
  return shown;
}

TEST(TileMapTest, LoneOpenTileShowsItsWholeBorderInTheOpenColourAndAnOpenRingHidesIt) {
  MapFixture map;
  map.Save({0});
  map.Start(HexRings(2));
  TileController& capital = map.Tile(0);
  ASSERT_EQ(capital.partsBorder.size(), 6u);
  EXPECT_EQ(ShownSides(capital), 6);
  ASSERT_EQ(capital.renderersPartsBorder.size(), 6u);
  for (auto& renderer : capital.renderersPartsBorder) EXPECT_EQ(renderer->color, capital.colorOpenTile);
  EXPECT_EQ(capital.tileInRadius.size(), 6u);
  for (int id = 1; id <= 6; ++id) EXPECT_EQ(ShownSides(map.Tile(id)), 0) << "closed tiles draw no border";

  // With the whole inner ring open, each of the capital's six sides faces an open tile. Tile 0 is
  // looked up again below because `capital` refers to the tile of the first start.
  map.Save({0, 1, 2, 3, 4, 5, 6});
  map.Start(HexRings(2));
  EXPECT_EQ(ShownSides(map.Tile(0)), 0);
  // Tile 1, straight ahead, faces the capital behind it and its two ring neighbours behind left and right.
  EXPECT_EQ(SidesShown(map.Tile(1)), (std::vector<bool>{true, true, false, false, false, true}));
}

// A second open tile at a direction from the capital: which of the capital's sides hides.
TEST(TileMapTest, BorderSideHidesOnlyWhenTheDirectionRoundsToASide) {
  struct Case {
    float degrees;
    int hiddenSide;  // -1: none
  };
  // Whole multiples of 60 map to sides 0 to 5, negative angles counting back from 6. The fractions
  // pin the rounding to whole degrees: 59.6 becomes 60 and hides side 1, while 59.4 and 58.6 both
  // become 59, which is no side's direction, so the border stays whole.
  for (Case c : {Case{0, 0}, Case{60, 1}, Case{59.6f, 1}, Case{59.4f, -1}, Case{58.6f, -1}, Case{120, 2},
                 Case{180, 3}, Case{-120, 4}, Case{-60, 5}}) {
    SCOPED_TRACE(c.degrees);
    MapFixture map;
    map.Save({0, 1});
    map.Start({Vec3{}, Towards({}, c.degrees)});
    std::vector<bool> expected(6, true);
    // The guard must come before the cast: -1 as a size_t would index far outside the six entries.
    if (c.hiddenSide >= 0) expected[static_cast<size_t>(c.hiddenSide)] = false;
    EXPECT_EQ(SidesShown(map.Tile(0)), expected);
  }
}

TEST(TileMapTest, NeighboursOfTheOpenTileAreRevealedAndBuyableOnTheTileLayerTheNextRingOnlyRevealed) {
  MapFixture map;
  map.Start(HexRings(3));  // a new game: the capital's tile alone is open
  const int tileLayer = Layers::NameToLayer("Tile"), hiddenLayer = Layers::NameToLayer("Not see");
  // HexRings numbers the tiles outwards from the capital: 1 to 6 touch it, 7 to 18 form the second
  // ring and 19 to 36 the third.
  for (int id = 1; id <= 6; ++id) {
    TileController& t = map.Tile(id);
    EXPECT_TRUE(t.inVisibility && t.canBuyTile && !t.isOpenTile) << id;
    EXPECT_EQ(t.GetGameObject().Layer(), tileLayer) << id;
    EXPECT_EQ(t.GetGameObject().FindChild("Look/Mesh")->Layer(), tileLayer) << id;
  }
  // Two steps away is still in the capital's view, but only a direct neighbour of an open tile can
  // be bought.
  for (int id = 7; id <= 18; ++id) {
    EXPECT_TRUE(map.Tile(id).inVisibility && !map.Tile(id).canBuyTile) << id;
    EXPECT_EQ(map.Tile(id).GetGameObject().Layer(), tileLayer) << "set up after the capital: " << id;
  }
  for (int id = 19; id < 37; ++id) {
    EXPECT_FALSE(map.Tile(id).inVisibility) << id;
    EXPECT_EQ(map.Tile(id).GetGameObject().Layer(), hiddenLayer) << id;
    EXPECT_EQ(map.Tile(id).GetGameObject().FindChild("Look"), nullptr)
        << "nothing of its look is made: " << id;
  }
}

// A row: tile 1 lies in the view of tile 2, two steps from it, and far from the capital; tile 3 is next
// to tile 2.
std::vector<Vec3> RowMap() {
  // Distances in tile spacings decide the roles: tile 1 is 4 from the capital, outside its view,
  // but 2 from tile 2, inside it. Tile 3 is 1 from tile 2, hence its neighbour.
  return {Vec3{}, Towards({}, 0, 4 * kTileSpacing), Towards({}, 0, 6 * kTileSpacing),
          Towards({}, 0, 7 * kTileSpacing)};
}

// Visibility and layer change separately here: tile 2 sets the flag on tile 1 during start-up, but
// tile 1 moves to the drawn layer only in a check of its own. Code that needs a drawn tile can't
// rely on inVisibility alone.
TEST(TileMapTest, AtStartUpALowerNumberedTileRevealedByALaterOneKeepsItsLayerUntilItsNextCheck) {
  MapFixture map;
  map.Save({0, 2}, {{0, "00Capital"}});
  map.Start(RowMap());
  const int tileLayer = Layers::NameToLayer("Tile"), hiddenLayer = Layers::NameToLayer("Not see");
  TileController& early = map.Tile(1);
  EXPECT_TRUE(early.inVisibility);
  EXPECT_FALSE(early.canBuyTile);
  EXPECT_EQ(early.GetGameObject().Layer(), hiddenLayer);
  EXPECT_EQ(map.Tile(3).GetGameObject().Layer(), tileLayer) << "a neighbour changes layer at once";
  EXPECT_TRUE(map.Tile(3).canBuyTile);

  early.CheckNearbyTiles();
  EXPECT_EQ(early.GetGameObject().Layer(), tileLayer);
}

TEST(TileMapTest, APurchaseRevealsTheTilesInViewAndMovesThemToTheTileLayerAtOnce) {
  MapFixture map;
  map.Start(RowMap());
  const int tileLayer = Layers::NameToLayer("Tile");
  // The capital alone does not reach tile 1, so the reveal below can come only from the purchase.
  EXPECT_FALSE(map.Tile(1).inVisibility);
  map.Buy(2);
  EXPECT_TRUE(map.Tile(1).inVisibility);
  EXPECT_EQ(map.Tile(1).GetGameObject().Layer(), tileLayer);
  EXPECT_EQ(map.Tile(1).GetGameObject().FindChild("Look/Terrain/Default")->Layer(), tileLayer);
  EXPECT_TRUE(map.Tile(3).canBuyTile);
  EXPECT_EQ(map.Tile(3).GetGameObject().Layer(), tileLayer);
  // Tile 3 is now buyable but not open, so it hides none of tile 2's sides.
  EXPECT_EQ(ShownSides(map.Tile(2)), 6);
}

TEST(TileMapTest, BuyingABuyableTileKeepsItRevealedAndRedrawsBothBorders) {
  MapFixture map;
  map.Start(HexRings(2));
  TileController& front = map.Tile(1);
  ASSERT_TRUE(front.canBuyTile);
  map.Buy(1);
  EXPECT_TRUE(front.inVisibility && front.isOpenTile && !front.canBuyTile);
  // Tile 1 lies straight ahead of the capital, so the shared edge is side 0 here and the opposite
  // side, 0 + 3 = 3, on the bought tile.
  EXPECT_EQ(SidesShown(map.Tile(0)), (std::vector<bool>{false, true, true, true, true, true}));
  EXPECT_EQ(SidesShown(front), (std::vector<bool>{true, true, true, false, true, true}));
  EXPECT_TRUE(map.Tile(7).canBuyTile) << "the tile ahead of the bought one";
  EXPECT_EQ(map.Store().GetIntList("openTiles"), (std::vector<int>{0, 1}));
}

TEST(TileMapTest, TheKeptQueryResultReadsAsNoneForATileThatIsGone) {
  MapFixture map;
  map.Start(HexRings(1));
  TileController& capital = map.Tile(0);
  ASSERT_EQ(capital.collidersTile.size(), 7u) << "the six neighbours and the tile itself";
  map.GetWorld().Destroy(&map.Tile(1).GetGameObject());
  map.Run(0.1f);
  // Counts live entries instead of the list's size: a Ref to a destroyed tile's collider reads as
  // null, so 7 - 1 = 6 remain. Users of collidersTile have to test each entry before using it.
  EXPECT_EQ(std::count_if(capital.collidersTile.begin(), capital.collidersTile.end(),
                          [](const Ref<Collider>& c) { return c.Get() != nullptr; }),
            6);
}

TEST(TileMapTest, TerrainShowsItsDecorationAsTheInnerModel) {
  MapFixture map;
  map.Start(HexRings(1));
  TileController& tile = map.Tile(2);
  ASSERT_TRUE(tile.innerModel);
  EXPECT_EQ(tile.innerModel->Name(), "Default");
  EXPECT_TRUE(tile.innerModel->ActiveSelf());
  EXPECT_FALSE(tile.GetGameObject().FindChild("Look/Terrain/Wood")->ActiveSelf());
  // The decoration is still set as innerModel under a building; it is only switched off.
  EXPECT_FALSE(map.Tile(0).innerModel->ActiveSelf()) << "the capital stands on tile 0";
}

// The fog lies over the hidden map: drawn by the map camera, gone once a tile is revealed, and never the
// target of a tap, which looks for tiles on the "Tile" layer.
bool FogShown(TileController& tile) {
  // A tile without a fog object counts as uncovered, and a fog object under an inactive parent
  // counts as not shown.
  return tile.fog && tile.fog->ActiveInHierarchy();
}

// Casts straight down from 20 above the given world position, 100 long, against the "Tile" layer
// alone. Read `hit` only after a true result.
bool TapHits(MapFixture& map, Vec3 where, RaycastHit& hit) {
  const Ray down{where + Vec3{0, 20, 0}, Vec3{0, -1, 0}};
  return map.GetWorld().GetPhysics().Raycast(down, 100, Layers::GetMask({"Tile"}), hit);
}

TEST(TileMapTest, FogCoversTheHiddenTilesAloneAndATapThroughItFindsNothing) {
  MapFixture map;
  map.Start(HexRings(3));
  const int hiddenLayer = Layers::NameToLayer("Not see");
  for (int id = 0; id < 19; ++id) EXPECT_FALSE(FogShown(map.Tile(id))) << "revealed: " << id;
  for (int id = 19; id < 37; ++id) {
    TileController& tile = map.Tile(id);
    ASSERT_TRUE(FogShown(tile)) << id;
    // The whole fog subtree is checked, since a single part on the hidden layer would go undrawn
    // and a single collider could get in the way of a ray.
    for (GameObject* part : tile.fog->SelfAndDescendants()) {
      EXPECT_NE(part->Layer(), hiddenLayer) << "the map camera leaves out that layer: " << part->Name();
      EXPECT_EQ(part->GetComponent<Collider>(), nullptr) << part->Name();
    }
    RaycastHit hit;
    EXPECT_FALSE(TapHits(map, tile.GetTransform().Position(), hit)) << id;
  }
  // The same ray finds a revealed tile, which shows that the misses above come from the hidden
  // tiles and not from a badly aimed cast.
  RaycastHit hit;
  ASSERT_TRUE(TapHits(map, map.Tile(7).GetTransform().Position(), hit));
  EXPECT_EQ(hit.collider->GetComponent<TileController>(), &map.Tile(7));
}

TEST(TileMapTest, APurchaseLiftsTheFogOfTheTilesItReveals) {
  MapFixture map;
  map.Start(RowMap());
  // Makes sure there is fog to lift; otherwise the checks after the purchase would pass without it
  // doing anything.
  ASSERT_TRUE(FogShown(map.Tile(1)));
  map.Buy(2);
  EXPECT_FALSE(FogShown(map.Tile(1)));
  EXPECT_FALSE(FogShown(map.Tile(3)));
  RaycastHit hit;
  EXPECT_TRUE(TapHits(map, map.Tile(1).GetTransform().Position(), hit)) << "now on the tile layer";
}

}  // namespace
}  // namespace hex::test

// Settlement research on the main level: the price divisors, the construction cut, the tax, the view range,
// the whole map and the oil fields; and, over all 21 researches of the scene, that each purchase changes its
// own effect and nothing else.
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "map/camera_controller.h"
#include "platform/layers.h"
#include "research/study_building_cost.h"
#include "research/study_cost_of_tiles.h"
#include "research_level_fixture.h"

namespace hex::test {
namespace {

using SettlementResearchTest = ResearchLevelTest;

// Indices into the saved levels and suffixes of the record names. The two tax researches feed one
// sum; the researches for building kinds appear as plain numbers in the last test.
constexpr int kConstructionTime = 4, kBuildingCost = 5, kCostOfTiles = 6, kTax1 = 7, kTax2 = 15;
constexpr int kViewRange = 10, kOilLocation = 16, kWholeMap = 19;
constexpr int kStoneTile = 6;

// Counts the raises of the two price events.
struct PriceEvents {
  int buildings = 0;
  int tiles = 0;
  // The handlers capture this object's address, so the counts arrive in this very instance and a
  // copy of it would stay at its old values.
  void Listen(GameObject& listener) {
    StudyBuildingCost::ChangeCoefficientPriceBuilding.Subscribe(listener, [this] { ++buildings; });
    StudyCostOfTiles::ChangeCoefficientPriceOpenTile.Subscribe(listener, [this] { ++tiles; });
  }
};

// The first buyable tile of the map.
TileController* BuyableTile(PlayerData& player) {
  // First in the order of the player's tile list, or null when no tile is on offer.
  for (const auto& tile : player.tileControllers)
    if (tile->canBuyTile) return tile.Get();
  return nullptr;
}

// The divisor is the coefficient raised to the level: 1.1 squared is 1.21 and, after one purchase,
// 1.1 cubed is 1.331. A plain sum per level would give 1.2 and 1.3.
TEST_F(SettlementResearchTest, PriceDivisorsCompoundTheCoefficientOverTheLevels) {
  Start({.levels = {{kBuildingCost, 2}, {kCostOfTiles, 2}}}, [](World& world) {
    StudyRecord(world, kBuildingCost).coefficient = 1.1f;
    StudyRecord(world, kCostOfTiles).coefficient = 1.1f;
  });
  PriceEvents events;
  // Subscribed before the first frame, so the raises made by the start-up routines are counted
  // too.
  events.Listen(*world_->CreateObject("Listener"));
  TileController& tile = *BuyableTile(Player());
  // Read before start-up has applied any divisor; both later prices are worked out from it.
  const double undividedPrice = tile.currentPrice;

  RunPastStartUp();
  EXPECT_EQ(Prices().studyCoefficientBuildings, std::pow(1.1f, 2.0f));
  EXPECT_FLOAT_EQ(Prices().studyCoefficientBuildings, 1.21f);
  EXPECT_EQ(Prices().studyCoefficientOpenTile, std::pow(1.1f, 2.0f));
  EXPECT_FLOAT_EQ(static_cast<float>(tile.currentPrice), static_cast<float>(undividedPrice / 1.21));
  // Two saved levels still mean one raise, because start-up applies them in a single step.
  EXPECT_EQ(events.buildings, 1);
  EXPECT_EQ(events.tiles, 1);

  BuyLevel(kBuildingCost);
  EXPECT_EQ(Prices().studyCoefficientBuildings, std::pow(1.1f, 3.0f));
  EXPECT_EQ(events.buildings, 2);
  // Each purchase raises its own event and leaves the other count alone.
  EXPECT_EQ(events.tiles, 1);
  BuyLevel(kCostOfTiles);
  EXPECT_EQ(Prices().studyCoefficientOpenTile, std::pow(1.1f, 3.0f));
  EXPECT_FLOAT_EQ(static_cast<float>(tile.currentPrice), static_cast<float>(undividedPrice / 1.331));
  EXPECT_EQ(events.buildings, 2);
  EXPECT_EQ(events.tiles, 2);
}

TEST_F(SettlementResearchTest, AtLevel0BothDivisorsAreExactly1WhateverTheSceneSet) {
  Start({});
  // A wrong value is planted first. If start-up skipped researches at level 0, the 3 would
  // survive; any coefficient to the power 0 gives exactly 1.
  Prices().studyCoefficientBuildings = 3;
  Prices().studyCoefficientOpenTile = 3;
  RunPastStartUp();
  EXPECT_EQ(Prices().studyCoefficientBuildings, 1);
  EXPECT_EQ(Prices().studyCoefficientOpenTile, 1);
}

// The cut is a percentage that adds up by level: 2 * 20 = 40 leaves 60 of the 100 seconds, and a
// third level leaves 40.
TEST_F(SettlementResearchTest, TheConstructionCutShortensConstructionsBegunAfterIt) {
  Start({.openTiles = {0, kStoneTile}, .levels = {{kConstructionTime, 2}}}, [](World& world) {
    StudyRecord(world, kConstructionTime).coefficient = 20;
    // A base of 100 lets the remaining seconds be read as percentages. The reference cast throws
    // if the record is of another type.
    dynamic_cast<BuildingData&>(*world.FindAsset("Mine0")).timeConstruction = 100;
  });
  RunPastStartUp();
  EXPECT_FLOAT_EQ(Player().studyTimeConstruction, 40);
  Place(kStoneTile, "Mine");
  EXPECT_FLOAT_EQ(Tile(kStoneTile).timeConstruction, 60);
  // Time is counted in whole frames, so the result may be off by about one frame.
  EXPECT_NEAR(RunUntilComplete(kStoneTile), 60, kFrame * 1.5f);

  BuyLevel(kConstructionTime);
  EXPECT_FLOAT_EQ(Player().studyTimeConstruction, 60);
  // The duration is fixed when a construction begins, so the mine is removed and placed again to
  // see the new cut.
  Tile(kStoneTile).DestroyBuilding();
  Place(kStoneTile, "Mine");
  EXPECT_FLOAT_EQ(Tile(kStoneTile).timeConstruction, 40);
}

// One level at 5 and two at 10 give 25; buying one of each gives 30 and then 40.
TEST_F(SettlementResearchTest, TheTaxPairSumsBothResearchesOnceAndAddsOneLevelPerPurchase) {
  Start({.levels = {{kTax1, 1}, {kTax2, 2}}}, [](World& world) {
    StudyRecord(world, kTax1).coefficient = 5;
    StudyRecord(world, kTax2).coefficient = 10;
  });
  RunPastStartUp();
  EXPECT_FLOAT_EQ(Ledger().taxPeopleStudy, 25);
  // Well past start-up, so a routine that added the saved levels again would show here.
  Run(1.5f);
  EXPECT_FLOAT_EQ(Ledger().taxPeopleStudy, 25) << "the saved levels count once";
  EXPECT_FLOAT_EQ(Ledger().taxPeople, Ledger().taxDefaultPeople * 1.25f) << "the ledger taxes with it";

  BuyLevel(kTax1);
  EXPECT_FLOAT_EQ(Ledger().taxPeopleStudy, 30);
  BuyLevel(kTax2);
  EXPECT_FLOAT_EQ(Ledger().taxPeopleStudy, 40);
  // The research sum is checked straight after the purchase, but the ledger gets a second of game
  // time before its resulting tax is read.
  Run(1);
  EXPECT_FLOAT_EQ(Ledger().taxPeople, Ledger().taxDefaultPeople * 1.4f);
}

// Tiles whose centre is within `radius` of an open tile's centre, and those clearly beyond it (a tile's
// collider reaches 1.5 past its centre).
struct Reach {
  // Tiles between the two limits go in neither set, because whether their collider is touched
  // depends on more than the centre distance. For radius 8 that is a distance above 8 and up to
  // 9.6.
  std::set<int> within, beyond;
};
Reach ReachOfOpenTiles(PlayerData& player, float radius) {
  Reach reach;
  for (const auto& tile : player.tileControllers) {
    // An open tile is at distance 0 from itself and so is within any radius. With no open tile at
    // all the start value remains and every tile counts as beyond.
    float nearest = 1e9f;
    for (const auto& open : player.tileControllers)
      if (open->isOpenTile)
        nearest =
            std::min(nearest, (tile->GetTransform().Position() - open->GetTransform().Position()).Length());
    if (nearest <= radius) reach.within.insert(tile->idTile);
    if (nearest > radius + 1.6f) reach.beyond.insert(tile->idTile);
  }
  return reach;
}

std::set<int> VisibleTiles(PlayerData& player) {
  std::set<int> visible;
  for (const auto& tile : player.tileControllers)
    if (tile->inVisibility) visible.insert(tile->idTile);
  return visible;
}

// Checks that every tile holds the radius and that visibility agrees with it in both directions;
// tiles in neither set are not judged. A failed assertion here leaves this helper only, and the
// calling test goes on.
void ExpectViewRadius(PlayerData& player, float radius) {
  for (const auto& tile : player.tileControllers) ASSERT_EQ(tile->radiusVisibility, radius) << tile->idTile;
  const Reach reach = ReachOfOpenTiles(player, radius);
  const std::set<int> visible = VisibleTiles(player);
  for (int id : reach.within) EXPECT_TRUE(visible.count(id)) << "tile " << id << " within " << radius;
  for (int id : reach.beyond) EXPECT_FALSE(visible.count(id)) << "tile " << id << " beyond " << radius;
}

// The maximum level is raised to 3 so that the card will sell a level for which no radius exists.
TEST_F(SettlementResearchTest, TheViewRangeHasARadiusForLevels1And2Only) {
  Start({.openTiles = {0, 1, 2}},
        [](World& world) { StudyRecord(world, kViewRange).maxStudyProgression = 3; });
  // Taken before start-up, because level 0 must leave the radius set in the scene as it is.
  const float editorRadius = Tile(0).radiusVisibility;
  RunPastStartUp();
  ExpectViewRadius(Player(), editorRadius);

  BuyLevel(kViewRange);
  ExpectViewRadius(Player(), 8);
  BuyLevel(kViewRange);
  ExpectViewRadius(Player(), 12);
  const std::set<int> visibleAtLevel2 = VisibleTiles(Player());
  BuyLevel(kViewRange);
  // Proves the third level was really bought; otherwise an unchanged view would show nothing.
  ASSERT_EQ(Level(kViewRange), 3);
  ExpectViewRadius(Player(), 12);
  // Comparing the full sets also covers the tiles near the edge that the radius check leaves out.
  EXPECT_EQ(VisibleTiles(Player()), visibleAtLevel2) << "a third level changes nothing";
}

TEST_F(SettlementResearchTest, ASavedViewRangeLevelIsAppliedAtStartUp) {
  Start({.openTiles = {0, 3}, .levels = {{kViewRange, 2}}});
  RunPastStartUp();
  ExpectViewRadius(Player(), 12);
}

// A hidden tile is on the "Not see" layer under its fog; a revealed one on the "Tile" layer without it.
bool Revealed(const TileController& tile) {
  // All three signs must agree: the visibility flag, the layer and the fog. A tile that has no fog
  // object passes the last one.
  return tile.inVisibility && tile.GetGameObject().Layer() == Layers::NameToLayer("Tile") &&
         (!tile.fog || !tile.fog->ActiveSelf());
}

TEST_F(SettlementResearchTest, TheWholeMapIsRevealedAndTheCameraMayGoAllOverIt) {
  Start({});
  RunPastStartUp();
  // The farthest tile from the capital, where the camera could not go so far.
  TileController* far = Player().tileControllers.front().Get();
  // Distance is measured from the world origin, and on a tie the earlier tile is kept.
  for (const auto& tile : Player().tileControllers)
    if (tile->GetTransform().Position().Length() > far->GetTransform().Position().Length()) far = tile.Get();
  Transform& rig = world_->FindObjectOfType<CameraController>()->GetTransform();
  // Keeps the rig's own height, so the distances below measure sideways movement only.
  const Vec3 farPoint{far->GetTransform().Position().x, rig.Position().y, far->GetTransform().Position().z};
  ASSERT_FALSE(Revealed(*far));
  // The rig is put outside its limits, and one frame lets the camera controller pull it back. The
  // same move after the purchase must leave it where it was put.
  rig.SetPosition(farPoint);
  world_->Step(kFrame);
  ASSERT_GT((rig.Position() - farPoint).Length(), 5) << "the camera stays over the revealed map";

  BuyLevel(kWholeMap);
  for (const auto& tile : Player().tileControllers) EXPECT_TRUE(Revealed(*tile)) << tile->idTile;
  // Both flags must be false: revealing a tile neither opens it nor puts it up for sale.
  EXPECT_FALSE(Tile(1).isOpenTile || Tile(20).canBuyTile) << "revealed, not opened or offered";
  rig.SetPosition(farPoint);
  world_->Step(kFrame);
  EXPECT_LT((rig.Position() - farPoint).Length(), 1e-3) << "the camera follows the revealed map";
}

TEST_F(SettlementResearchTest, SavedRevealResearchesRevealTheirTilesAgainAtStartUp) {
  struct Case {
    int numberStudy;
    bool onlyOil;
  };
  // Each case starts a fresh game, so the oil research cannot leave tiles revealed for the whole
  // map case.
  for (const Case& c : {Case{kOilLocation, true}, Case{kWholeMap, false}}) {
    SCOPED_TRACE(c.numberStudy);
    Start({.levels = {{c.numberStudy, 1}}});
    RunPastStartUp();
    int oil = 0, hiddenOther = 0;
    for (const auto& tile : Player().tileControllers) {
      if (tile->tileResource == TileResource::Oil) {
        ++oil;
        EXPECT_TRUE(Revealed(*tile)) << tile->idTile;
      } else {
        hiddenOther += !Revealed(*tile);
      }
    }
    // Without an oil tile the checks in the loop would pass without testing anything.
    EXPECT_GT(oil, 0);
    // A loose lower bound, since tiles near the capital are visible without any research.
    if (c.onlyOil)
      EXPECT_GT(hiddenOther, 100) << "only the oil fields";
    else
      EXPECT_EQ(hiddenOther, 0);
  }
}

TEST_F(SettlementResearchTest, BuyingTheOilResearchRevealsTheOilFieldsOnly) {
  Start({});
  RunPastStartUp();
  const std::set<int> visibleBefore = VisibleTiles(Player());
  BuyLevel(kOilLocation);
  for (const auto& tile : Player().tileControllers) {
    // Tiles without oil must keep their earlier state exactly, so neither a newly shown nor a
    // newly hidden one goes unnoticed.
    if (tile->tileResource == TileResource::Oil)
      EXPECT_TRUE(Revealed(*tile)) << tile->idTile;
    else
      EXPECT_EQ(tile->inVisibility, visibleBefore.count(tile->idTile) > 0) << tile->idTile;
  }
}

// --- Every research of the scene ------------------------------------------------------------------------

using Effects = std::map<std::string, float>;

// These names serve both to find the templates and as keys in the effects map, so the spelling
// must match the entries of the last test.
constexpr const char* kKinds[] = {"Hunters house", "Sawmill",      "Farm",      "Mine",
                                  "Fishing farm",  "Poultry farm", "Market",    "Oil derrick",
                                  "Bakery",        "Bank",         "Cosmodrome"};

// Everything a research may change: the percentage of each kind on its first template, the divisors, the
// construction cut, the tax, the mean view radius and how many tiles (and oil fields) are visible.
Effects EffectsNow(PlayerData& player, const std::function<float(const char*)>& kindPercent) {
  Effects e;
  for (const char* kind : kKinds) e[kind] = kindPercent(kind);
  e["building divisor"] = player.pricesController->studyCoefficientBuildings;
  e["tile divisor"] = player.pricesController->studyCoefficientOpenTile;
  e["construction cut"] = player.studyTimeConstruction;
  e["tax"] = player.resourcesController->taxPeopleStudy;
  // Counts are kept as floats so that they fit in the same map as the percentages and divisors.
  float radii = 0, visible = 0, oilVisible = 0;
  for (const auto& tile : player.tileControllers) {
    radii += tile->radiusVisibility;
    visible += tile->inVisibility;
    oilVisible += tile->inVisibility && tile->tileResource == TileResource::Oil;
  }
  // A mean over all tiles: it equals the new radius exactly when every tile was given it, as with
  // 8 after the first level.
  e["view radius"] = radii / static_cast<float>(player.tileControllers.size());
  e["visible tiles"] = visible;
  e["visible oil"] = oilVisible;
  return e;
}

// Starts with every research at level 0 and buys one level of each, comparing all effects before
// and after each purchase. A research that also touched a foreign effect would fail on that effect
// by name.
TEST_F(SettlementResearchTest, EachResearchOfTheSceneChangesItsOwnEffectAndNothingElse) {
  Start({});
  RunPastStartUp();
  auto c = [this](int number) { return Study(number).coefficient; };
  auto kindPercent = [this](const char* kind) { return Template(kind, 0).studyCoefficient; };
  // What a first level of each research changes, in the order bought, with the new value where it is
  // known (NAN: it changes, by an amount the map decides).
  const std::map<int, Effects> changes = {
      {0, {{"Hunters house", c(0)}}},
      {1, {{"Sawmill", c(1)}}},
      {2, {{"Farm", c(2)}}},
      {3, {{"Mine", c(3)}}},
      {kConstructionTime, {{"construction cut", c(kConstructionTime)}}},
      {kBuildingCost, {{"building divisor", c(kBuildingCost)}}},
      {kCostOfTiles, {{"tile divisor", c(kCostOfTiles)}}},
      {kTax1, {{"tax", c(kTax1)}}},
      {8, {{"Fishing farm", c(8)}}},
      {9, {{"Poultry farm", c(9)}}},
      {kViewRange, {{"view radius", 8}, {"visible tiles", NAN}}},
      {11, {{"Market", c(11)}}},
      {12, {{"Bakery", c(12)}}},
      {13, {{"Sawmill", c(1) + c(13)}}},
      {14, {{"Mine", c(3) + c(14)}}},
      {kTax2, {{"tax", c(kTax1) + c(kTax2)}}},
      {kOilLocation, {{"visible tiles", NAN}, {"visible oil", NAN}}},
      {17, {{"Bank", c(17)}}},
      {18, {{"Oil derrick", c(18)}}},
      {kWholeMap, {{"visible tiles", static_cast<float>(Player().tileControllers.size())}}},
      {20, {{"Cosmodrome", c(20)}}},
  };
  // A map keeps one entry per number, so a repeated or forgotten research makes it smaller than
  // 21.
  ASSERT_EQ(changes.size(), kResearchCount);
  // The map runs in ascending order and purchases pile up, which the expected values rely on: 13
  // expects the sum with 1, and 14 the sum with 3. The whole map entry leaves out visible oil
  // because research 16 has already shown those fields.
  for (const auto& [number, changed] : changes) {
    SCOPED_TRACE("research " + std::to_string(number) + " " + Study(number).nameStudy);
    const Effects before = EffectsNow(Player(), kindPercent);
    BuyLevel(number);
    const Effects after = EffectsNow(Player(), kindPercent);
    for (const auto& [effect, value] : after) {
      // An effect not listed must stay exactly equal. NAN needs its own test because it compares
      // unequal to everything, itself included.
      const auto expected = changed.find(effect);
      if (expected == changed.end())
        EXPECT_EQ(value, before.at(effect)) << effect << " must not change";
      else if (std::isnan(expected->second))
        EXPECT_NE(value, before.at(effect)) << effect << " must change";
      else
        EXPECT_FLOAT_EQ(value, expected->second) << effect;
    }
  }
  // The loop above watched the first era's templates only; this confirms that the last era's
  // received the same percentages.
  for (const char* kind : kKinds)
    EXPECT_EQ(Template(kind, 5).studyCoefficient, Template(kind, 0).studyCoefficient) << kind;
}

}  // namespace
}  // namespace hex::test

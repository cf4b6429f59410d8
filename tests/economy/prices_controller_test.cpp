#include "economy/prices_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "economy_fixture.h"
#include "event_test_access.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/rich_text.h"
#include "research/study_building_cost.h"
#include "research/study_cost_of_tiles.h"
#include "ui/building_buy_ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex::test {
namespace {

class PricesTest : public EconomyTest {
 protected:
  void ConfigureEconomy() override {
    prices_->priceDefaultOpenTile = 100;
    prices_->valueCoefficientPriceOpenTile = 1.5f;
    prices_->valueCoefficientPriceResourceOpenTile = 1.5f;
  }

  // A tile with its price label and upgrade marker, at `position`, numbered in the player state.
  TileController& AddTile(Vec3 position) {
    GameObject* object = world_->CreateObject("Tile " + std::to_string(player_->tileControllers.size()));
    object->GetTransform().SetPosition(position);
    auto* tile = object->AddComponent<TileController>();
    tile->idTile = static_cast<int>(player_->tileControllers.size());
    tile->canvasTile = world_->CreateObject("Canvas", object);
    tile->textPriceOpenTileGO = world_->CreateObject("Price", tile->canvasTile.Get());
    tile->textPriceOpenTile = tile->textPriceOpenTileGO->AddComponent<RichText>();
    tile->imageBuildingUpgrade = world_->CreateObject("Upgrade", tile->canvasTile.Get());
    player_->tileControllers.emplace_back(tile);
    return *tile;
  }
  void AddOpenTiles(int count) {
    for (int i = 0; i < count; ++i) AddTile({static_cast<float>(i), 0, -20}).isOpenTile = true;
  }
  static bool PriceShown(const TileController& t) {
    return t.canvasTile->ActiveSelf() && t.textPriceOpenTileGO->ActiveSelf();
  }
  static bool MarkerShown(const TileController& t) {
    return t.canvasTile->ActiveSelf() && t.imageBuildingUpgrade->ActiveSelf();
  }
};

TEST_F(PricesTest, OpeningPriceGrowsWithOpenTilesAndDistance) {
  AddOpenTiles(4);
  TileController& plain = AddTile({3, 0, 4});  // distance 5
  plain.canBuyTile = true;
  TileController& forest = AddTile({0, 0, -5});
  forest.canBuyTile = true;
  forest.tileResource = TileResource::Wood;
  TileController& far = AddTile({0, 0, 7.5f});
  far.canBuyTile = true;
  prices_->ChangeCoefficientPriceOpenTile();

  EXPECT_DOUBLE_EQ(plain.currentPrice, 506.25);
  EXPECT_EQ(plain.textPriceOpenTile->text, "<sprite name=Money> " + GameHelper::PriceFormat(506.25));
  EXPECT_DOUBLE_EQ(forest.currentPrice, 1518.75);
  EXPECT_DOUBLE_EQ(far.currentPrice, 1012.5);
  EXPECT_TRUE(PriceShown(plain));
  EXPECT_EQ(prices_->openTiles.size(), 4u);
  EXPECT_EQ(prices_->canCanBuyTiles.size(), 3u);
}

TEST_F(PricesTest, ResearchDividesTheOpeningPrice) {
  AddOpenTiles(4);
  TileController& plain = AddTile({0, 0, 5});
  plain.canBuyTile = true;
  prices_->studyCoefficientOpenTile = 1.25f;
  EventTestAccess::Raise(StudyCostOfTiles::ChangeCoefficientPriceOpenTile);
  EXPECT_DOUBLE_EQ(plain.currentPrice, 405);
}

// No open tile, so the price before the distance is the base 100. Exact values: the price is scaled as
// price × (d − 2.5) ÷ 2.5 in single precision, which for d = 4 is exactly 60 (scaling by a precomputed
// 0.6 would give 60.0000038, more than a player holding 60 can pay).
TEST_F(PricesTest, OpeningPriceByDistanceFromTheCentre) {
  const float floor = 100 * PricesController::kMinDistanceFactor;
  struct Case {
    float distance;
    TileResource terrain;
    float price;
  } cases[] = {
      {1.7320508f, TileResource::Default, floor},  // nearer than the rule allows: cheap, not negative
      {2.5f, TileResource::Default, floor},        // the rule gives zero
      {2.75f, TileResource::Default, 10},          // the rule, however small, below the floor
      {2.75f, TileResource::Wood, 30},
      {3.0f, TileResource::Default, 20},
      {4.0f, TileResource::Default, 60},
      {5.5f, TileResource::Default, 120},
      {4.0f, TileResource::Wood, 180},
      {2.0f, TileResource::Stone, floor * 3}};
  for (const Case& c : cases) {
    TileController& tile = AddTile({0, 0, c.distance});
    tile.canBuyTile = true;
    tile.tileResource = c.terrain;
    prices_->ChangeCoefficientPriceOpenTile();
    EXPECT_EQ(tile.currentPrice, c.price) << "distance " << c.distance;
    tile.canBuyTile = false;
  }
}

// The game's map and prices: the capital open, its six neighbours at 2.598 from the centre, the base price
// 80 and a growth of 1.15 per open tile. The first ring costs 92 × 0.098 ÷ 2.5, a few coins: a new game
// (70 money) can open a tile in each of the tutorial's first stages and still pay for its first buildings.
TEST_F(PricesTest, TheCapitalsNeighboursPayTheRule) {
  prices_->priceDefaultOpenTile = 80;
  prices_->valueCoefficientPriceOpenTile = prices_->valueCoefficientPriceResourceOpenTile = 1.15f;
  AddTile({0, 0, 0}).isOpenTile = true;
  TileController& plain = AddTile({2.25f, 0, -1.299f});
  plain.canBuyTile = true;
  TileController& forest = AddTile({2.25f, 0, 1.299f});
  forest.canBuyTile = true;
  forest.tileResource = TileResource::Wood;
  prices_->ChangeCoefficientPriceOpenTile();
  EXPECT_NEAR(plain.currentPrice, 3.61, 0.005);
  EXPECT_NEAR(forest.currentPrice, 10.83, 0.005);
  EXPECT_EQ(plain.textPriceOpenTile->text, "<sprite name=Money> 4");
  EXPECT_EQ(forest.textPriceOpenTile->text, "<sprite name=Money> 11");
}

TEST_F(PricesTest, APurchaseRecomputesEveryBuyableTileAndLabelsOnlyThose) {
  AddOpenTiles(4);
  TileController& a = AddTile({0, 0, 5});
  a.canBuyTile = true;
  TileController& b = AddTile({5, 0, 0});
  TileController& hidden = AddTile({0, 0, 10});
  prices_->ChangeCoefficientPriceOpenTile();
  EXPECT_FALSE(PriceShown(b));

  a.isOpenTile = true;  // bought: it opens and its neighbour becomes buyable
  a.canBuyTile = false;
  b.canBuyTile = true;
  EventTestAccess::Raise(WorldUIController::ChangeCoefficientPriceOpenTile);
  EXPECT_FALSE(PriceShown(a));
  EXPECT_TRUE(PriceShown(b));
  EXPECT_DOUBLE_EQ(b.currentPrice, 100 * std::pow(1.5, 5));
  EXPECT_EQ(b.textPriceOpenTile->text, "<sprite name=Money> " + GameHelper::PriceFormat(b.currentPrice));
  EXPECT_FALSE(hidden.canvasTile->ActiveSelf());
}

struct MarkerCase {
  const char* building;
  float tileEra;
  float playerEra;
  bool underConstruction;
  bool shown;
};

class UpgradeMarkerTest : public PricesTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(UpgradeMarkerTest, ShowsWhereTheBuildingIsBehindTheEra) {
  const MarkerCase c = GetParam();
  TileController& tile = AddTile({0, 0, 5});
  tile.isOpenTile = true;
  tile.nameBuilding = c.building;
  tile.numberEra = c.tileEra;
  (c.underConstruction ? tile.isConstruction : tile.isBuilding) = true;
  player_->numberEra = c.playerEra;
  prices_->ChangeCoefficientPriceBuilding();
  EXPECT_EQ(MarkerShown(tile), c.shown);
  if (c.shown) {
    EXPECT_FALSE(tile.textPriceOpenTileGO->ActiveSelf());
  }
  EXPECT_EQ(prices_->isBuildingTiles.size(), 1u);
}

std::string MarkerCaseName(const MarkerCase& c) {
  return std::string(c.building) + "Era" + std::to_string(static_cast<int>(c.tileEra)) + "InEra" +
         std::to_string(static_cast<int>(c.playerEra)) + (c.underConstruction ? "UnderConstruction" : "");
}
// Printed as its name, so the listed tests read the same in every build.
void PrintTo(const MarkerCase& c, std::ostream* os) {
  *os << MarkerCaseName(c);
}

INSTANTIATE_TEST_SUITE_P(Cases, UpgradeMarkerTest,
                         ::testing::Values(MarkerCase{"Farm", 1, 2, false, true},
                                           MarkerCase{"Farm", 1, 1, false, false},
                                           MarkerCase{"Farm", 5, 6, false, false},
                                           MarkerCase{"Miracle", 1, 2, false, false},
                                           MarkerCase{"Farm", 0, 1, true, true}),
                         [](const auto& info) { return MarkerCaseName(info.param); });

std::vector<EventListeners<>*> BuildingPriceEvents() {
  return {&BuildingBuyUIController::ChangeCoefficientPriceBuilding,
          &WorldUIController::ChangeCoefficientPriceBuilding,
          &MiracleBuyUIController::ChangeCoefficientPriceBuilding,
          &StudyBuildingCost::ChangeCoefficientPriceBuilding};
}

TEST_F(PricesTest, EveryBuildingPriceEventCountsTheBuildingsAgain) {
  TileController& a = AddTile({0, 0, 5});
  TileController& b = AddTile({5, 0, 0});
  a.isBuilding = b.isConstruction = true;
  for (EventListeners<>* event : BuildingPriceEvents()) {
    prices_->isBuildingTiles.clear();
    EventTestAccess::Raise(*event);
    EXPECT_EQ(prices_->isBuildingTiles.size(), 2u);
  }
  a.isBuilding = false;  // destroyed
  EventTestAccess::Raise(WorldUIController::ChangeCoefficientPriceBuilding);
  EXPECT_EQ(prices_->isBuildingTiles.size(), 1u);
}

TEST_F(PricesTest, MarkersAreRefreshedHalfASecondAfterStart) {
  TileController& tile = AddTile({0, 0, 5});
  tile.isBuilding = true;
  tile.nameBuilding = "Farm";
  player_->numberEra = 1;  // restored after the prices started
  world_->Step(0.25f);
  EXPECT_TRUE(prices_->isBuildingTiles.empty());
  world_->Step(0.3f);
  EXPECT_TRUE(MarkerShown(tile));
}

// It never unsubscribes: its subscriptions end with it. Under the sanitizers a call into the freed
// controller fails the test.
TEST_F(PricesTest, ADestroyedPricesControllerNoLongerListens) {
  world_->Destroy(prices_);
  world_->Step(kFrame);
  std::vector<EventListeners<>*> events = BuildingPriceEvents();
  events.push_back(&WorldUIController::ChangeCoefficientPriceOpenTile);
  events.push_back(&StudyCostOfTiles::ChangeCoefficientPriceOpenTile);
  for (EventListeners<>* event : events) {
    EXPECT_EQ(event->SubscriberCount(), 0u);
    EventTestAccess::Raise(*event);
  }
}

TEST_F(PricesTest, TakesTheLedgerOnItsObject) {
  EXPECT_EQ(prices_->resourcesController.Get(), ledger_);
}

}  // namespace
}  // namespace hex::test

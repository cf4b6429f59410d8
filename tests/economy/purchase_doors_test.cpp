// Each purchase and payout on the main level, through the operation its button calls: it takes the cost,
// changes the state, raises its event, and reaches the save as one commit, so a kill at any moment finds
// the item and what it cost together or neither. The event is raised inside the purchase, before that
// commit, and a reload afterwards finds both.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core/building_data.h"
#include "core/building_kinds.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "research/research_level_fixture.h"
#include "ui/building_buy_ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex::test {
namespace {

// Tiles 0 to 6 open: the capital, a House on tile 1, tile 5 empty.
constexpr int kHouseTile = 1;
constexpr int kEmptyTile = 5;
// Far above any price here, yet still fine-grained as a double: near 1e12 neighbouring values lie
// about 0.0001 apart, so a price of a few coins visibly lowers it. A float there moves in steps of
// 65536 and would lose such a price.
constexpr double kRich = 1e12;

// Starts a level with known tiles and buildings and ample stocks, then gives the tests helpers to
// find what a purchase acts on and to count the commits it makes. Tests drive the panels and cards
// directly and compare the player state with the save store.
class PurchaseDoorTest : public ResearchLevelTest {
 protected:
  void SetUp() override {
    ResearchLevelTest::SetUp();
    Start({.openTiles = {0, 1, 2, 3, 4, 5, 6}, .buildings = {{0, "00Capital"}, {kHouseTile, "00House"}}});
    RunPastStartUp();
    // Written straight into the fields once start-up has run, so each test begins from this exact
    // amount and can expect kRich minus the price.
    Player().money = Player().food = Player().wood = Player().stone = kRich;
    // Rates that cover any consumption; no production step falls due in these tests.
    ResourcesController& ledger = Ledger();
    ledger.minedMoneyFinal = ledger.minedFoodFinal = ledger.minedWoodFinal = ledger.minedStoneFinal = 1e6;
  }

  SaveStore& Save() { return *world_->GetSaveStore(); }
  WorldUIController& Panels() { return *world_->FindObjectOfType<WorldUIController>(); }
  MiracleBuyUIController& Miracle() { return *Ui().miracleBuyUIController; }

  // Runs `purchase`, which must raise `event` once; checks that nothing was committed when it was raised
  // and that the whole purchase is one commit.
  template <class Event>
  void ExpectOneCommit(Event& event, const std::function<void()>& purchase) {
    const uint64_t before = Save().Commits();
    int raised = 0;
    uint64_t commitsWhenRaised = 0;
    // The listener takes whatever arguments the event carries, so one helper serves events of
    // different signatures. It reads the commit count at the moment of the raise, which cannot be
    // recovered once the purchase has returned.
    event.Subscribe(&Panels(), [&](auto&&...) {
      ++raised;
      commitsWhenRaised = Save().Commits();
    });
    purchase();
    // The listener holds references to this function's locals, while the events passed in are
    // static and outlive the call, so it has to be removed before returning.
    event.Unsubscribe(&Panels());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(commitsWhenRaised, before) << "the event came after a part of the purchase was saved";
    // Exactly one: a second commit would mean a moment at which the save held only part of the
    // purchase.
    EXPECT_EQ(Save().Commits(), before + 1);
  }

  // Compares exactly, with no tolerance, so the saved amount must keep the full double value.
  void ExpectSavedMoney(double money) { EXPECT_EQ(Save().GetDouble("money"), money); }

  TileController& BuyableTile() {
    // Entries may be empty references, hence the test of the reference before its flag. The first
    // match is enough, as the tests read the price from the tile they get.
    for (const Ref<TileController>& tile : Player().tileControllers)
      if (tile && tile->canBuyTile) return *tile;
    throw std::runtime_error("no buyable tile");
  }

  BuildingBuyUIController& HouseCard() {
    for (const Ref<BuildingBuyUIController>& card : Ui().buildingBuyUIControllersNRB)
      if (card && card->buildingData && card->buildingData->nameBuilding == kinds::kHouse) return *card;
    throw std::runtime_error("no House card");
  }
};

TEST_F(PurchaseDoorTest, ATilePaysItsPriceOpensAndIsSavedWithTheMoney) {
  TileController& tile = BuyableTile();
  WorldUIController& panels = Panels();
  panels.tileController = &tile;
  // Copied before the purchase, because the event raised inside it makes the tile prices be
  // computed again.
  const double price = tile.currentPrice;
  // At a price of zero the money checks below would pass even if nothing were charged.
  ASSERT_GT(price, 0);
  ExpectOneCommit(WorldUIController::ChangeCoefficientPriceOpenTile, [&] { panels.OpenTileBuy(); });
  EXPECT_EQ(Player().money, kRich - price);
  EXPECT_TRUE(tile.isOpenTile);
  EXPECT_FALSE(tile.canBuyTile);
  ExpectSavedMoney(kRich - price);
  // The new tile is expected at the end of the saved list, after the seven open from the start.
  EXPECT_EQ(Save().GetIntList("openTiles")->back(), tile.idTile);
}

TEST_F(PurchaseDoorTest, ATileTheMoneyDoesNotCoverChangesNothing) {
  TileController& tile = BuyableTile();
  Panels().tileController = &tile;
  // Half the price is clearly too little; at a price of 4 the player holds 2. The amount is read
  // again below, which holds only while a refused purchase leaves the price alone.
  Player().money = tile.currentPrice / 2;
  const uint64_t before = Save().Commits();
  Panels().OpenTileBuy();
  EXPECT_EQ(Player().money, tile.currentPrice / 2);
  EXPECT_TRUE(tile.canBuyTile);
  // A refusal must not even commit an unchanged state.
  EXPECT_EQ(Save().Commits(), before);
}

TEST_F(PurchaseDoorTest, ABuildingPaysStartsItsConstructionAndIsSavedWithTheStocks) {
  BuildingBuyUIController& card = HouseCard();
  // The card builds on the tile selected in the interface, so this comes before its set-up and
  // check.
  Ui().tileController = &Tile(kEmptyTile);
  card.StartSetup();
  card.EnableButtonBuilding(true);
  card.CheckBuy();
  ASSERT_TRUE(card.button->interactable);
  // A copy, taken before the click: the purchase raises the event on which buildings are counted
  // again for their prices.
  const std::vector<float> prices = card.priceFinal;
  ExpectOneCommit(BuildingBuyUIController::ChangeCoefficientPriceBuilding, [&] { card.button->Click(); });
  EXPECT_TRUE(Tile(kEmptyTile).isConstruction);
  EXPECT_EQ(Tile(kEmptyTile).nameBuilding, kinds::kHouse);
  EXPECT_EQ(Save().GetIntStringMap("buildingsDictionary")->at(kEmptyTile), "05House");
  EXPECT_EQ(Save().GetIntList("constructionTiles"), std::vector<int>{kEmptyTile});
  // Ties the first price to money; without it the next line could compare the money with the cost
  // of another stock.
  ASSERT_EQ(card.buildingData->priceTypeResource.front(), TypeResource::Money);
  EXPECT_EQ(Player().money, kRich - prices.front());
  ExpectSavedMoney(Player().money);
}

TEST_F(PurchaseDoorTest, AnUpgradePaysRebuildsInTheNextEraAndIsSavedWithTheMoney) {
  WorldUIController& panels = Panels();
  TileController& tile = Tile(kHouseTile);
  panels.tileController = &tile;
  panels.isBuildingShow(tile.positionTile);
  world_->Step(kFrame);  // the panel's check prices the upgrade
  const float price = panels.priceFinalBuildingUpgrade;
  // Also shows that the step above has priced the upgrade; a zero would make the money checks
  // empty.
  ASSERT_GT(price, 0);
  ExpectOneCommit(WorldUIController::ChangeCoefficientPriceBuilding, [&] { panels.UpgradeBuilding(); });
  EXPECT_FLOAT_EQ(tile.numberEra, 1);
  EXPECT_TRUE(tile.isConstruction);
  EXPECT_EQ(Save().GetIntStringMap("buildingsDictionary")->at(kHouseTile), "01House");
  EXPECT_EQ(Player().money, kRich - price);
  ExpectSavedMoney(kRich - price);
}

// The same index, 3, picks the card, the level and the entry in the saved progression list, so a
// purchase written to another research's place fails here.
TEST_F(PurchaseDoorTest, AResearchLevelPaysRisesAndIsSavedWithTheMoney) {
  StudyBuyUIController& card = *Card(3);
  card.EnableButtonBuilding(true);
  card.CheckBuy();
  ASSERT_TRUE(card.button->interactable);
  const float price = card.priceFinal;
  ExpectOneCommit(StudyBuyUIController::ChangeStudyProgression, [&] { card.button->Click(); });
  EXPECT_EQ(Level(3), 1);
  EXPECT_EQ(Save().GetFloatList("currentStudyProgressions")->at(3), 1);
  EXPECT_EQ(Player().money, kRich - price);
  ExpectSavedMoney(kRich - price);
}

TEST_F(PurchaseDoorTest, TheMiraclePaysStartsOnAFreeTileAndIsSavedWithTheStocks) {
  MiracleBuyUIController& miracle = Miracle();
  // People are not among the stocks SetUp fills, so they are raised on the ledger before the check
  // that sets readyMiracle.
  Ledger().people = 1e9f;
  miracle.CheckBuy();
  ASSERT_TRUE(miracle.readyMiracle);
  ASSERT_TRUE(MiracleBuyUIController::IsFreeTileForMiracle(Tile(kEmptyTile)));
  Ui().tileController = &Tile(kEmptyTile);
  // Commits are counted directly here instead of through ExpectOneCommit, so this test says
  // nothing about when an event is raised.
  const uint64_t before = Save().Commits();
  miracle.ButtonInnerMiracle();
  EXPECT_EQ(Save().Commits(), before + 1);
  EXPECT_TRUE(miracle.constractionMiracle);
  EXPECT_EQ(Tile(kEmptyTile).nameBuilding, kinds::kMiracle);
  EXPECT_EQ(Save().GetIntStringMap("buildingsDictionary")->at(kEmptyTile), "05Miracle");
  // Shows only that some money was taken; the exact cost is not compared. The next line then holds
  // the save to the same amount.
  EXPECT_LT(Player().money, kRich);
  ExpectSavedMoney(Player().money);
}

TEST_F(PurchaseDoorTest, ARewardIsPaidAndSavedInOneCommit) {
  UIController& ui = Ui();
  ui.countRewardFinal = 250;
  const uint64_t before = Save().Commits();
  // The amount comes from countRewardFinal and the argument picks the stock, so wood goes from
  // kRich to kRich + 250.
  ui.CollectReward(TypeResource::Wood);
  EXPECT_EQ(Save().Commits(), before + 1);
  EXPECT_EQ(Player().wood, kRich + 250);
  EXPECT_EQ(Save().GetDouble("wood"), kRich + 250);
}

TEST_F(PurchaseDoorTest, AReloadFindsThePurchaseWithItsCost) {
  BuildingBuyUIController& card = HouseCard();
  Ui().tileController = &Tile(kEmptyTile);
  card.StartSetup();
  card.EnableButtonBuilding(true);
  card.CheckBuy();
  ASSERT_TRUE(card.button->interactable);
  card.button->Click();
  // Read now, because the player state goes away with the world.
  const double money = Player().money;
  // The world and its own store end before a second store opens the same directory, so what is
  // read below can come only from the files.
  world_.reset();
  SaveStore reloaded(dir_.String());
  EXPECT_EQ(reloaded.GetDouble("money"), money);
  EXPECT_EQ(reloaded.GetIntStringMap("buildingsDictionary")->at(kEmptyTile), "05House");
}

}  // namespace
}  // namespace hex::test

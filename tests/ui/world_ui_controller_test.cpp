// The world panels over a tapped tile: buying a tile, the building panel's now and next era with upgrade
// and destroy, the capital panel. The test scene on a map of seven tiles, with hand-made "Workshop" records
// placed through templates of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "core/building_data.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "economy/building_controller.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/outline.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "test_scene.h"
#include "tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_specifications_item.h"
#include "ui/world_ui_controller.h"

namespace hex::test {
namespace {

// These ids are what Tile() takes. Two buyable tiles are named because buying one must be seen to
// raise the price of the other.
constexpr int kCapitalTile = 0;
constexpr int kBuyableTile = 1;
constexpr int kOtherBuyableTile = 2;
constexpr int kWorkshopTile = 3;

// MakeWorkshops splits each pair into two parallel lists on the record, one of types and one of
// counts, so the same index in both lists means the same entry.
struct Amount {
  TypeResource type;
  float count;
};

// Tests fill this by position, so the order of the fields matters. A row may stop after the
// consumption and take the defaults: {0, wood, food} costs 100 and takes 10, while {1, wood, food,
// 200, 20} sets both.
struct WorkshopEra {
  float era;
  std::vector<Amount> extraction;
  std::vector<Amount> consumption;
  // The upgrade price comes from the record of the era the building has now, while the
  // construction time shown comes from the next one. With rows of 100/10 and 200/20 the panel
  // starts from a price of 100 and shows a time of 20.
  float priceUpgrade = 100;
  float timeConstruction = 10;
};

// SetUp builds a fresh scene for each test and then starts recording signals. The helpers below
// work in a fixed order: MakeWorkshops, then PlaceWorkshop, then one of the Open calls, then
// Frames to let the panel refresh.
class WorldPanelsTest : public TestScene {
 protected:
  void SetUp() override {
    SceneOptions options;
    options.rings = 1;
    // The price coefficients go in through the scene's hook that runs before the start. The
    // upgrade price test repeats the 1.1 in its own calculation, so the two must change together.
    options.beforeStart = [this] {
      prices_->valueCoefficientPriceOpenTile = 1.5f;
      prices_->valueCoefficientPriceResourceOpenTile = 1.5f;
      prices_->valueCoefficientPriceUpgradeBuildings = 1.1f;
    };
    BuildScene(options);
    // The signals are static members of WorldUIController, while the handlers capture this
    // fixture, so they are subscribed under an object of this test's own world. Subscribing after
    // BuildScene keeps anything raised during the building of the scene out of raised_.
    listener_ = world_->CreateObject("Listener");
    WorldUIController::RefreshTextUI.Subscribe(listener_, [this] { raised_.push_back("RefreshTextUI"); });
    WorldUIController::ChangeCoefficientPriceOpenTile.Subscribe(
        listener_, [this] { raised_.push_back("ChangeCoefficientPriceOpenTile"); });
    WorldUIController::ChangeCoefficientPriceBuilding.Subscribe(
        listener_, [this] { raised_.push_back("ChangeCoefficientPriceBuilding"); });
  }

  // One "Workshop" record per era, each listing all of them, and a template per record on every tile.
  void MakeWorkshops(const std::vector<WorkshopEra>& eras) {
    // Two passes are needed: every record lists all the records, itself included, so all of them
    // must exist before the first list can be filled.
    std::vector<BuildingData*> records;
    for (const WorkshopEra& e : eras) {
      auto record = std::make_unique<BuildingData>();
      // The asset name carries the era, as in "Workshop0" and "Workshop1", and the booster test
      // finds the records by those names. The nameBuilding below stays the same for all eras.
      record->SetAssetName(VariantName("Workshop", e.era));
      record->nameBuilding = "Workshop";
      record->numberEraBuilding = e.era;
      record->priceUpgrade = e.priceUpgrade;
      record->timeConstruction = e.timeConstruction;
      for (const Amount& a : e.extraction) {
        record->resourceExtractionType.push_back(a.type);
        record->resourceExtractionCount.push_back(a.count);
      }
      for (const Amount& a : e.consumption) {
        record->resourceConsumptionType.push_back(a.type);
        record->resourceConsumptionCount.push_back(a.count);
      }
      // The world takes over ownership of the record here. The vector keeps plain pointers to the
      // same objects for the second pass.
      records.push_back(static_cast<BuildingData*>(world_->AddAsset(std::move(record))));
    }
    for (BuildingData* record : records) {
      for (BuildingData* variant : records) record->buildingDatas.push_back(variant);
      // The template has the same name as its record, and its BuildingController points at that
      // record, which ties a placed building to its era's numbers.
      GameObject* pattern = world_->CreateTemplate(VariantName("Workshop", record->numberEraBuilding));
      pattern->AddComponent<BuildingController>()->buildingData = record;
      // Each template goes to all the tiles, so a test may place a workshop on whichever tile it
      // likes, as long as MakeWorkshops ran first.
      for (const Ref<TileController>& tile : player_->tileControllers) tile->buildings.push_back(pattern);
    }
  }

  // A finished Workshop of `era` on the tile.
  void PlaceWorkshop(int id, float era) {
    TileController& tile = Tile(id);
    // The kind and era are set on the tile and registered with the player before
    // ConstructionBuilding is called, as that call gets no arguments to tell it what to build.
    tile.nameBuilding = "Workshop";
    tile.numberEra = era;
    player_->AddBuildingTile(id, era, "Workshop");
    player_->AddConstractionTile(id);
    tile.ConstructionBuilding();
    // This comes after ConstructionBuilding and replaces the time left. Half a frame runs out
    // within the two frames below, where the record's default of 10 would need many more.
    tile.timeConstruction = kShortFrame / 2;  // done in the next frame
    Frames(2);
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on with
    // an unfinished building. When several checks fail, look at this one first.
    ASSERT_FALSE(tile.isConstruction);
    ASSERT_TRUE(tile.buildingControllerBuildingInst);
  }

  // What the touch input does for a tap on the tile before it opens the tile's panel.
  void Select(int id) {
    // The panels and the HUD each keep a selected tile of their own, so both must be set to the
    // same one.
    panels_->tileController = &Tile(id);
    hud_->tileController = &Tile(id);
  }
  void OpenTilePanel(int id) {
    // The selection has to come first: the call that opens the panel receives a position and not
    // the tile.
    Select(id);
    panels_->OpenTileShow(Tile(id).positionTile);
  }
  void OpenBuildingPanel(int id) {
    Select(id);
    panels_->isBuildingShow(Tile(id).positionTile);
  }

  void Frames(int count) {
    // Button states, prices and warnings are brought up to date during a step, so tests change the
    // money, food or era, run a frame and then look. Leaving the frame out is how some tests get a
    // button that is out of date.
    for (int i = 0; i < count; ++i) world_->Step(kShortFrame);
  }

  static std::string Plain(const Ref<RichText>& label) { return label->PlainText(); }
  static size_t ShownChildren(const GameObject& parent) {
    size_t shown = 0;
    // ActiveSelf adds 0 or 1, so hidden children are left out. That differs from ChildCount, which
    // also counts children that are hidden but still attached.
    for (size_t i = 0; i < parent.ChildCount(); ++i) shown += parent.Child(i)->ActiveSelf();
    return shown;
  }
  // For a Ref<GameObject> this overload is chosen over the template below, because C++ prefers a
  // plain function when both fit equally well. The template serves components and asks the object
  // they sit on. A parent's state has to be checked separately.
  static bool Shown(const Ref<GameObject>& object) { return object->ActiveSelf(); }
  template <class T>
  static bool Shown(const Ref<T>& component) {
    return component->GetGameObject().ActiveSelf();
  }

  GameObject* listener_ = nullptr;
  // Names are added in the order the signals arrive and are not cleared during a test. Comparing
  // the whole list therefore checks the order, and also that none of the three signals came from
  // the setup steps or came twice.
  std::vector<std::string> raised_;
};

// --- Open-tile panel -------------------------------------------------------------------------------------

TEST_F(WorldPanelsTest, BuyingATileTakesItsPriceOpensItAndClosesThePanels) {
  TileController& tile = Tile(kBuyableTile);
  ASSERT_TRUE(tile.canBuyTile);
  // The price is copied before the purchase, so the later checks do not depend on what the tile
  // holds afterwards. With 30 on top of it, exactly 30 must be left.
  const double price = tile.currentPrice;
  const double otherPriceBefore = Tile(kOtherBuyableTile).currentPrice;
  player_->money = price + 30;

  OpenTilePanel(kBuyableTile);
  EXPECT_TRUE(Shown(panels_->openTile));
  EXPECT_FALSE(hud_->allUiClosed);
  // The panel is already visible after opening, but the price text and the button state are
  // checked after a frame has refreshed them.
  Frames(1);
  EXPECT_EQ(panels_->textPriceOpenTile->text, "<sprite name=Money> " + GameHelper::PriceFormat(price));
  ASSERT_TRUE(panels_->buttonOpenTile->interactable);
  EXPECT_EQ(panels_->imageOpenTile->color, panels_->colorEnableImageOpenTile);

  panels_->buttonOpenTile->Click();  // through the content's binding

  EXPECT_DOUBLE_EQ(player_->money, 30);
  EXPECT_TRUE(tile.isOpenTile);
  EXPECT_FALSE(tile.canBuyTile);
  EXPECT_NE(std::find(player_->openTiles.begin(), player_->openTiles.end(), kBuyableTile),
            player_->openTiles.end());
  EXPECT_EQ(raised_, (std::vector<std::string>{"RefreshTextUI", "ChangeCoefficientPriceOpenTile"}));
  EXPECT_GT(Tile(kOtherBuyableTile).currentPrice, otherPriceBefore) << "one more open tile raises the prices";
  EXPECT_FALSE(Shown(panels_->openTile));
  EXPECT_FALSE(panels_->openTileShow);
  EXPECT_TRUE(hud_->allUiClosed);
}

// The money is given relative to the tile's price, so the cases hold whatever the scene's price
// is. A negative value means the player is short by that much.
struct MoneyCase {
  const char* name;
  double moneyOverPrice;
  bool buys;
};

class OpenTileMoneyTest : public WorldPanelsTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(OpenTileMoneyTest, MoneyAtLeastThePriceBuysTheTile) {
  TileController& tile = Tile(kBuyableTile);
  const double price = tile.currentPrice;
  player_->money = price + GetParam().moneyOverPrice;
  OpenTilePanel(kBuyableTile);
  Frames(1);
  EXPECT_EQ(panels_->buttonOpenTile->interactable, GetParam().buys);
  EXPECT_EQ(panels_->imageOpenTile->color,
            GetParam().buys ? panels_->colorEnableImageOpenTile : panels_->colorDisableImageOpenTile);

  // The method is called directly and not through the button, so the short case tests the
  // purchase's own money check and not just the disabled button.
  panels_->OpenTileBuy();

  EXPECT_EQ(tile.isOpenTile, GetParam().buys);
  // A purchase leaves just the surplus, for example 5. A refusal leaves the sum untouched, so a
  // player one coin short still has the price minus 1.
  EXPECT_DOUBLE_EQ(player_->money,
                   GetParam().buys ? GetParam().moneyOverPrice : price + GetParam().moneyOverPrice);
}

// The last argument turns each case's name into part of the test's name. GoogleTest accepts only
// letters, digits and underscores there, and the names must differ within the suite.
INSTANTIATE_TEST_SUITE_P(Cases, OpenTileMoneyTest,
                         ::testing::Values(MoneyCase{"ExactlyThePrice", 0, true}, MoneyCase{"More", 5, true},
                                           MoneyCase{"ACoinShort", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldPanelsTest, AClickAfterTheStockDroppedBuysNothing) {
  TileController& tile = Tile(kBuyableTile);
  player_->money = tile.currentPrice;
  OpenTilePanel(kBuyableTile);
  Frames(1);
  ASSERT_TRUE(panels_->buttonOpenTile->interactable);
  // No frame runs between this line and the click, so the button is still enabled. The purchase
  // has to compare the money with the price again at the moment of the click.
  player_->money -= 1;  // spent elsewhere before the button caught up

  panels_->buttonOpenTile->Click();

  EXPECT_FALSE(tile.isOpenTile);
  EXPECT_DOUBLE_EQ(player_->money, tile.currentPrice - 1);
  EXPECT_TRUE(raised_.empty());
  // A refused purchase leaves the panel open and raises no signal, so nothing else reacts as if a
  // tile had been bought.
  EXPECT_TRUE(panels_->openTileShow);
}

TEST_F(WorldPanelsTest, ATapOnAPanelButtonBelongsToTheInterfaceNotToTheTileUnderIt) {
  // Straight down onto the ground: world x and z become screen pixels around the screen's middle.
  world_->GetUi().worldToScreen = [](Vec3 p) -> std::optional<Vec2> {
    // One world unit becomes 40 pixels and the height is ignored: a point at x 1, z 0 lands on
    // pixel (310, 480). Without a fixed projection the panel's place on the screen would not be
    // known to the test.
    return Vec2{270 + p.x * 40, 480 + p.z * 40};
  };
  player_->money = 1e6;
  OpenTilePanel(kBuyableTile);
  Frames(1);
  const Rect buy = panels_->buttonOpenTile->GetComponent<RectTransform>()->ScreenRect();
  ASSERT_GT(buy.width, 47.0f);
  ASSERT_GT(buy.height, 47.0f);

  EXPECT_TRUE(world_->GetUi().IsPointerOverInterface(buy.Center()));
  // Two separate questions are asked about the same point: whether the interface covers it, and
  // which button gets the tap.
  EXPECT_EQ(world_->GetUi().ButtonAt(buy.Center()), panels_->buttonOpenTile.Get());
  EXPECT_FALSE(world_->GetUi().IsPointerOverInterface({2, 2}))
      << "the map away from the panel stays tappable";
}

// The build menu is expected in just one combination, a Miracle that is ready and not yet under
// construction. Ready but already being built counts the same as no Miracle.
struct MiracleCase {
  const char* name;
  bool readyMiracle;
  bool constractionMiracle;
  bool buildMenuOpens;
};

class OpenTileMiracleTest : public WorldPanelsTest, public ::testing::WithParamInterface<MiracleCase> {};

// A Miracle waiting for a plain tile keeps the selection for the build menu; otherwise buying ends it.
TEST_P(OpenTileMiracleTest, BuyingAPlainTileWhileTheMiracleWaitsKeepsTheSelection) {
  TileController& tile = Tile(kBuyableTile);
  // The rule concerns plain tiles, so the test stops here if the map gives this tile a resource.
  ASSERT_EQ(tile.tileResource, TileResource::Default);
  miracle_->readyMiracle = GetParam().readyMiracle;
  miracle_->constractionMiracle = GetParam().constractionMiracle;
  player_->money = tile.currentPrice;
  OpenTilePanel(kBuyableTile);
  Frames(1);

  panels_->OpenTileBuy();

  EXPECT_TRUE(tile.isOpenTile);
  EXPECT_FALSE(Shown(panels_->openTile));
  EXPECT_FALSE(panels_->openTileShow);
  // The two checks run in opposite directions. With the Miracle waiting, the panel's own tile
  // reference is empty while the HUD does not count the interface as closed; in the other two
  // cases it is the reverse.
  EXPECT_EQ(!panels_->tileController, GetParam().buildMenuOpens);
  EXPECT_EQ(hud_->allUiClosed, !GetParam().buildMenuOpens);
  EXPECT_EQ(raised_, (std::vector<std::string>{"RefreshTextUI", "ChangeCoefficientPriceOpenTile"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenTileMiracleTest,
                         ::testing::Values(MiracleCase{"MiracleReady", true, false, true},
                                           MiracleCase{"MiracleBeingBuilt", true, true, false},
                                           MiracleCase{"NoMiracle", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldPanelsTest, ASecondClickOnTheBoughtTileBuysNothing) {
  TileController& tile = Tile(kBuyableTile);
  // Three prices leave two old prices after the first purchase, so an empty purse is not what
  // stops the second one.
  player_->money = 3 * tile.currentPrice;
  OpenTilePanel(kBuyableTile);
  Frames(1);
  panels_->OpenTileBuy();
  const double left = player_->money;
  // The tile is put back by hand, so the second call meets a valid selection and has to refuse
  // because the tile is already open.
  panels_->tileController = &tile;  // a selection the interface has not ended yet
  panels_->OpenTileBuy();
  EXPECT_DOUBLE_EQ(player_->money, left);
}

// --- Building panel --------------------------------------------------------------------------------------

TEST_F(WorldPanelsTest, BuildingPanelShowsNowAndNextEraAndUpgradesWhenCovered) {
  MakeWorkshops(
      {{0, {{TypeResource::Wood, 2}}, {{TypeResource::Food, 1}}},
       {1, {{TypeResource::Wood, 3}, {TypeResource::Stone, 1}}, {{TypeResource::Food, 2}}, 200, 20}});
  PlaceWorkshop(kWorkshopTile, 0);
  // The player's era must reach the building's next era, otherwise the panel offers no upgrade.
  // The large sum of money leaves food as the one thing that can block it.
  player_->numberEra = 1;
  player_->money = 1e6;

  OpenBuildingPanel(kWorkshopTile);
  EXPECT_EQ(Plain(panels_->textTitleIsBuilding), "Workshop");
  EXPECT_EQ(Plain(panels_->currentEraBuilding), "Stone Age");
  EXPECT_EQ(Plain(panels_->nextEraBuilding), "Bronze Age");
  // The icon stands with the current amount, and the next era's column shows the bare number.
  EXPECT_EQ(panels_->countExtractionSpecificationBuilding->text, "<sprite name=Wood> 2.0/s");
  EXPECT_EQ(panels_->countNextExtractionSpecificationBuilding->text, "3.0/s");
  EXPECT_EQ(panels_->countConsumptionSpecificationBuilding->text, "<sprite name=Food> \u22121/s");
  EXPECT_EQ(panels_->countNextConsumptionSpecificationBuilding->text, "\u22122/s");
  ASSERT_EQ(panels_->specificationsItemExtraction.size(), 2u);
  // Stone is produced by the next era alone, so its line has no current amount: the icon, the
  // arrow and then the new value.
  EXPECT_EQ(panels_->specificationsItemExtraction[1]->textUSI->text,
            "<sprite name=Stone> <sprite name=Right> 1.0/s");
  EXPECT_EQ(panels_->textConstractionBuildingUpgrade->text, "<sprite name=Time>20");

  // The workshop eats the food it has: the next era's two are not covered.
  Frames(1);
  // The record's 100 grows by a factor of 1.1 for each entry in isBuildingTiles, so two entries
  // would give 121. It stays a float on purpose of the last money check: EXPECT_DOUBLE_EQ would
  // notice the difference between 1.1f and a double 1.1.
  const float price = 100 * std::pow(1.1f, static_cast<float>(prices_->isBuildingTiles.size()));
  EXPECT_EQ(panels_->textPriceIsBuildingUpgrade->text,
            "<sprite name=Money> " + GameHelper::PriceFormat(price));
  EXPECT_TRUE(Shown(panels_->buttonIsBuildingUpgrade));
  EXPECT_FALSE(panels_->buttonIsBuildingUpgrade->interactable);
  EXPECT_TRUE(Shown(panels_->notEnoughFoodText));
  EXPECT_TRUE(Shown(panels_->plugIsBuildingUpgradeADS));
  // The shortage is marked in several places at once: the disabled button, the text, the cover
  // over the ad button, the outline of the food line and the colour of the next amount.
  EXPECT_TRUE(panels_->specificationsItemConsumption[0]->outline->Enabled());
  EXPECT_EQ(panels_->countNextConsumptionSpecificationBuilding->color, panels_->notUpgradeColor);

  // The ledger is set directly to the 2 food the next era needs. An amount equal to the need is
  // enough, and the open panel picks it up in the next frame.
  ledger_->minedFoodFinal = 2;
  Frames(1);
  EXPECT_TRUE(panels_->buttonIsBuildingUpgrade->interactable);
  EXPECT_FALSE(Shown(panels_->notEnoughFoodText));
  EXPECT_FALSE(panels_->specificationsItemConsumption[0]->outline->Enabled());

  panels_->buttonIsBuildingUpgrade->Click();
  TileController& tile = Tile(kWorkshopTile);
  EXPECT_DOUBLE_EQ(player_->money, 1e6 - price);
  EXPECT_FLOAT_EQ(tile.numberEra, 1);
  EXPECT_EQ(tile.nameBuilding, "Workshop");
  // The tile takes the new era at once, while the construction of the upgraded building is still
  // running.
  EXPECT_TRUE(tile.isConstruction);
  EXPECT_EQ(player_->buildingsDictionary.at(kWorkshopTile), "01Workshop");
  EXPECT_FALSE(panels_->buildingShow);
  EXPECT_FALSE(Shown(panels_->isBuilding));
  EXPECT_EQ(raised_, (std::vector<std::string>{"RefreshTextUI", "ChangeCoefficientPriceBuilding"}));
}

TEST_F(WorldPanelsTest, ABuildingOfThePlayersEraShowsTheEraNoticeUntilTheEraRises) {
  MakeWorkshops({{0, {{TypeResource::Wood, 2}}, {}}, {1, {{TypeResource::Wood, 3}}, {}}});
  PlaceWorkshop(kWorkshopTile, 0);
  player_->money = 1e6;
  OpenBuildingPanel(kWorkshopTile);
  Frames(1);
  EXPECT_FALSE(Shown(panels_->buttonIsBuildingUpgrade));
  EXPECT_TRUE(Shown(panels_->plugTextIsBuildingUpgrade));
  EXPECT_EQ(panels_->nextEraBuilding->color, panels_->disableUpgradeColor);
  // The button is hidden, so the method is called directly to show that it checks the era itself.
  panels_->UpgradeBuilding();
  EXPECT_FLOAT_EQ(Tile(kWorkshopTile).numberEra, 0) << "no upgrade past the player's era";

  // The panel stays open while the era rises. One frame is enough to swap the notice for the
  // button, without opening the panel again.
  player_->numberEra = 1;
  Frames(1);
  EXPECT_TRUE(Shown(panels_->buttonIsBuildingUpgrade));
  EXPECT_FALSE(Shown(panels_->plugTextIsBuildingUpgrade));
  EXPECT_EQ(panels_->nextEraBuilding->color, panels_->enableUpgradeColor);
}

TEST_F(WorldPanelsTest, ANextEraWithoutConsumptionLeavesTheUpgradeToTheMoney) {
  MakeWorkshops(
      {{0, {{TypeResource::Wood, 2}}, {{TypeResource::Food, 1}}}, {1, {{TypeResource::Wood, 3}}, {}}});
  PlaceWorkshop(kWorkshopTile, 0);
  player_->numberEra = 1;
  player_->money = 0;
  OpenBuildingPanel(kWorkshopTile);
  // The section is hidden by the opening itself, before any frame. It depends on the next era's
  // consumption: the present food use of 1 does not keep it visible.
  EXPECT_FALSE(Shown(panels_->consumptionSpecificationBuilding));
  Frames(1);
  EXPECT_FALSE(panels_->buttonIsBuildingUpgrade->interactable);
  // With no money the paid button is off, but the ad button works, because there is no food need
  // that could block it.
  EXPECT_TRUE(panels_->buttonIsBuildingUpgradeADS->interactable);
  EXPECT_FALSE(Shown(panels_->plugIsBuildingUpgradeADS));
  EXPECT_FALSE(Shown(panels_->notEnoughFoodText));

  // The price is read from the panel after a frame has run. Having exactly that much is enough and
  // leaves 0.
  player_->money = panels_->priceFinalBuildingUpgrade;
  Frames(1);
  EXPECT_TRUE(panels_->buttonIsBuildingUpgrade->interactable);
  panels_->UpgradeBuilding();
  EXPECT_DOUBLE_EQ(player_->money, 0);
  EXPECT_FLOAT_EQ(Tile(kWorkshopTile).numberEra, 1);
}

TEST_F(WorldPanelsTest, AnUpgradeClickAfterTheMoneyDroppedDoesNothing) {
  MakeWorkshops({{0, {{TypeResource::Wood, 2}}, {}}, {1, {{TypeResource::Wood, 3}}, {}}});
  PlaceWorkshop(kWorkshopTile, 0);
  player_->numberEra = 1;
  player_->money = 1e6;
  OpenBuildingPanel(kWorkshopTile);
  Frames(1);
  ASSERT_TRUE(panels_->buttonIsBuildingUpgrade->interactable);
  // As with buying a tile, the button still shows the old state at the click, so the upgrade must
  // check the money again by itself.
  player_->money = panels_->priceFinalBuildingUpgrade - 1;

  panels_->buttonIsBuildingUpgrade->Click();

  EXPECT_FLOAT_EQ(Tile(kWorkshopTile).numberEra, 0);
  EXPECT_FALSE(Tile(kWorkshopTile).isConstruction);
  EXPECT_TRUE(raised_.empty());
}

TEST_F(WorldPanelsTest, ABoosterShowsItsPercentagesAndAnEntryOnlyTheNextEraHas) {
  MakeWorkshops(
      {{0, {{TypeResource::Food, 10}}, {}}, {1, {{TypeResource::Food, 15}, {TypeResource::Wood, 10}}, {}}});
  // The flag is set on both eras' records before the workshop is placed and the panel opened. It
  // changes the same counts from amounts per second to percentages, so 10 reads as 10% and not
  // 10.0/s.
  for (const char* name : {"Workshop0", "Workshop1"})
    static_cast<BuildingData*>(world_->FindAsset(name))->booster = true;
  PlaceWorkshop(kWorkshopTile, 0);
  player_->numberEra = 1;

  OpenBuildingPanel(kWorkshopTile);

  EXPECT_TRUE(Shown(panels_->titleBoosterGO));
  EXPECT_EQ(panels_->titleBooster->text, "bonus to nearby buildings");
  EXPECT_EQ(panels_->countExtractionSpecificationBuilding->text, "+ <sprite name=Food> 10%");
  EXPECT_EQ(panels_->countNextExtractionSpecificationBuilding->text, "15%");
  ASSERT_EQ(panels_->specificationsItemExtraction.size(), 2u);
  EXPECT_EQ(panels_->specificationsItemExtraction[0]->textUSI->text,
            "+ <sprite name=Food> 10% <sprite name=Right> 15%");
  // Wood appears in the next era only, so its line goes from the icon straight to the arrow, with
  // no current percentage.
  EXPECT_EQ(panels_->specificationsItemExtraction[1]->textUSI->text,
            "+ <sprite name=Wood> <sprite name=Right> 10%");

  // Closing has to clear the booster title as well as hide it, so that its text is not left over
  // for the next building.
  panels_->CloseAllWorldCanvas();
  EXPECT_FALSE(Shown(panels_->titleBoosterGO));
  EXPECT_EQ(panels_->titleBooster->text, "");
}

struct PanelHeightCase {
  const char* name;
  std::vector<Amount> nextConsumption;
  bool consumptionShown;
};

class BuildingPanelHeightTest : public WorldPanelsTest,
                                public ::testing::WithParamInterface<PanelHeightCase> {};

// The buttons hang from the panel's bottom: a hidden consumption section takes its height out of the panel
// instead of leaving a blank band above the buttons, and a consuming building gets it back.
TEST_P(BuildingPanelHeightTest, HiddenConsumptionTakesNoRoom) {
  MakeWorkshops(
      {{0, {{TypeResource::Wood, 2}}, {}}, {1, {{TypeResource::Wood, 3}}, GetParam().nextConsumption}});
  PlaceWorkshop(kWorkshopTile, 0);
  // The sizes are read before the panel is first opened, while it still has its full height. Read
  // later, they might already lack the section.
  RectTransform* panel = panels_->consumptionSpecificationBuilding->Parent()->GetComponent<RectTransform>();
  const float section = panels_->consumptionSpecificationBuilding->GetComponent<RectTransform>()->sizeDelta.y;
  const float full = panel->sizeDelta.y;

  // The second opening catches a height that is taken away again each time: it must still be the
  // full height minus one section, not minus two. For the consuming building it must still be the
  // full height.
  for (int opening = 0; opening < 2; ++opening) {
    OpenBuildingPanel(kWorkshopTile);
    Frames(1);
    EXPECT_EQ(Shown(panels_->consumptionSpecificationBuilding), GetParam().consumptionShown);
    EXPECT_FLOAT_EQ(panel->sizeDelta.y, GetParam().consumptionShown ? full : full - section) << opening;
    panels_->CloseAllWorldCanvas();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildingPanelHeightTest,
                         ::testing::Values(PanelHeightCase{"ConsumesNothing", {}, false},
                                           PanelHeightCase{"ConsumesFood", {{TypeResource::Food, 1}}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoNextEraCase {
  const char* name;
  std::vector<float> recordEras;  // the Workshop records that exist
  float buildingEra;
};

class NoNextEraTest : public WorldPanelsTest, public ::testing::WithParamInterface<NoNextEraCase> {};

// The last era, and a record list that lacks the next era, both show the building as it is with no upgrade.
TEST_P(NoNextEraTest, ShowsTheLastEraLookAndNeverUpgrades) {
  std::vector<WorkshopEra> eras;
  // The amount depends on the era, so the records differ: era 4 gives 6 wood and era 5 gives 7.
  for (float era : GetParam().recordEras) eras.push_back({era, {{TypeResource::Wood, 2 + era}}, {}});
  MakeWorkshops(eras);
  PlaceWorkshop(kWorkshopTile, GetParam().buildingEra);
  // The player's era is above every building era used here and the money is plentiful, so the
  // missing next record is the one reason left for refusing an upgrade.
  player_->numberEra = 6;
  player_->money = 1e9;

  OpenBuildingPanel(kWorkshopTile);
  Frames(2);

  EXPECT_TRUE(Shown(panels_->plugMaxAgeReached));
  EXPECT_FALSE(Shown(panels_->buttonIsBuildingUpgrade));
  EXPECT_FALSE(Shown(panels_->buttonIsBuildingUpgradeADS));
  EXPECT_FALSE(Shown(panels_->nextExtractionBuilding));
  // The box around the next era's values must be hidden too, otherwise an empty frame would stay
  // on the panel.
  EXPECT_FALSE(panels_->nextExtractionBuilding->GetGameObject().Parent()->ActiveSelf()) << "empty next box";
  EXPECT_EQ(panels_->nextEraBuilding->text, "");
  EXPECT_EQ(panels_->countNextExtractionSpecificationBuilding->text, "");
  EXPECT_NE(panels_->countExtractionSpecificationBuilding->text, "");

  // Both buttons are hidden, so both ways of upgrading are called directly. Neither may change the
  // era or take money.
  panels_->UpgradeBuilding();
  panels_->UpgradeADSBuilding();
  EXPECT_FLOAT_EQ(Tile(kWorkshopTile).numberEra, GetParam().buildingEra);
  EXPECT_DOUBLE_EQ(player_->money, 1e9);
}

// In the first case the building has the highest record, 5. In the second it has era 2 and there
// is no record for era 3, although the player's era would allow it.
INSTANTIATE_TEST_SUITE_P(Cases, NoNextEraTest,
                         ::testing::Values(NoNextEraCase{"LastEra", {4, 5}, 5},
                                           NoNextEraCase{"NextEraRecordMissing", {1, 2}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldPanelsTest, DestroyingClearsTheTileGivesNothingBackAndClosesThePanels) {
  MakeWorkshops({{0, {{TypeResource::Wood, 2}}, {}}, {1, {{TypeResource::Wood, 3}}, {}}});
  PlaceWorkshop(kWorkshopTile, 0);
  player_->money = 40;
  OpenBuildingPanel(kWorkshopTile);
  Frames(1);

  // The button is found by its path in the scene, so renaming or moving one of these objects
  // breaks the lookup and with it this test.
  Button* destroy =
      world_->Find("/Interface/World Panels/Building/Canvas/Actions/Destroy")->GetComponent<Button>();
  destroy->Click();
  // No time passes between the two clicks, so the second one surely falls within the confirmation
  // window.
  destroy->Click();  // the confirmation

  TileController& tile = Tile(kWorkshopTile);
  EXPECT_FALSE(tile.isBuilding);
  EXPECT_EQ(tile.nameBuilding, "");
  EXPECT_EQ(player_->buildingsDictionary.count(kWorkshopTile), 0u);
  EXPECT_DOUBLE_EQ(player_->money, 40);
  // One signal is expected: the number of buildings changed, which affects building prices, but no
  // money moved.
  EXPECT_EQ(raised_, std::vector<std::string>{"ChangeCoefficientPriceBuilding"});
  EXPECT_FALSE(Shown(panels_->isBuilding));
  EXPECT_TRUE(hud_->allUiClosed);
  // The tile's data is cleared at once, while the building object itself is checked after one more
  // frame.
  Frames(1);
  EXPECT_FALSE(tile.buildingInst);
}

// Destroying gives nothing back: the first tap only asks, the second within the window destroys; after the
// window, or on a panel opened again, the next tap asks again.
TEST_F(WorldPanelsTest, DestroyWaitsForASecondTapWithinItsWindow) {
  MakeWorkshops({{0, {{TypeResource::Wood, 2}}, {}}, {1, {{TypeResource::Wood, 3}}, {}}});
  PlaceWorkshop(kWorkshopTile, 0);
  OpenBuildingPanel(kWorkshopTile);
  Frames(1);
  TileController& tile = Tile(kWorkshopTile);
  RichText& caption = *panels_->textDestroy;
  ASSERT_EQ(caption.text, "Destroy");

  panels_->DestroyBuilding();
  EXPECT_TRUE(tile.isBuilding);
  EXPECT_TRUE(Shown(panels_->isBuilding));
  EXPECT_EQ(caption.text, "Confirm");

  // One long step passes the end of the window by half a second, and the caption must return to
  // its first text without another tap.
  world_->Step(panels_->destroyConfirmSeconds + 0.5f);
  EXPECT_EQ(caption.text, "Destroy") << "the question lapsed";
  panels_->DestroyBuilding();
  EXPECT_TRUE(tile.isBuilding) << "a tap after the window asks again";

  // The previous tap has just asked the question again and no time has passed. The caption can
  // therefore go back only because the panel was opened again, not because the window ran out.
  OpenBuildingPanel(kWorkshopTile);
  EXPECT_EQ(caption.text, "Destroy") << "a panel opened again asks from the start";
  panels_->DestroyBuilding();
  EXPECT_TRUE(tile.isBuilding);
  // One second must lie inside the window, so destroyConfirmSeconds has to stay above 1 for this
  // last part to hold.
  world_->Step(1);
  panels_->DestroyBuilding();
  EXPECT_FALSE(tile.isBuilding);
  EXPECT_EQ(caption.text, "Destroy");
}

// --- Capital panel ---------------------------------------------------------------------------------------

TEST_F(WorldPanelsTest, TheCapitalPanelOpenedTwiceShowsItsLinesOnce) {
  Select(kCapitalTile);
  panels_->CapitalShow(Tile(kCapitalTile).positionTile);
  // Twice in one frame, and again in a later frame.
  panels_->CapitalShow(Tile(kCapitalTile).positionTile);
  // Before a frame has run, only visible children are counted, as lines from the first opening may
  // still be attached. The full ChildCount is checked further down, after later frames.
  EXPECT_EQ(ShownChildren(*panels_->extractionWrapCapital), 3u) << "the lines of the first opening are gone";
  Frames(1);
  panels_->CapitalShow(Tile(kCapitalTile).positionTile);
  Frames(1);

  EXPECT_TRUE(Shown(panels_->capital));
  EXPECT_EQ(Plain(panels_->textTitleCapital), "Capital");
  EXPECT_EQ(Plain(panels_->currentEraCapital), "Stone Age");
  EXPECT_EQ(Plain(panels_->nextEraCapital), "Bronze Age");
  // Capital0: 5 people, money 2 and food 1; Capital1: 7.5 people (7: people are whole, cut down), 4 and 2.
  EXPECT_EQ(panels_->countExtractionSpecificationCapital->text,
            "<sprite name=People> 5\n<sprite name=Money> 2.0/s\n<sprite name=Food> 1.0/s");
  EXPECT_EQ(panels_->countNextExtractionSpecificationCapital->text, "7\n4.0/s\n2.0/s");
  EXPECT_EQ(panels_->specificationsItemExtractionCapital.size(), 3u);
  EXPECT_EQ(panels_->extractionWrapCapital->ChildCount(), 3u);
  EXPECT_EQ(panels_->countNextExtractionSpecificationCapital->color, panels_->disableUpgradeColor);
}

TEST_F(WorldPanelsTest, ClosingTheWorldPanelsHidesThemAllAndEndsThePulse) {
  MakeWorkshops({{0, {{TypeResource::Wood, 2}}, {}}, {1, {{TypeResource::Wood, 3}}, {}}});
  PlaceWorkshop(kWorkshopTile, 0);
  tutorial_->stageTutorial = 10;
  // The tile is renamed after it was placed, so the building still comes from the Workshop records
  // while the tutorial sees the name it looks for.
  Tile(kWorkshopTile).nameBuilding = "Hunters house";  // the kind stage 10 points at
  OpenBuildingPanel(kWorkshopTile);
  // The pulse changes the button's scale over time, so enough frames must run for it to be visibly
  // below 1.
  Frames(100);
  GameObject& upgrade = panels_->buttonIsBuildingUpgrade->GetGameObject();
  EXPECT_LT(upgrade.GetTransform().LocalScale().x, 1.0f);

  panels_->CloseAllWorldCanvas();

  EXPECT_FALSE(Shown(panels_->isBuilding));
  EXPECT_FALSE(Shown(panels_->openTile));
  EXPECT_FALSE(Shown(panels_->capital));
  EXPECT_FALSE(panels_->buildingShow);
  // The scale must be back at 1 straight after closing, before any frame. The ten frames that
  // follow show that the pulse has ended and does not shrink the hidden button again.
  EXPECT_EQ(upgrade.GetTransform().LocalScale().x, 1.0f);
  Frames(10);
  EXPECT_EQ(upgrade.GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace hex::test

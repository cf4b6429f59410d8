#include "ui/building_buy_ui_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/building_data.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "economy/building_controller.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/tile_controller.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/outline.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/scene_loader.h"
#include "platform/ui_layout_group.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "ui/ui_controller.h"
#include "ui/ui_specifications_item.h"

namespace hex {
namespace {

// One entry of a price, extraction or consumption list; Kind() splits it into the two parallel
// lists a record keeps.
struct Amount {
  TypeResource type;
  float count;
};

// What a hand-made record of one era differs in; the rest are zeros and empty lists.
struct RecordValues {
  float timeConstruction = 10;
  float people = 0;
  std::vector<Amount> price = {{TypeResource::Money, 50}};
  std::vector<Amount> extraction = {};
  std::vector<Amount> consumption = {};
  // These flags change what the card's lines say: with booster set, the extraction counts are
  // shown as percentages instead of amounts per second.
  bool booster = false;
  bool boosterResearch = false;
  float procentBoosterResearch = 0;
  bool boosterExchange = false;
  float procentBoosterExchange = 0;
};

// The game's card template in a menu, the player state, a ledger with prices, the HUD the card reports to
// and one open tile selected for building.
class BuildingCardTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.001f;  // short enough that no production step falls due

  void SetUp() override {
    Log::SetQuiet(true);
    SceneLoader loader(*world_, SceneLoader::DefaultContentDir());
    cardTemplate_ = loader.LoadTemplate("templates/ui/building_card");
    World& w = *world_;
    w.BeginBuild();
    GameObject* state = w.CreateObject("State");
    state->SetActive(false);  // no save file read, no map set up
    player_ = state->AddComponent<PlayerData>();
    helper_ = state->AddComponent<GameHelper>();
    PlayerData::playerData = player_;
    GameHelper::gameHelper = helper_;
    GameObject* economy = w.CreateObject("Economy");
    ledger_ = economy->AddComponent<ResourcesController>();
    prices_ = economy->AddComponent<PricesController>();
    ledger_->pricesController = prices_;
    ui_ = w.CreateObject("HUD")->AddComponent<UIController>();
    ui_->resourcesController = ledger_;
    ui_->pricesController = prices_;
    // Buy acts on the tile the HUD has selected, so the tests read the outcome of a purchase from
    // this one tile. It is also listed with the player's tiles.
    tile_ = w.CreateObject("Tile 0")->AddComponent<TileController>();
    tile_->isOpenTile = true;
    player_->tileControllers.push_back(tile_);
    ui_->tileController = tile_;
    w.GetInput().SetScreenSize({540, 960});
    menu_ = w.CreateObject("Menu");
    menu_->AddComponent<Canvas>();
    // Lays the cards out in a column, so that a tap on the middle of one card does not land on
    // another.
    UiLayoutGroup* column = menu_->AddComponent<UiLayoutGroup>();
    column->spacing = 12;
    w.EndBuild();
    w.Step(kFrame);
    BuildingBuyUIController::ChangeCoefficientPriceBuilding.Subscribe(ui_, [this] { ++priceEvents_; });
  }
  void TearDown() override {
    world_.reset();
    PlayerData::playerData.Reset();
    GameHelper::gameHelper.Reset();
    Log::SetQuiet(false);
  }

  // Records of `kind` for each of `eras`, every one listing all of them, as the content lays them out.
  std::vector<BuildingData*> Kind(const std::string& kind, const std::vector<float>& eras,
                                  const RecordValues& values = {}) {
    std::vector<BuildingData*> records;
    for (float era : eras) {
      auto record = std::make_unique<BuildingData>();
      record->SetAssetName(VariantName(kind, era));
      record->nameBuilding = kind;
      record->numberEraBuilding = era;
      record->timeConstruction = values.timeConstruction;
      record->people = values.people;
      // Type and count go into parallel lists, so both must be pushed together to keep their
      // indexes matched.
      for (const Amount& a : values.price) {
        record->priceTypeResource.push_back(a.type);
        // Later eras cost more, so a test can tell which era's record the card shows.
        record->price.push_back(a.count + era);
      }
      for (const Amount& a : values.extraction) {
        record->resourceExtractionType.push_back(a.type);
        record->resourceExtractionCount.push_back(a.count);
      }
      for (const Amount& a : values.consumption) {
        record->resourceConsumptionType.push_back(a.type);
        record->resourceConsumptionCount.push_back(a.count);
      }
      record->booster = values.booster;
      record->boosterResearch = values.boosterResearch;
      record->procentBoosterResearch = values.procentBoosterResearch;
      record->boosterExchange = values.boosterExchange;
      record->procentBoosterExchange = values.procentBoosterExchange;
      records.push_back(static_cast<BuildingData*>(world_->AddAsset(std::move(record))));
    }
    // A second pass, because each record also lists the later ones, which do not exist until the
    // first loop has ended. A record's list includes the record itself.
    for (BuildingData* record : records)
      for (BuildingData* variant : records) record->buildingDatas.push_back(variant);
    return records;
  }

  // A card as the build menu creates it, then opened as the menu opens.
  BuildingBuyUIController& Card(BuildingData* record) {
    GameObject* object = world_->Instantiate(*cardTemplate_, menu_);
    auto* card = object->GetComponent<BuildingBuyUIController>();
    card->uIController = ui_;
    // This is just a starting point: StartSetup may replace it with another era's record from the
    // same kind, so tests read card.buildingData afterwards, not the pointer they passed.
    card->buildingData = record;
    card->StartSetup();
    return *card;
  }
  // Set up, unlocked by the per-frame check, then checked once more as the next frame does.
  BuildingBuyUIController& OpenCard(BuildingData* record) {
    BuildingBuyUIController& card = Card(record);
    // The locked card computes nothing in the first check; the second one, after unlocking, fills
    // in the prices and sets the button.
    card.CheckBuy();
    card.EnableButtonBuilding(true);
    card.CheckBuy();
    return card;
  }

  static std::vector<std::string> LineTexts(const std::vector<Ref<UISpecificationsItem>>& lines) {
    std::vector<std::string> texts;
    for (const auto& line : lines) texts.push_back(line->textUSI->text);
    return texts;
  }
  // Despite its name, specificationsItemPrices holds the consumption lines, in the order of the
  // record's list. A line that is not there makes at() throw, which fails the test instead of
  // reading past the end.
  static bool Outlined(const BuildingBuyUIController& card, size_t line) {
    return card.specificationsItemPrices.at(line)->outline->Enabled();
  }
  bool Pressable(const BuildingBuyUIController& card) const { return card.button->interactable; }
  bool TileBuilt() const { return tile_->isBuilding; }

  // A press and release over the middle of `object`, as a finger does it.
  void TapOn(const GameObject& object) {
    // Cards created since the last frame have not been placed yet, so the layout must be brought
    // up to date before the button's position is read.
    world_->GetUi().UpdateLayouts();
    const Vec2 point = object.GetComponent<RectTransform>()->ScreenRect().Center();
    world_->GetInput().PressPointer(point);
    world_->Step(kFrame);
    world_->GetInput().ReleasePointer(point);
    world_->Step(kFrame);
  }

  std::unique_ptr<World> world_ = std::make_unique<World>();
  GameObject* cardTemplate_ = nullptr;
  PlayerData* player_ = nullptr;
  GameHelper* helper_ = nullptr;
  ResourcesController* ledger_ = nullptr;
  PricesController* prices_ = nullptr;
  UIController* ui_ = nullptr;
  TileController* tile_ = nullptr;
  GameObject* menu_ = nullptr;
  int priceEvents_ = 0;
};

TEST_F(BuildingCardTest, ShowsTheRecordOfThePlayersEraAndTheLastEraAfterTheLastMiracle) {
  const std::vector<BuildingData*> farm = Kind("Farm", {0, 1, 2, 3, 4, 5});
  struct Case {
    float playerEra;
    float shownEra;
  };
  // Eras 0, 3 and 5 have records of their own, while 6 and 7 fall back to era 5. The price tells
  // the records apart: era 3 costs 50 + 3 = 53.
  for (const Case c : {Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{6, 5}, Case{7, 5}}) {
    SCOPED_TRACE(c.playerEra);
    player_->numberEra = c.playerEra;
    // The card may start from any era record of the kind, the one of the menu's list or the last shown.
    BuildingBuyUIController& card = Card(farm[2]);
    EXPECT_EQ(card.buildingData->AssetName(), VariantName("Farm", c.shownEra));
    EXPECT_EQ(card.textTitle->text, "Farm");
    card.EnableButtonBuilding(true);
    card.CheckBuy();
    ASSERT_EQ(card.priceFinal.size(), 1u);
    EXPECT_EQ(card.priceFinal[0], 50 + c.shownEra);
  }
}

TEST_F(BuildingCardTest, AKindWithoutARecordOfTheEraShowsItsFirstEraCoveredAndNamed) {
  const std::vector<BuildingData*> mine = Kind("Mine", {2, 3});
  player_->numberEra = 1;
  // The card starts from the era 3 record and the player is in era 1, which has none. Setup goes
  // to the first of the kind, era 2, and not to the one it was given.
  BuildingBuyUIController& card = Card(mine[1]);
  EXPECT_EQ(card.buildingData->AssetName(), "Mine2");
  EXPECT_EQ(card.plugText->text, "Iron Age");
  EXPECT_TRUE(card.plug->ActiveSelf());

  // An era the card's list does not name leaves the cover without a name rather than failing.
  card.nameEra.resize(2);
  // Two names are left, for eras 0 and 1, so era 2 has none.
  card.StartSetup();
  EXPECT_EQ(card.plugText->text, "");
}

TEST_F(BuildingCardTest, AnUncoveredConsumptionBlocksTheBuyAndOutlinesItsLine) {
  RecordValues values;
  values.consumption = {{TypeResource::Food, 2}, {TypeResource::Wood, 1}};
  BuildingData* mill = Kind("Mill", {0}, values)[0];
  player_->money = 1000;
  ledger_->minedFoodFinal = 1.5;  // below the food it would eat
  ledger_->minedWoodFinal = 4;
  BuildingBuyUIController& card = OpenCard(mill);

  EXPECT_EQ(LineTexts(card.specificationsItemPrices),
            (std::vector<std::string>{"<sprite name=Food> \u22122/s", "<sprite name=Wood> \u22121/s"}));
  EXPECT_TRUE(card.alldone);
  EXPECT_FALSE(card.alldoneConsumption);
  EXPECT_FALSE(Pressable(card));
  EXPECT_EQ(card.imageStatus->color, card.colorDisableImage);
  EXPECT_TRUE(Outlined(card, 0));
  EXPECT_FALSE(Outlined(card, 1));
  card.Buy();
  EXPECT_FALSE(TileBuilt());
  EXPECT_EQ(player_->money, 1000);

  ledger_->minedFoodFinal = 2;  // exactly what it eats: food would stop growing for good
  card.CheckBuy();
  EXPECT_FALSE(Pressable(card));
  EXPECT_TRUE(Outlined(card, 0));

  ledger_->minedFoodFinal = 2.25;
  card.CheckBuy();
  EXPECT_TRUE(Pressable(card));
  EXPECT_EQ(card.imageStatus->color, card.colorEnableImage);
  EXPECT_FALSE(Outlined(card, 0));
}

// The last Temple of a town whose money grows by exactly its upkeep would leave the money standing still,
// and a player with less money than anything costs could never buy again: the card refuses it, and takes
// nothing.
TEST_F(BuildingCardTest, APurchaseMustLeaveEveryConsumedStockGrowing) {
  struct Case {
    double moneyRate;
    bool buyable;
  };
  const Case cases[] = {{3, false}, {3.001, true}, {0, false}, {-1, false}, {10, true}};
  RecordValues values;
  values.price = {{TypeResource::Food, 5}};
  values.consumption = {{TypeResource::Money, 3}};
  BuildingData* temple = Kind("Temple", {0}, values)[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moneyRate);
    tile_->isBuilding = false;
    player_->food = 100;
    ledger_->minedMoneyFinal = c.moneyRate;
    BuildingBuyUIController& card = OpenCard(temple);
    EXPECT_EQ(Pressable(card), c.buyable);
    card.Buy();
    EXPECT_EQ(TileBuilt(), c.buyable);
    EXPECT_EQ(player_->food, c.buyable ? 95 : 100);
  }
}

// Houses add the same people however many buildings stand, while prices grow by the coefficient for each
// of them: the people a card asks for must not grow with the prices, or Market, Bank and the like end out
// of reach whatever the player does. The money price still grows.
TEST_F(BuildingCardTest, ThePeopleACardAsksForDoNotGrowWithTheBuildingsOnTheMap) {
  struct Case {
    int buildings;
    float moneyPrice;
  };
  const Case cases[] = {{0, 20}, {1, 40}, {10, 20480}};
  RecordValues values;
  values.price = {{TypeResource::People, 10}, {TypeResource::Money, 20}};
  BuildingData* market = Kind("Market", {0}, values)[0];
  prices_->valueCoefficientPriceBuildings = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buildings);
    prices_->isBuildingTiles.assign(c.buildings, Ref<TileController>(tile_));
    tile_->isBuilding = false;
    player_->money = 1e6;
    ledger_->people = 9;
    BuildingBuyUIController& card = OpenCard(market);
    EXPECT_FALSE(Pressable(card)) << "one inhabitant short";
    ledger_->people = 10;
    card.CheckBuy();
    EXPECT_TRUE(Pressable(card));
    EXPECT_FLOAT_EQ(card.priceFinal[0], 10);
    EXPECT_FLOAT_EQ(card.priceFinal[1], c.moneyPrice);
    card.Buy();
    EXPECT_TRUE(TileBuilt());
    EXPECT_DOUBLE_EQ(player_->money, 1e6 - c.moneyPrice);
  }
}

TEST_F(BuildingCardTest, ConstructionTimeIsCutByResearchAndTheSpeedUpAndRoundedHalfToEven) {
  struct Case {
    float timeConstruction;
    float studyTimeConstruction;
    bool speedUp;
    const char* shown;
  };
  // Research takes its percentage off first, the speed-up divides the rest by three, and rounding
  // comes last: 15 less 50% is 7.5, a third is 2.5, shown as 2. Rounding 7.5 to 8 before dividing
  // would give 2.67 and show 3. Likewise 10.5 ÷ 3 = 3.5 shows 4, and 20 ÷ 3 = 6.67 shows 7.
  const Case cases[] = {
      {2.5f, 0, false, "2"}, {3.5f, 0, false, "4"},
      {20, 10, false, "18"}, {7.5f, 0, true, "2"},  // a third of 7.5 is 2.5
      {10.5f, 0, true, "4"},                        // a third of 10.5 is 3.5
      {15, 50, true, "2"},                          // research halves it to 7.5, the speed-up leaves 2.5
      {20, 0, true, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeConstruction);
    RecordValues values;
    values.timeConstruction = c.timeConstruction;
    // The index in the array gives each record its own name, Hut0, Hut1 and so on. This works
    // because c is a reference into cases.
    BuildingData* record = Kind("Hut" + std::to_string(&c - cases), {0}, values)[0];
    player_->studyTimeConstruction = c.studyTimeConstruction;
    helper_->speedUpConstractionEnable = c.speedUp;
    BuildingBuyUIController& card = Card(record);
    EXPECT_EQ(card.textConstraction->text, std::string("<sprite name=Time>") + c.shown);
    card.EnableButtonBuilding(true);
    card.CheckBuy();  // the price refresh writes the time again, the same way
    EXPECT_EQ(card.textConstraction->text, std::string("<sprite name=Time>") + c.shown);
  }
}

TEST_F(BuildingCardTest, MoneyExactlyEqualToThePriceBuildsAndPaysItAll) {
  BuildingData* farm = Kind("Farm", {0, 1})[1];
  player_->numberEra = 1;
  // Three buildings on the map and a research discount: 51 × 1.15³ ÷ 1.25, computed in single precision.
  prices_->valueCoefficientPriceBuildings = 1.15f;
  prices_->studyCoefficientBuildings = 1.25f;
  // The same tile is entered three times, since the price depends on how many entries there are.
  for (int i = 1; i <= 3; ++i) prices_->isBuildingTiles.push_back(tile_);
  const float price = 51.0f * std::pow(1.15f, 3.0f) / 1.25f;
  // The price is about 62.05. If float and double gave the same value here, the checks below could
  // not tell in which precision the card computes.
  ASSERT_NE(static_cast<double>(price), 51.0 * std::pow(1.15, 3.0) / 1.25);  // the precision shows

  // The largest double below the price. Converted to float it would round up to the price itself,
  // so the card must compare in double to refuse it.
  player_->money = std::nextafter(static_cast<double>(price), 0.0);
  BuildingBuyUIController& card = OpenCard(farm);
  EXPECT_FALSE(Pressable(card));
  card.Buy();
  EXPECT_FALSE(TileBuilt());

  player_->money = price;
  card.CheckBuy();
  EXPECT_TRUE(Pressable(card));
  card.Buy();
  EXPECT_EQ(player_->money, 0);
  EXPECT_TRUE(tile_->isBuilding);
  EXPECT_TRUE(tile_->isConstruction);
  EXPECT_EQ(tile_->nameBuilding, "Farm");
  EXPECT_EQ(tile_->numberEra, 1);
  // The stored string carries the era along with the name: 01Farm here for era 1, 05Farm for era 5
  // in the next test.
  EXPECT_EQ(player_->buildingsDictionary.at(tile_->idTile), "01Farm");
  EXPECT_EQ(player_->constructionTiles, std::vector<int>{tile_->idTile});
  // One purchase raises one event. The list of built tiles then drops from the three entries made
  // above to one, so it is built anew; appending would give four.
  EXPECT_EQ(priceEvents_, 1);
  // The prices now count the new building.
  EXPECT_EQ(prices_->isBuildingTiles.size(), 1u);
}

TEST_F(BuildingCardTest, APlayerPastTheLastEraBuildsTheLastErasBuilding) {
  BuildingData* farm = Kind("Farm", {4, 5})[0];
  player_->numberEra = 6;
  player_->money = 100;
  // The card is given the era 4 record but settles on era 5, whose price is 50 + 5 = 55.
  BuildingBuyUIController& card = OpenCard(farm);
  card.Buy();
  EXPECT_EQ(tile_->numberEra, 5);
  EXPECT_EQ(player_->money, 100 - 55);
  EXPECT_EQ(player_->buildingsDictionary.at(tile_->idTile), "05Farm");
}

TEST_F(BuildingCardTest, ALockedCardCannotBeBought) {
  BuildingData* farm = Kind("Farm", {0})[0];
  player_->money = 1000;
  BuildingBuyUIController& fresh = Card(farm);
  // As the template has it: covered, no buy button shown, and not pressable with its prices still 0.
  EXPECT_TRUE(fresh.plug->ActiveSelf());
  EXPECT_FALSE(fresh.imageStatus->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Pressable(fresh));

  BuildingBuyUIController& card = OpenCard(farm);
  ASSERT_TRUE(Pressable(card));
  // Locking takes effect at once, and the check that follows must not switch the button on again,
  // although the money would suffice.
  card.EnableButtonBuilding(false);
  EXPECT_FALSE(Pressable(card));
  EXPECT_TRUE(card.plug->ActiveSelf());
  EXPECT_TRUE(card.plugTextGO->ActiveSelf());
  EXPECT_FALSE(card.imageStatus->GetGameObject().ActiveSelf());
  card.CheckBuy();  // a locked card computes nothing
  EXPECT_FALSE(Pressable(card));
  card.Buy();
  EXPECT_FALSE(TileBuilt());
  EXPECT_EQ(player_->money, 1000);
}

TEST_F(BuildingCardTest, ATapOnACardsButtonBuildsThatCardsBuildingAndATapOnACoverNothing) {
  player_->money = 1000;
  BuildingBuyUIController& farm = OpenCard(Kind("Farm", {0})[0]);
  BuildingBuyUIController& mill = OpenCard(Kind("Mill", {0})[0]);
  BuildingBuyUIController& mine = Card(Kind("Mine", {1})[0]);  // the era rule keeps it locked

  // The tap on the cover comes first, while the tile is still empty, so a wrong purchase would
  // show. Farm and Mill both cost 50, so the tile's name tells which card was bought.
  TapOn(*mine.plug);
  EXPECT_FALSE(TileBuilt());
  TapOn(mill.button->GetGameObject());
  EXPECT_EQ(tile_->nameBuilding, "Mill");
  EXPECT_EQ(player_->money, 1000 - 50);
  EXPECT_TRUE(Pressable(farm));
}

TEST_F(BuildingCardTest, AClickAfterTheStockDroppedDoesNothing) {
  BuildingData* farm = Kind("Farm", {0})[0];
  player_->money = 60;
  BuildingBuyUIController& card = OpenCard(farm);
  ASSERT_TRUE(Pressable(card));

  player_->money = 49;  // spent elsewhere in the same frame
  // No check has run since the money fell below 50, so Buy has to compare for itself.
  card.Buy();
  EXPECT_FALSE(TileBuilt());
  EXPECT_EQ(player_->money, 49);

  // The menu opened again: the prices start at 0 while the button still shows the last check.
  player_->money = 0;
  card.StartSetup();
  ASSERT_TRUE(Pressable(card));
  // Money of 0 covers a price of 0, so comparing amounts alone would give the building away. Buy
  // must refuse as long as the prices have not been computed since setup.
  card.Buy();
  EXPECT_FALSE(TileBuilt());
  EXPECT_EQ(priceEvents_, 0);
}

TEST_F(BuildingCardTest, LinesSayWhatTheBuildingProducesOrBoosts) {
  GameObject* farmTemplate = world_->CreateTemplate("Farm0");
  farmTemplate->AddComponent<BuildingController>()->studyCoefficient = 20;
  struct Case {
    const char* name;
    RecordValues values;
    std::vector<std::string> lines;
    const char* boosterTitle;  // null: hidden
  };
  RecordValues farm;
  farm.people = 2.5f;
  farm.extraction = {{TypeResource::Food, 1.5f}, {TypeResource::NumberEra, 1}, {TypeResource::Wood, 1234}};
  RecordValues well;
  well.booster = true;
  well.extraction = {{TypeResource::Food, 10}, {TypeResource::People, 5}};
  RecordValues school;
  school.boosterResearch = true;
  school.procentBoosterResearch = 15;
  RecordValues market;
  market.boosterExchange = true;
  market.procentBoosterExchange = 2.5f;
  const Case cases[] = {
      {"Farm",
       farm,
       // People are whole on every text, cut down: a farm's 2.5 reads 2.
       {"<sprite name=People>2", "<sprite name=Food> 1.8/s", "", "<sprite name=Wood> 1,480.8/s"},
       nullptr},
      {"Well", well, {"+ <sprite name=Food> 10%", "+ <sprite name=People> 5%"}, "bonus to\nnearby buildings"},
      {"School", school, {"+ 15%"}, "reduces\nresearch cost"},
      {"Market", market, {"+ <sprite name=Money>2.5%"}, "bonus to\nextraction of money"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildingData* record = Kind(c.name, {0}, c.values)[0];
    record->templateBuilding = farmTemplate;
    BuildingBuyUIController& card = Card(record);
    EXPECT_EQ(LineTexts(card.specificationsItemExtraction), c.lines);
    EXPECT_EQ(card.specificationsItemExtractionGO.size(), c.lines.size());
    EXPECT_EQ(card.titleBoosterGO->ActiveSelf(), c.boosterTitle != nullptr);
    if (c.boosterTitle) {
      EXPECT_EQ(card.titleBooster->text, c.boosterTitle);
    }
    for (const auto& line : card.specificationsItemExtraction) EXPECT_FALSE(line->outline->Enabled());
  }
}

TEST_F(BuildingCardTest, OpeningAgainRebuildsTheLinesInsteadOfAddingToThem) {
  RecordValues values;
  values.extraction = {{TypeResource::Food, 1}};
  values.consumption = {{TypeResource::Wood, 1}};
  BuildingBuyUIController& card = Card(Kind("Farm", {0}, values)[0]);
  card.StartSetup();
  // The frame gives removed lines time to go before the children are counted. Lists and children
  // are both checked, because clearing the lists alone would leave the old objects under the
  // wraps.
  world_->Step(kFrame);
  EXPECT_EQ(card.specificationsItemExtraction.size(), 1u);
  EXPECT_EQ(card.specificationsItemPrices.size(), 1u);
  EXPECT_EQ(card.extractionWrap->ChildCount(), 1u);
  EXPECT_EQ(card.pricesWrap->ChildCount(), 1u);
}

TEST_F(BuildingCardTest, FourPricesTakeTwoRowsOfTheBuyButton) {
  RecordValues values;
  values.price = {{TypeResource::People, 10},
                  {TypeResource::Money, 20},
                  {TypeResource::Wood, 30},
                  {TypeResource::Stone, 40}};
  player_->money = 100;
  BuildingBuyUIController& card = OpenCard(Kind("Oil derrick", {0}, values)[0]);
  // Two prices fit in a row, separated by a space, and a line break starts the second row.
  // textForNeed is expected to hold the last price alone, with its leading space.
  EXPECT_EQ(card.textPrices->text,
            "<sprite name=People> 10 <sprite name=Money> 20\n<sprite name=Wood> 30 <sprite name=Stone> 40");
  EXPECT_EQ(card.textForNeed, " <sprite name=Stone> 40");
}

TEST_F(BuildingCardTest, PeopleArePriceRequiredButNotPaid) {
  RecordValues values;
  values.price = {{TypeResource::People, 10}, {TypeResource::Money, 20}};
  BuildingData* house = Kind("Temple", {0}, values)[0];
  player_->money = 100;
  // One person short blocks the purchase even though the money suffices. With exactly 10 it goes
  // through, taking 20 money and leaving the people as they were.
  ledger_->people = 9;
  BuildingBuyUIController& card = OpenCard(house);
  EXPECT_EQ(card.textPrices->text, "<sprite name=People> 10 <sprite name=Money> 20");
  EXPECT_EQ(card.textForNeed, " <sprite name=Money> 20");
  EXPECT_FALSE(Pressable(card));

  ledger_->people = 10;
  card.CheckBuy();
  EXPECT_TRUE(Pressable(card));
  card.Buy();
  EXPECT_TRUE(TileBuilt());
  EXPECT_EQ(player_->money, 80);
  EXPECT_EQ(ledger_->people, 10);
}

TEST_F(BuildingCardTest, APriceInAnEraOrInNothingIsNeverMet) {
  for (TypeResource kind : {TypeResource::NumberEra, TypeResource::Default}) {
    SCOPED_TRACE(TypeResourceName(kind));
    RecordValues values;
    // The odd price is 0, which a comparison of amounts would pass, and the money part is covered
    // by 100. The refusal therefore has to come from the resource type itself.
    values.price = {{TypeResource::Money, 1}, {kind, 0}};
    player_->money = 100;
    BuildingBuyUIController& card =
        OpenCard(Kind(std::string("Odd") + TypeResourceName(kind), {0}, values)[0]);
    EXPECT_FALSE(Pressable(card));
    card.Buy();
    EXPECT_FALSE(TileBuilt());
  }
}

}  // namespace
}  // namespace hex

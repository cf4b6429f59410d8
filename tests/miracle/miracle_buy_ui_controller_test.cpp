// The Miracle on the real main level: its prices and requirements, the ready and default looks, the
// pop-up, placing it on a free plain tile, a game restored with the Miracle under construction, and the
// completion that moves the era on (with the last era's own rules).
#include "miracle/miracle_buy_ui_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/building_data.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/tile_resource.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "miracle/era_banner.h"
#include "miracle/salute.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/rich_text.h"
#include "platform/save_store.h"
#include "platform/scene_loader.h"
#include "platform/scroll_view.h"
#include "platform/slider.h"
#include "platform/tween_service.h"
#include "platform/world.h"
#include "temp_dir.h"
#include "tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"
#include "ui/world_ui_controller.h"

namespace hex {
namespace {

// Short enough that no production step falls due while a test looks at stocks.
constexpr float kFrame = 0.001f;

// Runs each test on a freshly loaded main scene with a save folder of its own. The accessors start
// from PlayerData's static pointer and follow the references between the loaded controllers, so
// they work only once Open() has run. Open() may be called again inside a test to reload the same
// save; references taken before that belong to the old world and must be fetched anew.
class MiracleTest : public ::testing::Test {
 protected:
  // The log's quiet switch is static, so it outlasts a test and TearDown has to turn it back.
  void SetUp() override {
    Log::SetQuiet(true);
    Open();
  }
  // The world goes first, so that whatever it logs while closing is still kept quiet.
  void TearDown() override {
    world_.reset();
    Log::SetQuiet(false);
  }

  // The main level on this test's save file, past the Miracle's set-up.
  void Open() {
    // The old world is destroyed before the new one is built. Assigning the new one directly would
    // construct it while the old still stood, with both sharing the static PlayerData pointer.
    world_.reset();
    world_ = std::make_unique<World>();
    // The store has to be in place before the scene loads, so that the loaded game can find its
    // save.
    world_->SetSaveStore(std::make_unique<SaveStore>(dir_.String()));
    SceneLoader loader(*world_, HEXSTEAD_CONTENT_DIR);
    loader.LoadAllRecords();
    loader.LoadScene("scenes/main");
    // Set-up is spread over the first frames, so a few steps are run before the flag is checked.
    for (int i = 0; i < 3; ++i) world_->Step(0.05f);
    ASSERT_TRUE(Ui().setupMiracle);
  }

  World& GetWorld() { return *world_; }
  PlayerData& Player() { return *PlayerData::playerData; }
  MiracleBuyUIController& Miracle() { return *Player().miracleBuyUIController; }
  UIController& Ui() { return *Miracle().uIController; }
  ResourcesController& Ledger() { return *Ui().resourcesController; }
  PricesController& Prices() { return *Ui().pricesController; }
  TileController& Capital() { return *Ui().levelController->tileControllerCapital; }
  const BuildingData& Record() { return *Miracle().buildingData; }

  void Frame() { world_->Step(kFrame); }
  // Moves on in steps of 0.05 s, about twenty for one second. Unlike Frame(), this leaves time for
  // production, so a test that needs exact or ample stocks fills them again afterwards.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) world_->Step(0.05f);
  }

  // People are held by the ledger and the other stocks by the player, so both are filled. The
  // round amounts also serve as the starting values from which the payment test subtracts.
  void MakeRich() {
    Player().money = Player().food = Player().wood = Player().stone = 1e7;
    Ledger().people = 10000;
  }

  // A neighbour of the capital of the given terrain, still closed.
  TileController& Neighbour(TileResource terrain) {
    // Passes over tiles that are already open, so after OpenPlainTile() the next call yields a
    // different one. With no match the test is marked as failed, and the capital is returned just
    // to have a valid reference.
    for (const Ref<TileController>& tile : Capital().tileInRadius)
      if (tile && tile->tileResource == terrain && !tile->isOpenTile) return *tile;
    ADD_FAILURE() << "no closed neighbour of that terrain";
    return Capital();
  }
  // Opens the tile by setting its state directly: nothing is paid and no purchase runs.
  TileController& OpenPlainTile() {
    TileController& tile = Neighbour(TileResource::Default);
    tile.canBuyTile = false;
    tile.isOpenTile = true;
    // The player's list of open tiles is kept apart from the tile's own flag, so both are updated.
    Player().AddOpenTile(tile.idTile);
    return tile;
  }

  // Ready, with the build menu open for a free plain tile, the Miracle bought there.
  TileController& PlaceMiracle() {
    TileController& tile = OpenPlainTile();
    MakeRich();
    // Readiness is worked out once per frame, so the new stocks count only after a step.
    Frame();
    EXPECT_TRUE(Miracle().readyMiracle);
    // The inner button builds on the tile the UI holds as selected, so this must be set before the
    // press.
    Ui().tileController = &tile;
    Miracle().ButtonInnerMiracle();
    return tile;
  }

  // Overwrites the loaded record itself; this stays within the test, as each one loads its records
  // anew. The two lists run in parallel, entry i of one belonging to entry i of the other.
  // StartSetup() then takes over the new list, including the sliders' maximum.
  void SetPriceList(std::vector<TypeResource> types, std::vector<float> prices) {
    auto& record = const_cast<BuildingData&>(Record());
    record.priceTypeResource = std::move(types);
    record.price = std::move(prices);
    Miracle().StartSetup();
  }

  // Outlives the worlds opened on it, which is how a test can close its game and restore it.
  TempDir dir_{"hexstead-miracle"};
  std::unique_ptr<World> world_;
};

// --- Prices and requirements ---------------------------------------------------------------------------

struct PriceCase {
  float price;
  // Multiplies the price once for each building, so it is the base of a power.
  float growth;
  // The exponent of growth; zero leaves the price as it is.
  size_t buildings;
  // Percent taken off the grown price; 1 stands for no research and still takes off 1 %.
  float study;
  float expected;
};

TEST_F(MiracleTest, CostTakesTheResearchCoefficientOffAsAPercentAndRoundsHalfToEven) {
  const std::vector<PriceCase> cases = {
      {1000, 1, 1, 1, 990},      // no research: 99 %
      {1000, 1, 1, 10, 900},     // a coefficient of 10 takes 10 % off
      {1000, 2, 3, 1, 7920},     // 1000 x 2^3 x 0.99
      {250, 1, 1, 99, 2},        // 2.5 goes to the even 2
      {350, 1, 1, 99, 4},        // 3.5 goes to the even 4
      {1000, 1.06f, 0, 1, 990},  // no buildings: no growth
  };
  const Ref<TileController> capital = &Capital();
  for (const PriceCase& c : cases) {
    // People take position 0, so the price under test is entry 1 of priceFinal.
    SetPriceList({TypeResource::People, TypeResource::Money}, {20, c.price});
    Prices().valueCoefficientPriceBuildings = c.growth;
    Prices().studyCoefficientBuildings = c.study;
    // Only the length of this list counts here, so the capital is simply repeated; three entries
    // with a growth of 2 give a factor of 8.
    Prices().isBuildingTiles.assign(c.buildings, capital);
    Frame();
    EXPECT_EQ(Miracle().priceFinal[1], c.expected)
        << c.price << " x " << c.growth << "^" << c.buildings << " study " << c.study;
  }
}

TEST_F(MiracleTest, PopulationIsComparedUnscaledWhileCostsAreScaled) {
  SetPriceList({TypeResource::People, TypeResource::Money}, {20, 1000});
  Prices().valueCoefficientPriceBuildings = 2;
  Prices().isBuildingTiles.assign(4, Ref<TileController>(&Capital()));
  EXPECT_EQ(Miracle().sliderMiracle->MaxValue(), 20);
  EXPECT_EQ(Miracle().sliderInnerMiracle->MaxValue(), 20);

  Ledger().people = 20;
  Player().money = 15840;  // 1000 x 2^4 x 0.99
  Frame();
  EXPECT_EQ(Miracle().priceFinal[0], 317) << "the population entry's price is scaled like any entry";
  EXPECT_TRUE(Miracle().done[0]) << "but 20 people meet a requirement of 20";
  EXPECT_TRUE(Miracle().done[1]);
  EXPECT_TRUE(Miracle().readyMiracle);
  EXPECT_EQ(Miracle().textSliderMiracle->text, "20 / 20");
  EXPECT_EQ(Miracle().textSliderInnerMiracle->text, "20 / 20");

  Ledger().people = 19.5f;
  Frame();
  EXPECT_FALSE(Miracle().done[0]);
  EXPECT_FALSE(Miracle().readyMiracle);
  EXPECT_EQ(Miracle().textSliderMiracle->text, "19 / 20");
  EXPECT_FLOAT_EQ(Miracle().sliderMiracle->Value(), 19.5f);

  // Boosted populations are long sums: whole people, never rounded up to a count the player lacks, and a
  // sum a hair under a whole count (float error) reads as that count.
  for (auto [people, text] :
       {std::pair{676.4001f, "676 / 20"}, {19.96f, "19 / 20"}, {0.7f, "0 / 20"}, {6.9999995f, "7 / 20"}}) {
    Ledger().people = people;
    Frame();
    EXPECT_EQ(Miracle().textSliderMiracle->text, text) << people;
  }
}

TEST_F(MiracleTest, PriceTextHasNoBlankOnlyBeforeTheEntryAtPositionOne) {
  // Without buildings the growth factor is 1 and just the 1 % comes off: 100 becomes 99, 200
  // becomes 198 and 2000 becomes 1980, written as 1.98k.
  Prices().isBuildingTiles.clear();
  SetPriceList({TypeResource::People, TypeResource::Money, TypeResource::Wood}, {20, 100, 200});
  Frame();
  // People are left out of the price text but still take position 0, so Money at position 1 opens
  // the line without a blank and Wood at position 2 gets one.
  EXPECT_EQ(Miracle().textPrices->text, "<sprite name=Money>99 <sprite name=Wood>198");
  EXPECT_EQ(Miracle().textNeedResources->text, Miracle().textPrices->text);

  // Without a People entry Money moves to position 0 and gets a leading blank, while Wood, now at
  // position 1, follows without one. The blank depends on the position in the list, not on what
  // has been written so far.
  SetPriceList({TypeResource::Money, TypeResource::Wood, TypeResource::Stone}, {100, 200, 2000});
  Frame();
  EXPECT_EQ(Miracle().textPrices->text,
            " <sprite name=Money>99<sprite name=Wood>198 <sprite name=Stone>1.98k");
}

TEST_F(MiracleTest, TimeTextIsShortenedByResearchAndAThirdUnderTheSpeedUp) {
  auto& record = const_cast<BuildingData&>(Record());
  record.timeConstruction = 60;
  // A percentage again, but here 0 means no research: 60 less 10 % is 54.
  Player().studyTimeConstruction = 10;
  Frame();
  EXPECT_EQ(Miracle().textConstraction->text, "<sprite name=Time>54");
  // The speed-up works on the time already shortened by research: 54 / 3 = 18.
  GameHelper::gameHelper->speedUpConstractionEnable = true;
  Frame();
  EXPECT_EQ(Miracle().textConstraction->text, "<sprite name=Time>18");
  // The speed-up is still on, so without research 7.5 / 3 gives exactly 2.5, the tie that shows
  // the rounding.
  record.timeConstruction = 7.5f;
  Player().studyTimeConstruction = 0;
  Frame();
  EXPECT_EQ(Miracle().textConstraction->text, "<sprite name=Time>2") << "2.5 rounds to the even 2";
}

// --- Looks and the pop-up ------------------------------------------------------------------------------

TEST_F(MiracleTest, ReadyLookComesAndGoesWithTheStocksAndClosesThePopup) {
  MiracleBuyUIController& m = Miracle();
  TweenService& tweens = GetWorld().GetTweens();
  Frame();
  EXPECT_FALSE(m.readyMiracle);
  EXPECT_FALSE(m.buttonMiracle->interactable);
  EXPECT_FALSE(m.buttonInnerMiracle2->interactable);
  EXPECT_EQ(m.imageButtonInnerMiracle->color, m.colorDisable);

  MakeRich();
  Frame();
  ASSERT_TRUE(m.readyMiracle);
  EXPECT_TRUE(m.buttonMiracle->interactable && m.buttonMiracle2->interactable);
  EXPECT_TRUE(m.buttonInnerMiracle2->interactable);
  EXPECT_EQ(m.imageButtonInnerMiracle->color, m.colorEnable);
  EXPECT_EQ(m.fillMiracle->color, m.fillMiracleReady);
  EXPECT_EQ(m.fillInnerMiracle->color, m.fillMiracleReady);
  EXPECT_TRUE(tweens.IsTweening(&m.backgroundMiracle->GetGameObject()));
  EXPECT_TRUE(tweens.IsTweening(&m.buttonInnerMiracle2->GetGameObject()));
  // The number of running animations is remembered, because starting them again in each ready
  // frame would pile up tweens on the same objects.
  const size_t running = tweens.Count();
  Run(1.0f);
  // A second of play can change the stocks, so they are filled again to keep the Miracle ready.
  MakeRich();
  Frame();
  EXPECT_EQ(tweens.Count(), running) << "staying ready starts no second set of animations";
  EXPECT_NE(m.backgroundMiracle->color, m.colorBackgroundMiracleDefault) << "the background pulses";

  // The pop-up has two texts, and exactly one is shown: the first when there is no free plain
  // tile, the second when there is.
  m.ButtonMiracle();
  EXPECT_TRUE(m.popupMiracle->ActiveSelf());
  EXPECT_TRUE(m.textPopupMiracle1->ActiveSelf()) << "a new game has no free plain tile";
  EXPECT_FALSE(m.textPopupMiracle2->ActiveSelf());

  // A single missing stock is enough to end readiness, and the next frame also closes the pop-up
  // the player had open.
  Player().wood = 0;  // spent elsewhere
  Frame();
  EXPECT_FALSE(m.readyMiracle);
  EXPECT_FALSE(m.popupMiracle->ActiveSelf());
  EXPECT_FALSE(m.buttonMiracle->interactable || m.buttonMiracle2->interactable);
  EXPECT_FALSE(m.buttonInnerMiracle2->interactable);
  EXPECT_EQ(m.imageButtonInnerMiracle->color, m.colorDisable);
  EXPECT_EQ(m.backgroundMiracle->color, m.colorBackgroundMiracleDefault);
  EXPECT_EQ(m.backgroundInnerMiracle->color, m.colorBackgroundMiracleDefault);
  EXPECT_EQ(m.fillMiracle->color, m.fillMiracleDefault);
  EXPECT_FALSE(tweens.IsTweening(&m.backgroundMiracle->GetGameObject()));
  EXPECT_FALSE(tweens.IsTweening(&m.buttonInnerMiracle2->GetGameObject()));
  // Both the tween and its effect have to go: without this reset, a pulse cut off half way could
  // leave the button at the wrong size.
  EXPECT_EQ(m.buttonInnerMiracle2->GetGameObject().GetTransform().LocalScale(), Vec3::One());

  m.ButtonMiracle();
  m.ClosePopupMiracle();
  EXPECT_FALSE(m.popupMiracle->ActiveSelf());
}

TEST_F(MiracleTest, OnlyAnOpenEmptyPlainTileCountsAsFree) {
  struct Case {
    const char* what;
    TileResource terrain;
    bool open, building, construction;
    bool free;
  };
  // The first row meets all the conditions and each later row breaks exactly one, so a failure
  // names the condition that is not being checked.
  const std::vector<Case> cases = {
      {"open plain tile", TileResource::Default, true, false, false, true},
      {"forest", TileResource::Wood, true, false, false, false},
      {"unopened", TileResource::Default, false, false, false, false},
      {"built", TileResource::Default, true, true, false, false},
      {"under construction", TileResource::Default, true, false, true, false},
  };
  MiracleBuyUIController& m = Miracle();
  for (const Case& c : cases) {
    TileController& tile = Neighbour(c.terrain);
    tile.isOpenTile = c.open;
    tile.isBuilding = c.building;
    tile.isConstruction = c.construction;
    // The pop-up opens in all these cases; whether a free tile exists decides just which text it
    // shows.
    m.ButtonMiracle();
    EXPECT_EQ(m.haveTileForMiracle, c.free) << c.what;
    EXPECT_EQ(m.textPopupMiracle2->ActiveSelf(), c.free) << c.what;
    EXPECT_EQ(m.textPopupMiracle1->ActiveSelf(), !c.free) << c.what;
    EXPECT_TRUE(m.popupMiracle->ActiveSelf()) << c.what;
    // Back to closed and empty: an open tile would be passed over by the next Neighbour() call,
    // and a free one left behind would make the later cases find a tile.
    tile.isOpenTile = tile.isBuilding = tile.isConstruction = false;
  }
}

// Only land the Miracle can stand on is suggested: a cheaper forest or rock is passed over.
TEST_F(MiracleTest, TutorialPointerGoesToTheFirstCheapestBuyablePlainTileOnce) {
  MiracleBuyUIController& m = Miracle();
  TutorialController& tutorial = *m.tutorialController;
  std::vector<TileController*> plain, other;
  for (const Ref<TileController>& tile : Player().tileControllers)
    if (tile->canBuyTile) (tile->tileResource == TileResource::Default ? plain : other).push_back(tile.Get());
  ASSERT_GE(plain.size(), 3u);
  ASSERT_FALSE(other.empty());
  for (TileController* tile : plain) tile->currentPrice = 500;
  for (TileController* tile : other) tile->currentPrice = 5;
  plain[2]->currentPrice = 40;
  plain[1]->currentPrice = 40;

  tutorial.stageTutorial = 6;
  m.ButtonMiracle();
  EXPECT_EQ(m.lowestTC.Get(), nullptr) << "only stage 7 points";

  tutorial.stageTutorial = 7;
  m.ButtonMiracle();
  EXPECT_EQ(m.lowestTC.Get(), plain[1]) << "the first of the equally cheap plain tiles";

  plain[0]->currentPrice = 10;
  tutorial.pointerTutorialForMiracleInst = &Capital().GetGameObject();  // a pointer already stands
  m.ButtonMiracle();
  EXPECT_EQ(m.lowestTC.Get(), plain[1]);
}

// No buyable tile below the ceiling and no earlier choice: there is nothing to point at, and nothing fails
// (pointing at no tile is a null reference, which the sanitizer build reports).
TEST_F(MiracleTest, TutorialPointerIsSkippedWhenNoTileCanBePointedAt) {
  MiracleBuyUIController& m = Miracle();
  m.tutorialController->stageTutorial = 7;
  // A price of 1000 is not below the ceiling, so none of the buyable tiles qualifies and lowestTC
  // keeps the null it started with.
  for (const Ref<TileController>& tile : Player().tileControllers)
    if (tile->canBuyTile) tile->currentPrice = 1000;
  m.ButtonMiracle();
  EXPECT_EQ(m.lowestTC.Get(), nullptr);
  EXPECT_TRUE(m.textPopupMiracle1->ActiveSelf());
  EXPECT_TRUE(m.popupMiracle->ActiveSelf());
}

// The build menu keeps its list where the player left it; asking for the Miracle brings it back into view.
TEST_F(MiracleTest, OuterButtonScrollsTheBuildMenuBackToTheMiracle) {
  TileController& tile = OpenPlainTile();
  Ui().tileController = &tile;
  Ui().MenuNewBuildingShow();
  // The menu gets a frame to settle before its scroll position is taken as the reference.
  Frame();
  auto* list = Miracle().wrapMiracle2->GetComponentInParent<ScrollView>();
  ASSERT_NE(list, nullptr);
  const Vec2 start = list->ScrollPosition();
  list->ScrollBy({0, 300});
  // Makes sure the list really moved; otherwise the comparison at the end would hold without any
  // scrolling back.
  ASSERT_NE(list->ScrollPosition().y, start.y);
  Miracle().ButtonMiracle();
  EXPECT_EQ(list->ScrollPosition().y, start.y);
}

// --- Placing and restoring -----------------------------------------------------------------------------

TEST_F(MiracleTest, InnerButtonPaysAndBuildsOnTheSelectedTile) {
  MiracleBuyUIController& m = Miracle();
  m.ButtonMiracle();
  TileController& tile = PlaceMiracle();
  const std::vector<float> paid = m.priceFinal;
  EXPECT_EQ(Player().money, 1e7 - paid[1]);
  EXPECT_EQ(Player().food, 1e7 - paid[2]);
  EXPECT_EQ(Player().wood, 1e7 - paid[3]);
  ASSERT_EQ(paid.size(), 4u) << "the Stone Age's Miracle asks for no stone";
  EXPECT_EQ(Player().stone, 1e7);
  EXPECT_EQ(Ledger().people, 10000) << "population is required, not spent";
  EXPECT_TRUE(tile.isBuilding && tile.isConstruction);
  EXPECT_EQ(tile.nameBuilding, "Miracle");
  EXPECT_EQ(tile.numberEra, 0);
  EXPECT_EQ(Player().buildingsDictionary[tile.idTile], "00Miracle");
  EXPECT_TRUE(m.constractionMiracle);
  EXPECT_FALSE(m.popupMiracle->ActiveSelf());
  EXPECT_FALSE(Ui().newBuildingShow);

  // Under construction the look stays off while prices and sliders follow.
  MakeRich();
  Ledger().people = 12;
  Frame();
  EXPECT_FALSE(m.buttonMiracle->interactable || m.buttonInnerMiracle2->interactable);
  EXPECT_EQ(m.textSliderMiracle->text, "12 / 15");
  m.ButtonMiracle();
  EXPECT_FALSE(m.popupMiracle->ActiveSelf()) << "no pop-up while the Miracle is being built";

  // A second press pays nothing and builds nothing.
  const double money = Player().money;
  TileController& other = OpenPlainTile();
  Ui().tileController = &other;
  m.ButtonInnerMiracle();
  EXPECT_EQ(Player().money, money);
  EXPECT_FALSE(other.isBuilding);
}

TEST_F(MiracleTest, GameRestoredWithTheMiracleUnderConstructionShowsTheFrozenLook) {
  // Keeps just the id, because Open() destroys the world and the tile with it.
  const int idTile = PlaceMiracle().idTile;
  Open();
  MiracleBuyUIController& m = Miracle();
  EXPECT_TRUE(Player().tileControllers[idTile]->isConstruction);
  EXPECT_TRUE(m.constractionMiracle);
  // With ample stocks the look can stay off only because of the construction restored from the
  // save.
  MakeRich();
  Frame();
  EXPECT_FALSE(m.readyMiracle);
  EXPECT_FALSE(m.buttonMiracle->interactable || m.buttonInnerMiracle2->interactable);
  EXPECT_EQ(m.imageButtonInnerMiracle->color, m.colorDisable);
}

// The HUD widget follows the construction: the bar fills with it, the price line gives the share built,
// the time what is left, and the button says why it cannot be pressed; all back once the era has changed.
TEST_F(MiracleTest, HudWidgetShowsTheConstructionWhileTheMiracleIsBuilt) {
  MiracleBuyUIController& m = Miracle();
  TileController& tile = PlaceMiracle();
  ASSERT_GT(tile.timeConstruction, 0);
  tile.currentTimeConstruction = tile.timeConstruction * 0.456f;
  Frame();
  EXPECT_EQ(m.textPrices->text, "Building: 45 %");
  EXPECT_EQ(m.textButtonMiracle->text, m.captionUnderConstruction);
  EXPECT_NEAR(m.sliderMiracle->Value() / m.sliderMiracle->MaxValue(), 0.456f, 0.01f);
  const std::string left = m.textConstraction->text;
  Run(1.0f);
  EXPECT_NE(m.textConstraction->text, left) << "the time left counts down";

  tile.currentTimeConstruction = tile.timeConstruction;
  Frame();
  Run(0.3f);
  EXPECT_EQ(m.textButtonMiracle->text, m.captionBuild);
  EXPECT_EQ(m.sliderMiracle->MaxValue(), 25) << "the next era's population requirement";
  EXPECT_EQ(m.textSliderMiracle->text, PeopleText(Ledger().people) + " / 25");
}

// The era change is seen: from a map dragged away, the camera glides to the capital and a banner names
// the new era, then goes.
TEST_F(MiracleTest, CompletionGlidesToTheCapitalAndNamesTheNewEra) {
  auto* banner = GetWorld().FindObjectOfType<EraBanner>();
  ASSERT_NE(banner, nullptr);
  LevelController& level = *Ui().levelController;
  Transform& rig = level.transformCamera->GetTransform();
  const Vec3 start = rig.Position();
  rig.SetPosition(start + Vec3{6, 0, 6});
  Frame();
  EXPECT_FALSE(banner->Showing());

  Player().DebugAddResource("Era");
  Frame();
  EXPECT_TRUE(banner->Showing());
  EXPECT_EQ(banner->title->text, "Bronze Age");
  EXPECT_TRUE(level.CameraMoving());
  Run(LevelController::kGlideSeconds + 0.1f);
  EXPECT_FALSE(level.CameraMoving());
  const Vec3 capital = Capital().positionTile;
  EXPECT_NEAR(rig.Position().x, capital.x, 0.01f);
  EXPECT_NEAR(rig.Position().z, capital.z + level.offsetCameraBuiltTile, 0.01f);
  EXPECT_TRUE(banner->Showing());
  Run(banner->shownSeconds);
  EXPECT_FALSE(banner->Showing());
}

// --- Completion ----------------------------------------------------------------------------------------

TEST_F(MiracleTest, CompletedMiracleMovesTheEraOnAndRebuildsTheCapital) {
  int priceEvents = 0;
  int reports = 0;
  GameObject* listener = GetWorld().CreateObject("Listener");
  // The events are static members of the controller, so the test subscribes without an instance
  // and names an object of its own world as the listener.
  MiracleBuyUIController::ChangeCoefficientPriceBuilding.Subscribe(listener, [&] { ++priceEvents; });
  MiracleBuyUIController::MiracleCompliteReported.Subscribe(listener, [&] {
    ++reports;
    EXPECT_EQ(Player().numberEra, 1) << "reported once the era has changed";
  });

  TileController& tile = PlaceMiracle();
  // Puts the clock at its end, so the next frame completes the Miracle without waiting out the
  // building time.
  tile.currentTimeConstruction = tile.timeConstruction;
  Frame();
  EXPECT_EQ(Player().numberEra, 1);
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(Miracle().constractionMiracle) << "until the routine ends";
  // The era changes in the completing frame, while the rest, from the price event to the capital's
  // rebuild, belongs to a routine that needs further frames.
  Run(0.3f);

  MiracleBuyUIController& m = Miracle();
  EXPECT_FALSE(m.constractionMiracle);
  EXPECT_EQ(priceEvents, 1);
  EXPECT_EQ(Record().AssetName(), "Miracle1");
  EXPECT_EQ(m.imageBuilding->sprite, Record().imageBuilding);
  TileController& capital = Capital();
  // The capital goes back under construction and already carries the new era, in its own field as
  // well as in the saved dictionary.
  EXPECT_TRUE(capital.isBuilding && capital.isConstruction);
  EXPECT_EQ(capital.numberEra, 1);
  EXPECT_EQ(capital.nameBuilding, "Capital");
  EXPECT_EQ(Player().buildingsDictionary[capital.idTile], "01Capital");
  EXPECT_EQ(Player().buildingsDictionary[tile.idTile], "00Miracle") << "the finished Miracle stays";
  ASSERT_NE(GetWorld().FindObjectOfType<Salute>(), nullptr);
  EXPECT_TRUE(m.wrapMiracle1->ActiveSelf() && m.wrapMiracle2->ActiveSelf());

  Run(3.0f);
  EXPECT_EQ(GetWorld().FindObjectOfType<Salute>(), nullptr) << "the salute is gone after 3 s";
}

TEST_F(MiracleTest, DebugEraCompletesTheMiracle) {
  // The debug command ends in the same state as a real completion, though no Miracle was ever
  // placed.
  Player().DebugAddResource("Era");
  Run(0.3f);
  EXPECT_EQ(Player().numberEra, 1);
  EXPECT_EQ(Record().AssetName(), "Miracle1");
  EXPECT_EQ(Capital().numberEra, 1);
  EXPECT_TRUE(Capital().isConstruction);

  // Tapped while it is rebuilt, the capital's panel already names the era it is rebuilt for.
  WorldUIController& panels = *Ui().worldUIController;
  // The panel reads the tile selected in its own controller, which is separate from the one the
  // build menu uses.
  panels.tileController = &Capital();
  panels.CapitalShow(Capital().positionTile);
  EXPECT_EQ(panels.currentEraCapital->text, panels.nameEra[1]);
}

// The last Miracle: era 6, no capital rebuild, no Miracle left, but a salute and the price event.
TEST_F(MiracleTest, LastMiracleLeavesTheCapitalAndHidesTheWidgets) {
  int priceEvents = 0;
  GameObject* listener = GetWorld().CreateObject("Listener");
  MiracleBuyUIController::ChangeCoefficientPriceBuilding.Subscribe(listener, [&] { ++priceEvents; });
  Player().numberEra = 5;
  // StartSetup() picks the record by the player's era, so the era has to be set first.
  Miracle().StartSetup();
  EXPECT_EQ(Record().AssetName(), "Miracle5");

  Player().numberEra = 6;  // the ledger's work when the Miracle of era 5 starts producing
  Miracle().MiracleComplite();
  Run(0.3f);
  EXPECT_FALSE(Capital().isConstruction);
  // The test raised the player's era alone, so a capital still at 0 shows that the routine did not
  // touch it.
  EXPECT_EQ(Capital().numberEra, 0);
  EXPECT_EQ(priceEvents, 1);
  EXPECT_NE(GetWorld().FindObjectOfType<Salute>(), nullptr);
  EXPECT_FALSE(Miracle().wrapMiracle1->ActiveSelf());
  EXPECT_FALSE(Miracle().wrapMiracle2->ActiveSelf());
}

// In the last era the per-frame check runs on the fallback record: however rich the player, it never
// lights up, so buying a plain tile does not open the build menu for a Miracle that is not there.
TEST_F(MiracleTest, LastEraNeverShowsTheReadyLook) {
  Player().numberEra = 6;
  Miracle().StartSetup();
  // Ample stocks rule out a missing resource as the reason for the buttons staying off.
  MakeRich();
  Frame();
  EXPECT_FALSE(Miracle().readyMiracle);
  EXPECT_FALSE(Miracle().buttonMiracle->interactable);

  TileController& tile = Neighbour(TileResource::Default);
  WorldUIController& panels = *Ui().worldUIController;
  // OpenTileBuy() acts on the panel's selected tile at its current price, so both are set before
  // the call.
  panels.tileController = &tile;
  tile.currentPrice = 1;
  panels.OpenTileBuy();
  EXPECT_TRUE(tile.isOpenTile);
  EXPECT_FALSE(Ui().newBuildingShow) << "the tile purchase closes everything, as for any tile";
}

TEST_F(MiracleTest, EveryEraRecordAdvancesTheEraAndKeepsTheMastersList) {
  // The cast gives null both for a missing asset and for one of another type, and the check below
  // catches either.
  const auto* master = dynamic_cast<const BuildingData*>(GetWorld().FindAsset("Miracle"));
  ASSERT_NE(master, nullptr);
  for (int era = 0; era <= 5; ++era) {
    const BuildingData* record = master->FindVariant(static_cast<float>(era));
    ASSERT_NE(record, nullptr) << era;
    EXPECT_EQ(record->nameBuilding, master->nameBuilding);
    EXPECT_EQ(record->buildingDatas.size(), master->buildingDatas.size());
    bool advances = false;
    // Type and count are parallel lists. The NumberEra entry must hold the era to come, so the
    // record of era 0 carries 1 and that of era 5 carries 6; without it, finishing that Miracle
    // would not move the game on.
    for (size_t i = 0; i < record->resourceExtractionType.size(); ++i)
      advances |= record->resourceExtractionType[i] == TypeResource::NumberEra &&
                  record->resourceExtractionCount[i] == static_cast<float>(era + 1);
    EXPECT_TRUE(advances) << "era " << era;
    // Stops the test here on an empty list, since the next line reads its first entry.
    ASSERT_FALSE(record->priceTypeResource.empty());
    EXPECT_EQ(record->priceTypeResource[0], TypeResource::People) << "the price text expects it first";
  }
}

}  // namespace
}  // namespace hex

/*
 * Runs the game's own research card template through setup, unlocking, checking and buying in a
 * small world. The player state holds money and levels, and the prices component, which the card
 * reaches through the HUD, holds growth and discount. Tests change these values directly and then
 * call CheckBuy, which stands for the next frame and refreshes price, texts and button. A purchase
 * is followed through money, level, save store and announced event. The player and helper
 * references are static, so the fixture sets them before each test and clears them afterwards.
 */
#include "research/study_buy_ui_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/study_data.h"
#include "economy/prices_controller.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/save_store.h"
#include "platform/scene_loader.h"
#include "platform/slider.h"
#include "platform/world.h"
#include "ui/ui_controller.h"

namespace hex {
namespace {

// Tests name just the fields that matter, in this declaration order; a plain card is research 0 of
// era 0 with ten levels.
struct StudyValues {
  int numberStudy = 0;
  float price = 100;
  float maxStudyProgression = 10;
  float coefficient = 10;
  float numberEraStudy = 0;
};

// The game's research card template in an on-screen menu, the player state with a handful of hand-made
// research records, and the HUD through which the card reads the prices.
class ResearchCardTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.001f;
  static constexpr int kResearchCount = 12;  // numbers 0 to 11, so research 10 has its place

  void SetUp() override {
    Log::SetQuiet(true);
    SceneLoader loader(*world_, SceneLoader::DefaultContentDir());
    cardTemplate_ = loader.LoadTemplate("templates/ui/research_card");
    World& w = *world_;
    w.BeginBuild();
    GameObject* state = w.CreateObject("State");
    state->SetActive(false);  // no save file read, no map set up
    player_ = state->AddComponent<PlayerData>();
    GameHelper::gameHelper = state->AddComponent<GameHelper>();
    PlayerData::playerData = player_;
    prices_ = w.CreateObject("Economy")->AddComponent<PricesController>();
    ui_ = w.CreateObject("HUD")->AddComponent<UIController>();
    ui_->pricesController = prices_;
    menu_ = w.CreateObject("Menu");
    menu_->AddComponent<Canvas>();
    w.EndBuild();
    // Twelve zero levels take the place of a loaded game. Level() indexes this list without a
    // bounds check, so research numbers must stay below kResearchCount.
    player_->currentStudyProgressions.assign(kResearchCount, 0.0f);
    w.Step(kFrame);
    // Reading the store inside the callback makes the order visible: if the event came before the
    // save, the value kept here would be the old level, or -1 with nothing saved.
    StudyBuyUIController::ChangeStudyProgression.Subscribe(ui_, [this](int number) {
      announced_.push_back(number);
      const std::optional<std::vector<float>> saved =
          world_->GetSaveStore()->GetFloatList("currentStudyProgressions");
      savedWhenAnnounced_ = saved ? (*saved)[number] : -1.0f;
    });
  }
  // The world goes first, while the statics are still set. Clearing them keeps the next test from
  // starting with this one's player and helper.
  void TearDown() override {
    world_.reset();
    PlayerData::playerData.Reset();
    GameHelper::gameHelper.Reset();
    Log::SetQuiet(false);
  }

  StudyData* Record(const StudyValues& values) {
    auto record = std::make_unique<StudyData>();
    // The running number keeps asset names apart when one test makes several records of a
    // research, such as Study0#1 and Study0#2.
    record->SetAssetName("Study" + std::to_string(values.numberStudy) + "#" + std::to_string(++records_));
    record->numberStudy = values.numberStudy;
    record->numberEraStudy = values.numberEraStudy;
    record->nameStudy = "Research " + std::to_string(values.numberStudy);
    record->descriptionStudy = "Does something useful.";
    record->price = values.price;
    record->maxStudyProgression = values.maxStudyProgression;
    record->coefficient = values.coefficient;
    record->imageStudy = "research/test";
    return static_cast<StudyData*>(world_->AddAsset(std::move(record)));
  }

  // A card as the research menu creates and sets it up; locked until a rule unlocks it.
  StudyBuyUIController& Card(const StudyValues& values = {}) {
    GameObject* object = world_->Instantiate(*cardTemplate_, menu_);
    auto* card = object->GetComponent<StudyBuyUIController>();
    // Both references must be set before StartSetup, which fills the title, texts, picture and
    // slider maximum from the record.
    card->uIController = ui_;
    card->studyData = Record(values);
    card->StartSetup();
    return *card;
  }
  // Unlocked by the menu's rules, then checked as the next frame does.
  StudyBuyUIController& OpenCard(const StudyValues& values = {}) {
    StudyBuyUIController& card = Card(values);
    // The first check meets a locked card and computes no price. Unlocking uncovers the card but
    // leaves the button off, so it is the second check that sets priceFinal and decides whether
    // the button responds.
    card.CheckBuy();
    card.EnableButtonBuilding(true);
    card.CheckBuy();
    return card;
  }

  float& Level(int numberStudy) { return player_->currentStudyProgressions[numberStudy]; }
  static bool Pressable(const StudyBuyUIController& card) { return card.button->interactable; }
  static bool Shown(const Ref<GameObject>& object) { return object->ActiveSelf(); }
  static std::string Text(const Ref<RichText>& label) { return label->text; }
  // A press and release at the middle of the card's buy button, as a finger makes it.
  void TapBuyButton(const StudyBuyUIController& card) {
    // Uses the pointer instead of Click(), so finding the button on screen is tested too. Press
    // and release get a frame each.
    const Vec2 middle = card.button->GetComponent<RectTransform>()->ScreenRect().Center();
    world_->GetInput().PressPointer(middle);
    world_->Step(kFrame);
    world_->GetInput().ReleasePointer(middle);
    world_->Step(kFrame);
  }

  // The raw pointers below refer to objects living in this world and must not be used once
  // TearDown has reset it.
  std::unique_ptr<World> world_ = std::make_unique<World>();
  GameObject* cardTemplate_ = nullptr;
  PlayerData* player_ = nullptr;
  PricesController* prices_ = nullptr;
  UIController* ui_ = nullptr;
  GameObject* menu_ = nullptr;
  std::vector<int> announced_;
  float savedWhenAnnounced_ = -1;
  int records_ = 0;
};

TEST_F(ResearchCardTest, SetUpFromItsRecordAndStartsLockedAndNotPressable) {
  // No check has run yet, so everything expected below comes from the template and StartSetup
  // alone.
  StudyBuyUIController& card = Card({.numberStudy = 4, .maxStudyProgression = 8, .numberEraStudy = 2});
  EXPECT_EQ(card.numberStudy, 4);
  EXPECT_EQ(Text(card.textTitle), "Research 4");
  EXPECT_EQ(Text(card.textDescription), "Does something useful.");
  EXPECT_EQ(card.sliderProgress->MaxValue(), 8);
  EXPECT_EQ(card.imageStudy->sprite, "research/test");
  EXPECT_EQ(Text(card.plugText), "Iron Age");
  EXPECT_FALSE(card.enableButtonBuilding);
  EXPECT_TRUE(Shown(card.plug));
  EXPECT_FALSE(card.imageStatus->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Pressable(card));
}

TEST_F(ResearchCardTest, TheCoverNamesTheEraRoundedHalfToEvenAndNothingForAnEraWithoutAName) {
  // Both 1.5 and 2.5 round to 2, the even neighbour. Truncation would turn 1.5 into 1 and rounding
  // half up would turn 2.5 into 3, so the pair tells the rules apart.
  const std::pair<float, const char*> cases[] = {{1.5f, "Iron Age"}, {2.5f, "Iron Age"}, {9, ""}, {-1, ""}};
  for (const auto& [era, name] : cases) {
    SCOPED_TRACE(era);
    EXPECT_EQ(Text(Card({.numberEraStudy = era}).plugText), name);
  }
}

TEST_F(ResearchCardTest, PricesOfTheNextLevel) {
  struct Case {
    const char* name;
    StudyValues study;
    float level;
    float growth;
    float discount;
    float price;
  };
  // An ordinary research rounds the grown price and then takes off the discount: 100 × 1.5² = 225,
  // less 10% is 202.5. Research 10 discounts first and rounds last: 5 less 25% is 3.75, which
  // gives 4. At its level 1 a fixed factor of 30 replaces the growth: 5 × 30 = 150, less 25% is
  // 112.5, which gives the even 112. Research 11 has the same number of levels but follows the
  // ordinary rule.
  const Case cases[] = {
      {"first level costs the price", {.price = 100}, 0, 1.5f, 0, 100},
      {"rounded, then discounted without rounding", {.price = 100}, 2, 1.5f, 10, 202.5f},
      {"2.5 rounds down to the even 2", {.price = 2.5f}, 0, 1, 0, 2},
      {"3.5 rounds up to the even 4", {.price = 3.5f}, 0, 1, 0, 4},
      {"rounding comes before the discount", {.price = 2.5f}, 0, 1, 10, 1.8f},
      {"a discount over 95 counts as 95", {.price = 100}, 0, 1, 120, 5},
      {"research 10 at level 0: its price less the discount",
       {.numberStudy = 10, .price = 100, .maxStudyProgression = 2},
       0,
       2,
       10,
       90},
      {"research 10 at level 0 rounds the discounted price",
       {.numberStudy = 10, .price = 5, .maxStudyProgression = 2},
       0,
       1,
       25,
       4},
      {"research 10 at level 1: thirty times its price, not grown",
       {.numberStudy = 10, .price = 100, .maxStudyProgression = 2},
       1,
       2,
       0,
       3000},
      {"research 10 at level 1, halfway to even",
       {.numberStudy = 10, .price = 5, .maxStudyProgression = 2},
       1,
       1,
       25,
       112},
      {"another research grows with the coefficient",
       {.numberStudy = 11, .price = 100, .maxStudyProgression = 2},
       1,
       2,
       0,
       200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prices_->valueCoefficientPriceStudy = c.growth;
    prices_->procentAllBoosterResearch = c.discount;
    Level(c.study.numberStudy) = c.level;
    StudyBuyUIController& card = OpenCard(c.study);
    EXPECT_FLOAT_EQ(card.priceFinal, c.price);
    EXPECT_EQ(Text(card.textPrice), "<sprite name=Money> " + GameHelper::PriceFormat(c.price));
    // The cap of 95 belongs to the price calculation: a discount of 120 gives a price of 5, yet
    // the shared value stays 120.
    EXPECT_EQ(prices_->procentAllBoosterResearch, c.discount) << "the boosters' sum is the ledger's";
    Level(c.study.numberStudy) = 0;
  }
}

TEST_F(ResearchCardTest, Research10KeepsItsLastPriceBeyondLevel1) {
  StudyBuyUIController& card = OpenCard({.numberStudy = 10, .price = 100, .maxStudyProgression = 3});
  ASSERT_EQ(card.priceFinal, 100);
  // With three levels possible, level 2 is not complete, but the special prices of research 10
  // cover levels 0 and 1. The check leaves priceFinal untouched.
  Level(10) = 2;
  card.CheckBuy();
  EXPECT_EQ(card.priceFinal, 100);
}

TEST_F(ResearchCardTest, ShowsTheLevelsAndTheEffectNowAndAfterTheNextLevel) {
  struct Case {
    float coefficient;
    float level;
    const char* levels;
    const char* effect;
  };
  // The effect is coefficient times level, rounded half to even after multiplying: 2.5 × 1 shows 2
  // and 2.5 × 2 shows 5. Rounding the coefficient first would make the second number 4.
  const Case cases[] = {
      {10, 0, "0 / 10", "0%<sprite name=Right><color=#3EBB70>10%</color>"},
      {10, 2, "2 / 10", "20%<sprite name=Right><color=#3EBB70>30%</color>"},
      {1.1f, 3, "3 / 10", "3%<sprite name=Right><color=#3EBB70>4%</color>"},
      {2.5f, 1, "1 / 10", "2%<sprite name=Right><color=#3EBB70>5%</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    Level(0) = c.level;
    StudyBuyUIController& card = OpenCard({.coefficient = c.coefficient});
    EXPECT_EQ(card.sliderProgress->Value(), c.level);
    EXPECT_EQ(Text(card.textSliderProgress), c.levels);
    EXPECT_EQ(Text(card.textProgress), c.effect);
  }
}

TEST_F(ResearchCardTest, BuyingRaisesTheLevelSavesItAndAnnouncesTheResearch) {
  player_->money = 500;
  prices_->valueCoefficientPriceStudy = 2;
  StudyBuyUIController& card = OpenCard({.numberStudy = 3, .price = 100});
  ASSERT_TRUE(Pressable(card));
  card.button->Click();  // the card's own binding in content

  EXPECT_EQ(player_->money, 400);
  EXPECT_EQ(Level(3), 1);
  EXPECT_EQ(world_->GetSaveStore()->GetFloatList("currentStudyProgressions"),
            std::optional(player_->currentStudyProgressions));
  EXPECT_EQ(announced_, std::vector<int>{3});
  EXPECT_EQ(savedWhenAnnounced_, 1) << "subscribers must find the new level already saved";

  card.CheckBuy();  // the next frame
  EXPECT_EQ(card.priceFinal, 200);
  EXPECT_EQ(Text(card.textSliderProgress), "1 / 10");
  EXPECT_EQ(Text(card.textProgress), "10%<sprite name=Right><color=#3EBB70>20%</color>");
}

TEST_F(ResearchCardTest, ACompleteResearchShowsCompleteAndCannotBeBought) {
  player_->money = 1e9;
  Level(0) = 5;
  StudyBuyUIController& card = OpenCard({.maxStudyProgression = 5});
  EXPECT_FALSE(Pressable(card));
  EXPECT_EQ(card.imageStatus->color, card.colorDisableImage);
  EXPECT_FALSE(Shown(card.buttonText1));
  EXPECT_FALSE(Shown(card.buttonText2));
  EXPECT_TRUE(Shown(card.buttonText3));
  EXPECT_EQ(Text(card.textProgress), " ");
  EXPECT_EQ(Text(card.textSliderProgress), "5 / 5");

  // Called directly, past the disabled button: Buy itself has to refuse a complete research,
  // however much money there is.
  card.Buy();
  EXPECT_EQ(player_->money, 1e9);
  EXPECT_EQ(Level(0), 5);
  EXPECT_TRUE(announced_.empty());
}

TEST_F(ResearchCardTest, TheLastLevelBoughtCompletesTheCard) {
  player_->money = 1000;
  Level(0) = 4;
  StudyBuyUIController& card = OpenCard({.maxStudyProgression = 5});
  ASSERT_TRUE(Shown(card.buttonText1));
  card.Buy();
  card.CheckBuy();
  EXPECT_FALSE(Pressable(card));
  EXPECT_TRUE(Shown(card.buttonText3));
  EXPECT_FALSE(Shown(card.buttonText1));
}

TEST_F(ResearchCardTest, MoneyExactlyEqualToThePriceBuysAndPaysItAll) {
  // 100 × 1.5² = 225, less 10% is 202.5, which float and double both hold exactly, so the equality
  // is a fair test.
  player_->money = 202.5;
  prices_->valueCoefficientPriceStudy = 1.5f;
  prices_->procentAllBoosterResearch = 10;
  Level(0) = 2;
  StudyBuyUIController& card = OpenCard();
  ASSERT_EQ(card.priceFinal, 202.5f);
  EXPECT_TRUE(Pressable(card));
  EXPECT_EQ(card.imageStatus->color, card.colorEnableImage);
  card.Buy();
  EXPECT_EQ(player_->money, 0);
  EXPECT_EQ(Level(0), 3);

  player_->money = 100;
  Level(0) = 0;
  prices_->procentAllBoosterResearch = 0;
  card.CheckBuy();
  ASSERT_EQ(card.priceFinal, 100);
  player_->money = 99.99;
  card.CheckBuy();
  EXPECT_FALSE(Pressable(card));
  EXPECT_EQ(card.imageStatus->color, card.colorDisableImage);
}

TEST_F(ResearchCardTest, AClickAfterTheMoneyDroppedDoesNothing) {
  player_->money = 150;
  StudyBuyUIController& card = OpenCard({.price = 100});
  ASSERT_TRUE(Pressable(card));
  player_->money = 60;  // spent elsewhere before the card was checked again
  // The button still shows the result of the last check and lets the click through, so Buy has to
  // compare again: 60 does not cover 100.
  card.button->Click();
  EXPECT_EQ(player_->money, 60);
  EXPECT_EQ(Level(0), 0);
  EXPECT_TRUE(announced_.empty());
  EXPECT_FALSE(world_->GetSaveStore()->GetFloatList("currentStudyProgressions"));
}

TEST_F(ResearchCardTest, ALockedCardCannotBeBoughtAndKeepsItsLastPrice) {
  player_->money = 1000;
  // The price of a card never unlocked is still 0, which any money covers, so Buy has to look at
  // the lock as well.
  StudyBuyUIController& fresh = Card({.numberEraStudy = 1});
  fresh.CheckBuy();  // locked: only the texts are written
  EXPECT_EQ(fresh.priceFinal, 0);
  EXPECT_FALSE(Pressable(fresh));
  fresh.Buy();
  EXPECT_EQ(Level(0), 0) << "a card never unlocked must not sell its level for nothing";

  StudyBuyUIController& card = OpenCard({.numberStudy = 1, .price = 100, .numberEraStudy = 1});
  ASSERT_TRUE(Pressable(card));
  card.EnableButtonBuilding(false);
  EXPECT_FALSE(Pressable(card));
  EXPECT_TRUE(Shown(card.plug));
  EXPECT_TRUE(Shown(card.plugTextGO));
  EXPECT_EQ(Text(card.plugText), "Bronze Age");
  EXPECT_FALSE(card.imageStatus->GetGameObject().ActiveSelf());

  // If a locked card were priced again, this discount would bring it down to 50.
  prices_->procentAllBoosterResearch = 50;
  card.CheckBuy();
  EXPECT_EQ(card.priceFinal, 100) << "a locked card keeps the price of its last unlocked check";
  EXPECT_FALSE(Pressable(card));
  TapBuyButton(card);
  card.Buy();
  EXPECT_EQ(player_->money, 1000);
  EXPECT_EQ(Level(1), 0);
  EXPECT_TRUE(announced_.empty());
}

TEST_F(ResearchCardTest, ATapOnTheButtonOfAnUnlockedCardBuysOneLevel) {
  player_->money = 1000;
  StudyBuyUIController& card = OpenCard({.price = 100});
  ASSERT_FALSE(Shown(card.plug));
  // One press and release has to make exactly one purchase, hence a single level and a single
  // event.
  TapBuyButton(card);
  EXPECT_EQ(Level(0), 1);
  EXPECT_EQ(player_->money, 900);
  EXPECT_EQ(announced_, std::vector<int>{0});
}

TEST_F(ResearchCardTest, AnUnlockedCardWaitsForItsCheckBeforeItCanBeBought) {
  player_->money = 1000;
  StudyBuyUIController& card = Card();
  // Uncovering and enabling are separate steps. A button that worked at once could sell the level
  // before any price was computed.
  card.EnableButtonBuilding(true);
  EXPECT_FALSE(Shown(card.plug));
  EXPECT_TRUE(card.imageStatus->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Pressable(card)) << "the price is first computed in the next check";
  card.CheckBuy();
  EXPECT_TRUE(Pressable(card));
}

}  // namespace
}  // namespace hex

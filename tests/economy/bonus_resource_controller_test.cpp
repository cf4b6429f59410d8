/*
 * Plays the bonus of a producing building in a world stepped by hand: a random wait, a pop-up over
 * the building, and a tap that pays a multiple of the production into the matching stock. The
 * controller and its pop-up refer to each other; the tap ends the pop-up and starts a new wait, so
 * what a test needs from the pop-up afterwards must be fetched before the tap. Most tests cut the
 * wait short, while others let it run or check that it stands still. The layout tests replace the
 * mapping from world to screen and measure the frames shown.
 */
#include "economy/bonus_resource_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "economy/bonus_type_resource.h"
#include "economy_fixture.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/scene_loader.h"
#include "platform/tween_service.h"
#include "platform/ui_system.h"

namespace hex::test {
namespace {

using TR = TypeResource;

class BonusTest : public EconomyTest {
 protected:
  void ConfigureEconomy() override {
    SceneLoader loader(*world_, SceneLoader::DefaultContentDir());
    popUpTemplate_ = loader.LoadTemplate("templates/bonus/bonus_type_resource");
  }

  // The data, the construction flag and the template are set before the frame is stepped, because
  // that frame starts the components and draws the random wait. The tests can read the wait as
  // soon as this returns.
  BonusResourceController* PlaceWithBonus(const RecordValues& values, bool underConstruction = false) {
    GameObject* object = world_->CreateObject(values.name);
    auto* building = object->AddComponent<BuildingController>();
    building->buildingData = Record(values);
    building->isConstraction = underConstruction;
    auto* bonus = object->AddComponent<BonusResourceController>();
    bonus->templateBonusTypeResource = popUpTemplate_;
    world_->Step(kFrame);
    return bonus;
  }
  // Ends the wait at once, then lets the pop-up start.
  BonusTypeResource* ShowPopUpNow(BonusResourceController& bonus) {
    // With the wait already full, the first frame creates the pop-up and the second starts it,
    // which picks its icon. The result is null if none appeared, so callers check it before
    // tapping.
    bonus.currentTimeToBonus = bonus.randomTimeToBonus;
    world_->Step(kFrame);
    world_->Step(kFrame);
    return bonus.bonusTypeResource.Get();
  }
  static Button& TapArea(BonusTypeResource& popUp) {
    // The button sits above the icon in the hierarchy, so the tap area can keep its size while the
    // icon pulses.
    return *popUp.imageBonusTypeResource->GetGameObject().GetComponentInParent<Button>();
  }
  static void Tap(BonusTypeResource& popUp) { TapArea(popUp).Click(); }
  static void ExpectWaitInRange(const BonusResourceController& bonus) {
    EXPECT_GE(bonus.randomTimeToBonus, 50);
    EXPECT_LE(bonus.randomTimeToBonus, 65);
  }

  GameObject* popUpTemplate_ = nullptr;
};

TEST_F(BonusTest, APopUpShowsOverTheBuildingAfterTheRandomWait) {
  BonusResourceController* bonus = PlaceWithBonus({.name = "Farm", .extraction = {{TR::Food, 10}}});
  ExpectWaitInRange(*bonus);
  // For a wait of 50 the loop stops between 49.5 and 49.75 seconds, just short of the pop-up; the
  // one-second step after it then carries the clock past 50.
  const float wait = bonus->randomTimeToBonus;
  while (world_->GetTime().time < wait - 0.5) world_->Step(0.25f);
  EXPECT_FALSE(bonus->bonusTypeResourceInst);
  world_->Step(1.0f);
  ASSERT_TRUE(bonus->bonusTypeResourceInst);
  world_->Step(kFrame);
  BonusTypeResource* popUp = bonus->bonusTypeResource.Get();
  EXPECT_EQ(bonus->bonusTypeResourceInst->Parent(), &bonus->GetGameObject());
  EXPECT_TRUE(bonus->stopExtractionBonus);
  EXPECT_EQ(popUp->bonusResourceController.Get(), bonus);
  EXPECT_EQ(popUp->numTypeResource, 1);
  EXPECT_EQ(popUp->imageBonusTypeResource->sprite, "Food");
  EXPECT_TRUE(world_->GetTweens().IsTweening(&popUp->imageBonusTypeResource->GetGameObject()));
}

TEST_F(BonusTest, ATapPaysTenToFourteenTimesTheCurrentProduction) {
  BonusResourceController* bonus = PlaceWithBonus({.name = "Farm", .extraction = {{TR::Food, 10}}});
  std::set<double> paid;
  // If the five multiples are equally likely, the chance that 60 taps miss one of them is about 8
  // in a million.
  for (int i = 0; i < 60; ++i) {
    BonusTypeResource* popUp = ShowPopUpNow(*bonus);
    ASSERT_NE(popUp, nullptr);
    const double before = player_->food;
    Tap(*popUp);
    paid.insert(player_->food - before);
    EXPECT_FALSE(bonus->bonusTypeResourceInst);
    EXPECT_FALSE(bonus->stopExtractionBonus);
    EXPECT_EQ(bonus->currentTimeToBonus, 0);
    ExpectWaitInRange(*bonus);
  }
  // Equality of the sets checks both ways: no payout outside 10 to 14 times the production of 10,
  // and all five seen.
  EXPECT_EQ(paid, (std::set<double>{100, 110, 120, 130, 140}));
}

TEST_F(BonusTest, NoWaitingDuringConstruction) {
  BonusResourceController* bonus =
      PlaceWithBonus({.name = "Farm", .extraction = {{TR::Food, 10}}}, /*underConstruction=*/true);
  // A hundred seconds is well past the longest wait of 65, so a running timer would have shown a
  // pop-up.
  for (int i = 0; i < 100; ++i) world_->Step(1.0f);
  EXPECT_EQ(bonus->currentTimeToBonus, 0);
  EXPECT_FALSE(bonus->bonusTypeResourceInst);
}

TEST_F(BonusTest, NoWaitingWhileAPopUpIsShown) {
  BonusResourceController* bonus = PlaceWithBonus({.name = "Farm", .extraction = {{TR::Food, 10}}});
  ASSERT_NE(ShowPopUpNow(*bonus), nullptr);
  const float waited = bonus->currentTimeToBonus;
  for (int i = 0; i < 100; ++i) world_->Step(1.0f);
  EXPECT_EQ(bonus->currentTimeToBonus, waited);
  EXPECT_TRUE(bonus->bonusTypeResourceInst);
}

TEST_F(BonusTest, EachStockKindShowsItsOwnIconAndPaysIntoItsOwnStock) {
  for (TR type : {TR::Money, TR::Food, TR::Wood, TR::Stone}) {
    // Payouts of the turn before stay with the player: without this, the 10 to 14 money of the
    // first turn would fail the check for 0 in the Food turn.
    player_->money = player_->food = player_->wood = player_->stone = 0;
    BonusResourceController* bonus = PlaceWithBonus({.name = "Mill", .extraction = {{type, 1}}});
    BonusTypeResource* popUp = ShowPopUpNow(*bonus);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->imageBonusTypeResource->sprite, TypeResourceName(type));
    Tap(*popUp);
    const std::map<std::string, double> stocks = {{"Money", player_->money},
                                                  {"Food", player_->food},
                                                  {"Wood", player_->wood},
                                                  {"Stone", player_->stone}};
    for (const auto& [name, stock] : stocks)
      EXPECT_EQ(stock, name == TypeResourceName(type) ? bonus->countResource : 0) << name;
  }
}

TEST_F(BonusTest, APeopleBuildingKeepsTheTemplateIconAndPaysNothing) {
  BonusResourceController* bonus = PlaceWithBonus({.name = "House", .extraction = {{TR::People, 5}}});
  BonusTypeResource* popUp = ShowPopUpNow(*bonus);
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->numTypeResource, 0);
  EXPECT_EQ(popUp->imageBonusTypeResource->sprite, "Money");
  // Fetched before the tap, which detaches the label and ends the pop-up.
  GameObject* label = popUp->canvas.Get();
  RichText* text = popUp->textCanvas.Get();
  Tap(*popUp);
  EXPECT_EQ(player_->money + player_->food + player_->wood + player_->stone, 0);
  // The amount is still worked out and shown, 10 to 14 times 5, though no stock receives it.
  EXPECT_GE(bonus->countResource, 50);
  EXPECT_LE(bonus->countResource, 70);
  EXPECT_EQ(text->text, "+" + GameHelper::PriceFormat(bonus->countResource) + " <sprite name=Money>");
  EXPECT_TRUE(label->ActiveSelf());
}

TEST_F(BonusTest, TheAmountRisesAndGoesAndTheEffectEndsAfterTwoSeconds) {
  BonusResourceController* bonus = PlaceWithBonus({.name = "Quarry", .extraction = {{TR::Stone, 2}}});
  BonusTypeResource* popUp = ShowPopUpNow(*bonus);
  ASSERT_NE(popUp, nullptr);
  // A Ref turns false once its object is destroyed, which the checks below rely on; a raw pointer
  // could not tell.
  const Ref<GameObject> label = popUp->canvas;
  const size_t rootsBefore = world_->RootCount();
  const float startY = label->GetTransform().Position().y;
  Tap(*popUp);
  // Detached from the pop-up, the label outlives it and can finish its rise.
  EXPECT_EQ(label->Parent(), nullptr);
  EXPECT_EQ(world_->RootCount(), rootsBefore + 2);  // the label and the effect
  world_->Step(kFrame);
  EXPECT_FALSE(popUp != nullptr && bonus->bonusTypeResource);  // the pop-up is gone
  for (int i = 0; i < 6; ++i) world_->Step(0.2f);              // 1.2 s
  ASSERT_TRUE(label);
  EXPECT_NEAR(label->GetTransform().Position().y, startY + BonusTypeResource::kLabelRise, 0.2);
  // At about 1.3 seconds the label is gone and only the effect remains; the 0.8 seconds stepped
  // next bring the clock to about 2.1, past the effect's end.
  world_->Step(0.1f);
  EXPECT_FALSE(label);
  EXPECT_EQ(world_->RootCount(), rootsBefore + 1);
  world_->Step(0.8f);
  EXPECT_EQ(world_->RootCount(), rootsBefore);
}

TEST_F(BonusTest, TheAmountNamesItsStockAndRisesLessThanTheWayToTheNextBuilding) {
  BonusResourceController* bonus = PlaceWithBonus({.name = "Farm", .extraction = {{TR::Food, 10}}});
  BonusTypeResource* popUp = ShowPopUpNow(*bonus);
  ASSERT_NE(popUp, nullptr);
  RichText* text = popUp->textCanvas.Get();
  Tap(*popUp);
  EXPECT_EQ(text->text, "+" + GameHelper::PriceFormat(bonus->countResource) + " <sprite name=Food>");
  // About 2.6 units, so the rise must stay under about 1.3 for the amount to remain nearer its own
  // building than the neighbour.
  const float nextBuilding = 1.5f * std::sqrt(3.0f);  // centre distance of adjacent tiles
  EXPECT_LT(BonusTypeResource::kLabelRise, nextBuilding / 2);
}

// At 540x960 a finger covers about 48 px; the tap area keeps that size while the icon pulses, and lies
// clear of the upgrade marker of the building's tile.
TEST_F(BonusTest, TheTapAreaIsAFingerWideAtEveryPulseAndClearOfTheUpgradeMarker) {
  constexpr float kFinger = 48;
  // Puts the world's origin at the centre of a 540x960 screen; at this scale a finger's 48 px is
  // 1.2 units.
  world_->GetUi().worldToScreen = [](Vec3 p) -> std::optional<Vec2> {
    return Vec2{270 + 40 * p.x, 480 + 40 * p.y};  // far out: 40 px per unit
  };
  SceneLoader loader(*world_, SceneLoader::DefaultContentDir());
  loader.LoadAllRecords();  // the tile's look names every building template
  // The marker is part of the look a revealed tile is given, made at the tile's place.
  GameObject* look = loader.LoadTemplate("templates/tile_look");
  std::optional<UiFrame> marker = FrameOf(*look->FindChild("Canvas/Upgrade"));
  ASSERT_TRUE(marker);
  BonusResourceController* bonus = PlaceWithBonus({.name = "Farm", .extraction = {{TR::Food, 10}}});
  BonusTypeResource* popUp = ShowPopUpNow(*bonus);
  ASSERT_NE(popUp, nullptr);
  // Two seconds of the pulse, measured anew at steps of 0.05 seconds, since a single frame could
  // miss its smallest or largest size.
  for (int frame = 0; frame < 40; ++frame) {
    std::optional<UiFrame> area = FrameOf(TapArea(*popUp).GetGameObject());
    ASSERT_TRUE(area);
    EXPECT_GE(area->rect.width, kFinger) << frame;
    EXPECT_GE(area->rect.height, kFinger) << frame;
    // Frames that only share an edge give a width or height of 0 and count as clear.
    const Rect overlap = area->rect.Intersection(marker->rect);
    EXPECT_EQ(overlap.width * overlap.height, 0) << frame;
    world_->Step(0.05f);
  }
  // The front of the list must be the button's own object, so that nothing lies over it where the
  // finger lands.
  EXPECT_EQ(world_->GetUi().RaycastAll(FrameOf(TapArea(*popUp).GetGameObject())->rect.Center()).front(),
            &TapArea(*popUp).GetGameObject());
}

// A building just under the HUD: the amount it pays rises inside the panel area, never under the HUD.
TEST_F(BonusTest, TheRisingAmountStaysBelowTheHud) {
  // The building's origin lands at y 840, only 20 px or about 0.3 units below the HUD, so even a
  // short rise would reach it.
  world_->GetUi().worldToScreen = [](Vec3 p) -> std::optional<Vec2> {
    return Vec2{270 + 64 * p.x, 840 + 64 * p.y};
  };
  const Rect panelArea{0, 200, 540, 660};  // the HUD's band starts at 860
  world_->GetUi().panelArea = panelArea;
  BonusResourceController* bonus = PlaceWithBonus({.name = "Farm", .extraction = {{TR::Food, 10}}});
  BonusTypeResource* popUp = ShowPopUpNow(*bonus);
  ASSERT_NE(popUp, nullptr);
  // Held by Ref and taken before the tap, because the pop-up it comes from does not last.
  const Ref<GameObject> amount = &popUp->textCanvas->GetGameObject();
  Tap(*popUp);
  // Twenty frames make one second, within the label's life of over 1.2 seconds, so it must still
  // exist at each check.
  for (int frame = 0; frame < 20; ++frame) {
    world_->Step(0.05f);
    ASSERT_TRUE(amount);
    std::optional<UiFrame> shown = FrameOf(*amount);
    ASSERT_TRUE(shown);
    EXPECT_LE(shown->rect.Top(), panelArea.Top() + 0.01f) << frame;
  }
}

}  // namespace
}  // namespace hex::test

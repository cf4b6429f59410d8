// The reward side of the HUD: the six offers of the reward panel, the payouts, the two boosts with their
// countdowns and shakes, and the upgrade by video.
#include "ads/ads_fixture.h"
#include "core/building_data.h"
#include "economy/building_controller.h"
#include "platform/tween_service.h"
#include "platform/ui_system.h"

namespace hex::test {
namespace {

using RewardPanelsTest = AdsFixture;

// One row of the offers table. The count is a std::string because some rows build it from
// PriceFormat, and the flag is a pointer to member so that one loop can check a different HUD
// field for each offer.
struct Offer {
  const char* typeResource;
  const char* title;
  const char* description;
  std::string count;
  bool UIController::*flag;
};

// Rates 10 money, 1 food, 0.5 wood and 4 stone a step, coefficient 60, minimums 300 and 90.
TEST_F(RewardPanelsTest, EachOfferFillsThePanelAndSetsItsFlag) {
  // A resource offer is the rate times the coefficient, but at least the minimum. Money gives 10 *
  // 60 = 600, above its 300; food gives 60 and wood 30, so both are raised to 90; stone gives 240,
  // above its 90. The two boosts show a length in minutes instead.
  const Offer offers[] = {
      {"SpeedUp Constraction", "TIME CONSTRACTION", "Reduce construction time by 3 times by", "3 minutes",
       &UIController::rewardPanelSpeedUpConstractionOpen},
      {"Money", "FREE MONEY", "You can get more money by watching ads",
       "<sprite name=Money> " + GameHelper::PriceFormat(600), &UIController::rewardPanelMoneyOpen},
      {"Food", "FREE FOOD", "You can get more food by watching ads",
       "<sprite name=Food> " + GameHelper::PriceFormat(90), &UIController::rewardPanelFoodOpen},
      {"Wood", "FREE WOOD", "You can get more wood by watching ads",
       "<sprite name=Wood> " + GameHelper::PriceFormat(90), &UIController::rewardPanelWoodOpen},
      {"Stone", "FREE STONE", "You can get more stone by watching ads",
       "<sprite name=Stone> " + GameHelper::PriceFormat(240), &UIController::rewardPanelStoneOpen},
      {"Resources Mining", "RESOURCES MINING", "Increase the resources mining by 2 times by", "1 minutes",
       &UIController::rewardPanelResourcesMiningOpen},
  };
  for (const Offer& o : offers) {
    SCOPED_TRACE(o.typeResource);
    // The rates are set again for each offer, so no row depends on what an earlier pass left in
    // the ledger.
    ledger_->minedMoneyFinal = 10;
    ledger_->minedFoodFinal = 1;
    ledger_->minedWoodFinal = 0.5;
    ledger_->minedStoneFinal = 4;
    hud_->OpenRewardPanel(o.typeResource);
    EXPECT_TRUE(hud_->rewardPanel->ActiveSelf());
    EXPECT_EQ(hud_->titleRewardPanel->text, o.title);
    EXPECT_EQ(hud_->descriptionRewardPanel->text, o.description);
    EXPECT_EQ(hud_->countRewardPanel->text, o.count);
    EXPECT_TRUE(hud_->*o.flag);
    // Dragging is off while the panel is open, and CloseAllMenu has to give it back along with
    // clearing the offer's flag.
    EXPECT_FALSE(drag_->Enabled());
    hud_->CloseAllMenu();
    EXPECT_FALSE(hud_->rewardPanel->ActiveSelf());
    EXPECT_FALSE(hud_->*o.flag);
    EXPECT_TRUE(drag_->Enabled());
  }
}

// With nothing mined the computed reward stays 0 in countReward, while countRewardFinal holds the
// minimum. The second value is the one that is shown and paid.
TEST_F(RewardPanelsTest, WithNoProductionEachResourcePaysItsMinimum) {
  struct Case {
    const char* typeResource;
    double PlayerData::*stock;
    double paid;
  };
  for (const Case& c : {Case{"Money", &PlayerData::money, 300}, Case{"Food", &PlayerData::food, 90},
                        Case{"Wood", &PlayerData::wood, 90}, Case{"Stone", &PlayerData::stone, 90}}) {
    SCOPED_TRACE(c.typeResource);
    ServiceReady();
    // Starting from an empty stock makes the stock after the video equal to the payout itself.
    player_->*c.stock = 0;
    hud_->OpenRewardPanel(c.typeResource);
    EXPECT_EQ(hud_->countReward, 0);
    EXPECT_EQ(hud_->countRewardFinal, c.paid);
    hud_->OpenRewardPanelButton();
    ads_->VideoWatched();
    EXPECT_EQ(player_->*c.stock, c.paid);
  }
}

// The panel opens at a rate of 5, which fixes 5 * 60 = 300 wood. The rate then rises to 500 before
// the reward arrives; a reward computed at delivery would pay 30000 instead.
TEST_F(RewardPanelsTest, TheRewardIsFixedWhenThePanelOpens) {
  ServiceReady();
  player_->wood = 0;
  ledger_->minedWoodFinal = 5;
  hud_->OpenRewardPanel("Wood");
  hud_->OpenRewardPanelButton();
  ledger_->minedWoodFinal = 500;
  ads_->RewardGranted();
  EXPECT_EQ(player_->wood, 300);
}

TEST_F(RewardPanelsTest, AnUnknownOfferKeepsTheLastTextsAndItsWatchButtonOnlyCloses) {
  ServiceReady();
  hud_->OpenRewardPanel("Food");
  // Opened over the food offer without closing it first. The unknown name clears the food flag and
  // sets no flag of its own, so the watch button finds no offer to ask a video for, although the
  // food texts are still on the panel.
  hud_->OpenRewardPanel("Gold");
  EXPECT_TRUE(hud_->rewardPanel->ActiveSelf());
  EXPECT_EQ(hud_->titleRewardPanel->text, "FREE FOOD");
  EXPECT_FALSE(hud_->rewardPanelFoodOpen);
  hud_->OpenRewardPanelButton();
  EXPECT_EQ(ads_->Count("ShowRewarded"), 0);
  EXPECT_FALSE(hud_->rewardPanel->ActiveSelf());
}

// The handler returns true when it closed something and false when there was nothing to close, so
// its caller can tell whether the key was used.
TEST_F(RewardPanelsTest, TheBackKeyClosesAnOpenRewardPanel) {
  hud_->OpenRewardPanel("Money");
  ASSERT_TRUE(world_->GetUi().closeOnBack);
  EXPECT_TRUE(world_->GetUi().closeOnBack());
  EXPECT_FALSE(hud_->rewardPanel->ActiveSelf());
  EXPECT_FALSE(world_->GetUi().closeOnBack()) << "nothing left open";
}

// Minutes are the whole minutes and the seconds are rounded apart from them, with no carry. So
// 119.6 s is one minute and 59.6 seconds, which gives "01:60", while 125.3 s gives "02:05".
TEST_F(RewardPanelsTest, CountdownTextRoundsTheSecondsOnTheirOwn) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (const Case& c : {Case{125.3f, "02:05"}, Case{119.6f, "01:60"}, Case{180, "03:00"},
                        Case{59.4f, "00:59"}, Case{0.4f, "00:00"}, Case{600, "10:00"}})
    EXPECT_EQ(UIController::CountdownText(c.seconds), c.text) << c.seconds;
}

// Speed-ups last 3, 4, 5 ... minutes; each shows its countdown while it runs and the next length after.
TEST_F(RewardPanelsTest, EachSpeedUpRunsOneMinuteLongerThanTheLast) {
  ServiceReady();
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE("speed-up " + std::to_string(n));
    // The first speed-up lasts 3 minutes and the second 4.
    const int minutes = n + 2;
    manager_->adsTimer = 0;  // the minutes of the last speed-up brought no interstitial over the panel
    hud_->OpenRewardPanel("SpeedUp Constraction");
    EXPECT_EQ(hud_->countRewardPanel->text, std::to_string(minutes) + " minutes");
    hud_->OpenRewardPanelButton();
    ads_->VideoWatched();
    // Brings in the next video, so that the following pass has one to show.
    ads_->RewardedLoads();
    EXPECT_TRUE(GameHelper::gameHelper->speedUpConstractionEnable);
    EXPECT_EQ(hud_->speedUpTimer, 60.0f * static_cast<float>(minutes));
    EXPECT_FALSE(hud_->buttonSpeedUp->ActiveSelf());
    EXPECT_FALSE(hud_->icon2SpeedUp->ActiveSelf());
    EXPECT_FALSE(hud_->textWrapSpeedUp->ActiveSelf());
    EXPECT_TRUE(hud_->timerWrapSpeedUp->ActiveSelf());
    // Each step takes one second off the timer, so after five the label must read the full length
    // less five seconds.
    Steps(5);
    EXPECT_EQ(hud_->textTimerSpeedUp->text,
              UIController::CountdownText(60.0f * static_cast<float>(minutes) - 5));
    // Stops one second short of the end: 5 + (60 * 3 - 6) = 179 for the first speed-up. The boost
    // must still be on here, and the single step after it makes 180 and ends it.
    Steps(60 * minutes - 6);
    EXPECT_TRUE(GameHelper::gameHelper->speedUpConstractionEnable);
    Steps(1);
    EXPECT_FALSE(GameHelper::gameHelper->speedUpConstractionEnable);
    // Once the boost is over the label already offers the next length: 4 min after the first, 5
    // min after the second.
    EXPECT_EQ(hud_->textTimeSpeedUp->text, std::to_string(minutes + 1) + " min");
    EXPECT_TRUE(hud_->buttonSpeedUp->ActiveSelf());
    EXPECT_TRUE(hud_->textWrapSpeedUp->ActiveSelf());
    EXPECT_FALSE(hud_->timerWrapSpeedUp->ActiveSelf());
  }
}

// Mining boosts last 1, 1.5, 2 ... minutes; while one runs the HUD shows twice the ledger's rates.
TEST_F(RewardPanelsTest, EachMiningBoostRunsHalfAMinuteLongerAndDoublesTheRatesShown) {
  ServiceReady();
  // A label made by the test takes the place of the HUD's money rate text, so that the text can be
  // read back.
  RichText* rate = world_->CreateObject("Rate")->AddComponent<RichText>();
  hud_->textPerSecMoney = rate;
  ledger_->minedMoneyFinal = 12.5;
  hud_->OpenRewardPanel("Resources Mining");
  hud_->OpenRewardPanelButton();
  ads_->VideoWatched();
  ads_->RewardedLoads();
  EXPECT_TRUE(GameHelper::gameHelper->resourcesMiningEnable);
  EXPECT_EQ(hud_->resourcesMiningTimer, 60);
  EXPECT_TRUE(hud_->timerWrapResourcesMining->ActiveSelf());
  EXPECT_FALSE(hud_->buttonResourcesMining->ActiveSelf());
  // Refreshes the texts directly, so the check does not depend on when the HUD would next do it.
  // The ledger's 12.5 is shown doubled as 25.0, while the ledger itself keeps its rate.
  hud_->RefreshTextUI();
  EXPECT_EQ(rate->text, "(25.0/s)");
  Steps(60);
  EXPECT_FALSE(GameHelper::gameHelper->resourcesMiningEnable);
  EXPECT_EQ(hud_->textTimeResourcesMining->text, "1.5 min");
  EXPECT_TRUE(hud_->buttonResourcesMining->ActiveSelf());

  hud_->OpenRewardPanel("Resources Mining");
  EXPECT_EQ(hud_->countRewardPanel->text, "1.5 minutes");
  hud_->OpenRewardPanelButton();
  ads_->RewardGranted();
  // The second boost is 1.5 minutes, and 1.5 * 60 = 90 seconds. No step has run since the reward,
  // so the timer is still full.
  EXPECT_EQ(hud_->resourcesMiningTimer, 90);
}

// Short frames, so that a shake started in a fixed step is still running when the frame ends.
void ShortFramesUntilFixedSteps(World& world, uint64_t steps) {
  // The target is an absolute count of fixed steps, so the loop ends with the very frame in which
  // the last wanted one ran, however many frames that takes.
  const uint64_t until = world.GetTime().fixedStepCount + steps;
  while (world.GetTime().fixedStepCount < until) world.Step(0.1f);
}

TEST_F(RewardPanelsTest, IdleBoostPanelsShakeEveryFiveSecondsAndARunningOneDoesNot) {
  TweenService& tweens = world_->GetTweens();
  // Both counters start from zero, so the shake is due at the fifth fixed step: four must leave
  // the panel still, and one more must start it.
  hud_->speedUpVibrationTimer = hud_->resourcesMiningVibrationTimer = 0;
  ShortFramesUntilFixedSteps(*world_, 4);
  EXPECT_FALSE(tweens.IsTweening(hud_->speedUpPanel.Get()));
  ShortFramesUntilFixedSteps(*world_, 1);
  EXPECT_TRUE(tweens.IsTweening(hud_->speedUpPanel.Get()));
  EXPECT_TRUE(tweens.IsTweening(hud_->resourcesMiningPanel.Get()));
  // Slightly longer than the one-second shake, so it has ended by now.
  Frames(1.1f);
  EXPECT_FALSE(tweens.IsTweening(hud_->speedUpPanel.Get())) << "a one-second shake";

  // The boost is switched on by hand, without a video. Its timer of 100 seconds is far more than
  // the five steps below use, so it cannot run out during the check.
  GameHelper::gameHelper->speedUpConstractionEnable = true;
  hud_->speedUpTimer = 100;
  // Both counters start level again. After five steps only the running boost can explain why one
  // panel shakes and the other does not.
  hud_->speedUpVibrationTimer = hud_->resourcesMiningVibrationTimer = 0;
  ShortFramesUntilFixedSteps(*world_, 5);
  EXPECT_FALSE(tweens.IsTweening(hud_->speedUpPanel.Get())) << "running";
  EXPECT_TRUE(tweens.IsTweening(hud_->resourcesMiningPanel.Get()));
}

// --- Upgrade by video -------------------------------------------------------------------------------------

class UpgradeByVideoTest : public AdsFixture {
 protected:
  // Serves both as the index of the tile and as its key in the player's building dictionary.
  static constexpr int kWorkshopTile = 3;

  // A finished "Workshop" of era 0, with a record of era 1 to upgrade to, and the player in era 1.
  void SetUp() override {
    AdsFixture::SetUp();
    ServiceReady();
    std::vector<BuildingData*> records;
    // The records are added in era order, so records[0] is era 0 and records[1] is era 1.
    for (float era : {0.0f, 1.0f}) {
      auto record = std::make_unique<BuildingData>();
      record->SetAssetName(VariantName("Workshop", era));
      record->nameBuilding = "Workshop";
      record->numberEraBuilding = era;
      record->timeConstruction = 10;
      records.push_back(static_cast<BuildingData*>(world_->AddAsset(std::move(record))));
    }
    // A second loop, because each record lists both records and so both must exist first. The
    // template of each era goes on the building list of every tile, which lets the workshop's tile
    // find the one for its era and the one to upgrade to.
    for (BuildingData* record : records) {
      record->buildingDatas = {records[0], records[1]};
      GameObject* pattern = world_->CreateTemplate(VariantName("Workshop", record->numberEraBuilding));
      pattern->AddComponent<BuildingController>()->buildingData = record;
      for (const Ref<TileController>& tile : player_->tileControllers) tile->buildings.push_back(pattern);
    }
    TileController& tile = Tile(kWorkshopTile);
    tile.isOpenTile = true;
    tile.nameBuilding = "Workshop";
    tile.numberEra = 0;
    // The player's lists are filled as well as the tile, so that the saved state and the map agree
    // on a workshop under construction before the construction starts.
    player_->AddBuildingTile(kWorkshopTile, 0, "Workshop");
    player_->AddConstractionTile(kWorkshopTile);
    tile.ConstructionBuilding();
    // The remaining time is cut to half a short frame, so that the two frames below finish the
    // construction instead of the ten seconds in the record.
    tile.timeConstruction = kShortFrame / 2;
    world_->Step(kShortFrame);
    world_->Step(kShortFrame);
    // If the building were not finished, the upgrade tests would prove nothing, so a failure here
    // keeps the test body from running.
    ASSERT_FALSE(tile.isConstruction);
  }
};

TEST_F(UpgradeByVideoTest, TheVideoUpgradesTheBuildingThePanelIsOpenOn) {
  Select(Tile(kWorkshopTile));
  ASSERT_TRUE(panels_->buildingShow);
  hud_->ButtonRewardUpgrade();
  // The pending video is marked as an upgrade, which is how the reward later finds its way back to
  // this building and not to a resource payout.
  EXPECT_EQ(manager_->currentRVType, RVType::upgradeBtn);
  ads_->RewardGranted();
  EXPECT_EQ(Tile(kWorkshopTile).numberEra, 1);
  // The upgrade moves the tile to era 1 at once and starts a new construction there; it does not
  // hand over a finished building.
  EXPECT_TRUE(Tile(kWorkshopTile).isConstruction);
  EXPECT_FALSE(panels_->buildingShow);
  EXPECT_TRUE(hud_->allUiClosed);
}

// A reward that comes when the panel is no longer open on the building upgrades nothing, and a second
// delivery does not upgrade twice; the menus close either way.
TEST_F(UpgradeByVideoTest, AnUpgradeRewardWithoutTheBuildingsPanelOpenUpgradesNothing) {
  Select(Tile(kWorkshopTile));
  hud_->CloseAllMenu();
  panels_->tileController = &Tile(kWorkshopTile);  // left behind by an earlier opening
  // The tile reference still points at the workshop, so the upgrade must be refused because the
  // panel is closed, not because a target is missing.
  hud_->CollectRewardUpgrade();
  EXPECT_EQ(Tile(kWorkshopTile).numberEra, 0);
  EXPECT_FALSE(Tile(kWorkshopTile).isConstruction);
  EXPECT_TRUE(hud_->allUiClosed);

  Select(Tile(kWorkshopTile));
  hud_->CollectRewardUpgrade();
  // The first delivery closed the menus, so this one meets a closed panel and changes nothing.
  hud_->CollectRewardUpgrade();
  EXPECT_EQ(Tile(kWorkshopTile).numberEra, 1) << "once";
  EXPECT_EQ(player_->buildingsDictionary.at(kWorkshopTile), "01Workshop");
}

}  // namespace
}  // namespace hex::test

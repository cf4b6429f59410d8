// The chest: it turns up on a plain, visible, empty tile after its waiting time, offers a third of each
// resource reward for a video, waits while its panel is open and goes after its lifetime.
#include "ads/ads_fixture.h"

namespace hex::test {
namespace {

// Gives each chest test a world with both ad formats loaded, a short wait for the first chest and
// no tile that could hold it. A test then makes one tile a candidate and lets the seconds pass
// with Steps. The manager places the chest, and from there the test either opens its panel, for a
// video or a refusal, or lets its lifetime run out. Counts in the tests are exact, because one
// step is one second and the manager acts only once a limit has been passed.
class ChestTest : public AdsFixture {
 protected:
  // The base has to run first, since it creates the manager and the tiles that the rest changes.
  void SetUp() override {
    AdsFixture::SetUp();
    ServiceReady();
    // Replaces the drawn wait of 120 to 300 s, so the chest comes at the eleventh step.
    manager_->randomTimeToChest = 10;
    // Every tile of the small map is revealed; the tests choose the candidates.
    for (const Ref<TileController>& tile : player_->tileControllers) tile->inVisibility = false;
  }

  // Sets the four conditions a tile must meet together. Whether it is for sale or bought is left
  // alone, so tests choose that themselves.
  void MakeCandidate(TileController& tile) {
    tile.inVisibility = true;
    tile.tileResource = TileResource::Default;
    tile.isBuilding = false;
    tile.isTouching = false;
  }
  // Null while no chest stands, which is what the tests check after a removal or a skipped
  // placement.
  GameObject* Chest() const { return manager_->chestADSInst.Get(); }
};

TEST_F(ChestTest, AChestStandsOnTheOnlyCandidateOnceItsTimeHasPassedAndTheCountdownHalts) {
  TileController& tile = Tile(9);
  MakeCandidate(tile);
  tile.canBuyTile = true;
  // Shown beforehand so that the later check proves the label was hidden when the chest was
  // placed.
  tile.canvasTile->SetActive(true);
  // Ten seconds equal the waiting time and do not exceed it, so nothing appears yet; the eleventh
  // step does it.
  Steps(10);
  EXPECT_FALSE(Chest()) << "after the waiting time, not at it";
  Steps(1);
  ASSERT_TRUE(Chest());
  EXPECT_EQ(Chest()->GetTransform().Position(), tile.GetTransform().Position());
  EXPECT_EQ(Chest()->GetComponent<ChestADS>()->aDManager, manager_);
  EXPECT_EQ(manager_->tileControllerForChest, &tile);
  EXPECT_FALSE(tile.canvasTile->ActiveSelf()) << "the price label makes room";
  EXPECT_TRUE(manager_->chestCreated);
  // Twenty seconds would be twice the first wait, yet the counter has to stay at zero until this
  // chest is gone.
  Steps(20);
  EXPECT_EQ(manager_->currentTimeToChest, 0) << "no count towards the next chest while one stands";
}

// Built, other terrain, hidden and selected tiles never hold the chest; a visible tile not yet bought may.
TEST_F(ChestTest, OnlyAPlainVisibleEmptyUnselectedTileTakesTheChest) {
  // A row of the table: spoil runs after MakeCandidate and changes the tile, and takes says
  // whether the chest should still land on it.
  struct Case {
    const char* name;
    void (*spoil)(TileController&);
    bool takes;
  };
  const Case cases[] = {
      {"plain and for sale", [](TileController& t) { t.canBuyTile = true; }, true},
      {"plain, neither open nor for sale", [](TileController&) {}, true},
      {"built", [](TileController& t) { t.isBuilding = true; }, false},
      {"forest", [](TileController& t) { t.tileResource = TileResource::Wood; }, false},
      {"hidden", [](TileController& t) { t.inVisibility = false; }, false},
      {"selected", [](TileController& t) { t.isTouching = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the chest of the row before, so each row starts with none standing.
    manager_->ResetChest();
    // Half a second is passed by a single step, so the one step below settles each row.
    manager_->randomTimeToChest = 0.5f;
    TileController& tile = Tile(12);
    MakeCandidate(tile);
    c.spoil(tile);
    Steps(1);
    EXPECT_EQ(manager_->tileControllerForChest.Get(), c.takes ? &tile : nullptr);
    EXPECT_EQ(static_cast<bool>(Chest()), c.takes);
  }
}

// With nowhere to stand this chest is skipped and the cycle goes on with a new waiting time.
TEST_F(ChestTest, WithNoCandidateTheChestIsSkippedAndTheNextOneIsWaitedFor) {
  // SetUp hid every tile, so the wait of ten seconds ends at the eleventh step with nowhere to put
  // a chest.
  Steps(11);
  EXPECT_FALSE(Chest());
  EXPECT_FALSE(manager_->chestCreated);
  EXPECT_FALSE(manager_->stopExtractionChest) << "the countdown goes on";
  // A value in this range can only be a new draw, because SetUp had put 10 here.
  EXPECT_GE(manager_->randomTimeToChest, 120);
  EXPECT_LE(manager_->randomTimeToChest, 300);

  MakeCandidate(Tile(4));
  manager_->randomTimeToChest = 3;
  // The fourth step is the first to pass the new wait of three seconds.
  Steps(4);
  EXPECT_TRUE(Chest());
}

TEST_F(ChestTest, TheChestGoesAfterItsLifetimeButDoesNotAgeWhileItsPanelIsOpen) {
  MakeCandidate(Tile(5));
  Steps(11);
  ASSERT_TRUE(Chest());
  // The chest is now 31 s old: one second from the step that placed it and thirty from these.
  Steps(30);
  Chest()->GetComponent<ChestADS>()->OpenChestRewardPanelButton();
  EXPECT_TRUE(hud_->rewardPanelChestOpen);
  // Far more than the 60 s lifetime, so the chest would be gone if its age went on counting behind
  // the panel.
  Steps(100);
  EXPECT_TRUE(Chest()) << "waits while the player looks at its offer";
  // Closing the panel this way lets the age run on from 31 s and keeps the chest, unlike the
  // refusal button, which removes it.
  hud_->CloseAllMenu();
  Steps(29);  // the step that placed it aged it too: 60 s now
  EXPECT_TRUE(Chest());
  Steps(1);
  EXPECT_FALSE(Chest()) << "past 60 s of age";
  EXPECT_FALSE(manager_->chestCreated);
  EXPECT_FALSE(manager_->stopExtractionChest);
  // The age returns to zero, so the next chest gets its full lifetime.
  EXPECT_EQ(manager_->timeToChestDelete, 0);
}

// The label comes back only where it belongs: over a tile still for sale, with its current price.
TEST_F(ChestTest, RemovingTheChestShowsThePriceLabelOnlyOverATileStillForSale) {
  // The state of the tile at the moment the chest goes, and whether its price label should then
  // come back.
  struct Case {
    const char* name;
    bool forSale;
    bool bought;
    bool labelShown;
  };
  for (const Case& c :
       {Case{"still for sale", true, false, true}, Case{"bought meanwhile", false, true, false},
        Case{"never for sale", false, false, false}}) {
    SCOPED_TRACE(c.name);
    TileController& tile = Tile(8);
    MakeCandidate(tile);
    tile.canBuyTile = true;
    tile.isOpenTile = false;
    tile.currentPrice = 1234;
    manager_->randomTimeToChest = 0.5f;
    Steps(1);
    ASSERT_TRUE(Chest());
    // Changed only after the chest stands, as when the tile is bought in the meantime. The removal
    // has to go by the state at that moment and not by the one at placement.
    tile.canBuyTile = c.forSale;
    tile.isOpenTile = c.bought;
    // Emptied so that the price found afterwards must have been written by the removal.
    tile.textPriceOpenTile->SetText("");
    hud_->NoThanksChestButton();
    EXPECT_FALSE(Chest());
    EXPECT_EQ(tile.canvasTile->ActiveSelf(), c.labelShown);
    if (c.labelShown) {
      EXPECT_TRUE(tile.textPriceOpenTileGO->ActiveSelf());
      EXPECT_EQ(tile.textPriceOpenTile->text, "<sprite name=Money> " + GameHelper::PriceFormat(1234));
    }
    tile.inVisibility = false;
  }
}

TEST_F(ChestTest, PricesRedrawnWhileTheChestStandsLeaveItsTileUnlabelled) {
  TileController& tile = Tile(8);
  MakeCandidate(tile);
  tile.canBuyTile = true;
  Steps(11);
  ASSERT_TRUE(Chest());
  // Works the tile prices out again while the chest stands; the step after it gives a late redraw
  // the chance to bring the label back, which must not happen.
  prices_->ChangeCoefficientPriceOpenTile();
  Steps(1);
  EXPECT_FALSE(tile.canvasTile->ActiveSelf());
}

TEST_F(ChestTest, TappingTheChestOffersAThirdOfEachRewardAndTheVideoPaysAllFour) {
  MakeCandidate(Tile(6));
  Steps(11);
  ASSERT_TRUE(Chest());
  // Set before the panel is opened, because the offer is worked out at that moment.
  ledger_->minedMoneyFinal = 30;
  ledger_->minedFoodFinal = 3;
  ledger_->minedWoodFinal = 0;
  ledger_->minedStoneFinal = 6;
  // With empty stocks, what the player holds after the video is exactly what was paid.
  player_->money = player_->food = player_->wood = player_->stone = 0;
  Chest()->GetComponent<ChestADS>()->OpenChestRewardPanelButton();
  EXPECT_TRUE(hud_->chestRewardPanel->ActiveSelf());
  EXPECT_FALSE(drag_->Enabled());
  // A third of the coefficient 60 is 20: money 30 × 20 = 600, food 3 × 20 = 60, stone 6 × 20 = 120; wood
  // makes nothing and takes a third of the resource minimum 90.
  EXPECT_EQ(hud_->countRewardMoneyForChest, 600);
  EXPECT_EQ(hud_->countRewardFinalMoneyForChest, 600);
  EXPECT_EQ(hud_->countRewardFinalFoodForChest, 60);
  // The plain count stays at what mining yields, here 0, while the final count is raised to the
  // minimum of 30. Food at 60 is above that minimum and is left as it is.
  EXPECT_EQ(hud_->countRewardWoodForChest, 0);
  EXPECT_EQ(hud_->countRewardFinalWoodForChest, 30);
  EXPECT_EQ(hud_->countRewardFinalStoneForChest, 120);
  EXPECT_EQ(hud_->countChestRewardPanel->text, "<sprite name=Money> " + GameHelper::PriceFormat(600) +
                                                   " <sprite name=Food> " + GameHelper::PriceFormat(60) +
                                                   " <sprite name=Wood> " + GameHelper::PriceFormat(30) +
                                                   " <sprite name=Stone> " + GameHelper::PriceFormat(120));

  // The same button serves the ordinary reward panel; with the chest panel open it records the
  // chest as the purpose of the video.
  hud_->OpenRewardPanelButton();
  EXPECT_FALSE(hud_->chestRewardPanel->ActiveSelf());
  EXPECT_EQ(manager_->currentRVType, RVType::Chest);
  EXPECT_TRUE(Chest()) << "the chest stands while the video plays";
  // The grant pays all four amounts and takes the chest away, which the close of the panel alone
  // did not do.
  ads_->RewardGranted();
  EXPECT_EQ(player_->money, 600);
  EXPECT_EQ(player_->food, 60);
  EXPECT_EQ(player_->wood, 30);
  EXPECT_EQ(player_->stone, 120);
  EXPECT_FALSE(Chest());
  EXPECT_EQ(SentNamed("video_ads_watch").back(), Watch("rewarded", "chest", "watched", "1"));
}

TEST_F(ChestTest, NoThanksRemovesTheChestAndPaysNothing) {
  MakeCandidate(Tile(6));
  Steps(11);
  Chest()->GetComponent<ChestADS>()->OpenChestRewardPanelButton();
  // Set after opening the panel, so the later check covers just the refusal.
  player_->money = 5;
  hud_->NoThanksChestButton();
  EXPECT_FALSE(Chest());
  EXPECT_FALSE(hud_->chestRewardPanel->ActiveSelf());
  EXPECT_FALSE(hud_->rewardPanelChestOpen);
  EXPECT_TRUE(drag_->Enabled());
  EXPECT_EQ(player_->money, 5);
  EXPECT_TRUE(SentNamed("video_ads_available").empty()) << "no video was asked for";
}

TEST_F(ChestTest, SettingsShortenTheChestsTimesForTestRuns) {
  // Build itself assigns 120, 300 and 60 to these fields, so finding 4, 6 and 9 afterwards shows
  // that the settings win.
  settings_.SetNumber("chestMinTime", 4);
  settings_.SetNumber("chestMaxTime", 6);
  settings_.SetNumber("chestLifetime", 9);
  Build();
  EXPECT_EQ(manager_->minTimeToChest, 4);
  EXPECT_EQ(manager_->maxTimeToChest, 6);
  EXPECT_EQ(manager_->maxTimeToChestDelete, 9);
  EXPECT_GE(manager_->randomTimeToChest, 4);
  EXPECT_LE(manager_->randomTimeToChest, 6);

  // No float can hold 1e300, so the value has to be limited before it is converted; the manager
  // stops at 1e6.
  settings_.SetNumber("chestMaxTime", 1e300);
  // A negative lifetime becomes zero, not a limit that lies in the past.
  settings_.SetNumber("chestLifetime", -5);
  Build();
  EXPECT_EQ(manager_->maxTimeToChest, 1e6f) << "kept to a range a float holds";
  EXPECT_EQ(manager_->maxTimeToChestDelete, 0);
}

}  // namespace
}  // namespace hex::test

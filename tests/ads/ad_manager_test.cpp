// The ad manager's flows on a service the test drives: start-up, loading with retries, the interstitial at
// the end of an interaction, rewarded videos with their payouts, and what each flow reports to analytics.
#include <fstream>
#include <sstream>

#include "ads/ads_fixture.h"
#include "temp_dir.h"

namespace hex::test {
namespace {

// The fake raises its events with the units "i" and "r", so a reload recorded under one of these
// constants shows that the manager loads the unit from its settings and not the one named in the
// event.
const std::string kInterstitialUnit = "0123456789abcdef";
const std::string kRewardedUnit = "fedcba9876543210";
const std::string kBannerUnit = "00112233445566ff";

using AdManagerTest = AdsFixture;

// The order of this list is part of the result: the speed-up panel comes first and the mining
// panel last, which is how kEntriesWithoutBoosts picks out the two boosts. Reordering or adding an
// entry means changing the expected vectors as well.
std::vector<bool> EntriesShown(UIController& hud) {
  std::vector<bool> shown;
  for (const Ref<GameObject>* entry : {&hud.speedUpPanel, &hud.addMoneyBtn, &hud.addFoodBtn, &hud.addWoodBtn,
                                       &hud.addStoneBtn, &hud.upgadeBtn, &hud.resourcesMiningPanel})
    shown.push_back((*entry)->ActiveSelf());
  return shown;
}
// The length has to match the seven entries EntriesShown collects, because vectors of different
// lengths never compare equal.
const std::vector<bool> kNoEntries(7, false);
const std::vector<bool> kAllEntries(7, true);
// Every entry but the two boosts (the first and the last).
const std::vector<bool> kEntriesWithoutBoosts = {false, true, true, true, true, true, false};

TEST_F(AdManagerTest, StartHidesTheEntriesStartsTheServiceAndOnReadyPreparesTheFormatsInOrder) {
  EXPECT_EQ(EntriesShown(*hud_), kNoEntries);
  EXPECT_TRUE(ads_->started);
  EXPECT_EQ(ads_->sdkKey, settings_.adServiceSdkKey);
  // The chest delay is random, so only its range can be checked; both ends are allowed.
  EXPECT_GE(manager_->randomTimeToChest, 120);
  EXPECT_LE(manager_->randomTimeToChest, 300);
  EXPECT_TRUE(ads_->calls.empty()) << "nothing is loaded before the service is ready";
  EXPECT_FALSE(world_->GetAnalytics().IsActive());

  ads_->Initialize();
  EXPECT_TRUE(world_->GetAnalytics().IsActive());
  // Comparing the whole list fixes the order of the calls and also proves that nothing is shown
  // yet, since a ShowBanner or any other extra call would make it differ.
  EXPECT_EQ(ads_->calls, (std::vector<std::string>{"LoadRewarded " + kRewardedUnit,
                                                   "LoadInterstitial " + kInterstitialUnit,
                                                   "CreateBanner " + kBannerUnit + " bottom centre",
                                                   "SetBannerBackgroundColor " + kBannerUnit}));
  EXPECT_EQ(ads_->bannerColor, Color(1, 1, 1, 0)) << "a see-through banner background";
}

TEST_F(AdManagerTest, BannerShowsWithAMenuAndHidesWhenAllCloses) {
  ServiceReady();
  hud_->MenuStudyShow();
  EXPECT_TRUE(ads_->bannerShown);
  EXPECT_EQ(ads_->Count("ShowBanner " + kBannerUnit), 1);
  hud_->CloseAllMenu();
  EXPECT_FALSE(ads_->bannerShown);
}

TEST_F(AdManagerTest, ALoadedVideoShowsTheEntriesAndTheBoostsOnlyAfterEraZero) {
  player_->numberEra = 0;
  ServiceReady();
  EXPECT_EQ(EntriesShown(*hud_), kEntriesWithoutBoosts);
  // Changing the era alone refreshes nothing. The entries are worked out again when the service
  // reports a loaded video, which is why the boosts appear only after RewardedLoads below.
  player_->numberEra = 1;
  EXPECT_EQ(EntriesShown(*hud_), kEntriesWithoutBoosts) << "until the next video loads";
  ads_->RewardedLoads();
  EXPECT_EQ(EntriesShown(*hud_), kAllEntries);
}

// The tile that completes the first Miracle asks for every entry; only a loaded video shows them.
TEST_F(AdManagerTest, TheFirstMiracleRevealsEveryEntryWhenAVideoIsLoaded) {
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "a video loaded" : "no video loaded");
    Build();
    ads_->Initialize();
    // The flag is set directly instead of through RewardedLoads, because the loaded event would
    // show the entries by itself and hide whether the finished Miracle does.
    ads_->rewardedReady = loaded;
    TileController& tile = Tile(7);
    tile.nameBuilding = "Miracle";
    tile.isConstruction = true;
    tile.ConstructionComplite();
    EXPECT_EQ(EntriesShown(*hud_), loaded ? kAllEntries : kNoEntries);
  }
}

TEST_F(AdManagerTest, LoadFailuresRetryAfterThreeSecondsAndDisplayFailuresAtOnce) {
  ads_->Initialize();
  ads_->calls.clear();
  ads_->InterstitialLoadFails();
  ads_->RewardedLoadFails();
  // Frames advances in steps of 0.1 s, so this runs 29 frames and stops just short of the retry.
  // The two frames that follow reach 3.1 s, which leaves room for rounding in the summed time.
  Frames(2.9f);
  EXPECT_TRUE(ads_->calls.empty());
  Frames(0.2f);
  EXPECT_EQ(ads_->Count("LoadInterstitial " + kInterstitialUnit), 1);
  EXPECT_EQ(ads_->Count("LoadRewarded " + kRewardedUnit), 1);

  ads_->calls.clear();
  ads_->InterstitialFailsToDisplay();
  ads_->RewardedFailsToDisplay();
  ads_->RewardedCloses();
  // No frame runs after the failures, so these loads are immediate and not delayed retries. The
  // rewarded count is two because the failed display and the close each ask for a new video.
  EXPECT_EQ(ads_->Count("LoadInterstitial"), 1);
  EXPECT_EQ(ads_->Count("LoadRewarded"), 2);
}

// --- Interstitial -----------------------------------------------------------------------------------------

struct InterCase {
  const char* name;
  float era;
  float timer;
  bool interfaceClosed;
  bool shows;
};

// ServiceReady loads an interstitial in each case, so a missing ad comes from the era, the timer
// or the open interface and not from an empty service. The limit is inclusive: 179.5 is too early
// and 180 is due.
TEST_F(AdManagerTest, AnInterstitialNeedsALaterEraThreeMinutesAndAClosedInterface) {
  const InterCase cases[] = {
      {"era 0 never", 0, 1e6f, true, false},       {"not yet three minutes", 1, 179.5f, true, false},
      {"a menu still open", 1, 200, false, false}, {"due", 1, 180, true, true},
      {"due in a late era", 5, 400, true, true},
  };
  for (const InterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case keeps a shown ad, its paused audio and its recorded calls from
    // leaking into the next one.
    Build();
    ServiceReady();
    player_->numberEra = c.era;
    manager_->adsTimer = c.timer;
    hud_->allUiClosed = c.interfaceClosed;
    manager_->TryShowInterAd();
    EXPECT_EQ(ads_->Count("ShowInterstitial " + kInterstitialUnit), c.shows ? 1 : 0);
    EXPECT_EQ(world_->AudioPaused(), c.shows);
    if (c.shows) {
      EXPECT_EQ(manager_->adsTimer, 0);
    }
  }
}

TEST_F(AdManagerTest, AShownInterstitialLogsPausesTheAudioAndReportsAvailableThenStarted) {
  TempDir dir{"hexstead-ads-log"};
  const std::string logPath = dir.String() + "/log.txt";
  Log::SetFile(logPath);
  ServiceReady();
  manager_->adsTimer = 180;
  manager_->ShowInterAd();
  Log::SetFile("");
  std::ifstream log(logPath);
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("Show inter ad"), std::string::npos);
  EXPECT_EQ(text.str().find(kInterstitialUnit), std::string::npos) << "ad units are never logged";
  EXPECT_TRUE(world_->AudioPaused());
  // This is the first NewlySent since Build, so it returns everything sent so far: start-up and
  // loading must not report anything. Names, parameters and their order are all compared exactly.
  EXPECT_EQ(NewlySent(), (std::vector<SentEvent>{Available("interstitial", "each_3_min", "success"),
                                                 Started("interstitial", "each_3_mins")}));

  // Cleared so that the list below holds only what closing the ad causes, which is loading the
  // next one.
  ads_->calls.clear();
  ads_->InterstitialCloses();
  EXPECT_FALSE(world_->AudioPaused());
  EXPECT_EQ(manager_->adsTimer, 0);
  EXPECT_EQ(ads_->calls, std::vector<std::string>{"LoadInterstitial " + kInterstitialUnit});
  EXPECT_EQ(NewlySent(), std::vector<SentEvent>{Watch("interstitial", "each_3_mins", "clicked", "1")});
}

TEST_F(AdManagerTest, AnInterstitialThatFailsToDisplayGivesTheAudioBack) {
  ServiceReady();
  manager_->adsTimer = 180;
  manager_->TryShowInterAd();
  // Asserted first, because the last check would also pass if the audio had never been paused.
  ASSERT_TRUE(world_->AudioPaused());
  ads_->InterstitialFailsToDisplay();
  EXPECT_FALSE(world_->AudioPaused());
}

TEST_F(AdManagerTest, ADueInterstitialWithNoneLoadedIsTriedAgainThirtySecondsLater) {
  ads_->Initialize();
  manager_->adsTimer = 180;
  manager_->TryShowInterAd();
  // The timer is set back by 30 from the 180 it needs, not to zero, so the retry comes after half
  // a minute instead of another three.
  EXPECT_EQ(manager_->adsTimer, 150);
  EXPECT_EQ(NewlySent(), std::vector<SentEvent>{Available("interstitial", "each_3_mins", "not_available")});
  ads_->InterstitialLoads();
  // One step is one second: 150 + 29 = 179 is still too early although an ad is now loaded, and
  // the attempt reports nothing. One more step reaches 180 and the ad shows.
  Steps(29);
  manager_->TryShowInterAd();
  EXPECT_EQ(ads_->Count("ShowInterstitial"), 0);
  EXPECT_TRUE(NewlySent().empty());
  Steps(1);
  manager_->TryShowInterAd();
  EXPECT_EQ(ads_->Count("ShowInterstitial"), 1);
}

// --- Rewarded videos --------------------------------------------------------------------------------------

struct Request {
  void (*request)(ADManager&);
  RVType purpose;
  const char* placement;
};

// Both table tests below run over these rows, so a new rewarded request is covered by adding its
// row. The placement is the exact text analytics receives.
const Request kRequests[] = {
    {[](ADManager& m) { m.SpeedUpConstractionRV(); }, RVType::speedUpConstractionBtn,
     "speed_up_constraction"},
    {[](ADManager& m) { m.GetMoneyRV(); }, RVType::moneyBtn, "free_money"},
    {[](ADManager& m) { m.GetFoodRV(); }, RVType::foodBtn, "free_food"},
    {[](ADManager& m) { m.GetWoodRV(); }, RVType::woodBtn, "free_wood"},
    {[](ADManager& m) { m.GetStoneRV(); }, RVType::stoneBtn, "free_stone"},
    {[](ADManager& m) { m.UpgradeRV(); }, RVType::upgradeBtn, "upgrade_building"},
    {[](ADManager& m) { m.ChestRV(); }, RVType::Chest, "chest"},
    {[](ADManager& m) { m.ResourcesMiningRV(); }, RVType::resourcesMiningBtn, "resources_mining"},
};

TEST_F(AdManagerTest, EachRequestPlaysAVideoForItsPurposeAndReportsItsPlacement) {
  ServiceReady();
  for (const Request& r : kRequests) {
    SCOPED_TRACE(r.placement);
    // Showing a video uses it up in the fake, so each pass has to make one ready again.
    ads_->rewardedReady = true;
    // A value above zero and below 180 tells the two effects apart: the request must leave it at
    // 100, and the watched video must bring it to 0.
    manager_->adsTimer = 100;
    r.request(*manager_);
    EXPECT_EQ(manager_->currentRVType, r.purpose);
    EXPECT_EQ(ads_->calls.back(), "ShowRewarded " + kRewardedUnit);
    EXPECT_EQ(manager_->adsTimer, 100) << "a request leaves the interstitial timer";
    EXPECT_EQ(NewlySent(), (std::vector<SentEvent>{Available("rewarded", r.placement, "success"),
                                                   Started("rewarded", r.placement)}));
    ads_->VideoWatched();
    EXPECT_EQ(manager_->currentRVType, RVType::none);
    EXPECT_EQ(manager_->adsTimer, 0);
    EXPECT_EQ(NewlySent(), std::vector<SentEvent>{Watch("rewarded", r.placement, "watched", "1")});
  }
}

TEST_F(AdManagerTest, ARequestWithNoVideoLoadedOnlyReportsIt) {
  ads_->Initialize();
  for (const Request& r : kRequests) {
    SCOPED_TRACE(r.placement);
    r.request(*manager_);
    EXPECT_EQ(manager_->currentRVType, RVType::none);
    EXPECT_EQ(NewlySent(), std::vector<SentEvent>{Available("rewarded", r.placement, "not_available")});
  }
  EXPECT_EQ(ads_->Count("ShowRewarded"), 0);
}

TEST_F(AdManagerTest, TheRewardIsPaidWhenGrantedAndNeverWhenTheVideoCloses) {
  ServiceReady();
  player_->money = 1000;
  hud_->OpenRewardPanel("Money");
  // Read before the button is pressed, so the payout is compared with the amount the panel
  // offered.
  const double reward = hud_->countRewardFinal;
  hud_->OpenRewardPanelButton();
  NewlySent();
  ads_->RewardedCloses();
  EXPECT_EQ(player_->money, 1000) << "closing pays nothing";
  EXPECT_TRUE(SentNamed("video_ads_watch").empty()) << "and reports no watch";
  EXPECT_EQ(manager_->currentRVType, RVType::moneyBtn) << "kept until the next request";

  // The reward arrives after the close here. It can still be paid as money because closing left
  // the purpose in place; clearing it on close would lose a late reward.
  ads_->RewardGranted();
  EXPECT_EQ(player_->money, 1000 + reward);
  EXPECT_EQ(NewlySent(), std::vector<SentEvent>{Watch("rewarded", "free_money", "watched", "1")});
}

// No request comes before the reward, so the purpose is still none. The stocks, the speed-up timer
// and the mining flag are checked because those are what the payouts would change.
TEST_F(AdManagerTest, ARewardWithNoPurposeRecordedPaysNothingAndReportsUnknown) {
  ServiceReady();
  player_->money = player_->food = player_->wood = player_->stone = 10;
  const float speedUp = hud_->speedUpTimerDefault;
  ads_->RewardGranted();
  for (double stock : {player_->money, player_->food, player_->wood, player_->stone}) EXPECT_EQ(stock, 10);
  EXPECT_EQ(hud_->speedUpTimerDefault, speedUp);
  EXPECT_FALSE(GameHelper::gameHelper->resourcesMiningEnable);
  EXPECT_EQ(NewlySent(), std::vector<SentEvent>{Watch("rewarded", "Unknown", "watched", "1")});
}

// The watch button asks for the video and then closes everything, which tries the interstitial too: with
// its timer run out it would come over the video, where the network refuses it. It is not asked for, not
// reported, and its timer runs on: a video closed early leaves it due at the next interaction end, a
// granted reward restarts it.
TEST_F(AdManagerTest, TheWatchButtonWithTheTimerRunOutAsksForNoInterstitialOverTheVideo) {
  for (bool granted : {true, false}) {
    SCOPED_TRACE(granted ? "the reward granted" : "the video closed early");
    Build();
    ServiceReady();
    hud_->OpenRewardPanel("Money");
    // With the timer past 180, the era at 1 and an interstitial loaded, only the video on screen
    // can hold the interstitial back.
    manager_->adsTimer = 200;
    NewlySent();

    hud_->OpenRewardPanelButton();

    EXPECT_EQ(ads_->Count("ShowRewarded"), 1);
    EXPECT_EQ(ads_->Count("ShowInterstitial"), 0);
    EXPECT_EQ(NewlySent(), (std::vector<SentEvent>{Available("rewarded", "free_money", "success"),
                                                   Started("rewarded", "free_money")}));
    // Neither restarted at 0 nor set back by 30 to 170: the blocked attempt leaves the timer as it
    // was.
    EXPECT_EQ(manager_->adsTimer, 200);
    EXPECT_FALSE(world_->AudioPaused());

    if (granted)
      ads_->VideoWatched();
    else
      ads_->RewardedCloses();
    NewlySent();
    // Closing the menus tries the interstitial again. After a granted reward the timer is at 0 and
    // nothing happens; after an early close it is still 200, so the ad shows and is reported.
    hud_->CloseAllMenu();
    EXPECT_EQ(ads_->Count("ShowInterstitial"), granted ? 0 : 1);
    EXPECT_EQ(NewlySent(), granted
                               ? std::vector<SentEvent>{}
                               : (std::vector<SentEvent>{Available("interstitial", "each_3_min", "success"),
                                                         Started("interstitial", "each_3_mins")}));
  }
}

// The other order: while an interstitial covers the game a rewarded request plays nothing and reports
// nothing; once it is closed the same request plays.
TEST_F(AdManagerTest, ARewardedRequestWhileAnInterstitialShowsIsNotAskedFor) {
  ServiceReady();
  manager_->adsTimer = 200;
  hud_->CloseAllMenu();
  ASSERT_EQ(ads_->Count("ShowInterstitial"), 1);
  NewlySent();

  // A video is loaded at this point, so the refusal comes from the interstitial on screen. That is
  // why not even a not_available event is sent, unlike a request with no video loaded.
  manager_->GetMoneyRV();
  EXPECT_EQ(ads_->Count("ShowRewarded"), 0);
  EXPECT_EQ(manager_->currentRVType, RVType::none);
  EXPECT_TRUE(NewlySent().empty());

  ads_->InterstitialCloses();
  // Drops the watch event sent by closing the interstitial, so the last comparison sees only the
  // rewarded request.
  NewlySent();
  manager_->GetMoneyRV();
  EXPECT_EQ(ads_->Count("ShowRewarded"), 1);
  EXPECT_EQ(manager_->currentRVType, RVType::moneyBtn);
  EXPECT_EQ(NewlySent(), (std::vector<SentEvent>{Available("rewarded", "free_money", "success"),
                                                 Started("rewarded", "free_money")}));
}

}  // namespace
}  // namespace hex::test

/*
 * Runs the game's interstitials, rewarded videos and banner, and places a chest on a free map tile
 * from time to time. Start subscribes to the ad service and starts it; its initialised event then
 * activates analytics and sets up each ad format, and service events drive the loading from there
 * on. A rewarded request records its purpose in currentRVType, and the reward event looks that
 * purpose up to pay through the HUD. FixedUpdate advances two separate clocks: adsTimer, the gap
 * before the next interstitial, and the chest's cycle of waiting, standing and being removed by
 * ResetChest.
 */
#include "ads/ad_manager.h"

#include <algorithm>
#include <array>

#include "ads/chest_ads.h"
#include "ads/game_analytics.h"
#include "core/player_data.h"
#include "core/tile_resource.h"
#include "core/type_resource.h"
#include "economy/prices_controller.h"
#include "map/tile_controller.h"
#include "platform/ad_service.h"
#include "platform/analytics_client.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

namespace hex {

namespace {

constexpr float kAnalyticsSessionTimeoutSeconds = 300;
// Upper end of the clamp in ReadChestTimesFromSettings, about eleven and a half days.
constexpr double kLongestSettingSeconds = 1e6;
// The banner's own background is see-through: only the ad shows.
constexpr Color kBannerBackground{1, 1, 1, 0};

// One purpose of a rewarded video: what the request records, how analytics names the offer, and what the
// HUD pays once the service grants the reward.
struct RewardedPurpose {
  RVType type;
  const char* placement;
  // A plain function pointer, so the lambdas in the table cannot capture anything; the HUD comes
  // in as the argument.
  void (*collect)(UIController&);
};

// A purpose without a row here cannot be requested: RequestRewarded returns before showing a
// video. RVType::none has no row on purpose of the lookup, which is how a cleared request pays
// nothing.
constexpr RewardedPurpose kRewardedPurposes[] = {
    {RVType::speedUpConstractionBtn, "speed_up_constraction",
     [](UIController& ui) { ui.CollectRewardSpeedUpConstraction(); }},
    {RVType::moneyBtn, "free_money", [](UIController& ui) { ui.CollectReward(TypeResource::Money); }},
    {RVType::foodBtn, "free_food", [](UIController& ui) { ui.CollectReward(TypeResource::Food); }},
    {RVType::woodBtn, "free_wood", [](UIController& ui) { ui.CollectReward(TypeResource::Wood); }},
    {RVType::stoneBtn, "free_stone", [](UIController& ui) { ui.CollectReward(TypeResource::Stone); }},
    {RVType::upgradeBtn, "upgrade_building", [](UIController& ui) { ui.CollectRewardUpgrade(); }},
    {RVType::Chest, "chest", [](UIController& ui) { ui.CollectRewardChest(); }},
    {RVType::resourcesMiningBtn, "resources_mining",
     [](UIController& ui) { ui.CollectRewardResourcesMining(); }},
};

// Null when the type has no row. A request is then dropped, while a reward that arrives is still
// reported, under the unknown placement.
const RewardedPurpose* FindPurpose(RVType type) {
  for (const RewardedPurpose& purpose : kRewardedPurposes)
    if (purpose.type == type) return &purpose;
  return nullptr;
}

// The HUD entries offered in every era, and the two boosts offered from era 1 on.
std::array<Ref<GameObject>*, 5> EveryEraEntries(UIController& ui) {
  // These are addresses of the HUD's own references, so the array must not outlive `ui`.
  return {&ui.addMoneyBtn, &ui.addFoodBtn, &ui.addWoodBtn, &ui.addStoneBtn, &ui.upgadeBtn};
}
std::array<Ref<GameObject>*, 2> BoostEntries(UIController& ui) {
  return {&ui.speedUpPanel, &ui.resourcesMiningPanel};
}

}  // namespace

// The three ad unit ids are not listed, since Start takes them from the settings.
void ADManager::Fields(FieldVisitor& v) {
  v("uIController", uIController);
  v.State("currentRVType", currentRVType);
  v.State("adsTimer", adsTimer);
  v.Optional("currentTimeToChest", currentTimeToChest);
  v.State("randomTimeToChest", randomTimeToChest);
  v("minTimeToChest", minTimeToChest);
  v("maxTimeToChest", maxTimeToChest);
  v("templateChestADS", templateChestADS);
  v.State("tileControllersForChest", tileControllersForChest);
  v.State("tileControllerForChest", tileControllerForChest);
  v.Optional("timeToChestDelete", timeToChestDelete);
  v("maxTimeToChestDelete", maxTimeToChestDelete);
  v.State("chestADSInst", chestADSInst);
  v.State("stopExtractionChest", stopExtractionChest);
  v.State("chestCreated", chestCreated);
  v.Operation("SetupRandomTimeToChest", [this] { SetupRandomTimeToChest(); });
}

// Equal minimum and maximum chest times pass and give a fixed wait. A lifetime of 0 is refused
// because AgeChest already runs in the step that creates a chest and would remove it at once.
void ADManager::Check(Problems& problems) const {
  if (minTimeToChest < 0) problems.Add("minTimeToChest", "is below 0");
  if (maxTimeToChest < minTimeToChest) problems.Add("maxTimeToChest", "is below minTimeToChest");
  if (maxTimeToChestDelete <= 0) problems.Add("maxTimeToChestDelete", "must be above 0");
}

void ADManager::Start() {
  // The offers stay hidden until a video can back them: OnRewardedAdLoadedEvent or ShowRVBlock
  // brings them out.
  if (uIController) {
    for (Ref<GameObject>* entry : EveryEraEntries(*uIController)) SetShown(*entry, false);
    for (Ref<GameObject>* entry : BoostEntries(*uIController)) SetShown(*entry, false);
  }
  // The ids must be in place before the service starts, because the initialised event begins
  // loading with them.
  const Settings& settings = GetWorld().GetSettings();
  interstitialAdUnitId = settings.interstitialAdUnitId;
  rewardedAdUnitId = settings.rewardedAdUnitId;
  bannerAdUnitId = settings.bannerAdUnitId;
  ReadChestTimesFromSettings();
  // Subscribed before Ads().Start(), so the event is caught even if it is raised during that call.
  Ads().Initialized.Subscribe(this, [this] { OnSdkInitializedEvent(); });
  Ads().SetSdkKey(settings.adServiceSdkKey);
  Ads().Start();
  // Comes after ReadChestTimesFromSettings, so the first wait is already drawn from the shortened
  // times.
  SetupRandomTimeToChest();
}

// Test runs shorten the chest's times without touching the content; a time out of reason is kept to its
// range before it becomes a float.
void ADManager::ReadChestTimesFromSettings() {
  const Settings& settings = GetWorld().GetSettings();
  // A setting that is absent leaves the content's value alone. Given ones are clamped: -5 becomes
  // 0 and 2e9 becomes 1000000.
  auto read = [&settings](const char* name, float& seconds) {
    if (auto value = settings.Number(name))
      seconds = static_cast<float>(std::clamp(*value, 0.0, kLongestSettingSeconds));
  };
  read("chestMinTime", minTimeToChest);
  read("chestMaxTime", maxTimeToChest);
  read("chestLifetime", maxTimeToChestDelete);
}

AdService& ADManager::Ads() const {
  return GetWorld().GetAds();
}

// Without player data the era reads as 0, which holds back interstitials and keeps a loaded video
// from showing the boosts.
float ADManager::PlayerEra() const {
  return PlayerData::playerData ? PlayerData::playerData->numberEra : 0;
}

void ADManager::SetupRandomTimeToChest() {
  // Drawn once per cycle, by Start and then by each ResetChest, and compared with
  // currentTimeToChest in FixedUpdate.
  randomTimeToChest = GetWorld().GetRandom().Range(minTimeToChest, maxTimeToChest);
}

// --- Service start-up -------------------------------------------------------------------------------------

void ADManager::OnSdkInitializedEvent() {
  AnalyticsConfig config;
  config.apiKey = GetWorld().GetSettings().analyticsApiKey;
  config.sessionTimeoutSeconds = kAnalyticsSessionTimeoutSeconds;
  // Analytics is activated before the formats are set up, because the ad handlers report to it.
  GetWorld().GetAnalytics().Activate(config);
  InitializeRewardedAds();
  InitializeInterstitialAds();
  InitializeBannerAds();
}

// Only sets the banner up; ShowBanner and HideBanner address it later by the same unit id.
void ADManager::InitializeBannerAds() {
  Ads().CreateBanner(bannerAdUnitId, BannerPosition::BottomCenter);
  Ads().SetBannerBackgroundColor(bannerAdUnitId, kBannerBackground);
}

// Handlers are attached before the first load so that its outcome is not missed. After that the
// chain feeds itself: a failed load is retried after a delay, and an ad that was closed or could
// not be displayed is replaced at once.
void ADManager::InitializeInterstitialAds() {
  AdService& ads = Ads();
  ads.InterstitialLoaded.Subscribe(this, [this](std::string unit) { OnInterstitialLoadedEvent(unit); });
  ads.InterstitialLoadFailed.Subscribe(
      this, [this](std::string unit, int code) { OnInterstitialFailedEvent(unit, code); });
  ads.InterstitialFailedToDisplay.Subscribe(
      this, [this](std::string unit, int code) { InterstitialFailedToDisplayEvent(unit, code); });
  ads.InterstitialHidden.Subscribe(this, [this](std::string unit) { OnInterstitialDismissedEvent(unit); });
  LoadInterstitial();
}

// Follows the same pattern as the interstitials, with two differences: a loaded video reveals the
// HUD offers, and the granted reward has an event of its own, separate from closing.
void ADManager::InitializeRewardedAds() {
  AdService& ads = Ads();
  ads.RewardedLoaded.Subscribe(this, [this](std::string unit) { OnRewardedAdLoadedEvent(unit); });
  ads.RewardedLoadFailed.Subscribe(
      this, [this](std::string unit, int code) { OnRewardedAdFailedEvent(unit, code); });
  ads.RewardedFailedToDisplay.Subscribe(
      this, [this](std::string unit, int code) { OnRewardedAdFailedToDisplayEvent(unit, code); });
  ads.RewardedDisplayed.Subscribe(this, [this](std::string unit) { OnRewardedAdDisplayedEvent(unit); });
  ads.RewardedClicked.Subscribe(this, [this](std::string unit) { OnRewardedAdClickedEvent(unit); });
  ads.RewardedHidden.Subscribe(this, [this](std::string unit) { OnRewardedAdDismissedEvent(unit); });
  ads.RewardedReceivedReward.Subscribe(
      this, [this](std::string unit, AdReward reward) { OnRewardedAdReceivedRewardEvent(unit, reward); });
  LoadRewardedAd();
}

void ADManager::LoadInterstitial() {
  Ads().LoadInterstitial(interstitialAdUnitId);
}

void ADManager::LoadRewardedAd() {
  Ads().LoadRewarded(rewardedAdUnitId);
}

// --- Interstitial -----------------------------------------------------------------------------------------

void ADManager::OnInterstitialLoadedEvent(const std::string&) {}

void ADManager::OnInterstitialFailedEvent(const std::string&, int) {
  // Each failure schedules one further attempt, so retries go on at this interval until a load
  // succeeds.
  Invoke([this] { LoadInterstitial(); }, kLoadRetrySeconds);
}

// Showing paused the game's audio; nothing will close this ad, so the audio comes back now.
void ADManager::InterstitialFailedToDisplayEvent(const std::string&, int) {
  GetWorld().SetAudioPaused(false);
  LoadInterstitial();
}

void ADManager::OnInterstitialDismissedEvent(const std::string&) {
  LoadInterstitial();
  // ShowInterAd zeroed the timer already, but fixed steps may have run since. Clearing it again
  // measures the gap from the moment the ad closes.
  adsTimer = 0;
  GetWorld().SetAudioPaused(false);
  GameAnalytics::ReportWatch(GetWorld().GetAnalytics(), GameAnalytics::kInterstitial,
                             GameAnalytics::kInterstitialPlacement, GameAnalytics::kClicked, PlayerEra());
}

// Never in era 0, and only at the end of an interaction: both callers have just closed everything.
void ADManager::TryShowInterAd() {
  // The timer sets a minimum gap, not a schedule: it runs on past kInterAdSeconds until a caller
  // comes at a moment when the other conditions hold too.
  if (adsTimer >= kInterAdSeconds && PlayerEra() > 0 && uIController && uIController->allUiClosed)
    ShowInterAd();
}

void ADManager::ShowInterAd() {
  if (AnotherAdShowing()) return;
  Log::Info("Show inter ad");
  AnalyticsClient& analytics = GetWorld().GetAnalytics();
  if (Ads().IsInterstitialReady(interstitialAdUnitId)) {
    Ads().ShowInterstitial(interstitialAdUnitId);
    GameAnalytics::ReportAvailable(analytics, GameAnalytics::kInterstitial,
                                   GameAnalytics::kInterstitialReadyPlacement, GameAnalytics::kSuccess);
    // Whatever ends the ad has to undo this: OnInterstitialDismissedEvent does so after a showing,
    // InterstitialFailedToDisplayEvent when there was none.
    GetWorld().SetAudioPaused(true);
    adsTimer = 0;
    GameAnalytics::ReportStarted(analytics, GameAnalytics::kInterstitial,
                                 GameAnalytics::kInterstitialPlacement);
  } else {
    // Winds the timer back by only the retry time instead of to zero. With a gap of 90 s and a
    // retry of 15 s it would resume at 75 and be due again 15 s later.
    adsTimer = kInterAdSeconds - kInterAdRetrySeconds;
    GameAnalytics::ReportAvailable(analytics, GameAnalytics::kInterstitial,
                                   GameAnalytics::kInterstitialPlacement, GameAnalytics::kNotAvailable);
  }
}

// --- Rewarded video ---------------------------------------------------------------------------------------

// The entries are never hidden again: the boosts join them once a video loads in a later era.
void ADManager::OnRewardedAdLoadedEvent(const std::string&) {
  if (!uIController) return;
  // In era 0 only the other entries appear; the boosts wait for a video that loads after the
  // player has moved on.
  if (PlayerEra() > 0)
    for (Ref<GameObject>* entry : BoostEntries(*uIController)) SetShown(*entry, true);
  for (Ref<GameObject>* entry : EveryEraEntries(*uIController)) SetShown(*entry, true);
}

void ADManager::OnRewardedAdFailedEvent(const std::string&, int) {
  Invoke([this] { LoadRewardedAd(); }, kLoadRetrySeconds);
}

void ADManager::OnRewardedAdFailedToDisplayEvent(const std::string&, int) {
  // No audio to resume here, unlike for an interstitial, because RequestRewarded does not pause
  // it.
  LoadRewardedAd();
}

void ADManager::OnRewardedAdDisplayedEvent(const std::string&) {}
void ADManager::OnRewardedAdClickedEvent(const std::string&) {}

// Closing a video pays nothing: only the granted reward does.
void ADManager::OnRewardedAdDismissedEvent(const std::string&) {
  LoadRewardedAd();
}

void ADManager::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&) {
  // A rewarded video also restarts the interstitial gap, so a player who has just watched one is
  // not shown another ad straight away.
  adsTimer = 0;
  // Looked up before currentRVType is cleared below; the row is needed for both the payment and
  // the report.
  const RewardedPurpose* purpose = FindPurpose(currentRVType);
  if (purpose && uIController) purpose->collect(*uIController);
  // One request pays once: a second reward event without a new request finds no row, collects
  // nothing and is reported under the unknown placement.
  currentRVType = RVType::none;
  GameAnalytics::ReportWatch(GetWorld().GetAnalytics(), GameAnalytics::kRewarded,
                             purpose ? purpose->placement : GameAnalytics::kUnknownPlacement,
                             GameAnalytics::kWatched, PlayerEra());
}

void ADManager::ShowRVBlock() {
  // Does nothing until a video is ready, so no offer appears that could not be played. There is no
  // era check here, so the boosts are shown in era 0 too.
  if (!uIController || !IsRewardedReady()) return;
  for (Ref<GameObject>* entry : EveryEraEntries(*uIController)) SetShown(*entry, true);
  for (Ref<GameObject>* entry : BoostEntries(*uIController)) SetShown(*entry, true);
}

// Common path of the eight requests below. An unknown purpose or another ad on screen ends it
// silently, whereas a missing video is reported as not available.
void ADManager::RequestRewarded(RVType purpose) {
  const RewardedPurpose* row = FindPurpose(purpose);
  if (!row || AnotherAdShowing()) return;
  AnalyticsClient& analytics = GetWorld().GetAnalytics();
  if (!IsRewardedReady()) {
    GameAnalytics::ReportAvailable(analytics, GameAnalytics::kRewarded, row->placement,
                                   GameAnalytics::kNotAvailable);
    return;
  }
  // Set before the video is shown, because the reward event carries no purpose and relies on this
  // field. It is left untouched when no video is ready.
  currentRVType = purpose;
  Ads().ShowRewarded(rewardedAdUnitId);
  GameAnalytics::ReportAvailable(analytics, GameAnalytics::kRewarded, row->placement,
                                 GameAnalytics::kSuccess);
  GameAnalytics::ReportStarted(analytics, GameAnalytics::kRewarded, row->placement);
}

// This and the methods after it take no arguments and give each row of kRewardedPurposes its own
// entry point.
void ADManager::SpeedUpConstractionRV() {
  RequestRewarded(RVType::speedUpConstractionBtn);
}
void ADManager::GetMoneyRV() {
  RequestRewarded(RVType::moneyBtn);
}
void ADManager::GetFoodRV() {
  RequestRewarded(RVType::foodBtn);
}
void ADManager::GetWoodRV() {
  RequestRewarded(RVType::woodBtn);
}
void ADManager::GetStoneRV() {
  RequestRewarded(RVType::stoneBtn);
}
void ADManager::UpgradeRV() {
  RequestRewarded(RVType::upgradeBtn);
}
void ADManager::ChestRV() {
  RequestRewarded(RVType::Chest);
}
void ADManager::ResourcesMiningRV() {
  RequestRewarded(RVType::resourcesMiningBtn);
}

// The network refuses an ad over another one: it would never show, so it is neither asked for nor reported,
// and the interstitial timer runs on.
bool ADManager::AnotherAdShowing() const {
  return Ads().ShowsFullScreenAd();
}

bool ADManager::IsRewardedReady() {
  return Ads().IsRewardedReady(rewardedAdUnitId);
}

// --- Banner -----------------------------------------------------------------------------------------------

void ADManager::ShowBanner() {
  Ads().ShowBanner(bannerAdUnitId);
}

void ADManager::HideBanner() {
  Ads().HideBanner(bannerAdUnitId);
}

// --- Ad timer and chest -----------------------------------------------------------------------------------

void ADManager::FixedUpdate() {
  // Time away brings neither chests nor ads.
  if (GetWorld().CatchingUp()) return;
  const float dt = GetWorld().GetTime().fixedDeltaTime;
  adsTimer += dt;
  // True from the moment a chest falls due until ResetChest, so the wait for the next one does not
  // run while a chest stands and there is never more than one.
  if (!stopExtractionChest) {
    currentTimeToChest += dt;
    if (currentTimeToChest > randomTimeToChest) {
      currentTimeToChest = 0;
      // Must come before InstChest: when no tile is free, that call goes through ResetChest, which
      // clears the flag. Setting it afterwards would stop the chest clock for good.
      stopExtractionChest = true;
      InstChest();
    }
  }
  // A new chest starts ageing in the step that created it.
  if (chestCreated) AgeChest(dt);
}

// The chest waits while its panel is open; price labels redrawn meanwhile stay off its tile.
void ADManager::AgeChest(float dt) {
  // Repeated on every step, because a price redraw can switch the label back on at any time.
  if (TileController* tile = tileControllerForChest.Get()) SetShown(tile->canvasTile, false);
  // Without a HUD there is no panel to wait for, so the chest simply ages.
  if (!uIController || !uIController->rewardPanelChestOpen) timeToChestDelete += dt;
  if (timeToChestDelete > maxTimeToChestDelete) ResetChest();
}

void ADManager::CollectChestCandidates() {
  // Rebuilt for each chest, since tiles are built on, revealed and touched between two of them.
  // Without player data the list stays empty and InstChest skips the chest.
  tileControllersForChest.clear();
  if (!PlayerData::playerData) return;
  // Suitable tiles have the default resource, are in view, carry no building and are not being
  // touched at this moment.
  for (const Ref<TileController>& tile : PlayerData::playerData->tileControllers)
    if (tile && tile->tileResource == TileResource::Default && tile->inVisibility && !tile->isBuilding &&
        !tile->isTouching)
      tileControllersForChest.push_back(tile);
}

// With no tile to stand on this chest is skipped, and the next one is waited for as after any other.
void ADManager::InstChest() {
  CollectChestCandidates();
  if (tileControllersForChest.empty() || !templateChestADS) {
    ResetChest();
    return;
  }
  // An int, so that the draw below yields a whole index and not a fraction as for the waiting
  // time. The early return above guarantees at least 1.
  const int count = static_cast<int>(tileControllersForChest.size());
  tileControllerForChest =
      tileControllersForChest[static_cast<size_t>(GetWorld().GetRandom().Range(0, count))];
  TileController& tile = *tileControllerForChest;
  const Transform& at = tile.GetTransform();
  chestADSInst = GetWorld().Instantiate(*templateChestADS, at.Position(), at.Rotation());
  // The instance is made from a template, so it has to be told which manager it belongs to.
  if (auto* chest = chestADSInst->GetComponentInChildren<ChestADS>(true)) chest->aDManager = this;
  // Hides the price label at once; AgeChest keeps it hidden while the chest stands.
  SetShown(tile.canvasTile, false);
  chestCreated = true;
}

// The one way back to waiting, whether the chest expired or was never placed, so every step has to
// work with no tile and no instance.
void ADManager::ResetChest() {
  // Has to run before the reference is cleared, as this is the last point at which the chest's
  // tile is known.
  if (TileController* tile = tileControllerForChest.Get()) RedrawPriceLabel(*tile);
  tileControllerForChest = nullptr;
  tileControllersForChest.clear();
  if (chestADSInst) GetWorld().Destroy(chestADSInst.Get());
  chestADSInst = nullptr;
  SetupRandomTimeToChest();
  // Lets FixedUpdate count again. currentTimeToChest needs no reset here, because it was zeroed
  // when the chest fell due.
  stopExtractionChest = false;
  chestCreated = false;
  timeToChestDelete = 0;
}

// The tile may have been bought, or never have been for sale, while the chest stood on it. Its price is
// kept current by the price rules whenever prices change, so it only needs writing out.
void ADManager::RedrawPriceLabel(TileController& tile) {
  // In these cases there is no price to show, so the label the chest had hidden stays hidden.
  if (!tile.canBuyTile || tile.isOpenTile || tile.isBuilding) return;
  PricesController::ShowPriceLabel(tile);
}

}  // namespace hex

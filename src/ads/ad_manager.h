#pragma once
// The only place that talks to the advertising service: the banner under open menus, the interstitial at
// the end of an interaction, the rewarded videos the player trades for rewards, and the chest that turns
// up on a plain tile every few minutes and offers resources for a video.
//
// The ad units and the service keys come from the settings, never from content, and are never written out.
#include <string>
#include <vector>

#include "core/rv_type.h"
#include "platform/component.h"

namespace hex {

class AdService;
struct AdReward;
class TileController;
class UIController;

class ADManager : public Component {
  HEX_COMPONENT(ADManager);

 public:
  // An interstitial is due this long after the last full-screen ad or granted reward.
  static constexpr float kInterAdSeconds = 180;
  // An interstitial that was due with none loaded is tried again this much later.
  static constexpr float kInterAdRetrySeconds = 30;
  static constexpr float kLoadRetrySeconds = 3;

  Ref<UIController> uIController;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
  RVType currentRVType = RVType::none;
  float adsTimer = 0;  // seconds since the last full-screen ad ended or a reward was granted
  float currentTimeToChest = 0;
  float randomTimeToChest = 0;
  float minTimeToChest = 120;
  float maxTimeToChest = 300;
  Ref<GameObject> templateChestADS;
  std::vector<Ref<TileController>> tileControllersForChest;
  Ref<TileController> tileControllerForChest;
  float timeToChestDelete = 0;  // the chest's age
  float maxTimeToChestDelete = 60;
  Ref<GameObject> chestADSInst;
  bool stopExtractionChest = false;  // a chest is being placed or stands on the map
  bool chestCreated = false;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  void Start() override;
  void FixedUpdate() override;

  void SetupRandomTimeToChest();
  // Shows an interstitial when its timer, the era and the closed interface allow, and no other full-screen
  // ad covers the game.
  void TryShowInterAd();
  void ShowInterAd();
  void InstChest();
  void ResetChest();
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  // After the first Miracle: every rewarded-video entry of the HUD shows when a video is loaded.
  void ShowRVBlock();

  void SpeedUpConstractionRV();
  void GetMoneyRV();
  void GetFoodRV();
  void GetWoodRV();
  void GetStoneRV();
  void UpgradeRV();
  void ChestRV();
  void ResourcesMiningRV();

  void ShowBanner();
  void HideBanner();
  // A rewarded video is loaded.
  bool IsRewardedReady();

  // The service's handlers.
  void OnSdkInitializedEvent();
  void OnInterstitialLoadedEvent(const std::string& adUnitId);
  void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnInterstitialDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
  void OnRewardedAdClickedEvent(const std::string& adUnitId);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward);

 private:
  AdService& Ads() const;
  float PlayerEra() const;
  // A full-screen ad covers the game.
  bool AnotherAdShowing() const;
  // Plays a rewarded video for `purpose`, or reports that none is loaded; nothing while another full-screen
  // ad covers the game.
  void RequestRewarded(RVType purpose);
  void ReadChestTimesFromSettings();
  void AgeChest(float dt);
  // Collects the plain, visible, empty tiles that are not selected.
  void CollectChestCandidates();
  // The price label of the tile the chest stood on comes back only while the tile is for sale.
  static void RedrawPriceLabel(TileController& tile);
};

}  // namespace hex

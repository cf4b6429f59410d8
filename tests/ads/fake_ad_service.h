#pragma once
// An ad service a test drives by hand: loads and shows are recorded, and each event comes when the test
// raises it.
#include <string>
#include <vector>

#include "platform/ad_service.h"

namespace hex::test {

class FakeAdService final : public AdService {
 public:
  // --- What the game asked for ---------------------------------------------------------------------------
  std::string sdkKey;
  bool started = false;
  // Every operation with its ad unit, in order: "LoadRewarded r-unit".
  std::vector<std::string> calls;
  bool interstitialReady = false;
  bool rewardedReady = false;
  // An ad shown covers the game until it closes or fails to display.
  bool fullScreen = false;
  Color bannerColor;
  bool bannerShown = false;

  // Counts the calls that begin with the given text. "LoadRewarded" counts loads for every unit,
  // while adding the unit narrows it to one; a match further inside a call does not count.
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c.rfind(call, 0) == 0;
    return n;
  }

  void SetSdkKey(const std::string& key) override { sdkKey = key; }
  void Start() override { started = true; }
  void CreateBanner(const std::string& unit, BannerPosition position) override {
    calls.push_back("CreateBanner " + unit +
                    (position == BannerPosition::BottomCenter ? " bottom centre" : ""));
  }
  void SetBannerBackgroundColor(const std::string& unit, Color color) override {
    calls.push_back("SetBannerBackgroundColor " + unit);
    bannerColor = color;
  }
  void ShowBanner(const std::string& unit) override {
    calls.push_back("ShowBanner " + unit);
    bannerShown = true;
  }
  void HideBanner(const std::string& unit) override {
    calls.push_back("HideBanner " + unit);
    bannerShown = false;
  }
  void LoadInterstitial(const std::string& unit) override { calls.push_back("LoadInterstitial " + unit); }
  bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
  void ShowInterstitial(const std::string& unit) override {
    calls.push_back("ShowInterstitial " + unit);
    interstitialReady = false;
    fullScreen = true;
  }
  void LoadRewarded(const std::string& unit) override { calls.push_back("LoadRewarded " + unit); }
  bool IsRewardedReady(const std::string&) const override { return rewardedReady; }
  void ShowRewarded(const std::string& unit) override {
    calls.push_back("ShowRewarded " + unit);
    rewardedReady = false;
    fullScreen = true;
  }
  void Update(float) override {}
  bool ShowsFullScreenAd() const override { return fullScreen; }
  float BannerHeight() const override { return 0; }

  // --- What the service answers --------------------------------------------------------------------------
  void Initialize() { RaiseInitialized(); }
  void InterstitialLoads() {
    interstitialReady = true;
    RaiseInterstitialLoaded("i");
  }
  void InterstitialLoadFails() { RaiseInterstitialLoadFailed("i", 2); }
  void InterstitialFailsToDisplay() {
    fullScreen = false;
    RaiseInterstitialFailedToDisplay("i", -23);
  }
  void InterstitialCloses() {
    fullScreen = false;
    RaiseInterstitialHidden("i");
  }
  void RewardedLoads() {
    rewardedReady = true;
    RaiseRewardedLoaded("r");
  }
  void RewardedLoadFails() { RaiseRewardedLoadFailed("r", 2); }
  void RewardedFailsToDisplay() {
    fullScreen = false;
    RaiseRewardedFailedToDisplay("r", -23);
  }
  void RewardedDisplays() { RaiseRewardedDisplayed("r"); }
  void RewardedCloses() {
    fullScreen = false;
    RaiseRewardedHidden("r");
  }
  void RewardGranted() { RaiseRewardedReceivedReward("r", AdReward{"coins", 1}); }
  // The player watches the video to its end and closes it.
  void VideoWatched() {
    RewardGranted();
    RewardedCloses();
  }
};

}  // namespace hex::test

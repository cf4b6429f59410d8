#pragma once
// The advertising service: a banner, interstitials and rewarded videos, each identified by an ad unit.
//
// Every event is delivered on the main thread from the frame loop (World::Step calls Update), never from
// inside the call that caused it: a Show that fails at once still reports the failure a frame later. The
// game registers its handlers with Subscribe(this, ...) on the events below; they end with the subscriber.
//
// The desktop network (desktop_ad_network.h) stands behind this interface on this machine; a phone SDK's
// adapter would implement the same operations.
#include <string>

#include "platform/event.h"
#include "platform/math.h"

namespace hex {

// What a rewarded video grants, as the network names it; the game does not read it.
struct AdReward {
  std::string label;
  int amount = 0;
};

enum class BannerPosition { BottomCenter };

class AdService {
 public:
  virtual ~AdService() = default;

  // --- Start-up ----------------------------------------------------------------------------------------
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  // Initialized follows once the service is ready.
  virtual void Start() = 0;
  Event<AdService> Initialized;

  // --- Banner ------------------------------------------------------------------------------------------
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  // The height the banner covers at the bottom of the screen, in logical pixels; 0 while none shows.
  virtual float BannerHeight() const = 0;

  // --- Interstitial ------------------------------------------------------------------------------------
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;
  Event<AdService, std::string> InterstitialLoaded;
  Event<AdService, std::string, int> InterstitialLoadFailed;       // ad unit, error code
  Event<AdService, std::string, int> InterstitialFailedToDisplay;  // ad unit, error code
  Event<AdService, std::string> InterstitialHidden;                // closed by the player

  // --- Rewarded video ----------------------------------------------------------------------------------
  virtual void LoadRewarded(const std::string& adUnitId) = 0;
  virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewarded(const std::string& adUnitId) = 0;
  Event<AdService, std::string> RewardedLoaded;
  Event<AdService, std::string, int> RewardedLoadFailed;
  Event<AdService, std::string, int> RewardedFailedToDisplay;
  Event<AdService, std::string> RewardedDisplayed;
  Event<AdService, std::string> RewardedClicked;
  Event<AdService, std::string> RewardedHidden;
  Event<AdService, std::string, AdReward> RewardedReceivedReward;

  // --- Frame loop --------------------------------------------------------------------------------------
  // Advances the service's own clock by `deltaSeconds` and delivers the events that are due.
  virtual void Update(float deltaSeconds) = 0;
  // A full-screen ad covers the game (input goes to it, not to the game).
  virtual bool ShowsFullScreenAd() const = 0;

 protected:
  // Raises happen only in this class; implementations call these from their Update.
  void RaiseInitialized() { Initialized.Raise(); }
  void RaiseInterstitialLoaded(const std::string& unit) { InterstitialLoaded.Raise(unit); }
  void RaiseInterstitialLoadFailed(const std::string& unit, int code) {
    InterstitialLoadFailed.Raise(unit, code);
  }
  void RaiseInterstitialFailedToDisplay(const std::string& unit, int code) {
    InterstitialFailedToDisplay.Raise(unit, code);
  }
  void RaiseInterstitialHidden(const std::string& unit) { InterstitialHidden.Raise(unit); }
  void RaiseRewardedLoaded(const std::string& unit) { RewardedLoaded.Raise(unit); }
  void RaiseRewardedLoadFailed(const std::string& unit, int code) { RewardedLoadFailed.Raise(unit, code); }
  void RaiseRewardedFailedToDisplay(const std::string& unit, int code) {
    RewardedFailedToDisplay.Raise(unit, code);
  }
  void RaiseRewardedDisplayed(const std::string& unit) { RewardedDisplayed.Raise(unit); }
  void RaiseRewardedClicked(const std::string& unit) { RewardedClicked.Raise(unit); }
  void RaiseRewardedHidden(const std::string& unit) { RewardedHidden.Raise(unit); }
  void RaiseRewardedReceivedReward(const std::string& unit, const AdReward& reward) {
    RewardedReceivedReward.Raise(unit, reward);
  }
};

}  // namespace hex

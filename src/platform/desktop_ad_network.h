#pragma once
// The ad network of the desktop build: every ad flow is visible in the window and can be driven by a script.
// An interstitial is a full-screen card over the game with a close control after a short countdown; a
// rewarded video is a full-screen countdown with a close control (closing early pays nothing; reaching the
// end grants the reward, then the player closes it); the banner is a bar at the bottom centre in the colour
// the game sets. Its delays, fill rate and failure modes come from Settings, so tests drive each branch.
//
// The ads are world objects under one root, "Ad Overlay", kept across levels and built when the game first
// shows something:
//   Ad Overlay/Banner                 the banner: a strip in the game's colour, the ad "Creative" at its
//                                     centre ("Creative/Badge", "Creative/Label", "Creative/Frame")
//   Ad Overlay/Interstitial           full-screen; "Countdown" ("Close in 3"), then "Close"
//   Ad Overlay/Rewarded               full-screen; "Close" at once, "Card/Countdown" ("Reward in 5"),
//                                     "Card/Progress/Fill", "Card/Learn More" (a click on the ad)
// Each full-screen panel holds "Card/Title", which reads "Test ad" in test mode (no valid SDK key set).
// A full-screen panel covers the screen with a raycast target on the top canvas, so a tap while it shows
// reaches neither the game's interface nor the map; Esc (or the back key) closes it once its close control
// shows, and the program does not pass the key on to the game meanwhile.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ad_service.h"
#include "platform/object.h"

namespace hex {

class Button;
class GameObject;
class Image;
class RichText;
class Settings;
class World;

class DesktopAdNetwork : public AdService {
 public:
  // The error codes the network reports.
  static constexpr int kErrorNoFill = 204;         // a load found no ad (fill rate, or a failing first load)
  static constexpr int kErrorDisplayFailed = -23;  // the display failure mode
  static constexpr int kErrorNotReady = -24;  // shown with nothing loaded, or over another full-screen ad

  // The canvas order of the overlay: above every canvas of the game.
  static constexpr int kOverlaySortingOrder = 1000;

  // What the network does, from Settings numbers (in brackets their names and defaults).
  struct Tuning {
    float initDelay = 0.5f;            // Start to Initialized, seconds ("adsInitDelay")
    float loadDelay = 1;               // a load to its outcome, seconds ("adsLoadDelay")
    float fillRate = 1;                // share of loads that find an ad, 0..1 ("adsFillRate")
    int failLoads = 0;                 // the first N loads of each format fail ("adsFailLoads")
    bool failDisplay = false;          // every show fails to display ("adsFailDisplay", 0 or 1)
    float interstitialCloseDelay = 3;  // until the interstitial's close control ("adsInterstitialCloseDelay")
    float rewardedSeconds = 5;         // length of a rewarded video ("adsRewardedSeconds")
    static Tuning From(const Settings& settings);
  };

  DesktopAdNetwork(World& world, const Settings& settings);
  ~DesktopAdNetwork() override;

  void SetSdkKey(const std::string& sdkKey) override;
  void Start() override;
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  float BannerHeight() const override;
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId) override;
  void LoadRewarded(const std::string& adUnitId) override;
  bool IsRewardedReady(const std::string& adUnitId) const override;
  void ShowRewarded(const std::string& adUnitId) override;
  void Update(float deltaSeconds) override;
  bool ShowsFullScreenAd() const override;

  const Tuning& GetTuning() const { return tuning_; }
  // No valid SDK key was set: every ad says it is a test ad.
  bool TestMode() const { return testMode_; }
  // The overlay's root; none until something was shown.
  GameObject* Overlay() const { return overlay_.root.Get(); }
  bool BannerShown() const { return bannerShown_; }
  Color BannerColor() const { return bannerColor_; }

 private:
  enum class LoadState { Empty, Loading, Ready };
  enum class Showing { None, Interstitial, Rewarded };
  using UnitHandler = std::function<void(const std::string& unit)>;
  using ErrorHandler = std::function<void(const std::string& unit, int error)>;
  // One full-screen format's loaded ad.
  struct FullScreenAd {
    LoadState state = LoadState::Empty;
    std::string unit;
    int loads = 0;
  };
  struct Pending {
    double due;
    uint64_t order;
    std::function<void()> deliver;
  };
  // The overlay's parts the network changes; all die with the root.
  struct OverlayParts {
    Ref<GameObject> root;
    Ref<GameObject> banner, interstitial, rewarded;
    Ref<Image> bannerBackground;
    Ref<RichText> bannerLabel, interstitialCountdown, rewardedCountdown;
    Ref<GameObject> interstitialClose;
    Ref<Image> rewardedFill;
  };

  void Queue(float delay, std::function<void()> deliver);
  void DeliverDueEvents();
  void Load(FullScreenAd& ad, const std::string& unit, UnitHandler loaded, ErrorHandler failed);
  bool LoadFinds(FullScreenAd& ad);
  // Takes the loaded ad for showing; false (and the failure queued) when it cannot be shown.
  bool TakeForShowing(FullScreenAd& ad, const std::string& unit, ErrorHandler failedToDisplay);
  void AdvanceFullScreen(float deltaSeconds);
  bool CanClose() const;
  void CloseFullScreen();
  void ClickRewarded();

  void EnsureOverlay();
  void BuildBanner(GameObject& root);
  void BuildInterstitial(GameObject& root);
  void BuildRewarded(GameObject& root);
  GameObject* BuildFullScreenPanel(GameObject& root, const char* name, const std::string& title,
                                   const std::string& body);
  Button* BuildButton(GameObject& parent, const char* name, const std::string& label, bool accent);
  void RefreshBanner();
  void RefreshFullScreen();

  World& world_;
  Tuning tuning_;
  bool testMode_ = true;
  bool started_ = false;
  double clock_ = 0;
  uint64_t lastOrder_ = 0;
  std::vector<Pending> pending_;
  // Ends with the network: a click on the overlay after the network is gone calls nothing.
  Object listenerOwner_;

  FullScreenAd interstitial_, rewarded_;
  Showing showing_ = Showing::None;
  std::string showingUnit_;
  float shownSeconds_ = 0;
  bool rewardGranted_ = false;

  std::string bannerUnit_;
  bool bannerCreated_ = false;
  bool bannerShown_ = false;
  Color bannerColor_ = Color::White();

  OverlayParts overlay_;
};

}  // namespace hex

#pragma once
// The ad network of the desktop build: every ad flow is visible in the window and can be driven by a script.
// An interstitial is a full-screen card over the game with a close control after a short countdown; a
// rewarded video is a full-screen countdown with a close control (closing early pays nothing; reaching the
// end grants the reward, then the player closes it); the banner is a bar at the bottom centre in the colour
// the game sets. Its delays, fill rate and failure modes come from Settings, so tests drive each branch.
#include "platform/ad_service.h"

namespace hex {

class Settings;
class World;

class DesktopAdNetwork : public AdService {
 public:
  DesktopAdNetwork(World& world, const Settings& settings);
  ~DesktopAdNetwork() override;

  void SetSdkKey(const std::string& sdkKey) override;
  void Start() override;
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId) override;
  void LoadRewarded(const std::string& adUnitId) override;
  bool IsRewardedReady(const std::string& adUnitId) const override;
  void ShowRewarded(const std::string& adUnitId) override;
  void Update(float deltaSeconds) override;
  bool ShowsFullScreenAd() const override;

 private:
  World& world_;
};

}  // namespace hex

#include "platform/desktop_ad_network.h"

#include "platform/settings.h"

namespace hex {

// Placeholder: loads never complete until the network is built.
DesktopAdNetwork::DesktopAdNetwork(World& world, const Settings&) : world_(world) {}
DesktopAdNetwork::~DesktopAdNetwork() = default;
void DesktopAdNetwork::SetSdkKey(const std::string&) {}
void DesktopAdNetwork::Start() {}
void DesktopAdNetwork::CreateBanner(const std::string&, BannerPosition) {}
void DesktopAdNetwork::SetBannerBackgroundColor(const std::string&, Color) {}
void DesktopAdNetwork::ShowBanner(const std::string&) {}
void DesktopAdNetwork::HideBanner(const std::string&) {}
void DesktopAdNetwork::LoadInterstitial(const std::string&) {}
bool DesktopAdNetwork::IsInterstitialReady(const std::string&) const {
  return false;
}
void DesktopAdNetwork::ShowInterstitial(const std::string&) {}
void DesktopAdNetwork::LoadRewarded(const std::string&) {}
bool DesktopAdNetwork::IsRewardedReady(const std::string&) const {
  return false;
}
void DesktopAdNetwork::ShowRewarded(const std::string&) {}
void DesktopAdNetwork::Update(float) {}
bool DesktopAdNetwork::ShowsFullScreenAd() const {
  return false;
}

}  // namespace hex

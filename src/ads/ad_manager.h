#pragma once
// The only place that talks to the advertising service: the banner under open menus, the interstitial at
// the end of an interaction, and the rewarded videos the player trades for rewards.
#include "platform/component.h"

namespace hex {

class ADManager : public Component {
  HEX_COMPONENT(ADManager);

 public:
  void ShowBanner();
  void HideBanner();
  // Times TryShowInterAd was called this session.
  int interAdAttempts = 0;

  // Shows an interstitial when its timer and the closed interface allow.
  void TryShowInterAd();
  // A rewarded video is loaded.
  bool IsRewardedReady();
};

}  // namespace hex

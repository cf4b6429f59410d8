#include "ads/ad_manager.h"

namespace hex {

void ADManager::ShowBanner() {
  // Not built yet.
}

void ADManager::HideBanner() {
  // Not built yet.
}

void ADManager::TryShowInterAd() {
  ++interAdAttempts;
}

bool ADManager::IsRewardedReady() {
  return false;
}

}  // namespace hex

// Input scripts see and tap the desktop network's ads by their paths, as the game's end-to-end scripts do.
#include <gtest/gtest.h>

#include <string>

#include "host/script.h"
#include "platform/ad_service.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/world.h"

namespace hex {
namespace {

constexpr float kFrame = 1.0f / 60;

// Stands in for a real host when the scripts here run. A screenshot is reported as taken without a
// picture being written, and a tap finds its target from the interface frame alone, so no window
// or renderer is needed.
class InterfaceHost final : public ScriptHost {
 public:
  bool Screenshot(const std::string&, std::string&) override { return true; }
  // An object without a frame gives false with its path in the error, and leaves the point
  // untouched.
  bool ScreenPointOf(GameObject& object, Vec2& point, std::string& error) override {
    std::optional<UiFrame> frame = FrameOf(object);
    if (!frame) error = object.Path() + " is not on the screen";
    if (frame) point = frame->rect.Center();
    return frame.has_value();
  }
};

// Runs a whole script against the world, one frame at a time. A parse failure returns from this
// function only; the calling test carries on.
void Play(World& world, const std::string& source) {
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript(source, "ads.txt", script, error)) << error;
  InterfaceHost host;
  ScriptRunner runner(script, world, host);
  while (!runner.Finished()) {
    runner.BeforeFrame(kFrame);
    world.Step(kFrame);
  }
  EXPECT_FALSE(runner.Failed()) << runner.Error();
}

TEST(AdOverlayScript, AScriptWaitsForTheCloseControlsAndTapsThem) {
  Log::SetQuiet(true);
  World world;
  world.GetInput().SetScreenSize({540, 960});
  GameObject* listener = world.CreateObject("Listener");
  std::vector<std::string> hidden;
  AdService& ads = world.GetAds();
  ads.InterstitialHidden.Subscribe(listener, [&](std::string) { hidden.push_back("interstitial"); });
  ads.RewardedHidden.Subscribe(listener, [&](std::string) { hidden.push_back("rewarded"); });
  ads.LoadInterstitial("");
  ads.LoadRewarded("");
  // 70 frames are about 1.17 seconds, which gives both loads time to finish before anything is
  // shown.
  for (int i = 0; i < 70; ++i) world.Step(kFrame);

  ads.ShowInterstitial("");
  // The countdown starts at 3, so the wait of 3.1 seconds ends just after the close control has
  // replaced it.
  Play(world, R"(
expect-visible "Ad Overlay/Interstitial"
expect-text "Ad Overlay/Interstitial/Card/Title" Test ad
expect-text "Ad Overlay/Interstitial/Countdown" Close in 3
expect-hidden "Ad Overlay/Interstitial/Close"
wait 3.1
expect-visible "Ad Overlay/Interstitial/Close"
tap-object "Ad Overlay/Interstitial/Close"
expect-hidden "Ad Overlay/Interstitial"
)");
  // The rewarded ad can be closed at once, with all five seconds still to run, and must still
  // report that it was hidden.
  ads.ShowRewarded("");
  Play(world, R"(
expect-visible "Ad Overlay/Rewarded/Close"
expect-text "Ad Overlay/Rewarded/Card/Countdown" Reward in 5
tap-object "Ad Overlay/Rewarded/Close"
expect-hidden "Ad Overlay/Rewarded"
)");
  // Comparing the whole list also catches an event raised twice or in the wrong order.
  EXPECT_EQ(hidden, (std::vector<std::string>{"interstitial", "rewarded"}));
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace hex

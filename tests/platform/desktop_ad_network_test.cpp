// The desktop ad network: events come from its update, never from the call that caused them; loads,
// failures and the three formats behave as its settings say; the overlay takes the taps while it covers the
// game and goes with the network.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/desktop_ad_network.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/settings.h"
#include "platform/ui_system.h"
#include "platform/world.h"

namespace hex {
namespace {

constexpr float kFrame = 1.0f / 60;
const std::string kUnit = "0123456789abcdef";

// Steps a world with the desktop network as its ad service and writes each event as a line of
// text, so that a test can compare what happened, and in what order, with one list. Changing the
// settings replaces the service, so everything here asks the world for it again instead of keeping
// a reference.
class DesktopAdNetworkTest : public ::testing::Test {
 protected:
  DesktopAdNetworkTest() {
    Log::SetQuiet(true);
    world.GetInput().SetScreenSize({540, 960});
    Use(Settings{});
  }
  ~DesktopAdNetworkTest() override { Log::SetQuiet(false); }

  // A network made from these numbers, with every event written to `events`.
  void Use(std::initializer_list<std::pair<const char*, double>> numbers) {
    // Names not listed are left out of the settings, so they fall back to the network's defaults.
    Settings settings;
    for (auto& [name, value] : numbers) settings.SetNumber(name, value);
    Use(settings);
  }
  void Use(const Settings& settings) {
    world.SetSettings(settings);
    // Lines from the service before are dropped, and the new service has no listeners until
    // Listen() adds them.
    events.clear();
    Listen(world.GetAds());
  }
  void Listen(AdService& ads) {
    // The lambda is copied into each subscription and writes through the fixture. Error codes
    // become part of the line, so a comparison checks them as well.
    auto note = [this](std::string line) { events.push_back(std::move(line)); };
    ads.Initialized.Subscribe(listener, [note] { note("Initialized"); });
    ads.InterstitialLoaded.Subscribe(listener, [note](std::string) { note("InterstitialLoaded"); });
    ads.InterstitialLoadFailed.Subscribe(
        listener, [note](std::string, int code) { note("InterstitialLoadFailed " + std::to_string(code)); });
    ads.InterstitialFailedToDisplay.Subscribe(listener, [note](std::string, int code) {
      note("InterstitialFailedToDisplay " + std::to_string(code));
    });
    ads.InterstitialHidden.Subscribe(listener, [note](std::string) { note("InterstitialHidden"); });
    ads.RewardedLoaded.Subscribe(listener, [note](std::string) { note("RewardedLoaded"); });
    ads.RewardedLoadFailed.Subscribe(
        listener, [note](std::string, int code) { note("RewardedLoadFailed " + std::to_string(code)); });
    ads.RewardedFailedToDisplay.Subscribe(
        listener, [note](std::string, int code) { note("RewardedFailedToDisplay " + std::to_string(code)); });
    ads.RewardedDisplayed.Subscribe(listener, [note](std::string) { note("RewardedDisplayed"); });
    ads.RewardedClicked.Subscribe(listener, [note](std::string) { note("RewardedClicked"); });
    ads.RewardedHidden.Subscribe(listener, [note](std::string) { note("RewardedHidden"); });
    ads.RewardedReceivedReward.Subscribe(listener, [note](std::string, AdReward) { note("RewardedReward"); });
  }

  AdService& Ads() { return world.GetAds(); }
  // The cast is to a reference, so it throws if the world uses another ad service instead of
  // giving a null.
  DesktopAdNetwork& Network() { return dynamic_cast<DesktopAdNetwork&>(world.GetAds()); }
  void RunFor(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a quotient that falls just short through
    // float error does not lose one: 1.1 s is 66 frames.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.Step(kFrame);
  }
  // Loads both formats and waits until they are in.
  void LoadBoth() {
    Ads().LoadInterstitial(kUnit);
    Ads().LoadRewarded(kUnit);
    // Just longer than the default load delay of 1 s.
    RunFor(1.1f);
    ASSERT_TRUE(Ads().IsInterstitialReady(kUnit) && Ads().IsRewardedReady(kUnit));
    // The loaded events are dropped so that the tests see only what showing an ad causes. If the
    // check above fails, this helper returns before this line, but the calling test goes on.
    events.clear();
  }
  // A press and release at the centre of the object, through the interface as a player's tap.
  void Tap(const std::string& path) {
    GameObject* o = world.Find(path);
    ASSERT_TRUE(o) << path;
    // Inactive objects are found and have a rectangle too, so this can also tap where a hidden
    // control will appear.
    Tap(o->GetComponent<RectTransform>()->ScreenRect().Center());
  }
  void Tap(Vec2 point) {
    // Press and release fall in separate frames, so every tap also moves the running ad forward by
    // 1/30 s.
    world.GetInput().PressPointer(point);
    world.Step(kFrame);
    world.GetInput().ReleasePointer(point);
    world.Step(kFrame);
  }
  bool Shown(const std::string& path) {
    GameObject* o = world.Find(path);
    // An object that was never built and one that is inactive, itself or through a parent, both
    // count as not shown.
    return o && o->ActiveInHierarchy();
  }
  std::string Text(const std::string& path) {
    GameObject* o = world.Find(path);
    RichText* label = o ? o->GetComponent<RichText>() : nullptr;
    // A missing label gives a text that names its path, so the comparison fails readably instead
    // of dereferencing null.
    return label ? label->PlainText() : "(no label at " + path + ")";
  }

  // Declared before the listener, because the listener's initialiser creates its object in this
  // world.
  World world;
  GameObject* listener = world.CreateObject("Listener");
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST(DesktopAdNetworkTuning, NumbersComeFromTheSettingsWithinTheirRanges) {
  Settings none;
  DesktopAdNetwork::Tuning defaults = DesktopAdNetwork::Tuning::From(none);
  EXPECT_EQ(defaults.initDelay, 0.5f);
  EXPECT_EQ(defaults.loadDelay, 1);
  EXPECT_EQ(defaults.fillRate, 1);
  EXPECT_EQ(defaults.failLoads, 0);
  EXPECT_FALSE(defaults.failDisplay);
  EXPECT_EQ(defaults.interstitialCloseDelay, 3);
  EXPECT_EQ(defaults.rewardedSeconds, 5);

  // Each number is forced into its range: -4 becomes 0, the huge delay stops at 365 days, a fill
  // rate of 2 becomes 1, and 2.6 failing loads round to 3. The 0.25 s video is in range and keeps
  // its fraction.
  Settings odd;
  odd.SetNumber("adsInitDelay", -4);
  odd.SetNumber("adsLoadDelay", 1e300);
  odd.SetNumber("adsFillRate", 2);
  odd.SetNumber("adsFailLoads", 2.6);
  odd.SetNumber("adsFailDisplay", 1);
  odd.SetNumber("adsRewardedSeconds", 0.25);
  DesktopAdNetwork::Tuning t = DesktopAdNetwork::Tuning::From(odd);
  EXPECT_EQ(t.initDelay, 0);
  EXPECT_EQ(t.loadDelay, 365 * 24 * 3600.0f);
  EXPECT_EQ(t.fillRate, 1);
  EXPECT_EQ(t.failLoads, 3);
  EXPECT_TRUE(t.failDisplay);
  EXPECT_EQ(t.rewardedSeconds, 0.25f);
}

TEST_F(DesktopAdNetworkTest, EveryEventComesAtTheNextUpdateNotInsideTheCallThatCausedIt) {
  // With both delays at 0 an answer is due at once, so only the rule that events wait for the
  // update can hold it back.
  Use({{"adsInitDelay", 0}, {"adsLoadDelay", 0}});
  struct Case {
    const char* what;
    std::function<void(AdService&)> call;
    Events expected;
  };
  // The cases share one network and their order matters: the last one shows the rewarded ad that
  // the third one loaded. The unloaded cases use another unit, which never has an ad.
  const Case cases[] = {
      {"start", [](AdService& a) { a.Start(); }, {"Initialized"}},
      {"interstitial load", [](AdService& a) { a.LoadInterstitial(kUnit); }, {"InterstitialLoaded"}},
      {"rewarded load", [](AdService& a) { a.LoadRewarded(kUnit); }, {"RewardedLoaded"}},
      {"interstitial shown unloaded",
       [](AdService& a) { a.ShowInterstitial("ffffffffffffffff"); },
       {"InterstitialFailedToDisplay -24"}},
      {"rewarded shown unloaded",
       [](AdService& a) { a.ShowRewarded("ffffffffffffffff"); },
       {"RewardedFailedToDisplay -24"}},
      {"rewarded shown", [](AdService& a) { a.ShowRewarded(kUnit); }, {"RewardedDisplayed"}},
  };
  for (const Case& c : cases) {
    events.clear();
    c.call(Ads());
    EXPECT_TRUE(events.empty()) << c.what;
    // No time passes, yet this update must deliver what the call left waiting.
    Ads().Update(0);
    EXPECT_EQ(events, c.expected) << c.what;
  }
}

TEST_F(DesktopAdNetworkTest, ALoadAskedForByAHandlerIsAnsweredAtTheFollowingUpdate) {
  Use({{"adsLoadDelay", 0}, {"adsFailLoads", 2}});
  // The handler loads again from inside the update that raised the failure. With no delay that
  // load is due at once, but it must wait for the next update, or a load that keeps failing would
  // loop within a single one.
  Ads().InterstitialLoadFailed.Subscribe(listener,
                                         [this](std::string unit, int) { Ads().LoadInterstitial(unit); });
  Ads().LoadInterstitial(kUnit);
  Ads().Update(0);
  EXPECT_EQ(events, (Events{"InterstitialLoadFailed 204"}));
  // adsFailLoads is 2, so the first load and the handler's first retry fail and the second retry
  // fills.
  Ads().Update(0);
  EXPECT_EQ(events, (Events{"InterstitialLoadFailed 204", "InterstitialLoadFailed 204"}));
  Ads().Update(0);
  EXPECT_EQ(events.back(), "InterstitialLoaded");
  EXPECT_TRUE(Ads().IsInterstitialReady(kUnit));
}

TEST_F(DesktopAdNetworkTest, InitialisedOnceAfterItsDelay) {
  Use({{"adsInitDelay", 2}});
  Ads().Start();
  // A second start must neither restart the delay nor raise the event again.
  Ads().Start();
  RunFor(1.9f);
  EXPECT_TRUE(events.empty());
  RunFor(0.2f);
  EXPECT_EQ(events, (Events{"Initialized"}));
  RunFor(3);
  EXPECT_EQ(events.size(), 1u);
}

// A handler may swap the service that is raising its event (the settings changed, say): the old service
// lives on until the frame ends.
TEST_F(DesktopAdNetworkTest, AHandlerCanReplaceTheServiceRaisingItsEvent) {
  // The default start delay is 0.5 s, so each run of one second is long enough for a service that
  // has been started.
  int raised = 0;
  Ads().Initialized.Subscribe(listener, [&] {
    ++raised;
    // Runs while the old service is still inside its own update, which must be able to finish
    // after it has been replaced.
    world.SetSettings(Settings{});
  });
  Ads().Start();
  RunFor(1);
  EXPECT_EQ(raised, 1);
  // Ads() now returns the new service, so this starts that one.
  Ads().Start();
  RunFor(1);
  EXPECT_EQ(raised, 1);  // the new service has no listener of its own
}

TEST_F(DesktopAdNetworkTest, LoadsSucceedOrFailAsTheSettingsSay) {
  struct Case {
    const char* what;
    Settings settings;
    int loads;  // one after the other, each after the last's outcome
    Events expected;
  };
  auto with = [](std::initializer_list<std::pair<const char*, double>> numbers) {
    Settings s;
    for (auto& [name, value] : numbers) s.SetNumber(name, value);
    return s;
  };
  const Case cases[] = {
      {"defaults: every load fills", Settings{}, 2, {"RewardedLoaded"}},
      {"no fill", with({{"adsFillRate", 0}}), 2, {"RewardedLoadFailed 204", "RewardedLoadFailed 204"}},
      {"the first two fail",
       with({{"adsFailLoads", 2}}),
       3,
       {"RewardedLoadFailed 204", "RewardedLoadFailed 204", "RewardedLoaded"}},
  };
  // With the defaults two loads give a single event: the second finds its ad already loaded and
  // raises nothing.
  for (const Case& c : cases) {
    Use(c.settings);
    for (int i = 0; i < c.loads; ++i) {
      size_t before = events.size();
      Ads().LoadRewarded(kUnit);
      // 0.9 s falls short of the load delay of 1 s, and the 0.2 s that follow go past it, so each
      // load is settled before the next is asked for.
      RunFor(0.9f);
      EXPECT_EQ(events.size(), before) << c.what << ": an answer before the load delay";
      RunFor(0.2f);
    }
    EXPECT_EQ(events, c.expected) << c.what;
  }
}

TEST_F(DesktopAdNetworkTest, APartialFillRateDrawsFromTheWorldsRandomNumbersSoASeedRepeatsARun) {
  auto run = [this](uint64_t seed) {
    // The generator belongs to the world and outlives the network that Use() replaces, so it has
    // to be seeded again for each run.
    world.GetRandom().Seed(seed);
    Use({{"adsFillRate", 0.5}, {"adsLoadDelay", 0}});
    std::string outcomes;
    for (int i = 0; i < 40; ++i) {
      Ads().LoadInterstitial(kUnit);
      Ads().Update(0);
      outcomes += Ads().IsInterstitialReady(kUnit) ? 'y' : 'n';
      // A loaded ad has to be shown and closed before the next load, because it would stay ready
      // and no new draw would be made.
      if (Ads().IsInterstitialReady(kUnit)) {
        Ads().ShowInterstitial(kUnit);
        // Ten seconds in one update go past the close delay, so the control can be tapped at once.
        Ads().Update(10);
        Tap("Ad Overlay/Interstitial/Close");
      }
    }
    return outcomes;
  };
  std::string first = run(7);
  EXPECT_EQ(first, run(7));
  // A run must hold both outcomes; a rate that always filled or never filled would repeat just as
  // well.
  EXPECT_NE(first.find('y'), std::string::npos);
  EXPECT_NE(first.find('n'), std::string::npos);
}

TEST_F(DesktopAdNetworkTest, NothingIsShownBeforeTheGameAsks) {
  Ads().SetSdkKey("");
  Ads().Start();
  Ads().CreateBanner(kUnit, BannerPosition::BottomCenter);
  Ads().SetBannerBackgroundColor(kUnit, Color{1, 1, 1, 0});
  Ads().LoadInterstitial(kUnit);
  Ads().LoadRewarded(kUnit);
  RunFor(2);
  // Creating the banner and loading ads build nothing in the world: the overlay is made only when
  // something is first shown.
  EXPECT_EQ(world.Find("Ad Overlay"), nullptr);
  EXPECT_FALSE(Ads().ShowsFullScreenAd());
}

TEST_F(DesktopAdNetworkTest, TheInterstitialCanBeClosedOnlyAfterItsCountdown) {
  LoadBoth();
  Ads().ShowInterstitial(kUnit);
  EXPECT_TRUE(Ads().ShowsFullScreenAd());
  // Showing an ad uses it up at once, not when it is closed.
  EXPECT_FALSE(Ads().IsInterstitialReady(kUnit));
  EXPECT_TRUE(Shown("Ad Overlay/Interstitial"));
  EXPECT_FALSE(Shown("Ad Overlay/Interstitial/Close"));
  EXPECT_EQ(Text("Ad Overlay/Interstitial/Countdown"), "Close in 3");
  RunFor(2.5f);
  // The remaining half second is rounded up, so the countdown reads 1 until the control appears
  // and does not reach 0.
  EXPECT_EQ(Text("Ad Overlay/Interstitial/Countdown"), "Close in 1");
  // A tap where the control is going to be does nothing yet.
  Tap("Ad Overlay/Interstitial/Close");
  EXPECT_TRUE(Ads().ShowsFullScreenAd());
  // 2.5 s, the two frames of the tap and this half second make about 3.03 s, just over the close
  // delay of 3.
  RunFor(0.5f);
  EXPECT_TRUE(Shown("Ad Overlay/Interstitial/Close"));
  EXPECT_FALSE(Shown("Ad Overlay/Interstitial/Countdown"));
  EXPECT_TRUE(events.empty());

  Tap("Ad Overlay/Interstitial/Close");
  // The tap steps the world twice, which is enough for the event to be delivered.
  EXPECT_EQ(events, (Events{"InterstitialHidden"}));
  EXPECT_FALSE(Ads().ShowsFullScreenAd());
  EXPECT_FALSE(Shown("Ad Overlay/Interstitial"));
}

TEST_F(DesktopAdNetworkTest, WhileAFullScreenAdShowsTapsReachNeitherTheGamesButtonsNorTheMap) {
  GameObject* hud = world.CreateObject("HUD");
  // Any order the game gives its own canvases has to stay below the overlay's for the ad to take
  // the taps; the HUD's is 100.
  hud->AddComponent<Canvas>()->sortingOrder = 100;
  GameObject* o = world.CreateObject("Button", hud);
  o->AddComponent<RectTransform>()->sizeDelta = {200, 200};  // at the screen centre
  o->AddComponent<Image>();
  int clicks = 0;
  o->AddComponent<Button>()->AddUnownedListenerForTests([&] { ++clicks; });
  // The button covers x 170 to 370, so the map point lies beside it and only the ad's overlay can
  // make it count as interface.
  const Vec2 centre{270, 480}, map{100, 300};
  LoadBoth();

  for (bool rewarded : {false, true}) {
    rewarded ? Ads().ShowRewarded(kUnit) : Ads().ShowInterstitial(kUnit);
    world.Step(kFrame);
    Tap(centre);
    EXPECT_EQ(clicks, 0) << (rewarded ? "rewarded" : "interstitial");
    EXPECT_TRUE(world.GetUi().IsPointerOverInterface(map));
    // Needed for the interstitial, whose control appears after 3 s; the rewarded video could be
    // closed earlier.
    RunFor(3.1f);
    Tap(rewarded ? "Ad Overlay/Rewarded/Close" : "Ad Overlay/Interstitial/Close");
    EXPECT_FALSE(world.GetUi().IsPointerOverInterface(map));
    // The same tap that did nothing during the ad now clicks once, which shows that the button
    // works and that the closed overlay no longer blocks it.
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    clicks = 0;
  }
}

TEST_F(DesktopAdNetworkTest, EscClosesAFullScreenAdOnceItsCloseControlShows) {
  LoadBoth();
  auto esc = [this] {
    // Sending the release alone is enough, because the ad answers to the key coming up.
    world.GetInput().ReleaseKey("escape");
    world.Step(kFrame);
  };
  Ads().ShowInterstitial(kUnit);
  RunFor(1);
  // One second in, the interstitial has no close control yet, so the key must not get round the
  // countdown.
  esc();
  EXPECT_TRUE(Ads().ShowsFullScreenAd());
  RunFor(2.1f);
  esc();
  EXPECT_FALSE(Ads().ShowsFullScreenAd());
  Ads().ShowRewarded(kUnit);
  world.Step(kFrame);
  // The rewarded video has its control from the first frame, so here the key works at once.
  esc();
  EXPECT_FALSE(Ads().ShowsFullScreenAd());
  // One more frame, so that an event still waiting for an update is delivered before the list is
  // compared.
  world.Step(kFrame);
  EXPECT_EQ(events, (Events{"InterstitialHidden", "RewardedDisplayed", "RewardedHidden"}));
}

TEST_F(DesktopAdNetworkTest, ARewardedVideoClosedEarlyPaysNothing) {
  LoadBoth();
  Ads().ShowRewarded(kUnit);
  EXPECT_TRUE(Shown("Ad Overlay/Rewarded/Close"));
  RunFor(2);
  EXPECT_EQ(Text("Ad Overlay/Rewarded/Card/Countdown"), "Reward in 3");
  Tap("Ad Overlay/Rewarded/Close");
  // Runs well past the video's 5 s, so a reward still counting down after the close would show up
  // in the list.
  RunFor(10);
  EXPECT_EQ(events, (Events{"RewardedDisplayed", "RewardedHidden"}));
  EXPECT_FALSE(Ads().ShowsFullScreenAd());
}

TEST_F(DesktopAdNetworkTest, ARewardedVideoWatchedToItsEndGrantsTheRewardThenWaitsToBeClosed) {
  LoadBoth();
  Ads().ShowRewarded(kUnit);
  // 4.9 s is just short of the 5 s the video lasts, and the next 0.2 s carry it past the end.
  RunFor(4.9f);
  EXPECT_EQ(events, (Events{"RewardedDisplayed"}));
  RunFor(0.2f);
  EXPECT_EQ(events, (Events{"RewardedDisplayed", "RewardedReward"}));
  EXPECT_TRUE(Ads().ShowsFullScreenAd());
  EXPECT_FLOAT_EQ(world.Find("Ad Overlay/Rewarded/Card/Progress/Fill")->GetComponent<Image>()->FillAmount(),
                  1);
  RunFor(5);
  EXPECT_EQ(events.size(), 2u);  // the reward once
  // Following the link reports a click but leaves the ad open, so the close control is still
  // needed afterwards.
  Tap("Ad Overlay/Rewarded/Card/Learn More");
  Tap("Ad Overlay/Rewarded/Close");
  EXPECT_EQ(events, (Events{"RewardedDisplayed", "RewardedReward", "RewardedClicked", "RewardedHidden"}));
  EXPECT_FALSE(Shown("Ad Overlay/Rewarded"));
}

TEST_F(DesktopAdNetworkTest, InTheDisplayFailureModeALoadedAdFailsToShowAndIsUsedUp) {
  Use({{"adsFailDisplay", 1}});
  // This mode affects only showing: both loads still succeed, or the check in LoadBoth would fail.
  LoadBoth();
  Ads().ShowInterstitial(kUnit);
  Ads().ShowRewarded(kUnit);
  EXPECT_TRUE(events.empty());
  world.Step(kFrame);
  // -23 is the code for a loaded ad that fails to display; -24, in other tests, is the answer when
  // an ad cannot be shown at all, because none is loaded or another is on the screen.
  EXPECT_EQ(events, (Events{"InterstitialFailedToDisplay -23", "RewardedFailedToDisplay -23"}));
  // No ad holds the screen after the failure, so the game's input is not blocked by one that never
  // appeared.
  EXPECT_FALSE(Ads().ShowsFullScreenAd());
  EXPECT_FALSE(Ads().IsInterstitialReady(kUnit));
  EXPECT_FALSE(Ads().IsRewardedReady(kUnit));
  EXPECT_EQ(world.Find("Ad Overlay"), nullptr);
}

TEST_F(DesktopAdNetworkTest, OneFullScreenAdAtATime) {
  LoadBoth();
  Ads().ShowInterstitial(kUnit);
  Ads().ShowRewarded(kUnit);
  world.Step(kFrame);
  // The refusal is an event of its own, so a game waiting for the video learns that it will not
  // come. Unlike a failed display, it does not use up the ad.
  EXPECT_EQ(events, (Events{"RewardedFailedToDisplay -24"}));
  EXPECT_TRUE(Ads().IsRewardedReady(kUnit));  // still there for later
  EXPECT_FALSE(Shown("Ad Overlay/Rewarded"));
}

TEST_F(DesktopAdNetworkTest, TheBannerShowsAtTheBottomCentreInTheGamesColourAndHides) {
  const Color transparentWhite{1, 1, 1, 0};
  Ads().ShowBanner(kUnit);  // not created yet: nothing
  EXPECT_EQ(world.Find("Ad Overlay"), nullptr);
  Ads().CreateBanner(kUnit, BannerPosition::BottomCenter);
  Ads().SetBannerBackgroundColor(kUnit, transparentWhite);
  Ads().ShowBanner(kUnit);
  ASSERT_TRUE(Shown("Ad Overlay/Banner"));
  GameObject* banner = world.Find("Ad Overlay/Banner");
  EXPECT_EQ(banner->GetComponent<Image>()->color, transparentWhite);
  // The banner spans the full width of 540 at the bottom, where y is 0. Its creative is 320 wide
  // and centred, which puts its left edge at (540 - 320) / 2 = 110.
  EXPECT_EQ(banner->GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 0, 540, 50}));
  EXPECT_EQ(world.Find("Ad Overlay/Banner/Creative")->GetComponent<RectTransform>()->ScreenRect(),
            (Rect{110, 0, 320, 50}));
  EXPECT_EQ(Text("Ad Overlay/Banner/Creative/Badge/Label"), "Ad");
  EXPECT_EQ(world.Find("Ad Overlay")->GetComponent<Canvas>()->sortingOrder,
            DesktopAdNetwork::kOverlaySortingOrder);
  Ads().HideBanner(kUnit);
  EXPECT_FALSE(Shown("Ad Overlay/Banner"));
  EXPECT_FALSE(Network().BannerShown());
  // Hiding keeps the banner, so it can be shown again without being created anew.
  Ads().ShowBanner(kUnit);
  EXPECT_TRUE(Shown("Ad Overlay/Banner"));
}

TEST_F(DesktopAdNetworkTest, TheAdsSayTheyAreTestAdsOnlyWithoutAValidSdkKey) {
  struct Case {
    std::string key;
    const char* title;
  };
  const Case cases[] = {{"", "Test ad"}, {"too-short", "Test ad"}, {std::string(86, 'k'), "Advertisement"}};
  for (const Case& c : cases) {
    // A new network for each case, which also closes the ad the case before left open. The key
    // belongs to the network, so it must be set after this.
    Use(Settings{});
    Ads().SetSdkKey(c.key);
    // Comparing with a std::string compares the characters; two plain literals would compare as
    // pointers.
    EXPECT_EQ(Network().TestMode(), c.title == std::string("Test ad"));
    LoadBoth();
    Ads().ShowInterstitial(kUnit);
    EXPECT_EQ(Text("Ad Overlay/Interstitial/Card/Title"), c.title);
  }
}

TEST_F(DesktopAdNetworkTest, TheOverlayStaysAcrossLevelsAndGoesWithItsNetwork) {
  LoadBoth();
  Ads().ShowInterstitial(kUnit);
  world.UnloadLevel();
  EXPECT_TRUE(Shown("Ad Overlay/Interstitial"));
  // The level's own objects are gone, which shows that the unload did take place and that the
  // overlay was spared on purpose.
  EXPECT_EQ(world.Find("Listener"), nullptr);

  // New settings make a new network: the old overlay leaves the screen at once.
  world.SetSettings(Settings{});
  EXPECT_EQ(world.Find("Ad Overlay"), nullptr);
  // The old overlay must stop taking taps in the same frame, not only once its objects have been
  // freed.
  EXPECT_FALSE(world.GetUi().IsPointerOverInterface({270, 480}));
  world.Step(kFrame);
  // Counted after a step, because destroyed objects leave the world only when the frame ends.
  EXPECT_EQ(world.RootCount(), 0u);
}

TEST_F(DesktopAdNetworkTest, AnOverlayDestroyedByOthersCountsAsClosed) {
  LoadBoth();
  Ads().ShowRewarded(kUnit);
  world.Step(kFrame);
  world.Destroy(world.Find("Ad Overlay"));
  // The network notices the loss in its own updates, so it needs a few frames. It then reports the
  // ad as hidden, so a game waiting for that event is not left waiting.
  RunFor(0.1f);
  EXPECT_FALSE(Ads().ShowsFullScreenAd());
  EXPECT_EQ(events, (Events{"RewardedDisplayed", "RewardedHidden"}));
  // And the next ad builds it again.
  Ads().LoadInterstitial(kUnit);
  RunFor(1.1f);
  Ads().ShowInterstitial(kUnit);
  EXPECT_TRUE(Shown("Ad Overlay/Interstitial"));
}

// There are no expectations here: the test passes if the world can be taken down with the banner
// and a video on the screen without a crash.
TEST(DesktopAdNetworkLifetime, AWorldDestroyedWhileAnAdShowsLeavesNothingDangling) {
  Log::SetQuiet(true);
  {
    auto world = std::make_unique<World>();
    world->GetInput().SetScreenSize({540, 960});
    AdService& ads = world->GetAds();
    ads.CreateBanner(kUnit, BannerPosition::BottomCenter);
    ads.ShowBanner(kUnit);
    ads.LoadRewarded(kUnit);
    // About 1.17 s, past the default load delay, so the video is ready to show.
    for (int i = 0; i < 70; ++i) world->Step(kFrame);
    ads.ShowRewarded(kUnit);
    world->Step(kFrame);
  }
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace hex

/*
 * Plays the part of an ad service on the desktop, with made-up interstitials, rewarded videos and
 * a banner drawn on an overlay canvas of its own. Requests change the state here and put their
 * outcome in a queue of timed events; Update moves the clock, delivers the events that are due and
 * then advances the full-screen ad on show. Without regular Update calls no load finishes and no
 * countdown runs. An interstitial or video must be loaded before it can be shown, and one showing
 * uses it up. The overlay is built on first need, and the refresh methods copy the current state
 * onto its objects.
 */
#include "platform/desktop_ad_network.h"

#include <algorithm>
#include <cmath>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/settings.h"
#include "platform/world.h"

namespace hex {
namespace {

constexpr const char* kOverlayName = "Ad Overlay";
// Slack for comparing times: a clock summed from many frame steps can land a hair short of an
// event's due time, which would hold the event back a whole frame.
constexpr double kTimeEpsilon = 1e-6;
// The strip across the bottom that holds the 320x50 banner.
constexpr float kBannerHeight = 50;

constexpr Color Rgb(uint32_t rgb, float alpha = 1) {
  // Takes one byte per channel, red highest: for 0xF6F1E7 red is 0xF6 = 246, so 246 / 255 = about
  // 0.965.
  return {static_cast<float>((rgb >> 16) & 255) / 255, static_cast<float>((rgb >> 8) & 255) / 255,
          static_cast<float>(rgb & 255) / 255, alpha};
}

// The game's palette (content/README.md).
constexpr Color kPanel = Rgb(0xF6F1E7);
constexpr Color kPanelDeep = Rgb(0xEAE1CF);
constexpr Color kInk = Rgb(0x2E2A24);
constexpr Color kInkSoft = Rgb(0x6B6152);
constexpr Color kAccent = Rgb(0x3EBB70);
constexpr Color kHudBar = Rgb(0x1F2A36);
constexpr Color kHudInk = Color::White();
constexpr Color kHover = Rgb(0xF2F2F2);
constexpr Color kPressed = Rgb(0xC9C9C9);

constexpr float kCaption = 18, kBody = 22, kTitle = 28;

// Where an element sits in its parent: anchors, pivot, anchored position and size (see RectTransform).
struct Place {
  // An element given no anchors or pivot is centred in its parent.
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vec2 position;
  Vec2 size;
};

Place Stretch() {
  // The anchors span the whole parent and the size is added to that span, so a size of zero fills
  // the parent exactly.
  return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};
}

// Anchored and pivoted at the same point of the parent (0..1 on each axis).
Place At(Vec2 anchor, Vec2 position, Vec2 size) {
  // Because the pivot equals the anchor, offsets count from the matching edge: anchor {1, 1} with
  // position {-24, -24} puts the element's top right corner 24 in from the parent's top right
  // corner.
  return {anchor, anchor, anchor, position, size};
}

GameObject* Element(World& world, const char* name, GameObject& parent, const Place& place) {
  GameObject* o = world.CreateObject(name, &parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = place.anchorMin;
  rt->anchorMax = place.anchorMax;
  rt->pivot = place.pivot;
  rt->sizeDelta = place.size;
  rt->SetAnchoredPosition(place.position);
  return o;
}

// Taps pass through by default; only images that must catch them, such as covers and buttons, set
// `raycastTarget`.
Image* Paint(GameObject& o, Color color, float cornerRadius = 0, bool raycastTarget = false) {
  auto* image = o.AddComponent<Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  image->raycastTarget = raycastTarget;
  return image;
}

RichText* Write(GameObject& o, const std::string& text, float size, Color color,
                TextAlignH align = TextAlignH::Center) {
  auto* label = o.AddComponent<RichText>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = align;
  label->verticalAlignment = TextAlignV::Middle;
  // Labels lie on top of buttons, so they must not catch the taps meant for the image beneath.
  label->raycastTarget = false;
  return label;
}

// A number setting kept to [low, high], or the fallback when unset or not a number.
float NumberIn(const Settings& settings, const char* name, double fallback, double low, double high) {
  double value = settings.Number(name, fallback);
  // This has to come before the clamp: every comparison with NaN is false, so std::clamp would
  // hand NaN back unchanged.
  if (std::isnan(value)) value = fallback;
  return static_cast<float>(std::clamp(value, low, high));
}

// A length of time from the settings: none below 0, none beyond a year.
float Seconds(const Settings& settings, const char* name, double fallback) {
  return NumberIn(settings, name, fallback, 0, 365 * 24 * 3600.0);
}

int WholeSecondsLeft(float seconds) {
  // Rounds up, so 2.3 s left reads as 3 and 0 appears only when the time is over. The small
  // subtraction absorbs float error: 3.00005 gives 3, not 4, and 0 gives ceil(-0.0001) = 0.
  return static_cast<int>(std::ceil(std::max(0.0f, seconds) - 1e-4f));
}

}  // namespace

DesktopAdNetwork::Tuning DesktopAdNetwork::Tuning::From(const Settings& settings) {
  Tuning t;
  t.initDelay = Seconds(settings, "adsInitDelay", t.initDelay);
  t.loadDelay = Seconds(settings, "adsLoadDelay", t.loadDelay);
  t.fillRate = NumberIn(settings, "adsFillRate", t.fillRate, 0, 1);
  // Rounded to the nearest whole number of loads, so 2.6 means 3.
  t.failLoads = static_cast<int>(std::round(NumberIn(settings, "adsFailLoads", 0, 0, 1e6)));
  // Works as a switch: the range reaches down to -1 so that negative values also count as on, and
  // only 0 is off.
  t.failDisplay = NumberIn(settings, "adsFailDisplay", 0, -1, 1) != 0;
  t.interstitialCloseDelay = Seconds(settings, "adsInterstitialCloseDelay", t.interstitialCloseDelay);
  t.rewardedSeconds = Seconds(settings, "adsRewardedSeconds", t.rewardedSeconds);
  return t;
}

DesktopAdNetwork::DesktopAdNetwork(World& world, const Settings& settings)
    : world_(world), tuning_(Tuning::From(settings)) {}

DesktopAdNetwork::~DesktopAdNetwork() {
  // The reference is empty when the overlay was never built or has already been destroyed, and
  // then there is nothing to remove. Otherwise the world is used here, so it must outlive this
  // object.
  GameObject* root = overlay_.root.Get();
  if (!root) return;
  // Gone from the screen and from World::Find at once; the objects themselves go at the end of the frame.
  root->SetName(std::string(kOverlayName) + " (closed)");
  root->SetActive(false);
  world_.Destroy(root);
}

// --- Start-up --------------------------------------------------------------------------------------------

void DesktopAdNetwork::SetSdkKey(const std::string& sdkKey) {
  // The overlay's texts read this flag while they are built, so set the key before the first ad or
  // banner is shown; a later change does not reword an existing overlay.
  testMode_ = !Settings::IsAdServiceSdkKey(sdkKey);
}

// Further calls do nothing, so the initialized event is queued once. Even with a delay of 0 it
// waits for an Update.
void DesktopAdNetwork::Start() {
  if (started_) return;
  started_ = true;
  Log::Info(testMode_ ? "Ads: the desktop ad network starts in test mode (no valid SDK key set)"
                      : "Ads: the desktop ad network starts");
  Queue(tuning_.initDelay, [this] { RaiseInitialized(); });
}

// --- Events ----------------------------------------------------------------------------------------------

void DesktopAdNetwork::Queue(float delay, std::function<void()> deliver) {
  // Nothing is called from here, so a caller's handler never runs inside its own request. The
  // rising order number keeps events with the same due time in the order they were queued.
  pending_.push_back({clock_ + delay, ++lastOrder_, std::move(deliver)});
}

void DesktopAdNetwork::Update(float deltaSeconds) {
  clock_ += std::max(0.0f, deltaSeconds);
  DeliverDueEvents();
  // Runs after the delivery, so an event queued while the ad advances, such as its closing, goes
  // out in the next Update at the earliest.
  AdvanceFullScreen(std::max(0.0f, deltaSeconds));
}

void DesktopAdNetwork::DeliverDueEvents() {
  // Events queued by the handlers called here wait for the next Update.
  std::vector<Pending> due, later;
  // Splits the queue before any handler runs: handlers may queue more events, and growing
  // `pending_` while looping over it would break the loop.
  for (Pending& p : pending_) (p.due <= clock_ + kTimeEpsilon ? due : later).push_back(std::move(p));
  pending_.swap(later);
  // One long frame can make several events due, and the queue is in order of request, not of time.
  // Events due at 0.5 and 0.2 that both fall in a 0.6 s frame are delivered as 0.2, then 0.5.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Pending& p : due) p.deliver();
}

// --- Interstitial and rewarded video ---------------------------------------------------------------------

bool DesktopAdNetwork::LoadFinds(FullScreenAd& ad) {
  // Counts every load that gets this far, separately for each kind of ad. With `failLoads` at 2,
  // loads 1 and 2 fail and load 3 goes on to the fill rate.
  if (++ad.loads <= tuning_.failLoads) return false;
  if (tuning_.fillRate >= 1) return true;
  // The world's numbers, so a run with a seed is repeatable; drawn only when the fill rate leaves a chance,
  // so the usual settings do not shift the game's own draws.
  return tuning_.fillRate > 0 && world_.GetRandom().Range(0.0f, 1.0f) < tuning_.fillRate;
}

void DesktopAdNetwork::Load(FullScreenAd& ad, const std::string& unit, UnitHandler loaded,
                            ErrorHandler failed) {
  // An ad on its way or waiting to be shown serves this request too.
  if (ad.state != LoadState::Empty) return;
  // Set before anything is queued, so further requests return early until the outcome arrives, and
  // only one load per kind is under way.
  ad.state = LoadState::Loading;
  ad.unit = unit;
  // Decided at the request, not at delivery, so random draws follow the order of the requests
  // whatever the delays are.
  bool finds = LoadFinds(ad);
  // `ad` is captured by reference, so it must live as long as the queue; both callers pass a
  // member of this object. The state changes before the handler is called, so a loaded handler can
  // show the ad at once and a failed handler can ask for another.
  Queue(tuning_.loadDelay, [&ad, unit, finds, loaded = std::move(loaded), failed = std::move(failed)] {
    ad.state = finds ? LoadState::Ready : LoadState::Empty;
    if (finds)
      loaded(unit);
    else
      failed(unit, kErrorNoFill);
  });
}

// Returns true when the caller may put the ad on screen. Otherwise it queues the failure event
// itself, and the caller only has to return.
bool DesktopAdNetwork::TakeForShowing(FullScreenAd& ad, const std::string& unit,
                                      ErrorHandler failedToDisplay) {
  int error = 0;
  // A refusal here leaves the ad's state alone: a ready ad refused because another is on show can
  // still be shown later.
  if (showing_ != Showing::None || ad.state != LoadState::Ready || ad.unit != unit) {
    error = kErrorNotReady;
  } else {
    ad.state = LoadState::Empty;  // a shown ad is used up, whether it displays or not
    if (tuning_.failDisplay) error = kErrorDisplayFailed;
  }
  if (error == 0) return true;
  Queue(0, [unit, error, failedToDisplay = std::move(failedToDisplay)] { failedToDisplay(unit, error); });
  return false;
}

void DesktopAdNetwork::LoadInterstitial(const std::string& adUnitId) {
  Load(
      interstitial_, adUnitId, [this](const std::string& u) { RaiseInterstitialLoaded(u); },
      [this](const std::string& u, int e) { RaiseInterstitialLoadFailed(u, e); });
}

bool DesktopAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
  return interstitial_.state == LoadState::Ready && interstitial_.unit == adUnitId;
}

void DesktopAdNetwork::ShowInterstitial(const std::string& adUnitId) {
  if (!TakeForShowing(interstitial_, adUnitId,
                      [this](const std::string& u, int e) { RaiseInterstitialFailedToDisplay(u, e); }))
    return;
  // Set before the overlay is brought up, because the refresh picks the visible panel from it.
  showing_ = Showing::Interstitial;
  showingUnit_ = adUnitId;
  shownSeconds_ = 0;
  EnsureOverlay();
  // Needed even after EnsureOverlay, which refreshes only when it builds a new overlay and returns
  // at once when one exists.
  RefreshFullScreen();
}

void DesktopAdNetwork::LoadRewarded(const std::string& adUnitId) {
  Load(
      rewarded_, adUnitId, [this](const std::string& u) { RaiseRewardedLoaded(u); },
      [this](const std::string& u, int e) { RaiseRewardedLoadFailed(u, e); });
}

bool DesktopAdNetwork::IsRewardedReady(const std::string& adUnitId) const {
  return rewarded_.state == LoadState::Ready && rewarded_.unit == adUnitId;
}

void DesktopAdNetwork::ShowRewarded(const std::string& adUnitId) {
  if (!TakeForShowing(rewarded_, adUnitId,
                      [this](const std::string& u, int e) { RaiseRewardedFailedToDisplay(u, e); }))
    return;
  showing_ = Showing::Rewarded;
  showingUnit_ = adUnitId;
  shownSeconds_ = 0;
  // Without this reset, a second video would count as already rewarded and never raise its reward.
  rewardGranted_ = false;
  EnsureOverlay();
  RefreshFullScreen();
  // Queued before the video can be closed, so the displayed event goes out ahead of the hidden
  // one.
  Queue(0, [this, adUnitId] { RaiseRewardedDisplayed(adUnitId); });
}

bool DesktopAdNetwork::ShowsFullScreenAd() const {
  return showing_ != Showing::None;
}

void DesktopAdNetwork::AdvanceFullScreen(float deltaSeconds) {
  if (showing_ == Showing::None) return;
  // Someone destroyed the overlay: the ad can no longer be seen or closed, so it counts as closed.
  if (!overlay_.root) {
    CloseFullScreen();
    return;
  }
  shownSeconds_ += deltaSeconds;
  // Esc and the phone's back key act as the close control, once it is there.
  const Input& input = world_.GetInput();
  // A close returns before the reward check below, so a frame that closes the video grants
  // nothing.
  if ((input.KeyUp("escape") || input.KeyUp("ac back")) && CanClose()) {
    CloseFullScreen();
    return;
  }
  bool rewardDue =
      showing_ == Showing::Rewarded && !rewardGranted_ && shownSeconds_ >= tuning_.rewardedSeconds;
  // Set before the refresh, so the countdown text switches in this same frame, and before the
  // event, so the reward is given once per showing.
  if (rewardDue) rewardGranted_ = true;
  RefreshFullScreen();
  // Raised directly instead of queued, so it comes before the hidden event. It stays last because
  // the handler may change the state this method works on.
  if (rewardDue) RaiseRewardedReceivedReward(showingUnit_, AdReward{"reward", 1});
}

// A rewarded video can be closed at any time. An interstitial uses the same rounding as its
// countdown, so the keys start to work when the close button appears: with a delay of 5 s, 4.5 s
// shown leaves 1 and refuses, 5 s leaves 0 and allows.
bool DesktopAdNetwork::CanClose() const {
  return showing_ == Showing::Rewarded ||
         (showing_ == Showing::Interstitial &&
          WholeSecondsLeft(tuning_.interstitialCloseDelay - shownSeconds_) <= 0);
}

void DesktopAdNetwork::CloseFullScreen() {
  Showing was = showing_;
  if (was == Showing::None) return;
  // Cleared at once, so a repeated close does nothing and a new ad may be shown before the hidden
  // event is delivered.
  showing_ = Showing::None;
  // Copied because the next ad shown overwrites `showingUnit_`, possibly before the queued event
  // runs.
  std::string unit = showingUnit_;
  RefreshFullScreen();
  if (was == Showing::Interstitial)
    Queue(0, [this, unit] { RaiseInterstitialHidden(unit); });
  else
    Queue(0, [this, unit] { RaiseRewardedHidden(unit); });
}

// Only reports the click: the video stays open and its countdown goes on.
void DesktopAdNetwork::ClickRewarded() {
  if (showing_ != Showing::Rewarded) return;
  std::string unit = showingUnit_;
  Queue(0, [this, unit] { RaiseRewardedClicked(unit); });
}

// --- Banner ----------------------------------------------------------------------------------------------

void DesktopAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition) {
  // The requested position is ignored, as the strip lies across the bottom. Nothing appears until
  // ShowBanner, and calls naming a different unit from the latest one created here are ignored.
  bannerUnit_ = adUnitId;
  bannerCreated_ = true;
}

void DesktopAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  if (!bannerCreated_ || adUnitId != bannerUnit_) return;
  // Remembered even when there is no overlay yet; BuildBanner paints the strip with it later.
  bannerColor_ = color;
  RefreshBanner();
}

void DesktopAdNetwork::ShowBanner(const std::string& adUnitId) {
  if (!bannerCreated_ || adUnitId != bannerUnit_) return;
  bannerShown_ = true;
  EnsureOverlay();
  RefreshBanner();
}

void DesktopAdNetwork::HideBanner(const std::string& adUnitId) {
  if (!bannerCreated_ || adUnitId != bannerUnit_) return;
  bannerShown_ = false;
  RefreshBanner();
}

float DesktopAdNetwork::BannerHeight() const {
  return bannerShown_ ? kBannerHeight : 0;
}

// --- The overlay -----------------------------------------------------------------------------------------

void DesktopAdNetwork::RefreshBanner() {
  // Each part is looked up anew and skipped when absent, so this can run before the overlay is
  // built or after parts of it were destroyed.
  if (GameObject* banner = overlay_.banner.Get()) banner->SetActive(bannerShown_);
  if (Image* background = overlay_.bannerBackground.Get()) background->color = bannerColor_;
}

// Derives everything from `showing_`, `shownSeconds_` and `rewardGranted_`, so call it after
// changing any of them. With no ad on show it hides both panels.
void DesktopAdNetwork::RefreshFullScreen() {
  if (GameObject* panel = overlay_.interstitial.Get()) panel->SetActive(showing_ == Showing::Interstitial);
  if (GameObject* panel = overlay_.rewarded.Get()) panel->SetActive(showing_ == Showing::Rewarded);
  if (showing_ == Showing::Interstitial) {
    int left = WholeSecondsLeft(tuning_.interstitialCloseDelay - shownSeconds_);
    if (RichText* countdown = overlay_.interstitialCountdown.Get()) {
      // The countdown and the close button share the panel's top right corner, so exactly one of
      // them is active at a time.
      countdown->GetGameObject().SetActive(left > 0);
      countdown->SetText("Close in " + std::to_string(left));
    }
    if (GameObject* close = overlay_.interstitialClose.Get()) close->SetActive(left <= 0);
  }
  if (showing_ == Showing::Rewarded) {
    // With a 30 s video and 7.5 s shown, 22.5 s remain: the text says 23 and the bar is a quarter
    // full. A length of 0 shows a full bar and avoids dividing by zero.
    int left = WholeSecondsLeft(tuning_.rewardedSeconds - shownSeconds_);
    if (RichText* countdown = overlay_.rewardedCountdown.Get())
      countdown->SetText(rewardGranted_ ? "Reward granted: close the video to go on"
                                        : "Reward in " + std::to_string(left));
    if (Image* fill = overlay_.rewardedFill.Get())
      fill->SetFillAmount(
          tuning_.rewardedSeconds > 0 ? std::min(1.0f, shownSeconds_ / tuning_.rewardedSeconds) : 1.0f);
  }
}

void DesktopAdNetwork::EnsureOverlay() {
  if (overlay_.root) return;
  // Drops references left from an overlay that has been destroyed before the new parts are filled
  // in.
  overlay_ = OverlayParts{};
  GameObject* root = world_.CreateObject(kOverlayName);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = kOverlaySortingOrder;
  world_.KeepAcrossLevels(root);
  overlay_.root = root;
  // The banner first, so that a full-screen ad covers it.
  BuildBanner(*root);
  BuildInterstitial(*root);
  BuildRewarded(*root);
  // The new objects take on the remembered state here: a banner that was on before the old overlay
  // was destroyed comes back, even when it is an interstitial that causes the rebuild.
  RefreshBanner();
  RefreshFullScreen();
}

void DesktopAdNetwork::BuildBanner(GameObject& root) {
  // As on a phone: a strip across the bottom in the game's colour, the 320x50 ad itself at its centre.
  // Taps go through it to the game beneath: on this machine a click on the banner has nowhere to lead.
  GameObject* banner =
      Element(world_, "Banner", root, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight}});
  overlay_.banner = banner;
  overlay_.bannerBackground = Paint(*banner, bannerColor_);
  GameObject* creative = Element(world_, "Creative", *banner, At({0.5f, 0}, {0, 0}, {320, 50}));
  Paint(*creative, kPanel);
  GameObject* frame = Element(world_, "Frame", *creative, Stretch());
  const Place edges[] = {{{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 2}},
                         {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 2}},
                         {{0, 0}, {0, 1}, {0, 0.5f}, {}, {2, 0}},
                         {{1, 0}, {1, 1}, {1, 0.5f}, {}, {2, 0}}};
  const char* edgeNames[] = {"Top", "Bottom", "Left", "Right"};
  for (size_t i = 0; i < std::size(edges); ++i)
    Paint(*Element(world_, edgeNames[i], *frame, edges[i]), kInkSoft);
  GameObject* badge = Element(world_, "Badge", *creative, At({0, 0.5f}, {8, 0}, {44, 28}));
  Paint(*badge, kHudBar, 6);
  Write(*Element(world_, "Label", *badge, Stretch()), "Ad", kCaption, kHudInk);
  // The width is 320 - 72 = 248 and the centre is shifted right by 28, so the text runs from 64 to
  // 312: 12 clear of the badge, which ends at 8 + 44 = 52, and 8 short of the right edge.
  GameObject* label = Element(world_, "Label", *creative, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {28, 0}, {-72, 0}});
  overlay_.bannerLabel =
      Write(*label, testMode_ ? "Test banner ad" : "Banner ad", kCaption, kInk, TextAlignH::Left);
}

GameObject* DesktopAdNetwork::BuildFullScreenPanel(GameObject& root, const char* name,
                                                   const std::string& title, const std::string& body) {
  // The cover takes every tap that reaches it: nothing of the game below can be pressed.
  GameObject* panel = Element(world_, name, root, Stretch());
  Paint(*panel, kHudBar, 0, true);
  GameObject* card = Element(world_, "Card", *panel, At({0.5f, 0.5f}, {0, 0}, {440, 520}));
  Paint(*card, kPanel, 18, true);
  GameObject* badge =
      Element(world_, "Badge", *card, At({0, 1}, {24, -24}, {testMode_ ? 120.0f : 64.0f, 36}));
  Paint(*badge, kAccent, 18);
  Write(*Element(world_, "Label", *badge, Stretch()), testMode_ ? "TEST AD" : "AD", kCaption, kHudInk);
  // A width 48 less than the card leaves a margin of 24 on each side. The title starts 84 down, 24
  // below the badge, which ends at 24 + 36 = 60.
  GameObject* heading = Element(world_, "Title", *card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -84}, {-48, 40}});
  Write(*heading, testMode_ ? "Test ad" : title, kTitle, kInk, TextAlignH::Left);
  GameObject* text = Element(world_, "Body", *card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -140}, {-48, 200}});
  RichText* bodyLabel = Write(*text, body, kBody, kInkSoft, TextAlignH::Left);
  // Write centres text vertically; a body of several lines should start right under the title
  // instead.
  bodyLabel->verticalAlignment = TextAlignV::Top;
  return panel;
}

// The button gets a RectTransform but no position or size, so every caller must follow up with
// PlaceAt.
Button* DesktopAdNetwork::BuildButton(GameObject& parent, const char* name, const std::string& label,
                                      bool accent) {
  GameObject* o = world_.CreateObject(name, &parent);
  o->AddComponent<RectTransform>();
  Image* image = Paint(*o, accent ? kAccent : kPanelDeep, 14, true);
  auto* button = o->AddComponent<Button>();
  button->targetGraphic = image;
  button->highlightedColor = kHover;
  button->pressedColor = kPressed;
  Write(*Element(world_, "Label", *o, Stretch()), label, kBody, accent ? kHudInk : kInk);
  return button;
}

namespace {
void PlaceAt(GameObject& o, const Place& place) {
  // The object must already have a RectTransform, as the result is used unchecked.
  auto* rt = o.GetComponent<RectTransform>();
  rt->anchorMin = place.anchorMin;
  rt->anchorMax = place.anchorMax;
  rt->pivot = place.pivot;
  rt->sizeDelta = place.size;
  rt->SetAnchoredPosition(place.position);
}
}  // namespace

void DesktopAdNetwork::BuildInterstitial(GameObject& root) {
  const std::string body = testMode_
                               ? "A test interstitial from the desktop ad network: no ad account is set, "
                                 "so it earns nothing.\n\nThe game goes on when you close it."
                               : "An interstitial from the desktop ad network.\n\nThe game goes on when "
                                 "you close it.";
  GameObject* panel = BuildFullScreenPanel(root, "Interstitial", "Advertisement", body);
  overlay_.interstitial = panel;
  GameObject* countdown = Element(world_, "Countdown", *panel, At({1, 1}, {-24, -24}, {200, 56}));
  overlay_.interstitialCountdown = Write(*countdown, "", kBody, kHudInk, TextAlignH::Right);
  Button* close = BuildButton(*panel, "Close", "Close", false);
  PlaceAt(close->GetGameObject(), At({1, 1}, {-24, -24}, {140, 56}));
  // The test ignores a press that arrives when no interstitial is on show.
  close->AddListener(listenerOwner_, [this] {
    if (showing_ == Showing::Interstitial) CloseFullScreen();
  });
  overlay_.interstitialClose = &close->GetGameObject();
  // Built hidden; the refresh at the end of EnsureOverlay switches on the panel that is needed.
  panel->SetActive(false);
}

void DesktopAdNetwork::BuildRewarded(GameObject& root) {
  GameObject* panel =
      BuildFullScreenPanel(root, "Rewarded", "Rewarded video",
                           "Watch to the end for the reward. Closing the video early earns nothing.");
  overlay_.rewarded = panel;
  Button* close = BuildButton(*panel, "Close", "Close", false);
  PlaceAt(close->GetGameObject(), At({1, 1}, {-24, -24}, {140, 56}));
  close->AddListener(listenerOwner_, [this] {
    if (showing_ == Showing::Rewarded) CloseFullScreen();
  });
  // Relies on the name BuildFullScreenPanel gives the card and is used unchecked, so rename both
  // together.
  GameObject* card = panel->FindChild("Card");
  // Measured up from the card's bottom edge: the button fills 32 to 88, the countdown 112 to 152
  // and this bar 168 to 184. The width of 392 is the card's 440 less two margins of 24.
  GameObject* progress = Element(world_, "Progress", *card, At({0.5f, 0}, {0, 168}, {392, 16}));
  Paint(*progress, kPanelDeep, 8);
  Image* fill = Paint(*Element(world_, "Fill", *progress, Stretch()), kAccent, 8);
  fill->fillMethod = ImageFillMethod::Horizontal;
  overlay_.rewardedFill = fill;
  GameObject* countdown = Element(world_, "Countdown", *card, At({0.5f, 0}, {0, 112}, {392, 40}));
  overlay_.rewardedCountdown = Write(*countdown, "", kBody, kInk);
  Button* learnMore = BuildButton(*card, "Learn More", "Learn more", true);
  PlaceAt(learnMore->GetGameObject(), At({0.5f, 0}, {0, 32}, {220, 56}));
  learnMore->AddListener(listenerOwner_, [this] { ClickRewarded(); });
  panel->SetActive(false);
}

}  // namespace hex

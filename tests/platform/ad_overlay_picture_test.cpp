// The desktop network's ads drawn over the main level as the offscreen program draws them: the
// interstitial, the rewarded video and the banner in the game's transparent white. The pictures go to
// $HEXSTEAD_AD_SCREENSHOTS when it is set (to look at them), else to a folder removed afterwards.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "main_level_fixture.h"
#include "platform/ad_service.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "render/screen.h"

namespace hex {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Rgb {
  int r, g, b;
};

class AdOverlayPictureTest : public MainLevelFixture {
 protected:
  void SetUp() override {
    MainLevelFixture::SetUp();
    world_.GetInput().SetScreenSize({static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)});
    ConnectInterfaceToMainCamera(world_);
    std::string error;
    screen_ = Screen::Open(true, HEXSTEAD_CONTENT_DIR, {}, error);
    if (!screen_) GTEST_SKIP() << error;
    const char* shots = std::getenv("HEXSTEAD_AD_SCREENSHOTS");
    folder_ = shots && *shots ? shots : out_.String();
  }
  void TearDown() override {
    screen_.reset();
    MainLevelFixture::TearDown();
  }

  void RunFor(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world_.Step(kFrame);
  }
  // Draws the frame to `<folder>/<name>.png` and keeps the picture for Pixel().
  void Shot(const std::string& name) {
    std::string error, path = folder_ + "/" + name + ".png";
    screen_->DrawFrame(world_);
    ASSERT_TRUE(screen_->SavePng(path, error)) << error;
    if (picture_) SDL_FreeSurface(picture_);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    picture_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }
  // The colour at x, y from the top left of the last picture.
  Rgb Pixel(int x, int y) const {
    auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture_->pixels) + y * picture_->pitch);
    Uint32 p = row[x];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
  }
  void ExpectColour(int x, int y, Rgb expected) const {
    Rgb got = Pixel(x, y);
    EXPECT_NEAR(got.r, expected.r, 3) << x << "," << y;
    EXPECT_NEAR(got.g, expected.g, 3) << x << "," << y;
    EXPECT_NEAR(got.b, expected.b, 3) << x << "," << y;
  }
  void LoadBoth() {
    AdService& ads = world_.GetAds();
    ads.LoadInterstitial("");
    ads.LoadRewarded("");
    RunFor(1.1f);
  }

  std::unique_ptr<Screen> screen_;
  TempDir out_{"hexstead-ad-pictures"};
  std::string folder_;
  SDL_Surface* picture_ = nullptr;

 public:
  ~AdOverlayPictureTest() override {
    if (picture_) SDL_FreeSurface(picture_);
  }
};

const Rgb kHudBar{0x1F, 0x2A, 0x36}, kPanel{0xF6, 0xF1, 0xE7}, kInkSoft{0x6B, 0x61, 0x52},
    kAccent{0x3E, 0xBB, 0x70};

TEST_F(AdOverlayPictureTest, TheInterstitialCoversTheGameWithItsCardAndThenItsCloseControl) {
  LoadBoth();
  world_.GetAds().ShowInterstitial("");
  RunFor(1);
  Shot("ad_interstitial_countdown");
  ExpectColour(5, 950, kHudBar);  // the game is covered to the edges
  ExpectColour(100, 700, kPanel);
  RunFor(2.5f);
  Shot("ad_interstitial_close");
  ExpectColour(420, 30, Rgb{0xEA, 0xE1, 0xCF});  // the close control, where the countdown was
}

TEST_F(AdOverlayPictureTest, TheRewardedVideoShowsItsProgress) {
  LoadBoth();
  world_.GetAds().ShowRewarded("");
  RunFor(2.5f);
  Shot("ad_rewarded");
  ExpectColour(5, 5, kHudBar);
  ExpectColour(120, 960 - 220 - 168 - 8, kAccent);  // the left half of the bar is filled
  ExpectColour(420, 960 - 220 - 168 - 8, Rgb{0xEA, 0xE1, 0xCF});
}

TEST_F(AdOverlayPictureTest, TheTransparentBannerIsSeenByItsFrameAndBadge) {
  AdService& ads = world_.GetAds();
  ads.CreateBanner("", BannerPosition::BottomCenter);
  ads.SetBannerBackgroundColor("", Color{1, 1, 1, 0});
  ads.ShowBanner("");
  RunFor(1.5f);  // the loading screen is gone
  Shot("ad_banner");
  ExpectColour(270, 910, kInkSoft);  // the frame's top edge
  ExpectColour(121, 935, kHudBar);   // the badge
  ExpectColour(420, 950, kPanel);
}

}  // namespace
}  // namespace hex

// The main level's screens laid out at a portrait phone's size and at two landscape window sizes: nothing
// the player needs lies under the HUD (its stocks bar, the row of offers and boosts, the bottom widgets),
// and every button shown is a finger-sized target wholly on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "core/player_data.h"
#include "main_level_fixture.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "platform/ad_service.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/scroll_view.h"
#include "platform/ui_system.h"
#include "ui/hud_band.h"
#include "ui/ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {
namespace {

constexpr float kFrame = 1.0f / 30;
constexpr float kFingerPixels = 48;

const Vec2 kScreens[] = {{540, 960}, {1920, 1080}, {1280, 720}};

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

bool Overlap(const Rect& a, const Rect& b) {
  Rect both = a.Intersection(b);
  return both.width > 0.5f && both.height > 0.5f;
}

class HudLayoutTest : public MainLevelFixture, public ::testing::WithParamInterface<Vec2> {
 protected:
  void SetUp() override {
    MainLevelFixture::SetUp();
    world_.GetInput().SetScreenSize(GetParam());
    ConnectInterfaceToMainCamera(world_);
    Run(1.2f);  // past the loading screen
    hud_ = world_.FindObjectOfType<UIController>(true);
    panels_ = world_.FindObjectOfType<WorldUIController>(true);
    level_ = world_.FindObjectOfType<LevelController>(true);
    band_ = world_.FindObjectOfType<HudBand>(true);
    ASSERT_TRUE(hud_ && panels_ && level_ && band_);
    ShowEveryOffer();
  }
  void TearDown() override {
    PlayerData::playerData.Reset();
    MainLevelFixture::TearDown();
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world_.Step(kFrame);
  }
  // The four free-resource tabs, the upgrade notice and both boosts, the speed-up running.
  void ShowEveryOffer() {
    for (const Ref<GameObject>* entry :
         {&hud_->addMoneyBtn, &hud_->addFoodBtn, &hud_->addWoodBtn, &hud_->addStoneBtn, &hud_->upgadeBtn,
          &hud_->speedUpPanel, &hud_->resourcesMiningPanel})
      (*entry)->SetActive(true);
    hud_->CollectRewardSpeedUpConstraction();
    Run(0.1f);
  }
  TileController& Tile(int id) {
    GameObject* tile = world_.Find("Map/Tiles/Tile " + std::to_string(id));
    EXPECT_TRUE(tile);
    return *tile->GetComponent<TileController>();
  }
  // The HUD's elements drawn above an element of a canvas of this order (world-space panels are below all).
  std::vector<Rect> HudRects(int above = -1000) const {
    std::vector<Rect> rects;
    for (const std::vector<Ref<GameObject>>* list : {&band_->topElements, &band_->bottomElements})
      for (const Ref<GameObject>& element : *list)
        if (element && element->ActiveInHierarchy() &&
            element->GetComponentInParent<Canvas>()->EffectiveSortingOrder() > above)
          rects.push_back(FrameOf(*element)->rect);
    return rects;
  }
  void ExpectClearOfHud(const Rect& rect, const std::string& what, int above = -1000) {
    for (const Rect& hud : HudRects(above))
      EXPECT_FALSE(Overlap(rect, hud))
          << what << " " << Describe(rect) << " under the HUD at " << Describe(hud);
  }
  void ExpectClearOfHud(const Vec3& worldPoint, const std::string& what) {
    Vec3 at = world_.MainCamera()->WorldToScreenPoint(worldPoint);
    ExpectClearOfHud(Rect{at.x - 1, at.y - 1, 2, 2}, what);
  }
  // Every button shown: at least a finger wide and high, and on the screen (a list's button where its
  // viewport shows it).
  void ExpectFingerSizedButtons() {
    Vec2 screen = world_.GetInput().ScreenSize();
    Rect whole{0, 0, screen.x, screen.y};
    for (const UiElement& e : world_.GetUi().Elements()) {
      if (!e.object->GetComponent<Button>()) continue;
      Rect shown = e.clip ? e.rect.Intersection(*e.clip) : e.rect;
      if (shown.width <= 0 || shown.height <= 0) continue;
      EXPECT_GE(e.rect.width, kFingerPixels) << e.object->Path();
      EXPECT_GE(e.rect.height, kFingerPixels) << e.object->Path();
      EXPECT_EQ(shown.Intersection(whole), shown) << e.object->Path() << " " << Describe(shown);
    }
  }
  // The buttons of the open lists, where their viewports show them, are clear of the HUD and of the banner.
  void ExpectListButtonsClearOfHud() {
    GameObject* banner = world_.Find("Ad Overlay/Banner");
    ASSERT_TRUE(banner && banner->ActiveInHierarchy()) << "the banner shows with a menu";
    const Rect bannerRect = FrameOf(*banner)->rect;
    for (const UiElement& e : world_.GetUi().Elements())
      if (e.clip && e.object->GetComponent<Button>()) {
        Rect shown = e.rect.Intersection(*e.clip);
        if (shown.width <= 0 || shown.height <= 0) continue;
        ExpectClearOfHud(shown, e.object->Path(), e.sortingOrder);
        EXPECT_FALSE(Overlap(shown, bannerRect)) << e.object->Path() << " under the banner";
      }
  }
  // Every open list scrolled to its end shows the end of its cards, above the banner.
  void ExpectListEndsInViewAboveTheBanner() {
    const float bannerTop = world_.GetAds().BannerHeight();
    ASSERT_GT(bannerTop, 0);
    for (const UiElement& e : world_.GetUi().Elements())
      if (auto* list = e.object->GetComponent<ScrollView>()) {
        list->ScrollBy({0, 100000});
        EXPECT_GE(list->content->ScreenRect().y, list->ViewportRect().y - 0.5f) << e.object->Path();
        EXPECT_GE(list->ViewportRect().y, bannerTop) << e.object->Path();
      }
  }

  UIController* hud_ = nullptr;
  WorldUIController* panels_ = nullptr;
  LevelController* level_ = nullptr;
  HudBand* band_ = nullptr;
};

TEST_P(HudLayoutTest, TheHudWithEveryOfferShownLeavesTheCapitalInViewAndHasFingerSizedButtons) {
  ExpectClearOfHud(Tile(0).positionTile, "the capital");
  ExpectFingerSizedButtons();
  const std::vector<Rect> rects = HudRects();
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j)
      EXPECT_FALSE(Overlap(rects[i], rects[j])) << Describe(rects[i]) << " on " << Describe(rects[j]);
}

// Each world panel over a tile at the top of the view, the bottom and the middle stays whole between the
// HUD's bands.
TEST_P(HudLayoutTest, TheWorldPanelsStayBetweenTheHudBands) {
  struct Panel {
    const char* name;
    // Plain functions: the sanitizer build misreads calls through member-function pointers in a table.
    GameObject* (*show)(WorldUIController&, Vec3);
    int tile;
  };
  const Panel panels[] = {
      {"open tile",
       [](WorldUIController& w, Vec3 at) {
         w.OpenTileShow(at);
         return w.openTile.Get();
       },
       2},
      {"building",
       [](WorldUIController& w, Vec3 at) {
         w.isBuildingShow(at);
         return w.isBuilding.Get();
       },
       0},
      {"capital",
       [](WorldUIController& w, Vec3 at) {
         w.CapitalShow(at);
         return w.capital.Get();
       },
       0},
  };
  Camera& camera = *world_.MainCamera();
  const Vec2 screen = world_.GetInput().ScreenSize();
  for (const Panel& p : panels)
    for (float height : {0.98f, 0.5f, 0.02f}) {
      SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(height) + " of the screen's height");
      hud_->CloseAllMenu();
      TileController& tile = Tile(p.tile);
      panels_->tileController = &tile;
      // The point of the ground seen at that height of the screen, at the tile's side.
      Ray ray = camera.ScreenPointToRay({screen.x / 2, screen.y * height});
      Vec3 at = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
      GameObject* panel = p.show(*panels_, at);
      Run(0.1f);
      std::optional<UiFrame> frame = FrameOf(panel->GetComponentInChildren<Canvas>()->GetGameObject());
      ASSERT_TRUE(frame);
      ExpectClearOfHud(frame->rect, p.name);
      ExpectFingerSizedButtons();
    }
}

TEST_P(HudLayoutTest, EveryBuildMenuAndTheResearchMenuShowTheirButtonsClearOfTheHud) {
  for (GameObject* group : {hud_->notResorceBuildings.Get(), hud_->woodResorceBuildings.Get(),
                            hud_->stoneResorceBuildings.Get(), hud_->lakeResorceBuildings.Get(),
                            hud_->animalsResorceBuildings.Get(), hud_->oilResorceBuildings.Get()}) {
    SCOPED_TRACE(group->Path());
    hud_->CloseAllMenu();
    hud_->SetupBuildingsSettings();
    hud_->newBuildingShow = true;
    hud_->menuNewBuilding->SetActive(true);
    group->SetActive(true);
    world_.GetAds().ShowBanner(hud_->aDManager->bannerAdUnitId);
    Run(0.1f);
    ExpectListButtonsClearOfHud();
    ExpectListEndsInViewAboveTheBanner();
    ExpectFingerSizedButtons();
  }
  hud_->CloseAllMenu();
  hud_->MenuStudyShow();
  Run(0.1f);
  ExpectListButtonsClearOfHud();
  ExpectListEndsInViewAboveTheBanner();
  ExpectFingerSizedButtons();
}

// A phone's notch and rounded corners (the safe-area settings): the HUD, with every offer shown, keeps
// inside the safe area, and so does the panel area the world panels are kept in. The notch is at the top
// of a portrait screen and at a side of a landscape one.
TEST_P(HudLayoutTest, TheHudAndThePanelAreaKeepInsideTheSafeArea) {
  const bool landscape = GetParam().x > GetParam().y;
  world_.GetUi().safeArea = landscape ? UiSystem::Insets{.top = 0, .bottom = 20, .left = 44, .right = 16}
                                      : UiSystem::Insets{.top = 44, .bottom = 20, .left = 0, .right = 0};
  Run(0.1f);
  const Rect safe = world_.GetUi().SafeRect();
  for (const UiElement& e : world_.GetUi().Elements()) {
    if (e.worldSpace || e.clip || !(e.rect.width > 0 && e.rect.height > 0)) continue;
    SCOPED_TRACE(e.object->Path() + " at " + Describe(e.rect));
    EXPECT_GE(e.rect.x, safe.x - 0.5f);
    EXPECT_LE(e.rect.Right(), safe.Right() + 0.5f);
    EXPECT_LE(e.rect.Top(), safe.Top() + 0.5f);
  }
  const Rect area = band_->PanelArea();
  EXPECT_GE(area.x, safe.x);
  EXPECT_LE(area.Right(), safe.Right());
  EXPECT_LE(area.Top(), safe.Top());
  EXPECT_GE(area.y, safe.y);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, HudLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Vec2>& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace hex

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/canvas.h"
#include "platform/icon_set.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/scroll_view.h"
#include "platform/world.h"
#include "render/icon_atlas.h"
#include "render/picture_cache.h"
#include "render/text_renderer.h"
#include "render/ui_renderer.h"

namespace hex {
namespace {

// Draws into a software renderer on a plain surface: no video driver involved.
class UiRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    text = std::make_unique<TextRenderer>(renderer, FindFontFile());
    icons = std::make_unique<IconAtlas>(renderer, text.get());
    pictures = std::make_unique<PictureCache>(renderer, *icons, "content");
    world.GetInput().SetScreenSize({540, 960});
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override {
    pictures.reset();
    icons.reset();
    text.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  GameObject* Element(const char* name, GameObject* parent, Vec2 size) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->sizeDelta = size;
    return o;
  }

  GameObject* Panel(const char* name, GameObject* parent, Color color) {
    GameObject* o = Element(name, parent, {100, 100});  // at the screen centre
    o->AddComponent<Image>()->color = color;
    return o;
  }
  // The colour drawn at the screen centre, 0xRRGGBB.
  Uint32 CentreColour() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    UiRenderer draw(renderer, *text, *pictures, *icons);
    draw.Draw(world, 1.0f);
    SDL_RenderFlush(renderer);
    return static_cast<Uint32*>(surface->pixels)[480 * surface->pitch / 4 + 270] & 0xFFFFFF;
  }

  World world;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextRenderer> text;
  std::unique_ptr<IconAtlas> icons;
  std::unique_ptr<PictureCache> pictures;
  GameObject* canvas = nullptr;
};

TEST_F(UiRendererTest, ScrollViewsOfAnyScaleClipWithoutTrouble) {
  for (float scale : {1e30f, NAN}) {
    GameObject* list = Element("List", canvas, {200, 200});
    list->GetTransform().SetLocalScale({scale, scale, 1});
    list->AddComponent<ScrollView>();
    GameObject* row = Element("Row", list, {200, 40});
    row->AddComponent<Image>();
    row->AddComponent<RichText>()->text = "<sprite name=Money> 70";
    UiRenderer draw(renderer, *text, *pictures, *icons);
    draw.Draw(world, 1.0f);
    world.Destroy(list);
    world.Step(0.1f);
  }
}

TEST_F(UiRendererTest, LabelsDrawIconsAddedToTheIconSetWithTheirPictures) {
  IconSet::Default().Add("TestCoin", "icons/Money");
  GameObject* label = Element("Label", canvas, {200, 40});  // x 170..370, top 460 on the drawn screen
  label->AddComponent<RichText>()->text = "<sprite name=TestCoin>";
  UiRenderer draw(renderer, *text, *pictures, *icons);
  draw.Draw(world, 1.0f);
  SDL_RenderFlush(renderer);
  auto pixel = [&](int x, int y) {
    return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  };
  EXPECT_NE(pixel(188, 482) & 0xFFFFFF, 0u);  // the middle of the icon square
}

TEST_F(UiRendererTest, HidingAndShowingKeepsTheDrawOrder) {
  constexpr Uint32 kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBlack = 0;
  GameObject* back = Panel("Back", canvas, {1, 0, 0, 1});
  GameObject* front = Panel("Front", canvas, {0, 1, 0, 1});
  GameObject* menu = world.CreateObject("Menu");
  menu->AddComponent<Canvas>()->sortingOrder = -1;
  GameObject* underAll = Panel("UnderAll", menu, {0, 0, 1, 1});
  struct Step {
    const char* what;
    GameObject* object;
    bool active;
    Uint32 expected;
  };
  const Step steps[] = {
      {"later in the hierarchy on top", nullptr, true, kGreen},
      {"the front panel hidden", front, false, kRed},
      {"the front panel shown", front, true, kGreen},
      {"the back panel hidden", back, false, kGreen},
      {"the back panel shown again stays behind", back, true, kGreen},
      {"the front canvas hidden", canvas, false, kBlue},
      {"the front canvas shown again: its sorting order still wins", canvas, true, kGreen},
      {"the lower canvas alone", canvas, false, kBlue},
      {"nothing shown", underAll, false, kBlack},
  };
  for (const Step& step : steps) {
    if (step.object) step.object->SetActive(step.active);
    EXPECT_EQ(CentreColour(), step.expected) << step.what;
  }
}

}  // namespace
}  // namespace hex

/*
 * Draws interface elements into a 540x960 surface in memory and judges the result by reading
 * single pixels back. The fixture builds the renderer, the text, icon and picture caches and a
 * world with one canvas. A test then places elements, draws a frame over black or grey and
 * compares colours at points worked out from the layout. The world and the surface have the same
 * size and the scale is 1, so one unit is one pixel, but the world counts y upwards and the
 * surface downwards. The last tests load a whole scene instead of building one.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/icon_set.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/scene_loader.h"
#include "platform/scroll_view.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "render/icon_atlas.h"
#include "render/picture_cache.h"
#include "render/text_renderer.h"
#include "render/ui_renderer.h"
#include "render/world_renderer.h"

namespace hex {
namespace {

// Draws into a software renderer on a plain surface: no video driver involved.
class UiRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Four bytes a pixel in this format let the tests read the surface as an array of Uint32.
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    text = std::make_unique<TextRenderer>(renderer, FindFontFile());
    // The icons keep to the text renderer and the pictures to the icons, so they are built in this
    // order and released in the reverse one.
    icons = std::make_unique<IconAtlas>(renderer, text.get());
    pictures = std::make_unique<PictureCache>(renderer, *icons, "content");
    world.GetInput().SetScreenSize({540, 960});
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override {
    // These were built on the renderer and must go before it, and the renderer before the surface
    // it draws into.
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

  // Centred on the 540x960 screen, the panel covers x 220 to 320 and y 430 to 530, the numbers
  // behind most pixel checks below.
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
    // SDL may queue drawing commands, so they are flushed before the pixels are read; otherwise
    // the surface could still hold the last picture.
    SDL_RenderFlush(renderer);
    // The pitch is the length of a row in bytes, so a quarter of it is the length in pixels. The
    // mask drops the alpha byte.
    return static_cast<Uint32*>(surface->pixels)[480 * surface->pitch / 4 + 270] & 0xFFFFFF;
  }

  // Draws the interface over a plain grey backdrop.
  void DrawOverGrey() {
    SDL_SetRenderDrawColor(renderer, 0x80, 0x80, 0x80, 255);
    SDL_RenderClear(renderer);
    UiRenderer draw(renderer, *text, *pictures, *icons);
    draw.Draw(world, 1.0f);
    SDL_RenderFlush(renderer);
  }
  // 0xRRGGBB at a drawn pixel (x right, y down from the top left).
  Uint32 Pixel(int x, int y) const {
    return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
  }
  // The sum of the three channels, from 0 for black to 765 for white. The grey backdrop gives 3 *
  // 128 = 384.
  static int Brightness(Uint32 rgb) { return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF); }

  static constexpr Uint32 kGrey = 0x808080;

  World world;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextRenderer> text;
  std::unique_ptr<IconAtlas> icons;
  std::unique_ptr<PictureCache> pictures;
  GameObject* canvas = nullptr;
};

// There is no expectation here: the test passes if extreme and undefined scales, and the clip
// rectangles made from them, are drawn without a crash.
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
  // A new surface is all zero and nothing clears it here, so a pixel other than zero must have
  // been drawn by the label. The icon stands at the label's left end, which starts at x 170.
  EXPECT_NE(pixel(188, 482) & 0xFFFFFF, 0u);  // the middle of the icon square
}

TEST_F(UiRendererTest, HidingAndShowingKeepsTheDrawOrder) {
  constexpr Uint32 kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBlack = 0;
  GameObject* back = Panel("Back", canvas, {1, 0, 0, 1});
  GameObject* front = Panel("Front", canvas, {0, 1, 0, 1});
  GameObject* menu = world.CreateObject("Menu");
  // The menu is created after the first canvas and would lie above it by hierarchy alone. The
  // lower sorting order puts it beneath.
  menu->AddComponent<Canvas>()->sortingOrder = -1;
  GameObject* underAll = Panel("UnderAll", menu, {0, 0, 1, 1});
  struct Step {
    const char* what;
    GameObject* object;
    bool active;
    Uint32 expected;
  };
  // The steps build on each other: what one hides stays hidden until a later one shows it. In the
  // last step the front canvas is still hidden from the step before, so hiding the blue panel
  // leaves black.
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
    // The first step has no object and checks the scene as it was built.
    if (step.object) step.object->SetActive(step.active);
    EXPECT_EQ(CentreColour(), step.expected) << step.what;
  }
}

// A 100x100 panel at the screen centre covers x 220..320 and y 430..530 on the drawn screen.
TEST_F(UiRendererTest, RoundedPanelsLeaveTheirCornersOpenAndKeepTheirEdges) {
  Image* image = Panel("Panel", canvas, {1, 1, 1, 1})->GetComponent<Image>();
  image->cornerRadius = 20;
  DrawOverGrey();
  // The corner's arc has its centre at (240, 450) and radius 20. The middle of this pixel lies
  // 18.5 away on both axes, about 26 in all, so it is outside the arc.
  EXPECT_EQ(Pixel(221, 431), kGrey) << "the corner is cut away";
  EXPECT_EQ(Pixel(318, 528), kGrey) << "the opposite corner too";
  EXPECT_EQ(Pixel(270, 432), 0xFFFFFFu) << "the middle of the top edge is filled";
  EXPECT_EQ(Pixel(222, 480), 0xFFFFFFu) << "the middle of the left edge is filled";
  // Where the arc crosses a pixel the edge is smoothed: neither backdrop nor panel.
  int partial = 0;
  for (int x = 220; x < 240; ++x) {
    // On this row the arc crosses at about x 225: its middle is 13.5 above the arc's centre, and
    // sqrt(400 - 182) is about 14.8 to the left of 240.
    Uint32 c = Pixel(x, 436);
    partial += c != kGrey && c != 0xFFFFFF;
  }
  EXPECT_GT(partial, 0) << "the rounded edge is smoothed";
}

// Large opaque plain panels hide the world under them, less their rounded corners; see-through, small or
// pressable ones do not.
TEST_F(UiRendererTest, OnlyLargeOpaquePlainPanelsCoverTheWorld) {
  // The one element that qualifies. Of the others, one is too small, one is half transparent and
  // one carries a Button.
  GameObject* sheet = Element("Sheet", canvas, {400, 600});
  Image* image = sheet->AddComponent<Image>();
  image->cornerRadius = 20;
  Element("Small", canvas, {100, 100})->AddComponent<Image>();
  Element("Glass", canvas, {400, 400})->AddComponent<Image>()->color = {1, 1, 1, 0.5f};
  GameObject* press = Element("Press", canvas, {400, 400});
  press->AddComponent<Image>();
  press->AddComponent<Button>();
  UiRenderer draw(renderer, *text, *pictures, *icons);
  std::vector<SDL_FRect> covers = draw.Prepare(world);
  ASSERT_EQ(covers.size(), 1u);
  // The sheet's left edge is at (540 - 400) / 2 = 70 and its top at (960 - 600) / 2 = 180. The
  // corner radius of 20 is taken off all four sides, leaving 360 by 560.
  EXPECT_FLOAT_EQ(covers[0].x, 70 + 20);
  EXPECT_FLOAT_EQ(covers[0].y, 180 + 20);
  EXPECT_FLOAT_EQ(covers[0].w, 400 - 40);
  EXPECT_FLOAT_EQ(covers[0].h, 600 - 40);
}

// An opaque panel's middle is filled as rectangles: at any fractional place and size it paints solid
// exactly the pixels its see-through twin, drawn all in triangles, paints solid.
TEST_F(UiRendererTest, OpaquePanelsCoverTheSamePixelsAsTheirSeeThroughTwins) {
  GameObject* panel = Element("Panel", canvas, {200.6f, 120.3f});
  Image* image = panel->AddComponent<Image>();
  image->cornerRadius = 18;
  for (int step = 0; step < 16; ++step) {
    // The sixteen steps run through the pairs of quarter-pixel offsets from 0 to 0.75. Step 6, for
    // example, moves the panel by (0.5, 0.25).
    const Vec2 at{0.25f * static_cast<float>(step % 4), 0.25f * static_cast<float>(step / 4)};
    panel->GetComponent<RectTransform>()->SetAnchoredPosition(at);
    std::vector<bool> covered[2];
    for (int look = 0; look < 2; ++look) {
      // At 0.99 the panel counts as see-through, yet white over the grey still comes to about 254
      // a channel, above the 250 that counts as solid below.
      image->color = look == 0 ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.99f};
      DrawOverGrey();
      // This window holds the panel at each offset with room to spare, so a stray pixel outside
      // its edge is noticed too.
      for (int y = 400; y < 560; ++y)
        for (int x = 150; x < 390; ++x) covered[look].push_back(Brightness(Pixel(x, y)) >= 3 * 250);
    }
    EXPECT_EQ(covered[0], covered[1]) << at.x << ", " << at.y;
  }
}

TEST_F(UiRendererTest, SquarePanelsAreDrawnAsBefore) {
  Panel("Panel", canvas, {1, 1, 1, 1});
  DrawOverGrey();
  EXPECT_EQ(Pixel(220, 430), 0xFFFFFFu);
  // The panel's first column is x 220 and its last row y 529, so these two points lie just outside
  // it.
  EXPECT_EQ(Pixel(219, 480), kGrey) << "no shadow, no rim";
  EXPECT_EQ(Pixel(270, 531), kGrey);
}

TEST_F(UiRendererTest, ShadowsAreSoftAndFallWhereTheyAreMoved) {
  Image* image = Panel("Panel", canvas, {1, 1, 1, 1})->GetComponent<Image>();
  image->cornerRadius = 12;
  image->shadowOffset = {0, -8};  // down on the screen
  image->shadowSoftness = 12;
  image->shadowColor = {0, 0, 0, 0.5f};
  DrawOverGrey();
  // Moved down by 8, the shadow's shape ends at y 538. The near point is inside that edge and the
  // far one beyond it, in the fading part.
  Uint32 near = Pixel(270, 533), far = Pixel(270, 541);
  EXPECT_LT(Brightness(near), Brightness(kGrey)) << "just below the panel the shadow darkens the backdrop";
  EXPECT_LT(Brightness(near), Brightness(far)) << "and fades with the distance";
  // The shadow's edge at 538 plus its softness of 12 gives 550, so nothing may be left at 560.
  EXPECT_EQ(Pixel(270, 560), kGrey) << "nothing beyond its softness";
  EXPECT_EQ(Pixel(270, 480), 0xFFFFFFu) << "the panel is drawn over its own shadow";
  EXPECT_GT(Brightness(Pixel(270, 426)), Brightness(near)) << "above, where it was moved from, less of it";
  EXPECT_LT(Brightness(Pixel(221, 529)), Brightness(kGrey)) << "it shows beside the panel's rounded corner";
}

TEST_F(UiRendererTest, ShadowsRoundTheCornersOfTheirPanels) {
  Image* image = Panel("Panel", canvas, {1, 1, 1, 1})->GetComponent<Image>();
  image->cornerRadius = 20;
  image->shadowSoftness = 12;
  image->shadowColor = {0, 0, 0, 0.6f};
  DrawOverGrey();
  // The point lies about 23 from the arc's centre, so just over 3 outside the radius of 20 and
  // well within the softness of 12.
  EXPECT_LT(Brightness(Pixel(223, 433)), Brightness(kGrey)) << "inside the corner's box, outside its arc";
  EXPECT_EQ(Pixel(270, 480), 0xFFFFFFu);
}

// Under an opaque panel its shadow is left out; under a see-through one it shows.
TEST_F(UiRendererTest, ShadowsShowThroughSeeThroughPanels) {
  Image* image = Panel("Panel", canvas, {1, 1, 1, 0.5f})->GetComponent<Image>();
  DrawOverGrey();
  // The panel is first drawn without a shadow to have a colour to compare with: white at half
  // strength over the grey.
  Uint32 plain = Pixel(270, 480);
  image->shadowSoftness = 10;
  image->shadowColor = {0, 0, 0, 0.6f};
  DrawOverGrey();
  EXPECT_LT(Brightness(Pixel(270, 480)), Brightness(plain));
}

TEST_F(UiRendererTest, RoundedPanelsFillPartlyWithinTheirShape) {
  struct Case {
    ImageFillMethod method;
    int filledX, filledY, emptyX, emptyY;
  };
  // At half full, the horizontal bar keeps its left half, the vertical one its lower half and the
  // radial one its right half. The y values count downwards, so 515 is near the bottom.
  const Case cases[] = {
      {ImageFillMethod::Horizontal, 240, 480, 300, 480},
      {ImageFillMethod::Vertical, 270, 515, 270, 445},
      {ImageFillMethod::Radial360, 300, 450, 240, 450},
  };
  for (const Case& c : cases) {
    GameObject* panel = Panel("Bar", canvas, {1, 1, 1, 1});
    Image* image = panel->GetComponent<Image>();
    image->cornerRadius = 20;
    image->fillMethod = c.method;
    image->SetFillAmount(0.5f);
    DrawOverGrey();
    EXPECT_EQ(Pixel(c.filledX, c.filledY), 0xFFFFFFu) << static_cast<int>(c.method);
    EXPECT_EQ(Pixel(c.emptyX, c.emptyY), kGrey) << static_cast<int>(c.method);
    EXPECT_EQ(Pixel(221, 529), kGrey) << "the lower left corner stays cut " << static_cast<int>(c.method);
    // The panel is removed before the next case, or its filled part could show where the next one
    // must be empty.
    world.Destroy(panel);
    world.Step(0.1f);
  }
}

TEST_F(UiRendererTest, ButtonsShowTheirStateThroughTheirImage) {
  GameObject* object = Panel("Button", canvas, {1, 1, 1, 1});
  auto* button = object->AddComponent<Button>();
  button->targetGraphic = object->GetComponent<Image>();
  button->normalColor = {1, 1, 1, 1};
  button->highlightedColor = {0, 1, 0, 1};
  button->pressedColor = {0, 0, 1, 1};
  button->disabledColor = {1, 0, 0, 1};
  Input& input = world.GetInput();
  // Input counts y from the bottom and Pixel from the top, but half of 960 is 480 either way, so
  // this point needs no flipping.
  Vec2 over{270, 480}, away{20, 20};
  struct Step {
    const char* what;
    std::function<void()> act;
    Uint32 expected;
  };
  // The steps run in order on one pointer and one button, so each starts from the state the last
  // one left. A press belongs to where it began: dragged off and back it shows as pressed again,
  // while one begun elsewhere does not even highlight the button.
  const Step steps[] = {
      {"the pointer elsewhere", [&] { input.MovePointer(away); }, 0xFFFFFF},
      {"the pointer over it", [&] { input.MovePointer(over); }, 0x00FF00},
      {"pressed on it", [&] { input.PressPointer(over); }, 0x0000FF},
      {"the press dragged off it", [&] { input.MovePointer(away); }, 0xFFFFFF},
      {"dragged back over it", [&] { input.MovePointer(over); }, 0x0000FF},
      {"released over it, as a finger is lifted", [&] { input.ReleasePointer(over); }, 0xFFFFFF},
      {"the mouse moved on over it",
       [&] {
         input.MovePointer(over + Vec2{2, 0});
       },
       0x00FF00},
      {"a press elsewhere", [&] { input.PressPointer(away); }, 0xFFFFFF},
      {"that press passing over it", [&] { input.MovePointer(over); }, 0xFFFFFF},
      {"released", [&] { input.ReleasePointer(over); }, 0xFFFFFF},
      {"not interactable, the pointer over it", [&] { button->interactable = false; }, 0xFF0000},
      {"not interactable, pressed", [&] { input.PressPointer(over); }, 0xFF0000},
  };
  for (const Step& step : steps) {
    step.act();
    // The step lets the interface take in the pointer's change before the frame is drawn.
    world.Step(0.02f);
    DrawOverGrey();
    EXPECT_EQ(Pixel(270, 480), step.expected) << step.what;
    EXPECT_EQ(world.GetUi().StateOf(*button) == ButtonState::Disabled, !button->interactable) << step.what;
  }
}

TEST(ImageCheckTest, CornersAndShadowSoftnessAreNeverNegative) {
  struct Case {
    float radius, softness;
    size_t problems;
  };
  // NaN is neither below nor above zero, so a bare test for negative values would let it through;
  // the last case expects a problem for each of the two fields.
  const Case cases[] = {{0, 0, 0}, {12, 30, 0}, {-1, 0, 1}, {0, -2, 1}, {NAN, NAN, 2}};
  for (const Case& c : cases) {
    Image image;
    image.cornerRadius = c.radius;
    image.shadowSoftness = c.softness;
    Problems problems;
    image.Check(problems);
    EXPECT_EQ(problems.All().size(), c.problems) << c.radius << " " << c.softness;
  }
}

// The looks test scene: a rounded card with a soft shadow holding three building pictures from the game's
// content, a rounded progress bar and a button in each state. Set HEXSTEAD_SCREENSHOT_DIR to keep its
// frames as looks_hover.png and looks_pressed.png.
class LooksSceneTest : public UiRendererTest {
 protected:
  void SetUp() override {
    UiRendererTest::SetUp();
    // The pictures come from the game's own content, while the scene loaded below comes from the
    // test data.
    pictures = std::make_unique<PictureCache>(renderer, *icons, HEXSTEAD_CONTENT_DIR);
    // The scene brings its own canvas. The inherited pointer is not renewed, so tests of this
    // class must find elements by path.
    world.Destroy(canvas);
    SceneLoader loader(world, std::string(HEXSTEAD_TEST_DATA_DIR) + "/content");
    loader.LoadScene("scenes/looks");
    world.Step(0.02f);
  }
  void DrawScene(const char* screenshot) {
    // The world is drawn first, as the interface goes on top of it.
    WorldRenderer scenery(renderer, *icons);
    scenery.Draw(world);
    UiRenderer draw(renderer, *text, *pictures, *icons);
    draw.Draw(world, 1.0f);
    SDL_RenderFlush(renderer);
    if (const char* dir = std::getenv("HEXSTEAD_SCREENSHOT_DIR"))
      IMG_SavePNG(surface, (std::filesystem::path(dir) / (std::string(screenshot) + ".png")).c_str());
  }
  // The element's rectangle in drawn pixels (y down).
  SDL_Rect DrawnRect(const char* path) {
    GameObject* o = world.Find(path);
    EXPECT_TRUE(o) << path;
    // A missing element fails the expectation but the test goes on with an empty rectangle, so
    // later failures may only follow from that one.
    Rect r = o ? o->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    // The rectangle's top in upward coordinates becomes the distance from the top of the 960 rows.
    // Fractions are cut off, so an edge may be a pixel out.
    return {static_cast<int>(r.x), static_cast<int>(960 - r.Top()), static_cast<int>(r.width),
            static_cast<int>(r.height)};
  }
  Uint32 CentreOf(const char* path) {
    SDL_Rect r = DrawnRect(path);
    return Pixel(r.x + r.w / 2, r.y + r.h / 4);  // above the label
  }
  void PointAt(const char* path, bool press) {
    SDL_Rect r = DrawnRect(path);
    // Turns the drawn middle back into the upward coordinates that input uses, the reverse of the
    // flip in DrawnRect.
    Vec2 at{static_cast<float>(r.x + r.w / 2), static_cast<float>(960 - (r.y + r.h / 2))};
    world.GetInput().MovePointer(at);
    // The pointer is moved before it is pressed and is not released here, so the button is still
    // held when the scene is drawn.
    if (press) world.GetInput().PressPointer(at);
    world.Step(0.02f);
  }
};

TEST_F(LooksSceneTest, TheCardIsRoundedAndCastsASoftShadow) {
  DrawScene("looks_hover");
  SDL_Rect card = DrawnRect("Looks/Card");
  // The two reference colours, open sky near the screen's corner and plain card 60 below its top
  // edge. The checks need the sky to be one even colour from there to below the card.
  Uint32 sky = Pixel(10, 10), paper = Pixel(card.x + card.w / 2, card.y + 60);
  EXPECT_NE(Pixel(card.x + 1, card.y + 1), paper) << "the top left corner is cut away";
  EXPECT_NE(Pixel(card.x + card.w - 2, card.y + card.h - 2), paper) << "and the bottom right one";
  EXPECT_LT(Brightness(Pixel(card.x + card.w / 2, card.y + card.h + 6)), Brightness(sky))
      << "the shadow below the card is darker than the sky";
  EXPECT_EQ(Pixel(card.x + card.w / 2, card.y + card.h + 60), sky) << "and soft: it ends";
}

TEST_F(LooksSceneTest, TheCardShowsThreeBuildingPicturesFromTheContent) {
  DrawScene("looks_pictures");
  for (const char* slot : {"Looks/Card/Slot0", "Looks/Card/Slot1", "Looks/Card/Slot2"}) {
    SDL_Rect r = DrawnRect(slot);
    // A point close to the slot's left edge gives its own colour, which the picture must differ
    // from.
    Uint32 backdrop = Pixel(r.x + 4, r.y + r.h / 2);
    int differing = 0;
    // Every fourth pixel is sampled, leaving a margin of 10. A slot of 100 by 100 would give 20 *
    // 20 = 400 samples, of which more than 100 must differ.
    for (int y = r.y + 10; y < r.y + r.h - 10; y += 4)
      for (int x = r.x + 10; x < r.x + r.w - 10; x += 4) differing += Pixel(x, y) != backdrop;
    EXPECT_GT(differing, 100) << slot << ": a building is drawn on its slot";
  }
}

TEST_F(LooksSceneTest, EachButtonShowsItsState) {
  PointAt("Looks/Card/Hover", false);
  DrawScene("looks_hover");
  // The colours are read before the next drawing overwrites the surface, so normal, hovered and
  // locked all come from the first picture.
  Uint32 normal = CentreOf("Looks/Card/Normal"), hovered = CentreOf("Looks/Card/Hover");
  Uint32 locked = CentreOf("Looks/Card/Locked");
  // There is one pointer, so moving it to this button also takes it off the hovered one, which
  // must look normal again in the second picture.
  PointAt("Looks/Card/Press", true);
  DrawScene("looks_pressed");
  Uint32 pressed = CentreOf("Looks/Card/Press");
  EXPECT_EQ(CentreOf("Looks/Card/Hover"), normal) << "no longer under the pointer";
  EXPECT_GT(Brightness(hovered), Brightness(normal)) << "the hovered button lights up";
  EXPECT_LT(Brightness(pressed), Brightness(normal)) << "the pressed one darkens";
  EXPECT_NE(locked, normal) << "the locked one is greyed";
}

}  // namespace
}  // namespace hex

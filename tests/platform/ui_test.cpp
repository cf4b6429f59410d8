/*
 * Exercises the UI layer through a real World: rectangle layout, hit testing and draw order, the
 * kept list of shown objects, button clicks, layout groups, sliders and scroll views. The fixtures
 * build canvases and elements on a 1000 x 1000 screen, and the tests then either query the
 * UiSystem directly or feed pointer events to Input and call Step, which is when presses,
 * releases, drags and the wheel take effect. Screen y grows upwards, so the expected numbers
 * measure from the bottom left corner. Objects belong to the world and the tests hold raw pointers
 * to them, so a destroyed object must not be used after the next Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/button.h"
#include "platform/camera.h"
#include "platform/camera_gestures.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/scroll_view.h"
#include "platform/slider.h"
#include "platform/ui_layout_group.h"
#include "platform/ui_system.h"
#include "platform/world.h"

namespace hex {
namespace {

constexpr float kFrame = 1.0f / 60;

// Holds one world with a single root canvas of sorting order 0. The screen size is fixed before
// anything is built, and the literal coordinates in the tests depend on it: an element at offset
// {0, 0} under the root is centred at (500, 500).
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    world.GetInput().SetScreenSize({1000, 1000});
    root = MakeCanvas("Canvas", 0);
  }

  // Makes a screen-space canvas unless the caller changes renderMode afterwards. A nested canvas
  // gets a RectTransform stretched over its parent, so its children lay out as if they were in the
  // parent. A top-level one gets none, and the world-space tests add their own with an explicit
  // size.
  GameObject* MakeCanvas(const char* name, int sortingOrder, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    if (parent) o->AddComponent<RectTransform>()->StretchToParent();
    return o;
  }

  // An element centred at `position` (relative to the parent's centre), of `size`.
  GameObject* Element(const char* name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* o = world.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return o;
  }

  // The default 200 x 200 at the parent's centre makes elements overlap at kCentre on purpose, so
  // that the order of hits there shows which one is on top.
  GameObject* ImageAt(const char* name, GameObject* parent, Vec2 position = {}, Vec2 size = {200, 200}) {
    GameObject* o = Element(name, parent, position, size);
    o->AddComponent<Image>();
    return o;
  }

  // Builds a 100 x 100 image with a Button on it; the image is what a raycast hits. The listener
  // has no owner and writes through `clicks`, so the counter must outlive any click on the button.
  Button* ButtonAtPosition(const char* name, GameObject* parent, Vec2 position, int* clicks) {
    GameObject* o = ImageAt(name, parent, position, {100, 100});
    auto* button = o->AddComponent<Button>();
    button->AddUnownedListenerForTests([clicks] { ++*clicks; });
    return button;
  }

  // Steps once after the press and once after the release, so the two land in separate frames.
  // Each test that needs something to happen while the pointer is down spells these calls out
  // instead.
  void Tap(Vec2 down, Vec2 up) {
    world.GetInput().PressPointer(down);
    world.Step(kFrame);
    world.GetInput().ReleasePointer(up);
    world.Step(kFrame);
  }

  // Gives the names of the hit objects with the top-most first, the reverse of the drawing order
  // that Elements() returns.
  std::vector<std::string> NamesAt(Vec2 point) {
    std::vector<std::string> names;
    for (GameObject* o : world.GetUi().RaycastAll(point)) names.push_back(o->Name());
    return names;
  }

  // Declared before `root`, which points at an object this world owns.
  World world;
  GameObject* root;
  static constexpr Vec2 kCentre{500, 500};
};

// --- Rectangles ------------------------------------------------------------------------------------------

TEST_F(UiTest, RectFromAnchorsPivotSizeAndPosition) {
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Rect expected;
  };
  // In the first case the anchors meet at (500, 500) and the position moves the pivot to (510,
  // 520); half of 100 x 50 taken off gives (460, 495). Where the anchors are apart, sizeDelta is
  // added to the span between them: 1000 - 20 = 980 in the second case, and 1000 + 0 wide in the
  // last. In the third, the pivot {0, 1} puts the top left corner at (5, 995), so y is 995 - 100 =
  // 895.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {460, 495, 100, 50}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 980, 980}},
      {{0, 1}, {0, 1}, {0, 1}, {100, 100}, {5, -5}, {5, 895, 100, 100}},
      {{1, 0}, {1, 0}, {1, 0}, {100, 40}, {0, 0}, {900, 0, 100, 40}},
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 10}, {0, 10, 1000, 80}},
  };
  for (const Case& c : cases) {
    GameObject* o = world.CreateObject("e", root);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin, rt->anchorMax = c.anchorMax, rt->pivot = c.pivot,
    rt->sizeDelta = c.sizeDelta;
    rt->SetAnchoredPosition(c.position);
    Rect r = rt->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
}

// A notch: the screen-space canvases keep out of the insets, anchored to the safe area's edges.
TEST_F(UiTest, SafeAreaInsetsMoveScreenCanvasesOffTheEdges) {
  // The insets leave a safe area of x 10..970 and y 20..960. The bar below spans it from side to
  // side and hangs from its top edge, so it ends at 960 and is 960 wide, while its height of 84 is
  // untouched.
  world.GetUi().safeArea = {.top = 40, .bottom = 20, .left = 10, .right = 30};
  GameObject* bar = Element("bar", root, {}, {0, 84});
  auto* rt = bar->GetComponent<RectTransform>();
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  const Rect r = rt->ScreenRect();
  EXPECT_FLOAT_EQ(r.Top(), 960);
  EXPECT_FLOAT_EQ(r.x, 10);
  EXPECT_FLOAT_EQ(r.Right(), 970);
  EXPECT_FLOAT_EQ(r.height, 84);
  EXPECT_FLOAT_EQ(world.GetUi().SafeRect().y, 20);
}

TEST_F(UiTest, ScaleOfAParentScalesSizesAndOffsetsOfItsChildren) {
  GameObject* panel = Element("panel", root, {}, {200, 200});
  panel->GetTransform().SetLocalScale({2, 2, 1});
  GameObject* child = Element("child", panel, {10, 10}, {50, 50});
  auto* rt = child->GetComponent<RectTransform>();
  // Moves the child's anchor and pivot to the panel's bottom left corner while its offset stays
  // {10, 10}. The panel covers 300..700 after scaling, so the child starts at 300 + 10 * 2 = 320
  // and its 50 becomes 100 on screen. RectSize() stays in local units and still says 50.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  EXPECT_EQ(panel->GetComponent<RectTransform>()->ScreenRect(), (Rect{300, 300, 400, 400}));
  EXPECT_EQ(rt->ScreenRect(), (Rect{320, 320, 100, 100}));
  EXPECT_EQ(rt->RectSize(), (Vec2{50, 50}));
}

TEST_F(UiTest, WorldSpaceCanvasSitsAtTheProjectedPointOnlyWhenProjected) {
  GameObject* over = MakeCanvas("overTile", 0);
  over->GetComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
  over->GetTransform().SetPosition({30, 40, 0});
  over->AddComponent<RectTransform>()->sizeDelta = {100, 40};
  GameObject* label = Element("label", over, {}, {100, 40});
  label->AddComponent<RichText>();

  // Until a projection is set, a world-space canvas has no place on the screen: its elements get
  // an empty rectangle and cannot be hit.
  EXPECT_EQ(label->GetComponent<RectTransform>()->ScreenRect(), Rect{});
  EXPECT_TRUE(NamesAt({300, 400}).empty());

  // Ten pixels a world unit puts the canvas position (30, 40) at (300, 400). The 100 x 40 label is
  // centred there, hence 250 and 380; its size is in pixels and does not grow with the projection.
  world.GetUi().worldToScreen = [](Vec3 p) -> std::optional<Vec2> { return Vec2{p.x * 10, p.y * 10}; };
  EXPECT_EQ(label->GetComponent<RectTransform>()->ScreenRect(), (Rect{250, 380, 100, 40}));
  EXPECT_EQ(NamesAt({300, 400}), std::vector<std::string>{"label"});
  EXPECT_FALSE(world.GetUi().IsPointerOverUi({300, 400})) << "labels over the map let taps through";

  // An empty optional means that the point cannot be shown, and the elements of that canvas then
  // drop out of hit testing.
  world.GetUi().worldToScreen = [](Vec3) -> std::optional<Vec2> { return std::nullopt; };
  EXPECT_TRUE(NamesAt({300, 400}).empty()) << "behind the camera";
}

// Labels over the map keep to the map's scale: the reference size at the usual zoom (64 px a world unit),
// up to 1.25 nearer, smaller farther out, fading below 0.6 and gone at 0.45.
TEST_F(UiTest, WorldSpaceLabelsScaleWithTheZoomAndFadeBelowAReadableSize) {
  struct Case {
    float pixelsPerUnit, scale, alpha;
  };
  // The scale is pixelsPerUnit / 64, capped at 1.25, so 200 and 80 give the same result. Between
  // 0.6 and 0.45 the opacity falls in a straight line: 33.6 / 64 = 0.525 is halfway, so alpha is
  // 0.5. At 28.8 the scale is 0.45 and alpha reaches 0; farther out the scale still shrinks but
  // nothing is shown.
  const Case cases[] = {{200, 1.25f, 1},  {80, 1.25f, 1},        {64, 1, 1},        {48, 0.75f, 1},
                        {38.4f, 0.6f, 1}, {33.6f, 0.525f, 0.5f}, {28.8f, 0.45f, 0}, {10, 0.15625f, 0}};
  GameObject* over = MakeCanvas("overTile", 0);
  auto* canvas = over->GetComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  canvas->scaleWithDistance = true;
  over->GetTransform().SetPosition({30, 40, 0});
  over->AddComponent<RectTransform>()->sizeDelta = {100, 40};
  GameObject* label = Element("label", over, {}, {100, 40});
  // Set explicitly, since this test needs the label to be hit wherever it is shown.
  label->AddComponent<RichText>()->raycastTarget = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixelsPerUnit);
    const Canvas::DistanceLook look = canvas->LookAtDistance(c.pixelsPerUnit);
    EXPECT_FLOAT_EQ(look.scale, c.scale);
    EXPECT_NEAR(look.alpha, c.alpha, 1e-4);
    // Drawn and hit where the camera shows it, at that size and opacity, or not at all.
    world.GetUi().worldToScreen = [ppu = c.pixelsPerUnit](Vec3 p) -> std::optional<Vec2> {
      return Vec2{p.x * ppu, p.y * ppu};
    };
    const Vec2 centre{30 * c.pixelsPerUnit, 40 * c.pixelsPerUnit};
    // Kept in a local so that the iterators below point into one vector that lives until the end
    // of the loop body. It is fetched after the projection is replaced, because the scale and
    // opacity follow from it.
    const std::vector<UiElement> elements = world.GetUi().Elements();
    const auto shown = std::find_if(elements.begin(), elements.end(),
                                    [label](const UiElement& e) { return e.object == label; });
    // At zero opacity the label is left out of the elements altogether, not listed as transparent,
    // so it can neither be drawn nor take a tap.
    if (c.alpha == 0) {
      EXPECT_EQ(shown, elements.end());
      EXPECT_TRUE(NamesAt(centre).empty());
      continue;
    }
    // An ASSERT, because the checks after it dereference the iterator.
    ASSERT_NE(shown, elements.end());
    EXPECT_NEAR(shown->rect.width, 100 * c.scale, 1e-3);
    EXPECT_NEAR(shown->rect.height, 40 * c.scale, 1e-3);
    EXPECT_NEAR(shown->alpha, c.alpha, 1e-4);
    EXPECT_EQ(NamesAt(centre), std::vector<std::string>{"label"});
  }
  canvas->scaleWithDistance = false;
  EXPECT_EQ(canvas->LookAtDistance(10).scale, 1) << "other world canvases keep their size";
  EXPECT_EQ(canvas->LookAtDistance(10).alpha, 1);
}

// --- Hit testing -----------------------------------------------------------------------------------------

TEST_F(UiTest, LaterInHierarchyIsOnTop) {
  ImageAt("back", root);
  ImageAt("front", root);
  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"front", "back"}));
}

TEST_F(UiTest, HigherSortingOrderIsOnTopWhateverTheHierarchy) {
  GameObject* high = MakeCanvas("High", 5);
  ImageAt("onHigh", high);
  GameObject* low = MakeCanvas("Low", 1);
  ImageAt("onLow", low);
  ImageAt("onRoot", root);
  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"onHigh", "onLow", "onRoot"}));
}

TEST_F(UiTest, NestedCanvasInheritsItsParentsOrderUnlessItOverridesSorting) {
  GameObject* fade = MakeCanvas("Fade", 3);
  ImageAt("fadeImage", fade);
  GameObject* nested = MakeCanvas("Miracle", 10, root);
  ImageAt("miracle", nested);
  // The nested canvas asks for order 10 but sits under the root, whose order is 0, so the fade at
  // 3 covers it. Once overrideSorting is set its own 10 counts and it comes out on top.
  EXPECT_EQ(NamesAt(kCentre).front(), "fadeImage");

  nested->GetComponent<Canvas>()->overrideSorting = true;
  EXPECT_EQ(NamesAt(kCentre).front(), "miracle");
  EXPECT_EQ(nested->GetComponent<Canvas>()->EffectiveSortingOrder(), 10);
}

// Stacks one object for each reason to be skipped over two that must be found. An inactive parent
// hides its active child, a disabled canvas hides what is on it, and a bare RectTransform without
// a graphic is no target. A RichText is a target unless raycastTarget is turned off.
TEST_F(UiTest, SkipsInactiveObjectsDisabledCanvasesAndNonTargets) {
  ImageAt("hit", root);
  GameObject* hidden = ImageAt("hidden", root);
  hidden->SetActive(false);
  GameObject* parentHidden = Element("parentHidden", root, {}, {200, 200});
  ImageAt("underHidden", parentHidden);
  parentHidden->SetActive(false);
  ImageAt("notTarget", root)->GetComponent<Image>()->raycastTarget = false;
  ImageAt("disabledImage", root)->GetComponent<Image>()->SetEnabled(false);
  Element("labelNotTarget", root, {}, {200, 200})->AddComponent<RichText>()->raycastTarget = false;
  Element("plain", root, {}, {200, 200});
  GameObject* off = MakeCanvas("Off", 9);
  ImageAt("onDisabledCanvas", off);
  off->GetComponent<Canvas>()->SetEnabled(false);
  Element("label", root, {}, {200, 200})->AddComponent<RichText>();

  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"label", "hit"}));
  EXPECT_TRUE(world.GetUi().IsPointerOverUi(kCentre));
  EXPECT_FALSE(world.GetUi().IsPointerOverUi({10, 10}));
}

TEST_F(UiTest, ButtonAtFindsTheButtonAboveTheTopHitAndIsBlockedByCovers) {
  int clicks = 0;
  Button* button = ButtonAtPosition("buy", root, {}, &clicks);
  // The caption is a child of the button and lies over its image, so it is the top hit. ButtonAt()
  // then has to climb from the caption to its parent to find the Button.
  Element("caption", &button->GetGameObject(), {}, {100, 100})->AddComponent<RichText>();
  EXPECT_EQ(world.GetUi().ButtonAt(kCentre), button);
  EXPECT_EQ(world.GetUi().ButtonAt({10, 10}), nullptr);

  // The plug has no button on itself or above it, and the search stops at the top hit. It does not
  // go on to the button underneath, so a cover blocks presses.
  ImageAt("plug", root);
  EXPECT_EQ(world.GetUi().ButtonAt(kCentre), nullptr);
}

TEST_F(UiTest, ScrollContentOutsideTheViewportCannotBeHit) {
  GameObject* list = Element("list", root, {}, {200, 200});
  auto* scroll = list->AddComponent<ScrollView>();
  GameObject* view = Element("viewport", list, {}, {200, 200});
  scroll->viewport = view->GetComponent<RectTransform>();
  GameObject* content = Element("content", view, {}, {200, 1000});
  scroll->content = content->GetComponent<RectTransform>();
  ImageAt("farCard", content, {0, 300}, {200, 100});  // screen y 750..850, above the 400..600 viewport
  EXPECT_TRUE(NamesAt({500, 800}).empty());
  // Without a viewport set, a card within the list's own area can still be hit.
  scroll->viewport = nullptr;
  ImageAt("nearCard", content, {0, 0}, {200, 100});
  EXPECT_EQ(NamesAt({500, 500}), std::vector<std::string>{"nearCard"});
}

// --- The interface's own list of shown objects ----------------------------------------------------------

// What a query sees of an element, for comparing the kept list with a walk of the whole scene.
std::string Describe(const std::vector<UiElement>& elements) {
  std::ostringstream out;
  for (const UiElement& e : elements) {
    out << e.object->Path() << " on " << e.canvas->GetGameObject().Name() << " order " << e.sortingOrder
        << (e.worldSpace ? " world" : "") << " at " << e.rect.x << "," << e.rect.y << " " << e.rect.width
        << "x" << e.rect.height;
    if (e.clip)
      out << " clip " << e.clip->x << "," << e.clip->y << " " << e.clip->width << "x" << e.clip->height;
    out << "\n";
  }
  return out.str();
}

// A scene with one of each kind the kept list must handle: a screen canvas with nested cards, a
// world-space pop-up with a button, and a scroll view with clipped content. Three cards of two
// objects, the pop-up with its bonus, and the root with its four list objects make 14 shown
// objects together with the Shop canvas.
class UiListTest : public UiTest {
 protected:
  UiListTest() {
    GameObject* shop = MakeCanvas("Shop", 2);
    for (const char* name : {"card0", "card1", "card2"}) {
      GameObject* card = ImageAt(name, shop);
      Element("title", card, {}, {100, 20})->AddComponent<RichText>();
      cards.push_back(card);
    }
    popup = MakeCanvas("Popup", 1);
    popup->GetComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
    popup->AddComponent<RectTransform>()->sizeDelta = {80, 80};
    popup->GetTransform().SetPosition({50, 50, 0});
    ImageAt("bonus", popup, {}, {80, 80})->AddComponent<Button>();
    // Ten pixels a unit puts the pop-up's position (50, 50) at the screen centre, where it
    // overlaps the cards and the list.
    world.GetUi().worldToScreen = [](Vec3 p) -> std::optional<Vec2> { return Vec2{p.x * 10, p.y * 10}; };
    GameObject* list = Element("list", root, {}, {200, 200});
    auto* scroll = list->AddComponent<ScrollView>();
    GameObject* view = Element("viewport", list, {}, {200, 200});
    scroll->viewport = view->GetComponent<RectTransform>();
    GameObject* content = Element("content", view, {}, {200, 600});
    scroll->content = content->GetComponent<RectTransform>();
    // The row spans screen y 700..800, outside the 400..600 viewport. It still counts as shown and
    // stays listed, since clipping limits what can be hit and not what is listed.
    ImageAt("row", content, {0, 250}, {200, 100});
  }

  // The kept list gives what a walk of the whole scene gives, and lists nothing hidden.
  void ExpectListMatchesScan(const std::string& step) {
    UiSystem& ui = world.GetUi();
    std::vector<UiElement> kept = ui.Elements();
    EXPECT_EQ(Describe(kept), Describe(ui.ElementsScan())) << step;
    EXPECT_EQ(ui.ListedObjectCount(), kept.size()) << step << ": every listed object is shown";
  }

  bool Shows(const char* name) {
    for (const UiElement& e : world.GetUi().Elements())
      if (e.object->Name() == name) return true;
    return false;
  }

  std::vector<GameObject*> cards;
  GameObject* popup;
};

TEST_F(UiListTest, KeptListFollowsTheSceneAsObjectsComeAndGo) {
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // Filled in by one step and used by a later one, so the lambdas capture it by reference and the
  // steps must keep their order.
  GameObject* extra = nullptr;
  // The changes add up: each step starts from the scene the one before it left. A new step has to
  // fit that state; for example cards[2] is gone after it is destroyed, and the pop-up has no
  // canvas towards the end. Steps that destroy something also run a frame, because Destroy() takes
  // effect only then.
  const Step steps[] = {
      {"as built", [] {}},
      {"a card hidden", [&] { cards[1]->SetActive(false); }},
      {"a child of a hidden card hidden and shown",
       [&] {
         cards[1]->FindChild("title")->SetActive(false);
         cards[1]->FindChild("title")->SetActive(true);
       }},
      {"the card shown again", [&] { cards[1]->SetActive(true); }},
      {"the shop hidden", [&] { cards[0]->Parent()->SetActive(false); }},
      {"a card moved to the main canvas while the shop is hidden", [&] { cards[2]->SetParent(root, false); }},
      {"the shop shown", [&] { cards[0]->Parent()->SetActive(true); }},
      {"a card moved in front of its siblings' canvas", [&] { cards[0]->SetParent(popup, false); }},
      {"a card moved out of every canvas", [&] { cards[0]->SetParent(nullptr, false); }},
      {"the card moved back under the shop", [&] { cards[0]->SetParent(cards[1]->Parent(), false); }},
      {"an element created under a card",
       [&] {
         extra = ImageAt("extra", cards[1], {}, {10, 10});
       }},
      {"a component added to a bare object",
       [&] {
         GameObject* bare = world.CreateObject("bare", cards[1]);
         bare->AddComponent<RectTransform>();
       }},
      {"a card destroyed",
       [&] {
         world.Destroy(cards[2]);
         world.Step(kFrame);
       }},
      {"an image destroyed",
       [&] {
         world.Destroy(extra->GetComponent<Image>());
         world.Step(kFrame);
       }},
      {"a copy of a card made under the shop", [&] { world.Instantiate(*cards[1], cards[1]->Parent()); }},
      {"the main canvas disabled", [&] { root->GetComponent<Canvas>()->SetEnabled(false); }},
      {"the main canvas enabled", [&] { root->GetComponent<Canvas>()->SetEnabled(true); }},
      {"a nested canvas added and disabled",
       [&] {
         GameObject* nested = MakeCanvas("Nested", 7, cards[1]);
         ImageAt("onNested", nested);
         nested->GetComponent<Canvas>()->SetEnabled(false);
       }},
      {"the pop-up's canvas removed",
       [&] {
         world.Destroy(popup->GetComponent<Canvas>());
         world.Step(kFrame);
       }},
      {"a template made and copied under the main canvas",
       [&] {
         GameObject* pattern = world.CreateTemplate("Pattern");
         pattern->AddComponent<RectTransform>();
         world.CreateObject("patternImage", pattern)->AddComponent<Image>();
         world.Instantiate(*pattern, root);
       }},
  };
  // Compares after each single change, as a mistake in the kept list could be hidden by a later
  // change that happens to repair it.
  for (const Step& step : steps) {
    step.change();
    ExpectListMatchesScan(step.what);
  }
  EXPECT_FALSE(Shows("onNested")) << "a disabled nested canvas hides what it holds";
  EXPECT_TRUE(Shows("patternImage"));
  EXPECT_FALSE(Shows("bonus")) << "without its canvas the pop-up is no interface";
}

TEST_F(UiListTest, HiddenObjectsAreNotListed) {
  size_t shown = world.GetUi().ListedObjectCount();
  for (GameObject* card : cards) card->SetActive(false);
  // Each card is listed together with its title, so three cards take 6 entries away. The pop-up
  // and its bonus take 2 more, and bringing back the pop-up and one card returns 4 of the 8.
  EXPECT_EQ(world.GetUi().ListedObjectCount(), shown - 6);
  popup->SetActive(false);
  EXPECT_EQ(world.GetUi().ListedObjectCount(), shown - 8);
  ExpectListMatchesScan("all hidden");
  popup->SetActive(true);
  cards[0]->SetActive(true);
  EXPECT_EQ(world.GetUi().ListedObjectCount(), shown - 4);
}

TEST_F(UiListTest, DrawOrderIsWorldSpaceThenSortingOrderThenHierarchy) {
  GameObject* top = MakeCanvas("Top", 9);
  ImageAt("overAll", top);
  std::vector<std::string> order;
  for (const UiElement& e : world.GetUi().Elements()) order.push_back(e.object->Name());
  // Back to front. The pop-up comes first although its order of 1 is higher than the root's 0,
  // because world-space canvases are drawn under the screen-space ones. Then come the orders 0, 2
  // and 9, and within a canvas a parent precedes its children. Canvas objects are themselves in
  // the list.
  const std::vector<std::string> expected{"Popup", "bonus", "Canvas", "list",   "viewport", "content",
                                          "row",   "Shop",  "card0",  "title",  "card1",    "title",
                                          "card2", "title", "Top",    "overAll"};
  EXPECT_EQ(order, expected);
  top->SetActive(false);
  top->SetActive(true);
  cards[0]->SetActive(false);
  cards[0]->SetActive(true);
  order.clear();
  for (const UiElement& e : world.GetUi().Elements()) order.push_back(e.object->Name());
  EXPECT_EQ(order, expected) << "hiding and showing keeps an object's place in the hierarchy";
}

// Hides the shop and the root first, so that nothing in screen space covers the centre and the
// answer depends on the pop-up alone.
TEST_F(UiListTest, PointerOverInterfaceSeesWorldSpacePanelsButNotHiddenOnes) {
  constexpr Vec2 kOnBonus{500, 500};  // the pop-up covers 460..540 on both axes
  cards[0]->Parent()->SetActive(false);
  root->SetActive(false);
  UiSystem& ui = world.GetUi();
  EXPECT_TRUE(ui.IsPointerOverInterface(kOnBonus));
  EXPECT_FALSE(ui.IsPointerOverUi(kOnBonus)) << "the screen-space question is unchanged";
  EXPECT_FALSE(ui.IsPointerOverInterface({100, 100}));

  popup->FindChild("bonus")->GetComponent<Image>()->raycastTarget = false;
  popup->FindChild("bonus")->GetComponent<Button>()->SetEnabled(false);
  EXPECT_FALSE(ui.IsPointerOverInterface(kOnBonus)) << "a label-like panel lets taps through";
  // An enabled Button is enough for the panel to count as interface, even while its image is no
  // raycast target.
  popup->FindChild("bonus")->GetComponent<Button>()->SetEnabled(true);
  EXPECT_TRUE(ui.IsPointerOverInterface(kOnBonus));

  popup->SetActive(false);
  EXPECT_FALSE(ui.IsPointerOverInterface(kOnBonus)) << "a hidden pop-up";
  popup->SetActive(true);
  ui.worldToScreen = [](Vec3) -> std::optional<Vec2> { return std::nullopt; };
  EXPECT_FALSE(ui.IsPointerOverInterface(kOnBonus)) << "a pop-up behind the camera";
}

TEST_F(UiTest, PressReachesTheTopMostButtonInDrawingOrder) {
  int clicks = 0;
  GameObject* high = MakeCanvas("High", 5);
  Button* onHigh = ButtonAtPosition("onHigh", high, {}, &clicks);
  Button* onRoot = ButtonAtPosition("onRoot", root, {}, &clicks);
  Button* later = ButtonAtPosition("laterOnRoot", root, {}, &clicks);
  GameObject* popup = MakeCanvas("Popup", 9);
  popup->GetComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
  popup->AddComponent<RectTransform>()->sizeDelta = {100, 100};
  popup->GetTransform().SetPosition({50, 50, 0});
  Button* onPopup = ButtonAtPosition("onPopup", popup, {}, &clicks);
  world.GetUi().worldToScreen = [](Vec3 p) -> std::optional<Vec2> { return Vec2{p.x * 10, p.y * 10}; };
  struct Case {
    GameObject* hide;
    Button* expected;
  };
  // Each case hides one more object and nothing is shown again, so the list peels the stack from
  // the top: order 5, the later sibling on the root, the earlier one, then the pop-up. The pop-up
  // is last despite its order of 9, as it is in world space.
  const Case cases[] = {
      {nullptr, onHigh}, {high, later}, {&later->GetGameObject(), onRoot}, {root, onPopup}, {popup, nullptr}};
  for (const Case& c : cases) {
    if (c.hide) c.hide->SetActive(false);
    EXPECT_EQ(world.GetUi().ButtonAt(kCentre), c.expected) << (c.hide ? c.hide->Name() : "all shown");
    std::vector<GameObject*> hits = world.GetUi().RaycastAll(kCentre);
    // Taking the top raycast hit must give the same button as ButtonAt(); here the Button is on
    // the hit object itself, so no climb to a parent is needed.
    EXPECT_EQ(hits.empty() ? nullptr : hits.front()->GetComponent<Button>(), c.expected);
  }
}

// A press on a world-space button belongs to the interface although IsPointerOverUi() says no for
// such canvases, so the camera must leave it alone. The second press lands on empty map and has to
// start a pan.
TEST_F(UiListTest, PressesOnWorldSpaceButtonsBelongToTheInterface) {
  cards[0]->Parent()->SetActive(false);
  root->SetActive(false);
  auto* drag = world.CreateObject("Rig")->AddComponent<DragCamera>();
  world.Step(kFrame);
  struct Case {
    Vec2 press;
    bool overInterface;
  };
  for (Case c : {Case{{500, 500}, true}, Case{{100, 100}, false}}) {
    world.GetInput().PressPointer(c.press);
    world.Step(kFrame);
    EXPECT_EQ(world.GetUi().PressBeganOverUi(), c.overInterface) << c.press.x;
    EXPECT_EQ(drag->IsPressing(), !c.overInterface) << "the camera pans only from the map";
    world.GetInput().ReleasePointer(c.press);
    world.Step(kFrame);
  }
}

// --- Clicks ----------------------------------------------------------------------------------------------

TEST_F(UiTest, PressAndReleaseOnTheSameButtonClicksOnce) {
  int clicks = 0;
  ButtonAtPosition("buy", root, {}, &clicks);
  // The button covers 450..550 on both axes, so the release is off the press point but still on
  // the button.
  Tap(kCentre, {510, 490});
  EXPECT_EQ(clicks, 1);
  world.Step(kFrame);
  EXPECT_EQ(clicks, 1);

  world.GetInput().PressPointer(kCentre);
  // Both events arrive before the next Step, and neither may be lost.
  world.GetInput().ReleasePointer(kCentre);
  world.Step(kFrame);
  EXPECT_EQ(clicks, 2) << "press and release within one frame";
}

// A panel over a tile moves while the camera glides to the tile: the button pressed still gets the tap when
// the finger stays put, and a finger that slid away still clicks nothing.
TEST_F(UiTest, AButtonThatMovedAwayUnderAStillFingerIsClicked) {
  int clicks = 0;
  Button* button = ButtonAtPosition("close", root, {}, &clicks);
  auto* rt = button->GetGameObject().GetComponent<RectTransform>();
  world.GetInput().PressPointer(kCentre);
  world.Step(kFrame);
  // The button now covers y 750..850, so nothing is under the finger when it lifts. The release is
  // 5 px from the press (4 across, 3 down), which still counts as a finger at rest and clicks the
  // button pressed.
  rt->SetAnchoredPosition({0, 300});
  world.GetInput().ReleasePointer({504, 497});
  world.Step(kFrame);
  EXPECT_EQ(clicks, 1);

  rt->SetAnchoredPosition({});
  world.GetInput().PressPointer(kCentre);
  world.Step(kFrame);
  rt->SetAnchoredPosition({0, 300});
  // Released 60 px from the press, with the button gone from under the finger as well, so neither
  // way of earning a click applies.
  world.GetInput().ReleasePointer({500, 560});
  world.Step(kFrame);
  EXPECT_EQ(clicks, 1) << "the finger slid off, onto nothing";

  // Something that came over the button meanwhile (an ad) takes the release.
  rt->SetAnchoredPosition({});
  world.GetInput().PressPointer(kCentre);
  world.Step(kFrame);
  ImageAt("cover", MakeCanvas("Overlay", 50), {}, {1000, 1000});
  world.GetInput().ReleasePointer(kCentre);
  world.Step(kFrame);
  EXPECT_EQ(clicks, 1);
}

// The button must be interactable both when pressed and when released. The three parts lock it
// throughout, at the press only, and at the release only; none of them may click.
TEST_F(UiTest, NonInteractableButtonDoesNotClick) {
  int clicks = 0;
  Button* button = ButtonAtPosition("buy", root, {}, &clicks);
  button->interactable = false;
  Tap(kCentre, kCentre);
  EXPECT_EQ(clicks, 0);

  world.GetInput().PressPointer(kCentre);
  world.Step(kFrame);
  button->interactable = true;
  world.GetInput().ReleasePointer(kCentre);
  world.Step(kFrame);
  EXPECT_EQ(clicks, 0) << "the press did not reach a pressable button";

  world.GetInput().PressPointer(kCentre);
  world.Step(kFrame);
  button->interactable = false;
  world.GetInput().ReleasePointer(kCentre);
  world.Step(kFrame);
  EXPECT_EQ(clicks, 0) << "locked while held";
}

TEST_F(UiTest, PressOnOneButtonAndReleaseElsewhereClicksNothing) {
  int left = 0, right = 0;
  ButtonAtPosition("left", root, {-200, 0}, &left);
  ButtonAtPosition("right", root, {200, 0}, &right);
  // The left button covers x 250..350 and the right one 650..750. The three taps go from one
  // button to the other, from a button to nothing, and from nothing to a button. The last tap, on
  // the right button alone, shows that the failed ones leave no state that blocks a real click.
  Tap({300, 500}, {700, 500});
  Tap({300, 500}, {10, 10});
  Tap({10, 10}, {300, 500});
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
  Tap({700, 500}, {700, 500});
  EXPECT_EQ(right, 1);
}

TEST_F(UiTest, RemovedListenersAndHiddenButtonsDoNotClick) {
  int clicks = 0;
  Button* button = ButtonAtPosition("buy", root, {}, &clicks);
  world.GetInput().PressPointer(kCentre);
  world.Step(kFrame);
  // Hidden while the pointer is down: the press it received earlier must not turn into a click.
  button->GetGameObject().SetActive(false);
  world.GetInput().ReleasePointer(kCentre);
  world.Step(kFrame);
  EXPECT_EQ(clicks, 0);

  button->GetGameObject().SetActive(true);
  // Also drops the listener added by ButtonAtPosition(), so the tap reaches the button but there
  // is nothing left to call.
  button->RemoveAllListeners();
  Tap(kCentre, kCentre);
  EXPECT_EQ(clicks, 0);
}

// An owner may be an object or a single component, and its listeners end with it. The till hears
// clicks 1 and 2, the shop 1 to 3, and the listener without an owner all 4. Listeners of dead
// owners are also removed, which leaves a count of 1.
TEST_F(UiTest, AListenerWhoseOwnerIsDestroyedIsNeverCalledAgain) {
  int unownedClicks = 0;
  Button* button = ButtonAtPosition("buy", root, {}, &unownedClicks);
  GameObject* shop = world.CreateObject("shop");
  auto* till = shop->AddComponent<Image>();
  int shopClicks = 0, tillClicks = 0;
  button->AddListener(*shop, [&] { ++shopClicks; });
  button->AddListener(*till, [&] { ++tillClicks; });
  button->Click();
  world.Destroy(till);
  button->Click();  // destroyed, but not before the end of the frame: still called
  world.Step(kFrame);
  button->Click();
  world.Destroy(shop);
  world.Step(kFrame);
  Tap(kCentre, kCentre);
  EXPECT_EQ(tillClicks, 2);
  EXPECT_EQ(shopClicks, 3);
  EXPECT_EQ(unownedClicks, 4);
  EXPECT_EQ(button->ListenerCount(), 1u);
}

TEST_F(UiTest, ListenersAddedDuringAClickWaitForTheNextClick) {
  GameObject* owner = world.CreateObject("owner");
  auto* button = ImageAt("buy", root)->AddComponent<Button>();
  int later = 0;
  // Each click adds another listener while the list is being run. The first click must not call
  // the one it adds; the second calls that one and adds one more, which again waits, so `later` is
  // 1 and not 2.
  button->AddListener(*owner, [&] { button->AddListener(*owner, [&] { ++later; }); });
  button->Click();
  EXPECT_EQ(later, 0);
  button->Click();
  EXPECT_EQ(later, 1);
}

// Offsets run down from the list's top edge to each child's centre: a is at 5 + 25 = 30, b at 5 +
// 50 + 10 + 15 = 80, and c at 5 + 50 + 10 + 30 + 10 + 20 = 125. The scale of 2 makes c count as 40
// high. The whole is 5 + 50 + 10 + 30 + 10 + 40 + 5 = 150, and the hidden child adds neither
// height nor spacing.
TEST_F(UiTest, LayoutGroupStacksActiveChildrenAndFitsItsSize) {
  GameObject* list = Element("list", root, {}, {100, 0});
  auto* group = list->AddComponent<UiLayoutGroup>();
  group->spacing = 10, group->paddingTop = 5, group->paddingBottom = 5, group->fitContent = true;
  GameObject* a = Element("a", list, {0, 0}, {100, 50});
  // The y of 123 is overwritten by the layout, while the x of 7 has to survive.
  GameObject* b = Element("b", list, {7, 123}, {100, 30});
  Element("hidden", list, {}, {100, 99})->SetActive(false);
  GameObject* c = Element("c", list, {}, {100, 20});
  c->GetTransform().SetLocalScale({1, 2, 1});
  world.Step(kFrame);

  auto pos = [](GameObject* o) { return o->GetComponent<RectTransform>()->AnchoredPosition(); };
  EXPECT_EQ(pos(a), (Vec2{0, -30}));
  EXPECT_EQ(pos(b), (Vec2{7, -80})) << "keeps its place across the column";
  EXPECT_EQ(pos(c), (Vec2{0, -125}));
  EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->sizeDelta.y, 150);
  Rect top = a->GetComponent<RectTransform>()->ScreenRect();
  // Confirms on screen that the column is measured from the list's top, with the padding of 5
  // above the first child.
  EXPECT_FLOAT_EQ(top.Top(), list->GetComponent<RectTransform>()->ScreenRect().Top() - 5);
}

// --- Slider and fill -------------------------------------------------------------------------------------

TEST_F(UiTest, SliderKeepsItsValueInsideItsRangeAndFillsItsImage) {
  GameObject* o = Element("progress", root, {}, {200, 20});
  auto* fill = ImageAt("fill", o)->GetComponent<Image>();
  auto* slider = o->AddComponent<Slider>();
  slider->fillImage = fill;
  slider->SetMaxValue(10);
  struct Case {
    float set, expected;
  };
  // The range runs from 0 to the maximum, and the fill is the clamped value over the maximum, so
  // 2.5 of 10 fills a quarter.
  for (Case c : {Case{15, 10}, Case{-1, 0}, Case{2.5f, 2.5f}, Case{10, 10}}) {
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.set;
    EXPECT_FLOAT_EQ(fill->FillAmount(), c.expected / 10) << c.set;
  }
  // Lowering the maximum clamps the value already held, here from 10 to 4, and refreshes the image
  // without another SetValue().
  slider->SetMaxValue(4);
  EXPECT_FLOAT_EQ(slider->Value(), 4);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
  EXPECT_EQ(fill->fillMethod, ImageFillMethod::Horizontal);

  // Comparisons with NaN are false, so a plain clamp could let it through; it has to end up as 0.
  slider->SetValue(NAN);
  EXPECT_FLOAT_EQ(slider->Value(), 0);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);

  // With a maximum of 0 the share would be 0 / 0, so the slider must report 0 instead of NaN.
  slider->SetMaxValue(0);
  EXPECT_FLOAT_EQ(slider->Value(), 0);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0);
}

TEST_F(UiTest, ImageFillIsClamped) {
  auto* image = ImageAt("i", root)->GetComponent<Image>();
  image->SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1);
  image->SetFillAmount(-0.5f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0);
  image->SetFillAmount(NAN);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0);
}

// --- Scroll view: a 200 x 200 window at the screen centre ------------------------------------------------

class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    GameObject* list = Element("list", root, {}, {200, 200});
    scroll = list->AddComponent<ScrollView>();
    list->AddComponent<Image>();
    scroll->content = MakeContent(list, 600);
  }
  RectTransform* MakeContent(GameObject* list, float height) {
    GameObject* o = Element("content", list, {}, {200, height});
    auto* rt = o->GetComponent<RectTransform>();
    // Hangs the content from the top centre of the list, so scroll position 0 shows its top.
    // Scrolling down the list raises y and moves the content up the screen.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
    return rt;
  }
  float Y() { return scroll->ScrollPosition().y; }
  ScrollView* scroll;
};

TEST_F(ScrollTest, ScrollingIsClampedToTheContent) {
  scroll->ScrollBy({0, 50});
  EXPECT_FLOAT_EQ(Y(), 50);
  scroll->ScrollBy({0, 1000});
  EXPECT_FLOAT_EQ(Y(), 400);
  scroll->ScrollBy({0, -1000});
  EXPECT_FLOAT_EQ(Y(), 0);
  scroll->ScrollBy({80, 0});
  EXPECT_FLOAT_EQ(scroll->ScrollPosition().x, 0) << "not a horizontal list";
}

// Content of 100 is shorter than the 200 window, which leaves no range to scroll in, so the
// position stays 0 and does not go negative.
TEST_F(ScrollTest, DisabledScrollingAndShortContentStayPut) {
  scroll->scrollingEnabled = false;
  scroll->ScrollBy({0, 50});
  EXPECT_FLOAT_EQ(Y(), 0);
  scroll->scrollingEnabled = true;
  scroll->content->sizeDelta = {200, 100};
  scroll->ScrollBy({0, 50});
  EXPECT_FLOAT_EQ(Y(), 0);
}

// The content (600 high) starts with its top at the view's (screen 600); an item at local height p is
// centred at screen 300 + p before any scroll.
TEST_F(ScrollTest, ScrollIntoViewMovesTheLeastThatShowsTheItemEvenWhileTheListIsHeld) {
  struct Case {
    const char* name;
    float startY;  // scrolled this far first
    float itemY, itemHeight;
    bool held;
    float endY;
  } cases[] = {
      {"already in view", 0, 200, 50, false, 0},
      {"below the view", 0, -50, 100, false, 200},
      {"above the view", 400, 200, 50, false, 75},
      {"taller than the view: its top", 0, -100, 300, false, 250},
      {"a held list still moves", 0, -50, 100, true, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scrolling is switched on for the setup, because ScrollBy() does nothing on a held list and
    // the case before may have left it held. The hold is applied only after the starting position
    // is reached.
    scroll->scrollingEnabled = true;
    scroll->ScrollToStart();
    scroll->ScrollBy({0, c.startY});
    scroll->scrollingEnabled = !c.held;
    GameObject* item = Element("item", &scroll->content->GetGameObject(), {0, c.itemY}, {200, c.itemHeight});
    scroll->ScrollIntoView(*item->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(Y(), c.endY);
    world.Destroy(item);
  }
}

TEST_F(ScrollTest, DraggingScrollsAndCancelsTheClickUnderThePointer) {
  int clicks = 0;
  ButtonAtPosition("card", &scroll->content->GetGameObject(), {0, 200}, &clicks);  // screen y 450..550
  Input& input = world.GetInput();
  input.PressPointer({500, 500});
  world.Step(kFrame);
  input.MovePointer({500, 530});
  world.Step(kFrame);
  // The move made by the release itself counts too: 30 px and then 30 more make 60. The card has
  // followed the finger and now covers 510..610, so the pointer is still on it, and it is the drag
  // that cancels the click.
  input.ReleasePointer({500, 560});
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(Y(), 60);
  EXPECT_EQ(clicks, 0);

  Tap({500, 540}, {500, 545});  // the card now spans 510..610
  EXPECT_EQ(clicks, 1) << "a small wobble is still a tap";
  EXPECT_FLOAT_EQ(Y(), 60);
}

// A press on a list scrolls it, and stops being a click, once it has moved more than 10 px.
TEST_F(ScrollTest, APressOnAListBecomesADragPastTenPixels) {
  int clicks = 0;
  ButtonAtPosition("card", &scroll->content->GetGameObject(), {0, 200}, &clicks);  // screen y 450..550
  Input& input = world.GetInput();
  // One distance on each side of the limit. Past it, the list moves by the full 10.5 px, with the
  // threshold not taken off. Both releases end inside the card, so the click depends on the
  // distance alone.
  for (float pixels : {9.5f, 10.5f}) {
    SCOPED_TRACE(pixels);
    scroll->ScrollToStart();
    clicks = 0;
    input.PressPointer({500, 480});
    world.Step(kFrame);
    input.MovePointer({500, 480 + pixels});
    world.Step(kFrame);
    input.ReleasePointer({500, 480 + pixels});
    world.Step(kFrame);
    const bool drags = pixels > 10;
    EXPECT_EQ(clicks, drags ? 0 : 1);
    EXPECT_FLOAT_EQ(Y(), drags ? pixels : 0);
  }
}

TEST_F(ScrollTest, WheelScrollsTheListUnderThePointer) {
  scroll->ScrollBy({0, 200});
  world.GetInput().MovePointer({500, 500});
  world.GetInput().AddWheel(1);
  world.Step(kFrame);
  // A positive wheel step moves towards the start of the list. The second one comes with the
  // pointer outside the list and must change nothing.
  EXPECT_FLOAT_EQ(Y(), 200 - scroll->scrollSensitivity);
  world.GetInput().MovePointer({10, 10});
  world.GetInput().AddWheel(1);
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(Y(), 200 - scroll->scrollSensitivity);
}

}  // namespace
}  // namespace hex

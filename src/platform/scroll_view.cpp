#include "platform/scroll_view.h"

#include <algorithm>

namespace hex {
namespace {

// The allowed screen shift of a content span [c0, c1] inside a viewport span [v0, v1], given the wanted
// shift: content longer than the viewport keeps both ends covered; shorter content sticks to `stickToEnd`'s
// side (the top for vertical lists, the left for horizontal ones).
float ClampShift(float wanted, float c0, float c1, float v0, float v1, bool stickToHighEnd) {
  if (c1 - c0 <= v1 - v0) return stickToHighEnd ? v1 - c1 : v0 - c0;
  return std::clamp(wanted, v1 - c1, v0 - c0);
}

// The least shift that brings the span [i0, i1] inside [v0, v1]; a span longer than the viewport meets its
// start: the top (`startAtHighEnd`, vertical lists) or the left.
float ShiftToShow(float i0, float i1, float v0, float v1, bool startAtHighEnd) {
  if (i1 - i0 >= v1 - v0) return startAtHighEnd ? v1 - i1 : v0 - i0;
  if (i0 < v0) return v0 - i0;
  if (i1 > v1) return v1 - i1;
  return 0;
}

}  // namespace

void ScrollView::Fields(FieldVisitor& v) {
  v("content", content);
  v("viewport", viewport);
  v("horizontal", horizontal);
  v("vertical", vertical);
  v("scrollingEnabled", scrollingEnabled);
  v("scrollSensitivity", scrollSensitivity);
}

Rect ScrollView::ViewportRect() const {
  if (RectTransform* view = viewport.Get()) return view->ScreenRect();
  if (auto* own = GetComponent<RectTransform>()) return own->ScreenRect();
  return {};
}

Vec2 ScrollView::ScrollPosition() const {
  RectTransform* c = content.Get();
  return c ? c->AnchoredPosition() : Vec2{};
}

void ScrollView::ScrollBy(Vec2 delta) {
  if (!scrollingEnabled) return;
  MoveContent(delta, false);
}

void ScrollView::ScrollToStart() {
  RectTransform* c = content.Get();
  if (!c) return;
  Rect view = ViewportRect(), now = c->ScreenRect();
  MoveContent({view.x - now.x, view.Top() - now.Top()}, true);
}

void ScrollView::ScrollIntoView(const RectTransform& item) {
  Rect view = ViewportRect(), shown = item.ScreenRect();
  Vec2 shift;
  if (horizontal) shift.x = ShiftToShow(shown.x, shown.Right(), view.x, view.Right(), false);
  if (vertical) shift.y = ShiftToShow(shown.y, shown.Top(), view.y, view.Top(), true);
  MoveContent(shift, false);
}

void ScrollView::MoveContent(Vec2 wanted, bool ignoreAxisFlags) {
  RectTransform* c = content.Get();
  if (!c) return;
  Rect view = ViewportRect(), now = c->ScreenRect();
  Vec2 shift;
  if (horizontal || ignoreAxisFlags)
    shift.x = ClampShift(wanted.x, now.x, now.Right(), view.x, view.Right(), false);
  if (vertical || ignoreAxisFlags) shift.y = ClampShift(wanted.y, now.y, now.Top(), view.y, view.Top(), true);
  // Screen pixels to the content's anchored units: undo the scale of everything above the content.
  std::optional<UiFrame> parent =
      c->GetGameObject().Parent() ? FrameOf(*c->GetGameObject().Parent()) : std::optional<UiFrame>(UiFrame{});
  Vec2 scale = parent ? parent->scale : Vec2{1, 1};
  Vec2 position = c->AnchoredPosition();
  if (scale.x != 0) position.x += shift.x / scale.x;
  if (scale.y != 0) position.y += shift.y / scale.y;
  c->SetAnchoredPosition(position);
}

}  // namespace hex

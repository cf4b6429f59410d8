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

namespace {

// The shift that brings the span [i0, i1] inside [v0, v1]; a span too long keeps its high end (the top of
// a column, where reading starts) in view.
float ShiftToShow(float i0, float i1, float v0, float v1) {
  if (i1 > v1 || i1 - i0 > v1 - v0) return v1 - i1;
  if (i0 < v0) return v0 - i0;
  return 0;
}

}  // namespace

void ScrollView::ScrollToShow(const RectTransform& item) {
  Rect view = ViewportRect(), at = item.ScreenRect();
  Vec2 shift;
  if (horizontal) shift.x = -ShiftToShow(-at.Right(), -at.x, -view.Right(), -view.x);
  if (vertical) shift.y = ShiftToShow(at.y, at.Top(), view.y, view.Top());
  if (shift.x != 0 || shift.y != 0) MoveContent(shift, false);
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

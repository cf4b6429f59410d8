/*
 * Finds where an object lands on screen by climbing to its root canvas, or to the safe rectangle
 * if there is none, then placing each RectTransform in its parent's frame on the way back. A frame
 * carries the rectangle, the accumulated scale and the alpha. When a world-space canvas has no
 * frame, nothing below it has one either. Sizes in an object's own units come from a separate
 * climb that leaves scale out. No result is cached here, so each call walks the hierarchy again.
 */
#include "platform/rect_transform.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/ui_system.h"
#include "platform/world.h"

namespace hex {
namespace {

Vec2 LocalScale2(const GameObject& object) {
  Vec3 s = object.GetTransform().LocalScale();
  return {s.x, s.y};
}

Vec2 SizeDeltaOf(const GameObject& object) {
  auto* rt = object.GetComponent<RectTransform>();
  return rt ? rt->sizeDelta : Vec2{};
}

UiFrame ScreenFrame(World& world) {
  return {world.GetUi().SafeRect(), {1, 1}};
}

// The map camera never turns about the vertical, so a step along world x shows the zoom at that point.
Canvas::DistanceLook LookWithZoom(const GameObject& object, Vec2 point) {
  auto* canvas = object.GetComponent<Canvas>();
  if (!canvas || !canvas->scaleWithDistance) return {};
  // Called without testing worldToScreen, which WorldCanvasFrame has already found set.
  std::optional<Vec2> step =
      object.GetWorld().GetUi().worldToScreen(object.GetTransform().Position() + Vec3{1, 0, 0});
  if (!step) return {};
  // With the canvas at x = 400 and the step landing at x = 440 on the same height, the look is
  // chosen for 40 screen units per world unit.
  return canvas->LookAtDistance((*step - point).Length());
}

// The least shift that brings `span` [low, low + length] inside [areaLow, areaHigh]; a span longer than the
// area keeps its high end (a panel's title and close control) inside.
float ShiftInto(float low, float length, float areaLow, float areaHigh) {
  if (low + length > areaHigh) return areaHigh - (low + length);
  if (low < areaLow) return areaLow - low;
  return 0;
}

Rect KeptInPanelArea(const GameObject& object, Rect rect) {
  auto* canvas = object.GetComponent<Canvas>();
  const std::optional<Rect>& area = object.GetWorld().GetUi().panelArea;
  if (!canvas || !canvas->keepInPanelArea || !area) return rect;
  rect.x += ShiftInto(rect.x, rect.width, area->x, area->Right());
  rect.y += ShiftInto(rect.y, rect.height, area->y, area->Top());
  return rect;
}

std::optional<UiFrame> WorldCanvasFrame(const GameObject& object) {
  UiSystem& ui = object.GetWorld().GetUi();
  if (!ui.worldToScreen) return std::nullopt;
  std::optional<Vec2> point = ui.worldToScreen(object.GetTransform().Position());
  if (!point) return std::nullopt;
  auto* rt = object.GetComponent<RectTransform>();
  // Without a RectTransform the size is zero too, so the frame shrinks to the projected point.
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  Vec2 scale = LocalScale2(object);
  Canvas::DistanceLook look = LookWithZoom(object, *point);
  if (look.alpha <= 0) return std::nullopt;
  // Multiplied in before the size is worked out and then kept in the frame, so children shrink and
  // grow with the canvas.
  scale = scale * look.scale;
  Vec2 size = SizeDeltaOf(object);
  float w = size.x * scale.x, h = size.y * scale.y;
  // A point at (400, 300) with a centred pivot and a size of 200 by 100 puts the low corner at
  // (300, 250).
  Rect rect = KeptInPanelArea(object, {point->x - pivot.x * w, point->y - pivot.y * h, w, h});
  return UiFrame{rect, scale, look.alpha};
}

bool IsRootCanvasObject(const GameObject& object) {
  auto* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->IsRootCanvas();
}

}  // namespace

// The parent's rectangle is already in screen units, so only sizeDelta and the anchored position
// take its scale. Along x, a parent at 100 with width 400 and scale 2, both anchors and the pivot
// at 0.5, sizeDelta 80 and position 10 gives width 160, pivot at 320 and left edge at 240.
UiFrame PlaceInFrame(const RectTransform& rt, const UiFrame& parent) {
  const Rect& p = parent.rect;
  Vec2 s = parent.scale;
  Vec2 local = LocalScale2(rt.GetGameObject());
  Vec2 anchored = rt.AnchoredPosition();
  float ax0 = p.x + rt.anchorMin.x * p.width, ax1 = p.x + rt.anchorMax.x * p.width;
  float ay0 = p.y + rt.anchorMin.y * p.height, ay1 = p.y + rt.anchorMax.y * p.height;
  float w = (ax1 - ax0 + rt.sizeDelta.x * s.x) * local.x;
  float h = (ay1 - ay0 + rt.sizeDelta.y * s.y) * local.y;
  float pivotX = ax0 + rt.pivot.x * (ax1 - ax0) + anchored.x * s.x;
  float pivotY = ay0 + rt.pivot.y * (ay1 - ay0) + anchored.y * s.y;
  // The local scale is already in w and h, so taking the pivot's share of them off makes the
  // object scale about its pivot.
  return {
      {pivotX - rt.pivot.x * w, pivotY - rt.pivot.y * h, w, h}, {s.x * local.x, s.y * local.y}, parent.alpha};
}

std::optional<UiFrame> RootCanvasFrame(const Canvas& canvas) {
  if (canvas.renderMode == CanvasRenderMode::WorldSpace) return WorldCanvasFrame(canvas.GetGameObject());
  return ScreenFrame(canvas.GetWorld());
}

namespace {

// Size in the object's own units.
Vec2 OwnSize(const GameObject& object) {
  if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
    if (canvas->renderMode == CanvasRenderMode::WorldSpace) return SizeDeltaOf(object);
    const Rect safe = object.GetWorld().GetUi().SafeRect();
    return {safe.width, safe.height};
  }
  const Rect safe = object.GetWorld().GetUi().SafeRect();
  Vec2 parent = object.Parent() ? OwnSize(*object.Parent()) : Vec2{safe.width, safe.height};
  auto* rt = object.GetComponent<RectTransform>();
  if (!rt) return parent;
  // In a parent 400 wide, anchors 0 and 1 with a sizeDelta of -20 give 380.
  return {parent.x * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
          parent.y * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
}

}  // namespace

Rect Rect::Intersection(const Rect& o) const {
  float left = std::max(x, o.x), bottom = std::max(y, o.y);
  float right = std::min(Right(), o.Right()), top = std::min(Top(), o.Top());
  // Rectangles that do not meet give a zero size instead of a negative one.
  if (right < left || top < bottom) return {left, bottom, 0, 0};
  return {left, bottom, right - left, top - bottom};
}

std::optional<UiFrame> FrameOf(const GameObject& object) {
  // Tested before the parent, so whatever lies above a root canvas has no influence on its frame.
  if (IsRootCanvasObject(object)) return RootCanvasFrame(*object.GetComponent<Canvas>());
  std::optional<UiFrame> parent =
      object.Parent() ? FrameOf(*object.Parent()) : ScreenFrame(object.GetWorld());
  if (!parent) return std::nullopt;
  auto* rt = object.GetComponent<RectTransform>();
  // An object without a RectTransform hands its parent's frame on unchanged; its own position and
  // scale do not count.
  if (!rt) return parent;
  return PlaceInFrame(*rt, *parent);
}

// The anchored position is not listed because it is held in the Transform's local position.
void RectTransform::Fields(FieldVisitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("sizeDelta", sizeDelta);
}

Vec2 RectTransform::AnchoredPosition() const {
  Vec3 p = GetTransform().LocalPosition();
  return {p.x, p.y};
}

// Keeps the local z, which the anchored position does not cover.
void RectTransform::SetAnchoredPosition(Vec2 position) {
  Vec3 p = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({position.x, position.y, p.z});
}

Rect RectTransform::ScreenRect() const {
  std::optional<UiFrame> frame = FrameOf(GetGameObject());
  // No frame, as under a canvas that cannot be projected, reads as a default Rect.
  return frame ? frame->rect : Rect{};
}

Vec2 RectTransform::RectSize() const {
  return OwnSize(GetGameObject());
}

// The pivot can stay as it is: with no sizeDelta and no offset its share cancels out, and at local
// scale 1 the rectangle equals the parent's.
void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

}  // namespace hex

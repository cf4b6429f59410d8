#include "platform/ui_system.h"

#include <algorithm>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/rich_text.h"
#include "platform/scroll_view.h"
#include "platform/ui_layout_group.h"
#include "platform/world.h"

namespace hex {
namespace {

struct Context {
  std::optional<UiFrame> frame;  // none outside any canvas
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  bool worldSpace = false;
  std::optional<Rect> clip;
  std::vector<const GameObject*> viewports;  // objects whose descendants are clipped to them
};

struct Ordered {
  UiElement element;
  size_t drawIndex;
};

class ElementCollector {
 public:
  std::vector<Ordered> elements;

  void Visit(GameObject& object, const Context& outer) {
    if (!object.ActiveSelf()) return;
    Context ctx = outer;
    auto* canvas = object.GetComponent<Canvas>();
    if (canvas && !EnterCanvas(*canvas, ctx)) return;
    if (!canvas && ctx.canvas) {
      if (auto* rt = object.GetComponent<RectTransform>()) ctx.frame = PlaceInFrame(*rt, *ctx.frame);
    }
    if (ctx.canvas) {
      elements.push_back({{&object, ctx.canvas, ctx.frame->rect, ctx.clip, ctx.sortingOrder, ctx.worldSpace},
                          elements.size()});
      ClipBelowViewport(object, ctx);
      NoteScrollViewport(object, ctx);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), ctx);
  }

 private:
  static bool EnterCanvas(Canvas& canvas, Context& ctx) {
    if (!canvas.Enabled()) return false;
    if (!ctx.canvas) {
      ctx.frame = RootCanvasFrame(canvas);
      if (!ctx.frame) return false;
      ctx.worldSpace = canvas.renderMode == CanvasRenderMode::WorldSpace;
      ctx.sortingOrder = canvas.sortingOrder;
    } else {
      if (auto* rt = canvas.GetComponent<RectTransform>()) ctx.frame = PlaceInFrame(*rt, *ctx.frame);
      if (canvas.overrideSorting) ctx.sortingOrder = canvas.sortingOrder;
    }
    ctx.canvas = &canvas;
    return true;
  }

  static void ClipToOwnRect(Context& ctx) {
    ctx.clip = ctx.clip ? ctx.clip->Intersection(ctx.frame->rect) : ctx.frame->rect;
  }

  static void ClipBelowViewport(const GameObject& object, Context& ctx) {
    if (std::find(ctx.viewports.begin(), ctx.viewports.end(), &object) != ctx.viewports.end())
      ClipToOwnRect(ctx);
  }

  static void NoteScrollViewport(const GameObject& object, Context& ctx) {
    auto* scroll = object.GetComponent<ScrollView>();
    if (!scroll || !scroll->Enabled()) return;
    const GameObject* view = scroll->viewport ? &scroll->viewport->GetGameObject() : &object;
    if (view == &object)
      ClipToOwnRect(ctx);
    else
      ctx.viewports.push_back(view);
  }
};

bool IsRaycastTarget(const GameObject& object) {
  if (auto* image = object.GetComponent<Image>(); image && image->Enabled() && image->raycastTarget)
    return true;
  if (auto* label = object.GetComponent<RichText>(); label && label->Enabled() && label->raycastTarget)
    return true;
  auto* button = object.GetComponent<Button>();
  return button && button->Enabled();
}

bool Hits(const UiElement& e, Vec2 point) {
  return e.rect.Contains(point) && (!e.clip || e.clip->Contains(point)) && IsRaycastTarget(*e.object);
}

// The nearest enabled component of type T at or above `object`.
template <class T>
T* EnabledInParents(GameObject* object) {
  for (GameObject* o = object; o; o = o->Parent())
    if (auto* t = o->GetComponent<T>(); t && t->Enabled()) return t;
  return nullptr;
}

ScrollView* DraggableScrollAt(GameObject* hit) {
  ScrollView* scroll = EnabledInParents<ScrollView>(hit);
  return scroll && scroll->scrollingEnabled ? scroll : nullptr;
}

}  // namespace

std::vector<UiElement> UiSystem::Elements() const {
  ElementCollector collector;
  for (size_t i = 0; i < world_.RootCount(); ++i) collector.Visit(*world_.Root(i), Context{});
  std::stable_sort(collector.elements.begin(), collector.elements.end(),
                   [](const Ordered& a, const Ordered& b) {
                     if (a.element.worldSpace != b.element.worldSpace) return a.element.worldSpace;
                     return a.element.sortingOrder < b.element.sortingOrder;
                   });
  std::vector<UiElement> out;
  out.reserve(collector.elements.size());
  for (Ordered& o : collector.elements) out.push_back(o.element);
  return out;
}

std::vector<GameObject*> UiSystem::RaycastAll(Vec2 point) const {
  std::vector<UiElement> elements = Elements();
  std::vector<GameObject*> hits;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (Hits(*it, point)) hits.push_back(it->object);
  return hits;
}

bool UiSystem::IsPointerOverUi(Vec2 point) const {
  std::vector<UiElement> elements = Elements();
  return std::any_of(elements.begin(), elements.end(),
                     [&](const UiElement& e) { return !e.worldSpace && Hits(e, point); });
}

bool UiSystem::IsPointerOverUi() const {
  return IsPointerOverUi(world_.GetInput().PointerPosition());
}

Button* UiSystem::ButtonAt(Vec2 point) const {
  std::vector<GameObject*> hits = RaycastAll(point);
  return hits.empty() ? nullptr : EnabledInParents<Button>(hits.front());
}

// --- Input -----------------------------------------------------------------------------------------------

void UiSystem::AddLayoutGroup(UiLayoutGroup* group) {
  layoutGroups_.push_back(group);
}

void UiSystem::RemoveLayoutGroup(UiLayoutGroup* group) {
  std::erase_if(layoutGroups_, [group](const Ref<UiLayoutGroup>& g) { return !g || g.Get() == group; });
}

void UiSystem::UpdateLayouts() {
  if (layoutGroups_.empty()) return;
  // Inner sizes must be known first: deeper groups are laid out before the groups that hold them.
  std::vector<std::pair<int, UiLayoutGroup*>> byDepth;
  for (const Ref<UiLayoutGroup>& g : layoutGroups_) {
    if (!g || !g->IsActiveAndEnabled()) continue;
    int depth = 0;
    for (GameObject* o = g->GetGameObject().Parent(); o; o = o->Parent()) ++depth;
    byDepth.emplace_back(depth, g.Get());
  }
  std::stable_sort(byDepth.begin(), byDepth.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [depth, group] : byDepth) group->Apply();
}

void UiSystem::ProcessInput() {
  UpdateLayouts();
  Input& input = world_.GetInput();
  Vec2 position = input.PointerPosition();
  if (input.PointerDown()) BeginPress(position);
  if (input.PointerHeld() || input.PointerUp()) FollowDrag(position);
  if (input.PointerUp()) EndPress(position);
  if (input.WheelDelta() != 0) ScrollWheel(position, input.WheelDelta());
}

void UiSystem::BeginPress(Vec2 position) {
  std::vector<GameObject*> hits = RaycastAll(position);
  GameObject* top = hits.empty() ? nullptr : hits.front();
  pressOverUi_ = IsPointerOverUi(position);
  Button* button = top ? EnabledInParents<Button>(top) : nullptr;
  pressed_ = button && button->interactable ? button : nullptr;
  dragTarget_ = top ? DraggableScrollAt(top) : nullptr;
  pressPosition_ = lastPosition_ = position;
  dragging_ = false;
}

void UiSystem::FollowDrag(Vec2 position) {
  ScrollView* scroll = dragTarget_.Get();
  if (!scroll) return;
  if (!dragging_ && (position - pressPosition_).Length() > dragThreshold) {
    dragging_ = true;
    pressed_ = nullptr;  // a drag is not a click
    lastPosition_ = pressPosition_;
  }
  if (dragging_ && scroll->scrollingEnabled) scroll->ScrollBy(position - lastPosition_);
  lastPosition_ = position;
}

void UiSystem::EndPress(Vec2 position) {
  Button* button = pressed_.Get();
  pressed_ = nullptr;
  dragTarget_ = nullptr;
  dragging_ = false;
  if (!button || !button->interactable || !button->IsActiveAndEnabled()) return;
  if (ButtonAt(position) == button) button->Click();
}

void UiSystem::ScrollWheel(Vec2 position, float wheel) {
  std::vector<GameObject*> hits = RaycastAll(position);
  ScrollView* scroll = hits.empty() ? nullptr : DraggableScrollAt(hits.front());
  if (!scroll) return;
  float step = wheel * scroll->scrollSensitivity;
  // Turning the wheel away from the user brings the start of the list back into view.
  scroll->ScrollBy(scroll->vertical ? Vec2{0, -step} : Vec2{step, 0});
}

}  // namespace hex

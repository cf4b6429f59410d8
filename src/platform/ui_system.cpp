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

// State handed down the recursion. Visit copies it for each object, so what one branch changes,
// such as a clip or a noted viewport, doesn't leak into its siblings.
struct Context {
  std::optional<UiFrame> frame;  // none outside any canvas
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  bool worldSpace = false;
  std::optional<Rect> clip;
  std::vector<const GameObject*> viewports;  // objects whose descendants are clipped to them
};

// Walks the whole scene for the interface's elements; the list kept by UiSystem must give the same.
class ElementCollector {
 public:
  std::vector<UiElement> elements;

  void Visit(GameObject& object, const Context& outer) {
    if (!object.ActiveSelf()) return;
    Context ctx = outer;
    auto* canvas = object.GetComponent<Canvas>();
    // A disabled canvas, or an outermost one without a frame, drops its whole branch.
    if (canvas && !EnterCanvas(*canvas, ctx)) return;
    // EnterCanvas has already placed an object that carries a canvas; placing it again would apply
    // its rectangle twice.
    if (!canvas && ctx.canvas) {
      if (auto* rt = object.GetComponent<RectTransform>()) ctx.frame = PlaceInFrame(*rt, *ctx.frame);
    }
    if (ctx.canvas && object.ComponentCount() > 0) {
      // The element is recorded before the two clip steps below, so a viewport limits its
      // descendants but not itself.
      elements.push_back({&object, ctx.canvas, ctx.frame->rect, ctx.clip, ctx.sortingOrder, ctx.worldSpace,
                          ctx.frame->alpha});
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
      // A nested canvas is placed like an ordinary rectangle and keeps the outer canvas's
      // world-space setting. It changes the sorting order only when overrideSorting is set.
      if (auto* rt = canvas.GetComponent<RectTransform>()) ctx.frame = PlaceInFrame(*rt, *ctx.frame);
      if (canvas.overrideSorting) ctx.sortingOrder = canvas.sortingOrder;
    }
    ctx.canvas = &canvas;
    return true;
  }

  static void ClipToOwnRect(Context& ctx) {
    // Clips add up: inside nested viewports an element shows only where all of their rectangles
    // overlap.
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
    // A scroll view that is its own viewport clips from here down. A separate viewport has not
    // been visited yet, so it is noted and ClipBelowViewport applies the clip when the walk
    // reaches it.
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
  // The nearest enabled scroll view decides alone: if its scrolling is switched off, an outer one
  // is not tried instead.
  return scroll && scroll->scrollingEnabled ? scroll : nullptr;
}

}  // namespace

// --- The list of shown objects ----------------------------------------------------------------------------

namespace {

// Where one listed object sits, and what it passes on to the objects below it.
struct Placement {
  bool shown = false;
  UiFrame frame;
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  bool worldSpace = false;
  std::optional<Rect> clip;
  int viewports = -1;  // head of this branch's list of objects whose descendants are clipped to them
};

// A link in a list that branches share. Each new node points at the head its branch inherited, so
// a branch sees its ancestors' viewports and not those of its siblings. Links are indices because
// the vector holding the nodes may reallocate as it grows.
struct ViewportNode {
  const GameObject* view;
  int next;
};

bool EntersRootCanvas(const Canvas& canvas, Placement& p) {
  if (!canvas.Enabled()) return false;
  std::optional<UiFrame> frame = RootCanvasFrame(canvas);
  // Leaving early keeps p.shown false, which makes PlaceListed skip everything below this canvas.
  if (!frame) return false;
  p.shown = true;
  p.frame = *frame;
  p.worldSpace = canvas.renderMode == CanvasRenderMode::WorldSpace;
  p.sortingOrder = canvas.sortingOrder;
  return true;
}

bool IsPendingViewport(const std::vector<ViewportNode>& nodes, int head, const GameObject* object) {
  for (int i = head; i >= 0; i = nodes[i].next)
    if (nodes[i].view == object) return true;
  return false;
}

void ClipTo(Placement& p, const Rect& rect) {
  p.clip = p.clip ? p.clip->Intersection(rect) : rect;
}

bool ElementOrder(const UiElement& a, const UiElement& b) {
  // World-space elements come first in drawing order and so end up beneath the others, whatever
  // their sorting orders.
  if (a.worldSpace != b.worldSpace) return a.worldSpace;
  return a.sortingOrder < b.sortingOrder;
}

bool SameOrder(const UiElement& a, const UiElement& b) {
  return a.worldSpace == b.worldSpace && a.sortingOrder == b.sortingOrder;
}

// Stable sort into drawing order. The elements of one canvas come one after the other with one order, so
// the runs of equal order are sorted as blocks.
void SortForDrawing(std::vector<UiElement>& elements) {
  struct Run {
    size_t begin, end;
  };
  std::vector<Run> runs;
  for (size_t i = 0, j; i < elements.size(); i = j) {
    // Orders 0, 0, 5, 5, 1 give the runs [0, 2), [2, 4) and [4, 5); sorting them as blocks yields
    // 0, 0, 1, 5, 5, with hierarchy order kept inside each.
    for (j = i + 1; j < elements.size() && SameOrder(elements[i], elements[j]);) ++j;
    runs.push_back({i, j});
  }
  auto before = [&](const Run& a, const Run& b) {
    return ElementOrder(elements[a.begin], elements[b.begin]);
  };
  // Runs that are already in order need no second vector.
  if (std::is_sorted(runs.begin(), runs.end(), before)) return;
  std::stable_sort(runs.begin(), runs.end(), before);
  std::vector<UiElement> sorted;
  sorted.reserve(elements.size());
  for (const Run& r : runs) sorted.insert(sorted.end(), elements.begin() + r.begin, elements.begin() + r.end);
  elements.swap(sorted);
}

bool HasCanvasAtOrAbove(const GameObject& object) {
  return object.GetComponentInParent<Canvas>() != nullptr;
}

}  // namespace

void UiSystem::AddCanvas(Canvas* canvas) {
  // A second add is ignored, so a canvas holds one slot and its listIndex_ stays the true position
  // for RemoveCanvas.
  if (canvas->listed_) return;
  canvas->listed_ = true;
  canvas->listIndex_ = canvases_.size();
  canvases_.push_back(canvas);
  listStale_ = true;
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  if (!canvas->listed_) return;
  // The last canvas fills the gap, which avoids a search and a shift. This scrambles canvases_,
  // which doesn't matter: the shown list takes its order from the world's roots, not from here.
  // Removing the last canvas just writes it onto itself.
  Canvas* last = canvases_.back();
  canvases_[canvas->listIndex_] = last;
  last->listIndex_ = canvas->listIndex_;
  canvases_.pop_back();
  canvas->listed_ = false;
  listStale_ = true;
}

void UiSystem::OnObjectChanged(const GameObject& object) {
  // Once the list is stale, another change can't make it more so, and the walk up the parents is
  // saved.
  if (listStale_ || object.IsTemplate()) return;
  // Objects with no canvas at or above them are not listed, so changes to them leave the list
  // valid.
  if (HasCanvasAtOrAbove(object)) listStale_ = true;
}

void UiSystem::OnObjectReparented(const GameObject& object) {
  // The object may carry canvases anywhere below it, and their place in the hierarchy order changed.
  if (!object.IsTemplate()) listStale_ = true;
}

// Called by the readers rather than on each change, so many changes between two reads cost one
// rebuild.
void UiSystem::RebuildListIfStale() const {
  if (!listStale_) return;
  listStale_ = false;
  listed_.clear();
  // Only the branches that lead to a root canvas are walked, in hierarchy order.
  std::vector<const GameObject*> leadsToCanvas;
  for (Canvas* canvas : canvases_) {
    if (!canvas->IsRootCanvas()) continue;
    // Records the canvas object and all its ancestors. Canvases that share ancestors add them
    // repeatedly, so the collection is sorted and made unique below, which also allows the binary
    // search in ListCanvasesBelow.
    for (const GameObject* o = &canvas->GetGameObject(); o; o = o->Parent()) leadsToCanvas.push_back(o);
  }
  if (leadsToCanvas.empty()) return;
  std::sort(leadsToCanvas.begin(), leadsToCanvas.end());
  leadsToCanvas.erase(std::unique(leadsToCanvas.begin(), leadsToCanvas.end()), leadsToCanvas.end());
  for (size_t i = 0; i < world_.RootCount(); ++i) ListCanvasesBelow(*world_.Root(i), leadsToCanvas);
}

void UiSystem::ListCanvasesBelow(GameObject& object,
                                 const std::vector<const GameObject*>& leadsToCanvas) const {
  if (!std::binary_search(leadsToCanvas.begin(), leadsToCanvas.end(), &object)) return;
  if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->listed_ && canvas->IsRootCanvas()) {
    // ListSubtree covers the whole branch, nested canvases included, so the search stops here;
    // going deeper would list objects twice.
    ListSubtree(object, -1);
    return;
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) ListCanvasesBelow(*object.Child(i), leadsToCanvas);
}

void UiSystem::ListSubtree(GameObject& object, int parent) const {
  if (!object.ActiveSelf()) return;
  auto* canvas = object.GetComponent<Canvas>();
  // A disabled canvas hides everything below it; enabling it again announces it, so the list is rebuilt.
  if (canvas && !canvas->Enabled()) return;
  // An object without components gets no entry and has no RectTransform to shift the frame, so its
  // children attach directly to the nearest listed ancestor. A parent is pushed before its
  // children, which PlaceListed depends on.
  if (object.ComponentCount() > 0) {
    listed_.push_back(
        {&object, parent, canvas, object.GetComponent<RectTransform>(), object.GetComponent<ScrollView>()});
    parent = static_cast<int>(listed_.size() - 1);
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) ListSubtree(*object.Child(i), parent);
}

size_t UiSystem::ListedObjectCount() const {
  RebuildListIfStale();
  return listed_.size();
}

template <class Visit>
void UiSystem::PlaceListed(Visit&& visit) const {
  RebuildListIfStale();
  // One placement for each listed object, at the same index. The vector has its full size from the
  // start, so the references into it stay valid during the walk.
  std::vector<Placement> placements(listed_.size());
  std::vector<ViewportNode> viewports;
  for (size_t i = 0; i < listed_.size(); ++i) {
    const Listed& l = listed_[i];
    Placement& p = placements[i];
    // Entries without a parent are root canvases, so l.canvas is set here.
    if (l.parent < 0) {
      if (!EntersRootCanvas(*l.canvas, p)) continue;
    } else {
      // The parent comes earlier in the list, so its placement is complete and already includes
      // the clip and viewports it passes on. A hidden parent makes this entry hidden as well, and
      // so on down the branch.
      p = placements[l.parent];
      if (!p.shown) continue;
      if (l.rect) p.frame = PlaceInFrame(*l.rect, p.frame);
      if (l.canvas && l.canvas->overrideSorting) p.sortingOrder = l.canvas->sortingOrder;
    }
    if (l.canvas) p.canvas = l.canvas;
    // Visited before the clip changes below, so an object is clipped by its ancestors' viewports
    // and not by its own rectangle.
    visit(UiElement{l.object, p.canvas, p.frame.rect, p.clip, p.sortingOrder, p.worldSpace, p.frame.alpha});
    // What the objects below inherit: the clip of a viewport they are in.
    if (IsPendingViewport(viewports, p.viewports, l.object)) ClipTo(p, p.frame.rect);
    if (l.scroll && l.scroll->Enabled()) {
      const GameObject* view = l.scroll->viewport ? &l.scroll->viewport->GetGameObject() : l.object;
      if (view == l.object) {
        ClipTo(p, p.frame.rect);
      } else {
        // The new node becomes the head for this object's descendants; placements copied from
        // other objects keep their older heads.
        viewports.push_back({view, p.viewports});
        p.viewports = static_cast<int>(viewports.size() - 1);
      }
    }
  }
}

std::vector<UiElement> UiSystem::Elements() const {
  RebuildListIfStale();
  std::vector<UiElement> out;
  out.reserve(listed_.size());
  PlaceListed([&](const UiElement& e) { out.push_back(e); });
  SortForDrawing(out);
  return out;
}

std::vector<UiElement> UiSystem::ElementsScan() const {
  ElementCollector collector;
  for (size_t i = 0; i < world_.RootCount(); ++i) collector.Visit(*world_.Root(i), Context{});
  // Visit yields hierarchy order, and the stable sort keeps it among elements of equal order,
  // which is what SortForDrawing does for the kept list.
  std::stable_sort(collector.elements.begin(), collector.elements.end(), ElementOrder);
  return collector.elements;
}

GameObject* UiSystem::TopHit(Vec2 point) const {
  // Elements come in hierarchy order, so of two hits with the same drawing order the later one is on top.
  std::optional<UiElement> top;
  PlaceListed([&](const UiElement& e) {
    // Finds the top element in one pass without sorting. For hits with orders 0, 5, 5, 1 the
    // second 5 wins: it is not below the first, and the 1 is below it.
    if (Hits(e, point) && (!top || !ElementOrder(e, *top))) top = e;
  });
  return top ? top->object : nullptr;
}

std::vector<GameObject*> UiSystem::RaycastAll(Vec2 point) const {
  std::vector<UiElement> elements = Elements();
  std::vector<GameObject*> hits;
  // Walking the drawing order backwards puts the topmost hit first.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (Hits(*it, point)) hits.push_back(it->object);
  return hits;
}

bool UiSystem::IsPointerOverUi(Vec2 point) const {
  std::vector<UiElement> elements = Elements();
  // World-space elements don't count here, whereas IsPointerOverInterface counts them through
  // TopHit.
  return std::any_of(elements.begin(), elements.end(),
                     [&](const UiElement& e) { return !e.worldSpace && Hits(e, point); });
}

bool UiSystem::IsPointerOverUi() const {
  return IsPointerOverUi(world_.GetInput().PointerPosition());
}

bool UiSystem::IsPointerOverInterface(Vec2 point) const {
  return TopHit(point) != nullptr;
}

bool UiSystem::IsPointerOverInterface() const {
  return IsPointerOverInterface(world_.GetInput().PointerPosition());
}

Rect UiSystem::SafeRect() const {
  const Vec2 size = world_.GetInput().ScreenSize();
  const float width = std::max(0.0f, size.x - safeArea.left - safeArea.right);
  const float height = std::max(0.0f, size.y - safeArea.top - safeArea.bottom);
  return {safeArea.left, safeArea.bottom, width, height};
}

Button* UiSystem::ButtonAt(Vec2 point) const {
  GameObject* top = TopHit(point);
  // The topmost hit decides. A label inside a button leads up to that button, but an unrelated
  // image on top hides a button beneath it.
  return top ? EnabledInParents<Button>(top) : nullptr;
}

UiSystem::PointedButton UiSystem::Pointed() const {
  const Input& input = world_.GetInput();
  bool held = input.PointerHeld() || input.PointerDown();
  Button* pressed = pressed_.Get();
  // While a press is held only the button it began on can show it (a drag made it no click at all).
  if (held && !pressed) return {};
  // A finger lifted off the screen leaves the pointer where it was: nothing is hovered until the pointer
  // moves (a mouse does, a finger does not).
  if (!held && liftedAt_ && *liftedAt_ == input.PointerPosition()) return {};
  Button* under = ButtonAt(input.PointerPosition());
  // Sliding off the pressed button during a hold shows it as normal, and sliding back shows it as
  // pressed again, as long as no drag has begun.
  if (!under || !under->interactable || (held && under != pressed)) return {};
  return {under, held ? ButtonState::Pressed : ButtonState::Highlighted};
}

ButtonState UiSystem::StateOf(const Button& button) const {
  if (!button.interactable) return ButtonState::Disabled;
  PointedButton pointed = Pointed();
  return pointed.button == &button ? pointed.state : ButtonState::Normal;
}

// --- Input -----------------------------------------------------------------------------------------------

void UiSystem::AddLayoutGroup(UiLayoutGroup* group) {
  layoutGroups_.push_back(group);
}

void UiSystem::RemoveLayoutGroup(UiLayoutGroup* group) {
  // References whose group no longer exists are cleared out along the way.
  std::erase_if(layoutGroups_, [group](const Ref<UiLayoutGroup>& g) { return !g || g.Get() == group; });
}

void UiSystem::UpdateLayouts() {
  if (layoutGroups_.empty()) return;
  // Inner sizes must be known first: deeper groups are laid out before the groups that hold them.
  std::vector<std::pair<int, UiLayoutGroup*>> byDepth;
  for (const Ref<UiLayoutGroup>& g : layoutGroups_) {
    if (!g || !g->IsActiveAndEnabled()) continue;
    int depth = 0;
    // Depth counts all ancestors, not just groups: it is enough that a nested group has a larger
    // number than the group around it.
    for (GameObject* o = g->GetGameObject().Parent(); o; o = o->Parent()) ++depth;
    byDepth.emplace_back(depth, g.Get());
  }
  std::stable_sort(byDepth.begin(), byDepth.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [depth, group] : byDepth) group->Apply();
}

void UiSystem::ProcessInput() {
  // Layouts come first so that hits are tested against this frame's positions.
  UpdateLayouts();
  Input& input = world_.GetInput();
  Vec2 position = input.PointerPosition();
  // The order lets a press and release within one frame still make a click. The drag step also
  // runs on release, so a last long movement turns the press into a drag before EndPress could
  // click.
  if (input.PointerDown()) BeginPress(position);
  if (input.PointerHeld() || input.PointerUp()) FollowDrag(position);
  if (input.PointerUp()) EndPress(position);
  if (input.WheelDelta() != 0) ScrollWheel(position, input.WheelDelta());
}

void UiSystem::BeginPress(Vec2 position) {
  GameObject* top = TopHit(position);
  pressOverUi_ = top != nullptr;
  Button* button = top ? EnabledInParents<Button>(top) : nullptr;
  pressed_ = button && button->interactable ? button : nullptr;
  refused_ = button && !button->interactable ? button : nullptr;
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
    refused_ = nullptr;
    lastPosition_ = pressPosition_;
  }
  if (dragging_ && scroll->scrollingEnabled) scroll->ScrollBy(position - lastPosition_);
  lastPosition_ = position;
}

void UiSystem::EndPress(Vec2 position) {
  liftedAt_ = position;
  Button* button = pressed_.Get();
  Button* refused = refused_.Get();
  pressed_ = nullptr;
  refused_ = nullptr;
  dragTarget_ = nullptr;
  dragging_ = false;
  if (refused && refused->IsActiveAndEnabled() && ButtonAt(position) == refused)
    DisabledButtonTapped.Raise(*refused);
  if (!button || !button->interactable || !button->IsActiveAndEnabled()) return;
  if (ButtonAt(position) == button || MovedAwayUnderAStillFinger(*button, position)) {
    button->Click();
    ButtonClicked.Raise(*button);
  }
}

// A finger that stayed where it pressed meant the button it pressed, even when the button moved away under
// it meanwhile (a panel over a tile follows the tile while the camera glides there): what is under the
// finger now is the map or the button's own panel, not something that came over it.
bool UiSystem::MovedAwayUnderAStillFinger(const Button& button, Vec2 position) const {
  if ((position - pressPosition_).Length() > dragThreshold) return false;
  GameObject* top = TopHit(position);
  if (!top) return true;
  auto* topCanvas = top->GetComponentInParent<Canvas>();
  auto* buttonCanvas = button.GetGameObject().GetComponentInParent<Canvas>();
  return topCanvas && buttonCanvas && topCanvas->RootCanvas() == buttonCanvas->RootCanvas();
}

void UiSystem::ScrollWheel(Vec2 position, float wheel) {
  GameObject* top = TopHit(position);
  ScrollView* scroll = top ? DraggableScrollAt(top) : nullptr;
  if (!scroll) return;
  // A wheel value of 1 with a sensitivity of 20 moves a vertical view by (0, -20) and a horizontal
  // one by (20, 0).
  float step = wheel * scroll->scrollSensitivity;
  // Turning the wheel away from the user brings the start of the list back into view.
  scroll->ScrollBy(scroll->vertical ? Vec2{0, -step} : Vec2{step, 0});
}

}  // namespace hex

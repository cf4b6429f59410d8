#pragma once
// Interface hit testing and click dispatch.
//
// Elements are drawn, and so stacked, in this order: world-space canvases below screen-space ones, then by
// canvas sorting order (a nested canvas inherits its parent's order unless it overrides sorting), then in
// hierarchy order (later objects on top). A hit needs an active object with a raycast target: an enabled
// Image or RichText whose raycastTarget is set, or an enabled Button. Disabled canvases hide everything
// below them; the content of a scroll view can only be hit inside its viewport.
//
// The interface keeps its own list of the active objects of its canvases, so hit tests and the renderer
// look at what is shown, not at the whole scene nor at hidden menus. Canvases announce themselves while
// they are enabled on an active object; objects report becoming active or inactive, gaining components and
// being re-parented, and the world reports components it destroys. The list is rebuilt on the next query
// after such a change at or below a canvas; placement (which moves every frame) is worked out at each
// query.
#include <functional>
#include <optional>
#include <vector>

#include "platform/button.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/rect_transform.h"

namespace hex {

class Canvas;
class GameObject;
class RectTransform;
class ScrollView;
class UiLayoutGroup;
class World;

// An element of a canvas as laid out this moment.
struct UiElement {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;  // the nearest canvas (the object's own, if it has one)
  Rect rect;                 // logical screen pixels, origin bottom left
  std::optional<Rect> clip;  // the visible part's bounds (scroll viewports above), if any
  int sortingOrder = 0;
  bool worldSpace = false;
  float alpha = 1;  // drawn at this opacity: a world-space canvas fading with the zoom
};

class UiSystem {
 public:
  explicit UiSystem(World& world) : world_(world) {}

  // Projects a world point to a screen point (logical pixels, origin bottom left); none when the point
  // cannot be seen. Set by the owner of the main camera; without it world-space canvases are neither hit
  // nor laid out.
  std::function<std::optional<Vec2>(Vec3)> worldToScreen;
  // Pointer travel (pixels) after which a press on a scroll view becomes a drag and no longer clicks.
  float dragThreshold = 10;
  // The part of the screen (logical pixels, origin bottom left) the HUD leaves to the panels over the map;
  // none: the whole screen. Canvases that keep to it are moved inside (Canvas::keepInPanelArea).
  std::optional<Rect> panelArea;
  // Logical pixels along each edge of the screen that a phone's notch or rounded corners hide: the
  // screen-space canvases are laid out inside them (the world still fills the whole screen).
  struct Insets {
    float top = 0, bottom = 0, left = 0, right = 0;
  };
  Insets safeArea;
  // The screen less the safe-area insets (logical pixels, origin bottom left).
  Rect SafeRect() const;
  // The Esc or Back key: the game closes what it has open and answers true, or answers false when nothing
  // was open. Unset, or answering false, the key ends the program.
  std::function<bool()> closeOnBack;
  // The same key with nothing open, in a window a player holds (not a script's run): the game may ask
  // before leaving (a "Leave the game?" panel) and answer true; unset, or answering false, the program ends.
  std::function<bool()> askBeforeQuit;

  // A tap clicked this button (raised after its click has run), or was refused by a button that cannot be
  // pressed now (released over the button it pressed).
  Event<UiSystem, Button&> ButtonClicked;
  Event<UiSystem, Button&> DisabledButtonTapped;

  // Turns this frame's pointer input into button clicks and scroll view drags and wheel scrolls; called by
  // the world before the updates. A click needs the press and the release over the same interactable
  // button.
  void ProcessInput();
  // Applies every active UiLayoutGroup, innermost first (ProcessInput does this before hit testing; the
  // renderer may call it again before drawing).
  void UpdateLayouts();
  // Layout groups announce themselves while they are active, so laying out costs what the groups hold,
  // not the whole scene.
  void AddLayoutGroup(UiLayoutGroup* group);
  void RemoveLayoutGroup(UiLayoutGroup* group);

  // The point is over an element of a screen-space canvas (world-space labels over the map do not count,
  // so taps on the map pass through them).
  bool IsPointerOverUi(Vec2 screenPoint) const;
  bool IsPointerOverUi() const;
  // The point is over an element that takes hits on any canvas: a menu, or a panel or pop-up placed over
  // the map by a world-space canvas. A press there belongs to the interface: the camera does not pan from
  // it and the tile under it is not tapped. Labels over the map that are not raycast targets let it through.
  bool IsPointerOverInterface(Vec2 screenPoint) const;
  bool IsPointerOverInterface() const;
  // The current (or last) press began over the interface (IsPointerOverInterface); kept until the next
  // press.
  bool PressBeganOverUi() const { return pressOverUi_; }
  // Objects hit at the point, top-most first, world-space canvases included.
  std::vector<GameObject*> RaycastAll(Vec2 screenPoint) const;
  // The button that receives a press at the point: the nearest enabled button at or above the top-most
  // hit (whether interactable or not); none when the top-most hit belongs to no button.
  Button* ButtonAt(Vec2 screenPoint) const;
  // The button the pointer shows a state on, and that state: Pressed while the press that began on it is
  // held over it, Highlighted while the pointer rests over it with no press held and has moved since the
  // last release (a mouse on desktop; a lifted finger hovers nothing). None while nothing interactable is
  // under the pointer.
  struct PointedButton {
    Button* button = nullptr;
    ButtonState state = ButtonState::Normal;
  };
  PointedButton Pointed() const;
  // What a button shows now: its state from Pointed(), Disabled when it is not interactable, else Normal.
  ButtonState StateOf(const Button& button) const;
  // Every active element of every canvas, back to front (objects without components are not elements).
  std::vector<UiElement> Elements() const;
  // The same list found by walking the whole scene; for comparisons and checks.
  std::vector<UiElement> ElementsScan() const;
  // Objects in the interface's own list: active objects with components on enabled canvases (for tests and
  // benchmarks).
  size_t ListedObjectCount() const;

  // --- Kept up to date by canvases, objects and the world ----------------------------------------------
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // The object (with what is below it) became active or inactive, or gained or lost a component.
  void OnObjectChanged(const GameObject& object);
  void OnObjectReparented(const GameObject& object);

 private:
  // An object of the list, with the components that place it looked up once.
  struct Listed {
    GameObject* object = nullptr;
    int parent = -1;  // the nearest listed object above; -1 for a root canvas
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    ScrollView* scroll = nullptr;
  };
  void RebuildListIfStale() const;
  void ListCanvasesBelow(GameObject& object, const std::vector<const GameObject*>& leadsToCanvas) const;
  void ListSubtree(GameObject& object, int parent) const;
  // Calls `visit` with every shown element, placed, in hierarchy order.
  template <class Visit>
  void PlaceListed(Visit&& visit) const;
  // The top-most object hit at the point.
  GameObject* TopHit(Vec2 point) const;
  bool MovedAwayUnderAStillFinger(const Button& button, Vec2 position) const;

  void BeginPress(Vec2 position);
  void FollowDrag(Vec2 position);
  void EndPress(Vec2 position);
  void ScrollWheel(Vec2 position, float wheel);

  World& world_;
  Ref<Button> pressed_;
  Ref<Button> refused_;  // the button a press began on that could not be pressed
  Ref<ScrollView> dragTarget_;
  Vec2 pressPosition_;
  Vec2 lastPosition_;
  bool dragging_ = false;
  bool pressOverUi_ = false;
  std::optional<Vec2> liftedAt_;  // where the last press ended
  std::vector<Ref<UiLayoutGroup>> layoutGroups_;
  std::vector<Canvas*> canvases_;       // enabled canvases on active objects, in no particular order
  mutable std::vector<Listed> listed_;  // in hierarchy order, parents before children
  mutable bool listStale_ = true;
};

}  // namespace hex

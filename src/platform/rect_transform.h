#pragma once
// The placement of an interface element inside its parent's rectangle.
//
// The element's anchors pick a region of the parent's rectangle (0..1 on each axis); sizeDelta is added to
// that region's size; the object's Transform local position (x, y) is the anchored position: where the
// pivot sits, in the parent's units, relative to the anchor region's point under the pivot. The Transform
// local scale scales the element about its pivot (and everything below it). Rotation is not applied.
//
// Screen rectangles are in logical pixels, origin at the bottom left, y up. A screen-space root canvas
// covers the whole screen (World::GetInput().ScreenSize()). A world-space root canvas is a rectangle of
// sizeDelta pixels (times its local scale) whose pivot sits at the screen point of the canvas object's world
// position, as projected by UiSystem::worldToScreen.
#include <optional>

#include "platform/component.h"
#include "platform/math.h"

namespace hex {

class Canvas;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float Right() const { return x + width; }
  constexpr float Top() const { return y + height; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  // The overlap of two rectangles (empty, zero sized, when they do not meet).
  Rect Intersection(const Rect& other) const;
};

// An element's rectangle on screen and the scale from its own units to screen pixels.
struct UiFrame {
  Rect rect;
  Vec2 scale{1, 1};
  float alpha = 1;  // a world-space canvas fading with the zoom (Canvas::scaleWithDistance)
};

class RectTransform : public Component {
  HEX_COMPONENT(RectTransform);

 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  void Fields(FieldVisitor& v) override;

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // The rectangle in logical screen pixels. Zero sized at the origin when the element is on a world-space
  // canvas that cannot be projected (no projection set, or behind the camera).
  Rect ScreenRect() const;
  // The element's size in its own units (anchor region plus sizeDelta, before scaling).
  Vec2 RectSize() const;
  // Stretch to the parent's rectangle with no margins.
  void StretchToParent();
};

// The frame of any object of an interface hierarchy: a root canvas gives the screen (or its projected
// rectangle), an object with a RectTransform is placed inside its parent's frame, and any other object
// shares its parent's frame; a top-level object outside any canvas is placed in the screen. None for an
// object on a world-space canvas that cannot be projected.
std::optional<UiFrame> FrameOf(const GameObject& object);
// The frame of a root canvas; none for a world-space one that cannot be projected.
std::optional<UiFrame> RootCanvasFrame(const Canvas& canvas);
// An element's frame inside its parent's.
UiFrame PlaceInFrame(const RectTransform& rt, const UiFrame& parent);

}  // namespace hex

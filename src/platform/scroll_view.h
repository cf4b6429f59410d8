#pragma once
// A list larger than its window: the content moves inside the viewport by drag and by the mouse wheel.
#include "platform/component.h"
#include "platform/rect_transform.h"

namespace hex {

class ScrollView : public Component {
  HEX_COMPONENT(ScrollView);

 public:
  Ref<RectTransform> content;
  // The window onto the content; none: this object's own rectangle. Elements of the content outside it
  // cannot be pressed.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  // Off: drags and the wheel leave the content where it is (the tutorial holds the build list still).
  bool scrollingEnabled = true;
  float scrollSensitivity = 40;  // pixels per wheel step

  void Fields(FieldVisitor& v) override;

  // Moves the content by `delta` screen pixels along the enabled axes, then keeps it covering the
  // viewport: it cannot leave a gap at either end; content smaller than the viewport sticks to its top
  // (vertical) or left (horizontal) edge. Nothing happens while scrolling is disabled.
  void ScrollBy(Vec2 delta);
  // The content's anchored position.
  Vec2 ScrollPosition() const;
  // Scrolls so the content's top (vertical) and left (horizontal) edge meet the viewport's.
  void ScrollToStart();
  // Scrolls the least it takes to show `item` (an element of the content) whole along the enabled axes; one
  // longer than the viewport shows its top (or left) edge. Like ScrollToStart, this moves the content even
  // while scrolling is disabled: the lock holds the player's drags, not the game's own moves.
  void ScrollIntoView(const RectTransform& item);
  Rect ViewportRect() const;

 private:
  void MoveContent(Vec2 wanted, bool ignoreAxisFlags);
};

}  // namespace hex

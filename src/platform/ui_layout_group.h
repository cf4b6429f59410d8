#pragma once
// Stacks the active children of an interface object in a column (top down) or a row (left to right), and
// optionally grows the object to hold them (the content of a scroll list, a container of cards).
//
// A child keeps its placement across the stacking axis; along it, the child is anchored to the group's
// top (column) or left (row) edge and placed after the previous one. Children without a RectTransform and
// inactive ones take no room. The interface lays groups out every frame before hit testing (and the
// renderer before drawing), innermost groups first.
#include "platform/component.h"

namespace hex {

enum class UiLayoutDirection { Vertical, Horizontal };
template <>
struct EnumTraits<UiLayoutDirection> {
  static const EnumInfo& Info();
};

class UiLayoutGroup : public Component {
  HEX_COMPONENT(UiLayoutGroup);

 public:
  UiLayoutDirection direction = UiLayoutDirection::Vertical;
  float spacing = 0;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  // Sets the object's size along the stacking axis to the children's total plus padding.
  bool fitContent = false;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Apply();
};

}  // namespace hex

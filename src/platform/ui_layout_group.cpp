/*
 * Places child rectangles one after another along one axis and can resize the group to fit them.
 * While enabled, the group is registered with the world's UiSystem, which calls Apply on deeper
 * groups first, so a nested group's size is settled before its parent reads it.
 */
#include "platform/ui_layout_group.h"

#include "platform/ui_system.h"
#include "platform/world.h"

#include "platform/rect_transform.h"

namespace hex {

const EnumInfo& EnumTraits<UiLayoutDirection>::Info() {
  static const EnumInfo info{"UiLayoutDirection", {{"Vertical", 0}, {"Horizontal", 1}}};
  return info;
}

void UiLayoutGroup::Fields(FieldVisitor& v) {
  v("direction", direction);
  v("spacing", spacing);
  v("paddingLeft", paddingLeft);
  v("paddingRight", paddingRight);
  v("paddingTop", paddingTop);
  v("paddingBottom", paddingBottom);
  v("fitContent", fitContent);
}

void UiLayoutGroup::OnEnable() {
  GetWorld().GetUi().AddLayoutGroup(this);
}

void UiLayoutGroup::OnDisable() {
  GetWorld().GetUi().RemoveLayoutGroup(this);
}

void UiLayoutGroup::Apply() {
  bool vertical = direction == UiLayoutDirection::Vertical;
  float cursor = vertical ? paddingTop : paddingLeft;
  bool any = false;
  GameObject& self = GetGameObject();
  for (size_t i = 0; i < self.ChildCount(); ++i) {
    GameObject& child = *self.Child(i);
    auto* rt = child.GetComponent<RectTransform>();
    if (!child.ActiveSelf() || !rt) continue;
    Vec3 scale = child.GetTransform().LocalScale();
    Vec2 size = rt->RectSize();
    Vec2 position = rt->AnchoredPosition();
    if (vertical) {
      float h = size.y * scale.y;
      rt->anchorMin.y = rt->anchorMax.y = 1;
      // The offset runs down from the top edge to the child's pivot: cursor 10, height 20 and
      // pivot 0.5 give -(10 + 0.5 * 20) = -20.
      position.y = -(cursor + (1 - rt->pivot.y) * h);
      cursor += h + spacing;
    } else {
      float w = size.x * scale.x;
      rt->anchorMin.x = rt->anchorMax.x = 0;
      position.x = cursor + rt->pivot.x * w;
      cursor += w + spacing;
    }
    rt->SetAnchoredPosition(position);
    any = true;
  }
  // The loop adds spacing after the last child too, so one is taken back; without placed children
  // just the padding remains.
  if (any) cursor -= spacing;
  cursor += vertical ? paddingBottom : paddingRight;
  auto* own = GetComponent<RectTransform>();
  if (!fitContent || !own) return;
  // The size along the axis is the anchor span plus sizeDelta; keep the span, fit the delta.
  Vec2 size = own->RectSize();
  // If the size is 100 and the content needs 130, sizeDelta grows by 30.
  if (vertical)
    own->sizeDelta.y += cursor - size.y;
  else
    own->sizeDelta.x += cursor - size.x;
}

}  // namespace hex

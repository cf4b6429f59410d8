#include "platform/canvas.h"

#include "platform/ui_system.h"
#include "platform/world.h"

namespace hex {

const EnumInfo& EnumTraits<CanvasRenderMode>::Info() {
  static const EnumInfo info{"CanvasRenderMode", {{"ScreenSpaceOverlay", 0}, {"WorldSpace", 1}}};
  return info;
}

void Canvas::Fields(FieldVisitor& v) {
  v("renderMode", renderMode);
  v("sortingOrder", sortingOrder);
  v("overrideSorting", overrideSorting);
}

void Canvas::OnEnable() {
  GetWorld().GetUi().AddCanvas(this);
}

void Canvas::OnDisable() {
  GetWorld().GetUi().RemoveCanvas(this);
}

Canvas* Canvas::ParentCanvas() const {
  GameObject* parent = GetGameObject().Parent();
  return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  while (Canvas* up = root->ParentCanvas()) root = up;
  return root;
}

int Canvas::EffectiveSortingOrder() const {
  Canvas* parent = ParentCanvas();
  if (!parent || overrideSorting) return sortingOrder;
  return parent->EffectiveSortingOrder();
}

}  // namespace hex

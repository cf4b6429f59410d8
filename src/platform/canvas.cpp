/*
 * Decides how large, how opaque and in what order a canvas appears, and lists it with the world's
 * interface while it is enabled. Root and sorting order are found by walking up through
 * ParentCanvas on each call. Nothing is cached, so a canvas moved to another parent needs no
 * update here.
 */
#include "platform/canvas.h"

#include <algorithm>

#include "platform/problems.h"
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
  v("scaleWithDistance", scaleWithDistance);
  v("referencePixelsPerUnit", referencePixelsPerUnit);
  v("maxScale", maxScale);
  v("minReadableScale", minReadableScale);
  v("fadeOutScale", fadeOutScale);
  v("keepInPanelArea", keepInPanelArea);
}

void Canvas::Check(Problems& problems) const {
  if (!scaleWithDistance) return;
  if (!(referencePixelsPerUnit > 0))
    problems.Add("referencePixelsPerUnit",
                 "must be above 0, not " + Problems::Number(referencePixelsPerUnit));
  // Written as a negated condition so that a NaN in these fields is reported too.
  if (!(fadeOutScale >= 0 && fadeOutScale < minReadableScale && minReadableScale <= maxScale))
    problems.Add("fadeOutScale", "must be 0 or more and below minReadableScale, which is at most maxScale");
}

Canvas::DistanceLook Canvas::LookAtDistance(float pixelsPerUnit) const {
  if (!scaleWithDistance || !(referencePixelsPerUnit > 0)) return {};
  // With the default fields, 32 pixels per unit gives scale 32 / 64 = 0.5. That lies between 0.45
  // and 0.6, so alpha is 0.05 / 0.15, about a third.
  const float scale = std::min(maxScale, std::max(0.0f, pixelsPerUnit / referencePixelsPerUnit));
  if (scale >= minReadableScale) return {scale, 1};
  if (scale <= fadeOutScale) return {scale, 0};
  return {scale, (scale - fadeOutScale) / (minReadableScale - fadeOutScale)};
}

void Canvas::OnEnable() {
  GetWorld().GetUi().AddCanvas(this);
}

void Canvas::OnDisable() {
  GetWorld().GetUi().RemoveCanvas(this);
}

Canvas* Canvas::ParentCanvas() const {
  // Starting at the parent object keeps the search from returning this canvas.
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
  // The recursion ends at the nearest ancestor with overrideSorting, or at the root.
  return parent->EffectiveSortingOrder();
}

}  // namespace hex

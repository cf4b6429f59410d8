/*
 * Each frame, measures the room left between the HUD's top and bottom elements and publishes it as
 * the interface's panelArea, which is cleared again when the component is disabled.
 */
#include "ui/hud_band.h"

#include <algorithm>

#include "platform/ui_system.h"
#include "platform/world.h"

namespace hex {
void HudBand::Fields(FieldVisitor& v) {
  v("topElements", topElements);
  v("bottomElements", bottomElements);
  v("margin", margin);
}

void HudBand::Update() {
  GetWorld().GetUi().panelArea = PanelArea();
}

void HudBand::OnDisable() {
  GetWorld().GetUi().panelArea.reset();
}

Rect HudBand::PanelArea() const {
  // The safe area: a notch or rounded corners take their edges of the screen from the panels too.
  const Rect safe = GetWorld().GetUi().SafeRect();
  // Both edges start at the safe area and only move inward, so an element that lies outside it
  // changes nothing.
  float top = safe.Top(), bottom = safe.y;
  for (const Ref<GameObject>& element : topElements)
    if (element && element->ActiveInHierarchy())
      if (std::optional<UiFrame> frame = FrameOf(*element)) top = std::min(top, frame->rect.y);
  for (const Ref<GameObject>& element : bottomElements)
    if (element && element->ActiveInHierarchy())
      if (std::optional<UiFrame> frame = FrameOf(*element)) bottom = std::max(bottom, frame->rect.Top());
  top -= margin;
  bottom += margin;
  // Bands that meet give a height of 0: top 300 and bottom 320 would otherwise give -20.
  return {safe.x, bottom, safe.width, std::max(0.0f, top - bottom)};
}

}  // namespace hex

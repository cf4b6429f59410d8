#include "ui/hud_band.h"

#include <algorithm>

#include "platform/input.h"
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
  const Vec2 screen = GetWorld().GetInput().ScreenSize();
  float top = screen.y, bottom = 0;
  for (const Ref<GameObject>& element : topElements)
    if (element && element->ActiveInHierarchy())
      if (std::optional<UiFrame> frame = FrameOf(*element)) top = std::min(top, frame->rect.y);
  for (const Ref<GameObject>& element : bottomElements)
    if (element && element->ActiveInHierarchy())
      if (std::optional<UiFrame> frame = FrameOf(*element)) bottom = std::max(bottom, frame->rect.Top());
  top -= margin;
  bottom += margin;
  return {0, bottom, screen.x, std::max(0.0f, top - bottom)};
}

}  // namespace hex

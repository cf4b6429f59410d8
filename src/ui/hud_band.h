#pragma once
// The bands the HUD takes at the top (the stocks bar and the row of offers and boosts) and at the bottom
// (the Miracle widget, the research button): what lies between them is the panel area, where the panels
// over the map are kept and where the camera frames what the player tapped.
#include <vector>

#include "platform/component.h"
#include "platform/rect_transform.h"

namespace hex {

class HudBand : public Component {
  HEX_COMPONENT(HudBand);

 public:
  // Elements along the top and along the bottom of the screen; hidden ones take no room.
  std::vector<Ref<GameObject>> topElements;
  std::vector<Ref<GameObject>> bottomElements;
  // Room kept between the HUD and a panel.
  float margin = 8;

  void Fields(FieldVisitor& v) override;
  // Publishes the panel area to the interface every frame, as the HUD's rows come and go.
  void Update() override;
  void OnDisable() override;

  // The screen between the two bands, less the margins (logical pixels, origin bottom left).
  Rect PanelArea() const;
};

}  // namespace hex

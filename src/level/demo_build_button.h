#pragma once
// The demo level's Build button: a tap "raises a house": the status label says so, the progress bar fills
// and the button locks. The button's click list in the level file runs Build.
#include <string>

#include "platform/component.h"

namespace hex {

class Button;
class RichText;
class Slider;

class DemoBuildButton : public Component {
  HEX_COMPONENT(DemoBuildButton);

 public:
  Ref<Button> button;
  Ref<RichText> statusLabel;
  Ref<Slider> progress;
  std::string builtText;

  void Fields(FieldVisitor& v) override;
  void Build();
};

}  // namespace hex

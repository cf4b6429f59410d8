#pragma once
// Esc with nothing open, in a window: a small "Leave the game?" panel with Leave and Stay, since a stray
// key should not end a game (which is saved either way). Esc again while it shows is Stay.
#include "platform/component.h"

namespace hex {

class QuitPanel : public Component {
  HEX_COMPONENT(QuitPanel);

 public:
  Ref<GameObject> panel;

  void Fields(FieldVisitor& v) override;
  void Start() override;

  void Ask();
  void Leave();
  void Stay();
  bool Shown() const;
};

}  // namespace hex

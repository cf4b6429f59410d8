#pragma once
// Lets content show or hide an object from a button: a close control binds "Hide" of the panel it closes,
// a "Next" control binds "Hide" of one page and "Show" of the next.
#include "platform/component.h"

namespace hex {

class ActiveSwitch : public Component {
  HEX_COMPONENT(ActiveSwitch);

 public:
  void Fields(FieldVisitor& v) override;

  void Show();
  void Hide();
};

}  // namespace hex

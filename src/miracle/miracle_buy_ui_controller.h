#pragma once
// The wonder of the current era: its purchase, placement, construction and completion.
#include "platform/component.h"

namespace hex {

class MiracleBuyUIController : public Component {
  HEX_COMPONENT(MiracleBuyUIController);

 public:
  // The Miracle of the era is complete: the era change follows.
  void MiracleComplite() {}
};

}  // namespace hex

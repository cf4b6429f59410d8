#pragma once
// An outline drawn around the object's text or image while the component is enabled.
#include "platform/component.h"
#include "platform/math.h"

namespace hex {

class Outline : public Component {
  HEX_COMPONENT(Outline);

 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};  // pixels

  void Fields(FieldVisitor& v) override {
    v("effectColor", effectColor);
    v("effectDistance", effectDistance);
  }
};

}  // namespace hex

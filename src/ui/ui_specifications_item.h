#pragma once
// One line of what a building makes, uses or costs, on a building card or a world panel: its text, and an
// outline that marks a requirement that is not met.
#include "platform/component.h"

namespace hex {

class Outline;
class RichText;

class UISpecificationsItem : public Component {
  HEX_COMPONENT(UISpecificationsItem);

 public:
  Ref<RichText> textUSI;
  Ref<Outline> outline;

  void Fields(FieldVisitor& v) override;
};

}  // namespace hex

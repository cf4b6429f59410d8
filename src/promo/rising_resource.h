#pragma once
// A resource effect over a working building: its object rises by `rise` over `seconds` and starts again
// from where it was, for as long as it is shown.
#include "platform/component.h"

namespace hex {

class RisingResource : public Component {
  HEX_COMPONENT(RisingResource);

 public:
  float rise = 1.2f;
  float seconds = 1.0f;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  void Start() override;
};

}  // namespace hex

#pragma once
// A short effect that grows from `startScale` to its own scale and removes itself after `lifeSeconds`: the
// construction burst of the promotional scenes, which place buildings without constructing them.
#include "platform/component.h"

namespace hex {

class SelfRemovingEffect : public Component {
  HEX_COMPONENT(SelfRemovingEffect);

 public:
  float lifeSeconds = 0.8f;
  float startScale = 0.4f;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  void Start() override;
};

}  // namespace hex

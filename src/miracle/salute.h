#pragma once
// The salute over the capital when an era begins: shells rise from the ground one after another, each
// bursting at the height its template gives it into sparks that fly out to their template places, grow
// and fade. Every direct child of the salute is a shell (its shape is the rising light) and the children
// of a shell are its sparks. The object is destroyed by whoever fired it, after the last spark has faded.
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"

namespace hex {

class MeshRenderer;

class Salute : public Component {
  HEX_COMPONENT(Salute);

 public:
  // A shell reached its height and burst.
  static inline Event<Salute> ShellBurst;

  float riseSeconds = 0.8f;
  float burstSeconds = 1.4f;
  float shellDelaySeconds = 0.35f;
  // A spark's scale at the burst and at its end.
  float sparkStartScale = 0.3f;
  float sparkEndScale = 1.4f;

  void Fields(FieldVisitor& v) override;
  void Start() override;

  // The seconds from the start until the last spark has faded.
  float LastSeconds() const;

 private:
  void Launch(GameObject& shell, float delay);
  void Burst(GameObject& shell);
};

}  // namespace hex

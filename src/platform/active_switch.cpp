/*
 * Offers two named operations that switch the owning object's active state, for bindings in
 * content to run.
 */
#include "platform/active_switch.h"

namespace hex {

void ActiveSwitch::Fields(FieldVisitor& v) {
  v.Operation("Show", [this] { Show(); });
  v.Operation("Hide", [this] { Hide(); });
}

void ActiveSwitch::Show() {
  GetGameObject().SetActive(true);
}

void ActiveSwitch::Hide() {
  GetGameObject().SetActive(false);
}

}  // namespace hex

#include "platform/button.h"

namespace hex {

void Button::Fields(FieldVisitor& v) {
  v("interactable", interactable);
  v("targetGraphic", targetGraphic);
  v("normalColor", normalColor);
  v("disabledColor", disabledColor);
}

void Button::Click() {
  Ref<Button> self(this);
  std::vector<std::function<void()>> listeners = listeners_;
  for (auto& listener : listeners) {
    listener();
    if (!self) return;  // a listener destroyed the button
  }
}

}  // namespace hex

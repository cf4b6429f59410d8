/*
 * Runs a button's clicks and picks the colour for its state. Each owned listener keeps a weak
 * token of its owner's life, so a dead owner is noticed without having to unregister; adding a
 * listener and finishing a click sweep such entries out. A click runs the content bindings first,
 * then the code listeners, and stops as soon as the button itself is gone.
 */
#include "platform/button.h"

#include <algorithm>

namespace hex {

void Button::Fields(FieldVisitor& v) {
  v("interactable", interactable);
  v("targetGraphic", targetGraphic);
  v("normalColor", normalColor);
  v("highlightedColor", highlightedColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
  v("onClick", onClick);
}

Color Button::TintColor(ButtonState state) const {
  if (!interactable) return disabledColor;
  switch (state) {
    case ButtonState::Highlighted:
      return highlightedColor;
    case ButtonState::Pressed:
      return pressedColor;
    case ButtonState::Disabled:
      return disabledColor;
    case ButtonState::Normal:
      break;
  }
  return normalColor;
}

void Button::AddListener(const Object& owner, std::function<void()> listener) {
  PruneListeners();
  listeners_.push_back({true, owner.LifeToken(), std::move(listener)});
}

void Button::AddUnownedListenerForTests(std::function<void()> listener) {
  listeners_.push_back({false, {}, std::move(listener)});
}

size_t Button::ListenerCount() const {
  return static_cast<size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.OwnerGone(); }));
}

void Button::PruneListeners() {
  std::erase_if(listeners_, [](const Listener& l) { return l.OwnerGone(); });
}

void Button::Click() {
  Ref<Button> self(this);
  // Both lists are copied because a callback may change them or destroy the button while the loops
  // run. Listeners cleared during a click therefore still get this one.
  std::vector<OperationBinding> bindings = onClick;
  std::vector<Listener> listeners = listeners_;
  for (const OperationBinding& binding : bindings) {
    Component* target = binding.target.Get();
    if (!target) continue;
    if (std::optional<OperationSlot> operation = FindOperation(*target, binding.operation))
      operation->Run(binding.argument.value_or(""));
    if (!self) return;  // the operation destroyed the button
  }
  for (const Listener& listener : listeners) {
    // Tested right before the call, since an earlier callback of this same click may have
    // destroyed the owner.
    if (listener.OwnerGone()) continue;
    listener.call();
    if (!self) return;  // a listener destroyed the button
  }
  PruneListeners();
}

}  // namespace hex

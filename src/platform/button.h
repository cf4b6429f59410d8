#pragma once
// A pressable element: a press and release over it calls its listeners while it is interactable.
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/image.h"
#include "platform/math.h"

namespace hex {

class Button : public Component {
  HEX_COMPONENT(Button);

 public:
  bool interactable = true;
  // The image that shows the button's state; the renderer multiplies its colour by TintColor().
  Ref<Image> targetGraphic;
  Color normalColor = Color::White();
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void Fields(FieldVisitor& v) override;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  // Calls every listener in the order they were added (listeners added meanwhile wait for the next click).
  // Does not look at `interactable`: the interface only clicks interactable buttons.
  void Click();
  Color TintColor() const { return interactable ? normalColor : disabledColor; }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace hex

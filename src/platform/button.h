#pragma once
// A pressable element: a press and release over it runs its click list (bound in content) and calls its
// listeners (added by code) while it is interactable.
#include <functional>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/image.h"
#include "platform/math.h"

namespace hex {

// What a button shows: the pointer over it (on desktop), a press on it, or it cannot be pressed.
enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

class Button : public Component {
  HEX_COMPONENT(Button);

 public:
  bool interactable = true;
  // The image that shows the button's state; the renderer multiplies its colour by TintColor().
  Ref<Image> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Operations a click runs, named in the scene or template file; an entry whose target is gone is skipped.
  std::vector<OperationBinding> onClick;

  void Fields(FieldVisitor& v) override;

  // `listener` is called on clicks for as long as `owner` lives; once the owner is destroyed it is never
  // called again and is dropped.
  void AddListener(const Object& owner, std::function<void()> listener);
  // A listener that belongs to nothing and lives as long as the button: only for tests.
  void AddUnownedListenerForTests(std::function<void()> listener);
  void RemoveAllListeners() { listeners_.clear(); }
  // Listeners whose owner still lives.
  size_t ListenerCount() const;
  // Runs the click list, then calls every listener in the order they were added (entries and listeners
  // added meanwhile wait for the next click). Does not look at `interactable`: the interface only clicks
  // interactable buttons.
  void Click();
  Color TintColor() const { return interactable ? normalColor : disabledColor; }
  // The colour of a state; a button that is not interactable shows disabled whatever the pointer does.
  Color TintColor(ButtonState state) const;

 private:
  struct Listener {
    bool owned;
    std::weak_ptr<const void> ownerLife;
    std::function<void()> call;
    bool OwnerGone() const { return owned && ownerLife.expired(); }
  };
  void PruneListeners();

  std::vector<Listener> listeners_;
};

}  // namespace hex

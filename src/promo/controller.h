#pragma once
// The season switcher of the promotional levels: "e" turns the map to its winter dressing, "q" back to
// spring. Both in one frame give spring. The dressings' visibility is written every frame, so they follow
// the season whatever else shows or hides them; this component sits outside both dressings.
#include "platform/component.h"

namespace hex {

class Controller : public Component {
  HEX_COMPONENT(Controller);

 public:
  Ref<GameObject> spring;
  Ref<GameObject> winter;
  bool seasonState = false;  // false: spring, true: winter

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  void Start() override;
  void Update() override;

 private:
  void ShowSeason();
};

}  // namespace hex

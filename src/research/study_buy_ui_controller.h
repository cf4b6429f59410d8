#pragma once
// A card of the research menu: one research, its level, price and purchase.
#include "platform/component.h"
#include "platform/event.h"

namespace hex {

class StudyBuyUIController : public Component {
  HEX_COMPONENT(StudyBuyUIController);

 public:
  // A research level was bought and saved; the argument is the research number.
  static inline Event<StudyBuyUIController, int> ChangeStudyProgression;
};

}  // namespace hex

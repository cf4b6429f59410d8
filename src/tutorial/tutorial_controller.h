#pragma once
// The staged tutorial that leads the first steps of a new game.
#include "platform/component.h"

namespace hex {

class TutorialController : public Component {
  HEX_COMPONENT(TutorialController);

 public:
  int stageTutorial = 0;

  void Fields(FieldVisitor& v) override { v.State("stageTutorial", stageTutorial); }

  // Sets the current stage up (texts, pointers, blocked tiles, listened events).
  void SetupTutorial();
};

}  // namespace hex

#pragma once
// The staged tutorial that leads the first steps of a new game.
#include "platform/component.h"

namespace hex {

class TileController;

class TutorialController : public Component {
  HEX_COMPONENT(TutorialController);

 public:
  int stageTutorial = 0;
  // The pointer of stage 7 over the tile to open for the Miracle; none until that stage places it.
  Ref<GameObject> pointerTutorialForMiracleInst;

  void Fields(FieldVisitor& v) override {
    v.State("stageTutorial", stageTutorial);
    v.State("pointerTutorialForMiracleInst", pointerTutorialForMiracleInst);
  }

  // Sets the current stage up (texts, pointers, blocked tiles, listened events).
  void SetupTutorial();
  // Places the Miracle's pointer over `tile`. The stages are not built yet, so there is no pointer to place.
  void setupPointerTutorialForMiracleInst(TileController& tile);
};

}  // namespace hex

#include "tutorial/tutorial_controller.h"

#include "core/player_data.h"

namespace hex {

// The stages themselves are not built yet. Until they are, every game plays as after the last stage, so that
// no card stays locked behind a stage nobody can reach.
void TutorialController::SetupTutorial() {
  if (PlayerData* player = PlayerData::playerData.Get()) player->compliteAllTutorial = true;
}

void TutorialController::setupPointerTutorialForMiracleInst(TileController&) {}

}  // namespace hex

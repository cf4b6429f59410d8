#pragma once
// A brand-new game whose player has finished the tutorial, for end-to-end runs that play a new game but are
// not about the tutorial. It holds what the first start of a new game writes (the capital's tile open;
// every other key missing, so it reads as its default) and the tutorial's last stage.
#include "platform/save_store.h"

namespace hex {

inline void WriteNewGameTutorialDoneSavedGame(SaveStore& store) {
  store.SetIntList("openTiles", {0});
  store.SetInt("stageTutorial", 16);
}

}  // namespace hex

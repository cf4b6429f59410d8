#pragma once
// A saved game for end-to-end runs: a settlement of seven tiles with working buildings and a mine under
// construction. Tile 0 is the capital; the first ring is plain, Wood, plain, Animals, plain, Stone.
#include "platform/save_store.h"

namespace hex {

inline void WriteSampleSavedGame(SaveStore& store) {
  store.SetIntList("openTiles", {0, 1, 2, 3, 4, 5, 6});
  store.SetIntStringMap("buildingsDictionary", {{0, "00Capital"},
                                                {1, "00House"},
                                                {2, "00Sawmill"},
                                                {3, "00Farm"},
                                                {4, "00Hunters house"},
                                                {6, "00Mine"}});
  store.SetIntList("constructionTiles", {6});
  store.SetFloat("numberEra", 0);
  store.SetDouble("money", 500);
  store.SetDouble("food", 120);
  store.SetDouble("wood", 80);
  store.SetDouble("stone", 10);
  store.SetInt("stageTutorial", 16);
}

}  // namespace hex

#pragma once
// A saved game of the last era for end-to-end runs: a settlement rich in goods whose open tiles reach from
// the capital east towards the nearest oil field, with a farm of the last era that has no next era to show.
// Tile 0 is the capital, Tile 1 (plain, north of it) holds the farm; Tiles 3, 10, 24 and 43 lead east to
// Tile 43, beside the oil field of Tile 69, which is for sale.
#include "platform/save_store.h"

namespace hex {

inline void WriteLastEraSavedGame(SaveStore& store) {
  store.SetIntList("openTiles", {0, 1, 3, 10, 24, 43});
  store.SetIntStringMap("buildingsDictionary", {{0, "05Capital"}, {1, "05Farm"}});
  store.SetIntList("constructionTiles", {});
  store.SetFloat("numberEra", 5);
  store.SetDouble("money", 10000);
  store.SetDouble("food", 1e7);
  store.SetDouble("wood", 1e7);
  store.SetDouble("stone", 1e7);
  store.SetInt("stageTutorial", 16);
}

}  // namespace hex

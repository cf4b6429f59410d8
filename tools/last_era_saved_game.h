#pragma once
// A saved game of the last era for end-to-end runs: a settlement rich in goods whose open tiles reach from
// the capital east towards the nearest oil field, with a farm of the last era that has no next era to show.
// Tile 0 is the capital, Tile 1 (plain, north of it) holds the farm; Tiles 3, 10, 24 and 43 lead east to
// Tile 43, beside the oil field of Tile 69, which is for sale.
#include <map>
#include <string>
#include <vector>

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

// The eve of the last Miracle: in the Space Age, 21 houses of that era around the capital hold the 640 people
// its Miracle asks for, the stocks cover its price but money, and Tile 3, beside the capital, is the one free
// plain tile.
inline void WriteLastMiracleSavedGame(SaveStore& store) {
  const std::vector<int> houses = {5,  1,  12, 14, 18, 10, 9,  17, 7,  23, 24,
                                   32, 29, 36, 26, 35, 31, 34, 51, 59, 43};
  std::vector<int> open = {0, 3};
  std::map<int, std::string> buildings = {{0, "05Capital"}};
  for (int tile : houses) {
    open.push_back(tile);
    buildings[tile] = "05House";
  }
  store.SetIntList("openTiles", open);
  store.SetIntStringMap("buildingsDictionary", buildings);
  store.SetIntList("constructionTiles", {});
  store.SetFloat("numberEra", 5);
  store.SetDouble("money", 10000);
  store.SetDouble("food", 1e8);
  store.SetDouble("wood", 1e8);
  store.SetDouble("stone", 1e8);
  store.SetInt("stageTutorial", 16);
}

}  // namespace hex

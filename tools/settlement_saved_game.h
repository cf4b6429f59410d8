#pragma once
// A settlement of the first `tiles` tiles of the main map (tile numbers go ring after ring outwards), the
// capital on tile 0 and a finished building of the first era on every other tile, rich in every stock and
// past the tutorial: the benchmarks' late game, and make_saved_game's --settlement N.
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/save_store.h"

namespace hex {

inline void WriteSettlementSavedGame(SaveStore& store, int tiles) {
  static const char* const kKinds[] = {"00House", "00Farm",   "00Sawmill",      "00Hunters house",
                                       "00Mine",  "00Market", "00Fishing farm", "00Poultry farm"};
  std::vector<int> open;
  std::map<int, std::string> buildings{{0, "00Capital"}};
  for (int id = 0; id < tiles; ++id) {
    open.push_back(id);
    if (id > 0) buildings[id] = kKinds[static_cast<size_t>(id) % std::size(kKinds)];
  }
  store.SetIntList("openTiles", open);
  store.SetIntStringMap("buildingsDictionary", buildings);
  store.SetDouble("money", 1e6);
  store.SetDouble("food", 1e6);
  store.SetDouble("wood", 1e6);
  store.SetDouble("stone", 1e6);
  store.SetInt("stageTutorial", 16);
}

}  // namespace hex

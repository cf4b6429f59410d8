// Writes a saved game into a data directory: a settlement of a few tiles with working buildings and one
// under construction. For end-to-end runs of the real program.
#include <cstdio>
#include <filesystem>

#include "platform/save_store.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_saved_game DATA_DIR\n");
    return 2;
  }
  std::filesystem::remove_all(argv[1]);
  hex::SaveStore store(argv[1]);
  // Tile 0 is the capital; the first ring is plain, Wood, plain, Animals, plain, Stone.
  store.SetIntList("openTiles", {0, 1, 2, 3, 4, 5, 6});
  store.SetIntStringMap("buildingsDictionary",
                        {{0, "00Capital"}, {1, "00House"}, {2, "00Sawmill"}, {3, "00Farm"}, {4, "00Hunters house"},
                         {6, "00Mine"}});
  store.SetIntList("constructionTiles", {6});
  store.SetFloat("numberEra", 0);
  store.SetDouble("money", 500);
  store.SetDouble("food", 120);
  store.SetDouble("wood", 80);
  store.SetDouble("stone", 10);
  store.SetInt("stageTutorial", 16);
  std::printf("saved game written to %s\n", store.FilePath().c_str());
  return store.Problems().empty() ? 0 : 1;
}

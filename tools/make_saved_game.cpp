// Writes the sample saved game into a data directory, for end-to-end runs of the real program.
#include <cstdio>
#include <filesystem>

#include "platform/save_store.h"
#include "sample_saved_game.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_saved_game DATA_DIR\n");
    return 2;
  }
  std::filesystem::remove_all(argv[1]);
  hex::SaveStore store(argv[1]);
  hex::WriteSampleSavedGame(store);
  std::printf("saved game written to %s\n", store.FilePath().c_str());
  return store.Problems().empty() ? 0 : 1;
}

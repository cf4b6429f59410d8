// Writes a saved game into a data directory, for end-to-end runs of the real program: the sample
// settlement, with --last-era a rich settlement of the last era, or with --last-miracle one ready for the
// last Miracle but for money.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "last_era_saved_game.h"
#include "platform/save_store.h"
#include "sample_saved_game.h"

int main(int argc, char** argv) {
  const bool lastEra = argc == 3 && std::strcmp(argv[1], "--last-era") == 0;
  const bool lastMiracle = argc == 3 && std::strcmp(argv[1], "--last-miracle") == 0;
  if (argc != 2 && !lastEra && !lastMiracle) {
    std::fprintf(stderr, "usage: make_saved_game [--last-era | --last-miracle] DATA_DIR\n");
    return 2;
  }
  const char* dataDir = argv[argc - 1];
  std::filesystem::remove_all(dataDir);
  hex::SaveStore store(dataDir);
  if (lastEra)
    hex::WriteLastEraSavedGame(store);
  else if (lastMiracle)
    hex::WriteLastMiracleSavedGame(store);
  else
    hex::WriteSampleSavedGame(store);
  std::printf("saved game written to %s\n", store.FilePath().c_str());
  return store.Problems().empty() ? 0 : 1;
}

// Writes a saved game into a data directory, for end-to-end runs of the real program: the sample
// settlement, with --last-era a rich settlement of the last era, with --last-miracle one ready for the
// last Miracle but for money, or with --new-game-tutorial-done a new game whose tutorial is finished.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "last_era_saved_game.h"
#include "new_game_saved_game.h"
#include "platform/save_store.h"
#include "sample_saved_game.h"

int main(int argc, char** argv) {
  const bool lastEra = argc == 3 && std::strcmp(argv[1], "--last-era") == 0;
  const bool lastMiracle = argc == 3 && std::strcmp(argv[1], "--last-miracle") == 0;
  const bool newGameTutorialDone = argc == 3 && std::strcmp(argv[1], "--new-game-tutorial-done") == 0;
  if (argc != 2 && !lastEra && !lastMiracle && !newGameTutorialDone) {
    std::fprintf(
        stderr, "usage: make_saved_game [--last-era | --last-miracle | --new-game-tutorial-done] DATA_DIR\n");
    return 2;
  }
  const char* dataDir = argv[argc - 1];
  std::filesystem::remove_all(dataDir);
  hex::SaveStore store(dataDir);
  if (lastEra)
    hex::WriteLastEraSavedGame(store);
  else if (lastMiracle)
    hex::WriteLastMiracleSavedGame(store);
  else if (newGameTutorialDone)
    hex::WriteNewGameTutorialDoneSavedGame(store);
  else
    hex::WriteSampleSavedGame(store);
  std::printf("saved game written to %s\n", store.FilePath().c_str());
  return store.Problems().empty() ? 0 : 1;
}

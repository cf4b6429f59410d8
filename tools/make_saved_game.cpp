// Writes a saved game into a data directory, for end-to-end runs of the real program: the sample
// settlement, with --last-era a rich settlement of the last era, with --last-miracle one ready for the
// last Miracle but for money, with --new-game-tutorial-done a new game whose tutorial is finished, or with
// --settlement N a settlement of a building on each of the first N tiles. The
// folder is emptied first, but only when it is a data folder: missing, empty, or holding nothing but the
// files the game keeps there.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "last_era_saved_game.h"
#include "new_game_saved_game.h"
#include "platform/save_store.h"
#include "platform/startup_error.h"
#include "sample_saved_game.h"
#include "settlement_saved_game.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: make_saved_game [--last-era | --last-miracle | --new-game-tutorial-done | --settlement N]\n"
    "       DATA_DIR\n"
    "Writes a saved game of the sample settlement (--last-era: a rich settlement of the last era;\n"
    "--last-miracle: one ready for the last Miracle but for money; --new-game-tutorial-done: a new game\n"
    "whose tutorial is finished; --settlement N: the first N tiles of the map open, each with a building\n"
    "of the first era, 2 to 469) into DATA_DIR, emptied first. A folder\n"
    "that holds anything but the game's own files (SaveData.db and its side files and kept copies,\n"
    "hexstead.log, settings.json, analytics.jsonl) is refused and left as it is.\n";

bool IsDataFile(const fs::directory_entry& entry) {
  if (!entry.is_regular_file()) return false;
  const std::string name = entry.path().filename().string();
  for (std::string_view known : {"SaveData.db", "SaveData.db-wal", "SaveData.db-shm", "SaveData.db-journal",
                                 "hexstead.log", "settings.json", "analytics.jsonl"})
    if (name == known) return true;
  return name.starts_with("SaveData.damaged-");
}

// Empties `dir` of the game's files; false (and says why) when it holds anything else.
bool EmptyDataFolder(const fs::path& dir) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) return true;
  if (!fs::is_directory(dir, ec)) {
    std::fprintf(stderr, "make_saved_game: %s is not a folder; nothing was changed\n", dir.c_str());
    return false;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    if (IsDataFile(entry)) continue;
    std::fprintf(stderr, "make_saved_game: %s is not a data folder (it holds %s); nothing was changed\n",
                 dir.c_str(), entry.path().filename().c_str());
    return false;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) fs::remove(entry.path(), ec);
  return true;
}

// The tiles of --settlement N: 2 to the main map's 469; 0 for anything else.
int SettlementTiles(const char* text) {
  char* end = nullptr;
  const long tiles = std::strtol(text, &end, 10);
  return *text && *end == 0 && tiles >= 2 && tiles <= 469 ? static_cast<int>(tiles) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const bool lastEra = argc == 3 && first == "--last-era";
  const bool lastMiracle = argc == 3 && first == "--last-miracle";
  const bool newGameTutorialDone = argc == 3 && first == "--new-game-tutorial-done";
  const bool plain = argc == 2 && !first.starts_with("-");
  const int settlementTiles = argc == 4 && first == "--settlement" ? SettlementTiles(argv[2]) : 0;
  if (!plain && !lastEra && !lastMiracle && !newGameTutorialDone && settlementTiles == 0) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const fs::path dataDir = argv[argc - 1];
  if (!EmptyDataFolder(dataDir)) return 2;
  try {
    hex::SaveStore store(dataDir.string());
    if (settlementTiles)
      hex::WriteSettlementSavedGame(store, settlementTiles);
    else if (lastEra)
      hex::WriteLastEraSavedGame(store);
    else if (lastMiracle)
      hex::WriteLastMiracleSavedGame(store);
    else if (newGameTutorialDone)
      hex::WriteNewGameTutorialDoneSavedGame(store);
    else
      hex::WriteSampleSavedGame(store);
    std::printf("saved game written to %s\n", store.FilePath().c_str());
    return store.Problems().empty() ? 0 : 1;
  } catch (const hex::StartupError& e) {
    std::fprintf(stderr, "make_saved_game: %s\n", e.what());
    return 1;
  }
}

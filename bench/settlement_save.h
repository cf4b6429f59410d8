#pragma once
// Save files and data directories for the benchmarks that run the main level.
#include <string>

#include "platform/save_store.h"
#include "settlement_saved_game.h"

namespace hex {

// The settlement of the first `tiles` tiles (tools/settlement_saved_game.h). One tile or fewer: a new
// game, nothing is written.
inline void WriteSettlement(const std::string& dir, int tiles) {
  if (tiles <= 1) return;
  SaveStore store(dir);
  WriteSettlementSavedGame(store, tiles);
}

}  // namespace hex

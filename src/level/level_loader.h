#pragma once
// Starts a level from content: checks the records, opens the player's save file, loads the records and
// builds the scene, which wakes and starts its components (the player state loads the save).
#include <string>

namespace hex {

class World;

struct LevelOptions {
  std::string contentDir;  // empty: the content the program was built with
  std::string dataDir;     // empty: the player's data directory
  std::string scene = "scenes/main";
  bool debug = false;  // the objects tagged kDebugTag are shown; otherwise they stay as the scene has them
};

// Objects for testing by hand and by scripts (the debug panel), hidden in the scene.
inline constexpr const char* kDebugTag = "Debug Only";

// Throws ContentError naming every problem of the content, and StartupError when the save is in use by
// another running copy or the data directory cannot be made or used; nothing starts then.
void LoadLevel(World& world, const LevelOptions& options);

}  // namespace hex

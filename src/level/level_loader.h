#pragma once
// Starts a level from content: checks the records, opens the player's save file, loads the records and
// builds the scene, which wakes and starts its components (the player state loads the save).
#include <string>

namespace hex {

class World;

// The levels the program starts by name. A promotional level plays by itself for footage: it runs on a save
// store and an analytics client of its own, in memory and fresh at every start, so the player's save and
// analytics files are never opened (and a promotional level runs beside a game in play).
struct LevelScene {
  const char* name;  // as --scene takes it
  const char* key;   // the scene file below the content folder, without ".json"
  bool ownServices;
};
// Null for a name no level has.
const LevelScene* FindLevelScene(const std::string& name);
// "main, demo, promo1 or promo2", for messages.
std::string LevelSceneNames();

struct LevelOptions {
  std::string contentDir;  // empty: the content the program was built with
  std::string dataDir;     // empty: the player's data directory
  std::string scene = "scenes/main";
  bool ownServices = false;  // a save store, settings and analytics in memory, none of the data directory's
  bool debug = false;  // the objects tagged kDebugTag are shown; otherwise they stay as the scene has them
};

// Objects for testing by hand and by scripts (the debug panel), hidden in the scene.
inline constexpr const char* kDebugTag = "Debug Only";

// Throws ContentError naming every problem of the content, and StartupError when the save is in use by
// another running copy or the data directory cannot be made or used; nothing starts then.
void LoadLevel(World& world, const LevelOptions& options);

}  // namespace hex

#pragma once
// Checks the game's content for what no record or component can judge alone (each checks its own values as
// the loader reads it): every building kind with a variant for each era, findable by name and era, and the
// variant lists of the kinds; research numbered 0 to N-1 without gaps; the era names of the texts; the main
// level's research list and its map, whose tiles take the numbers the player state gives them; and every
// other scene, built as the game builds it.
// Every problem is reported as "file: record or object: field: what is wrong"; all are collected before the
// game refuses to start.
#include <functional>
#include <string>
#include <vector>

#include "core/building_data.h"

namespace hex {

class SceneLoader;
class World;

class ContentValidator {
 public:
  // The building kinds the game's code names.
  static const std::vector<std::string>& KindNames();
  static constexpr int kLastBuildingEra = BuildingData::kLastEra;

  // Loads the records and builds the main level and then every other scene from `contentDir` in a world of
  // its own, waking nothing, and returns every problem the loader, the records, the components and the
  // checks across them find.
  static std::vector<std::string> CheckDirectory(const std::string& contentDir);
  // The same for the records, the main level and the scenes `others` ("scenes/promo1") only.
  static std::vector<std::string> CheckScenes(const std::string& contentDir,
                                              const std::vector<std::string>& others);
  // The checks across the records `loader` has loaded into `world`, and of the texts beside them.
  static void CheckRecords(const World& world, const SceneLoader& loader, std::vector<std::string>& problems);
  // The checks of the main level `loader` has built into `world`, before anything of it wakes.
  static void CheckMainLevel(const World& world, const SceneLoader& loader,
                             std::vector<std::string>& problems);
  // The scenes besides the main level ("scenes/demo", "scenes/promo1", ...), in name order.
  static std::vector<std::string> OtherScenes(const std::string& contentDir);
  // Logs every problem of the records, the main level and `scene` (the level about to start) and throws
  // ContentError listing them all, one per line.
  static void RequireValid(const std::string& contentDir, const std::string& scene = "scenes/main");
  // Loads the records and builds `scene` into `world` once, with the checks of RequireValid made on what
  // was built before anything of it wakes; `beforeWaking` runs when nothing was found. Otherwise it logs and
  // throws as RequireValid does, and nothing of the level remains. Another scene than the main level has
  // the main level built beside it first, checked and dropped again.
  static void LoadValidLevel(World& world, const std::string& contentDir, const std::string& scene,
                             const std::function<void()>& beforeWaking);

 private:
  static std::vector<std::string> Unique(const std::vector<std::string>& problems);
  // Builds `scene` with `loader`, runs `check` on it and drops it again without waking; a file of the wrong
  // form is added to `problems`.
  static void CheckBuiltScene(SceneLoader& loader, const std::string& scene,
                              const std::function<void()>& check, std::vector<std::string>& problems);
  // Logs every problem and throws ContentError listing them; nothing when there are none.
  static void RefuseAny(const std::vector<std::string>& problems);
};

}  // namespace hex

#pragma once
// Checks the game's content for what no record or component can judge alone (each checks its own values as
// the loader reads it): every building kind with a variant for each era, findable by name and era, and the
// variant lists of the kinds; research numbered 0 to N-1 without gaps; the era names of the texts; the main
// level's research list and its map, whose tiles take the numbers the player state gives them; and every
// other scene, built as the game builds it.
// Every problem is reported as "file: record or object: field: what is wrong"; all are collected before the
// game refuses to start.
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

  // Loads the records and builds the main level from `contentDir` in a world of its own, waking nothing, and
  // returns every problem the loader, the records, the components and the checks across them find.
  static std::vector<std::string> CheckDirectory(const std::string& contentDir);
  // The checks across the records `loader` has loaded into `world`, and of the texts beside them.
  static void CheckRecords(const World& world, const SceneLoader& loader, std::vector<std::string>& problems);
  // The checks of the main level `loader` has built into `world`, before anything of it wakes.
  static void CheckMainLevel(const World& world, const SceneLoader& loader,
                             std::vector<std::string>& problems);
  // The scenes besides the main level ("scenes/demo", "scenes/promo1", ...), in name order.
  static std::vector<std::string> OtherScenes(const std::string& contentDir);
  // Builds `scene` in a world of its own without waking it and adds what the loader and the components find.
  static void CheckScene(const std::string& contentDir, const std::string& scene,
                         std::vector<std::string>& problems);
  // Logs every problem and throws ContentError listing them all, one per line.
  static void RequireValid(const std::string& contentDir);

 private:
  static std::vector<std::string> Unique(const std::vector<std::string>& problems);
};

}  // namespace hex

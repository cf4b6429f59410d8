#pragma once
// Checks the game's content against what the game relies on before anything starts: every building kind with
// a variant for each era, findable by name and era; parallel lists of equal length; known resource names;
// research numbered 0 to N-1 without gaps; unique record names; the main level's map and research list.
// Every problem is reported as "file: record: field: what is wrong"; all are collected before the game
// refuses to start.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hex {

struct ContentFiles {
  std::map<std::string, nlohmann::json> records;  // by path below the content directory
  nlohmann::json texts;                           // texts/en.json; null when absent
  nlohmann::json mainScene;                       // scenes/main.json; null when absent
};

class ContentValidator {
 public:
  // The building kinds the game's code names.
  static const std::vector<std::string>& KindNames();
  static constexpr int kLastBuildingEra = 5;

  // Reads records/**.json, texts/en.json and scenes/main.json below `contentDir`; unreadable files are
  // problems too.
  static std::vector<std::string> CheckDirectory(const std::string& contentDir);
  // `contentDir` is where referenced templates are looked for.
  static std::vector<std::string> Check(const ContentFiles& files, const std::string& contentDir);
  // Logs every problem and throws ContentError listing them all, one per line.
  static void RequireValid(const std::string& contentDir);
};

}  // namespace hex

// Feeds arbitrary bytes to the save store as the save file: opening it, reading every key as every type and
// writing one value must never crash, and a write must either land or be reported (as a problem, or as the
// reason progress is not being saved).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/save_store.h"

namespace {

namespace fs = std::filesystem;

// The keys the game saves; the file's own keys are read as well.
const char* const kGameKeys[] = {
    "openTiles", "buildingsDictionary",      "constructionTiles", "numberEra",    "money", "food", "wood",
    "stone",     "currentStudyProgressions", "maxLevel",          "stageTutorial"};

const fs::path& WorkDirectory() {
  static const fs::path dir = [] {
    hex::Log::SetQuiet(true);
    std::string pattern = (fs::temp_directory_path() / "hexstead-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return dir;
}

void ReadAsEveryType(hex::SaveStore& store, const std::string& key) {
  store.HasKey(key);
  store.GetInt(key);
  store.GetFloat(key);
  store.GetDouble(key);
  store.GetIntList(key);
  store.GetFloatList(key);
  store.GetIntStringMap(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = WorkDirectory();
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  {
    std::ofstream file(dir / "SaveData.db", std::ios::binary);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  hex::SaveStore store(dir.string());
  for (const std::string& key : store.Keys()) ReadAsEveryType(store, key);
  for (const char* key : kGameKeys) ReadAsEveryType(store, key);
  // After whatever the file held, the game's writes land (or the reason is reported).
  const std::vector<int> tiles{0, 1};
  const std::map<int, std::string> buildings{{0, "00Capital"}};
  store.SetDouble("money", 70);
  store.SetIntList("openTiles", tiles);
  store.SetIntStringMap("buildingsDictionary", buildings);
  bool landed = store.GetDouble("money") == 70.0 && store.GetIntList("openTiles") == tiles &&
                store.GetIntStringMap("buildingsDictionary") == buildings;
  if (!landed && store.Problems().empty() && store.NotSavingReason().empty()) std::abort();
  return 0;
}

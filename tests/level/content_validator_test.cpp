#include "level/content_validator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/building_data.h"
#include "platform/log.h"
#include "platform/scene_loader.h"

namespace hex {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kFile = "records/test.json";

json Building(const std::string& kind, int era) {
  json list = json::array();
  for (int e = 0; e <= 5; ++e) list.push_back("$" + kind + std::to_string(e));
  return {{"type", "BuildingData"},
          {"assetName", kind + std::to_string(era)},
          {"fields",
           {{"nameBuilding", kind},
            {"numberEraBuilding", era},
            {"buildingDatas", list},
            {"resourceExtractionType", kind == "Miracle" ? json{"NumberEra"} : json{"Food"}},
            {"resourceExtractionCount", kind == "Miracle" ? json{era + 1} : json{1.5}},
            {"priceTypeResource", {"People", "Money"}},
            {"price", {5, 30}}}}};
}

json Study(int number, int levels) {
  return {{"type", "StudyData"},
          {"assetName", "Study" + std::to_string(number)},
          {"fields", {{"numberStudy", number}, {"price", 10}, {"maxStudyProgression", levels}}}};
}

// The smallest content the game accepts: every kind in every era, the Miracle's master, eleven researches,
// era names and a three-tile map.
ContentFiles SmallContent() {
  json records = json::array();
  for (const std::string& kind : ContentValidator::KindNames())
    for (int era = 0; era <= 5; ++era) records.push_back(Building(kind, era));
  json master = Building("Miracle", 0);
  master["assetName"] = "Miracle";
  records.push_back(master);
  json studies = json::array();
  for (int n = 0; n <= 10; ++n) records.push_back(Study(n, n == 10 ? 2 : 5));
  for (int n = 0; n <= 10; ++n) studies.push_back("$Study" + std::to_string(n));
  ContentFiles files;
  files.records[kFile] = {{"records", records}};
  files.texts = {{"eraNames", {"a", "b", "c", "d", "e", "f"}}};
  files.mainScene = {
      {"objects",
       {{{"name", "PlayerData"},
         {"components",
          {{{"type", "PlayerData"}, {"fields", {{"wrapTiles", "/Map/Tiles"}, {"studyDatas", studies}}}}}}},
        {{"name", "Map"},
         {"children",
          {{{"name", "Tiles"},
            {"children",
             {{{"template", "templates/tile"}, {"name", "Tile 0"}, {"position", {0, 0, 0}}},
              {{"template", "templates/tile"}, {"name", "Tile 1"}, {"position", {0, 0, 2.6}}},
              {{"template", "templates/tile"},
               {"name", "Tile 2"},
               {"position", {2.25, 0, 1.3}},
               {"overrides", {{"TileController", {{"tileResource", "Wood"}}}}}}}}}}}}}}};
  return files;
}

json& Record(ContentFiles& files, const std::string& name) {
  for (json& r : files.records[kFile]["records"])
    if (r["assetName"] == name) return r;
  throw std::runtime_error("no record " + name);
}

void Remove(ContentFiles& files, const std::string& name) {
  json& list = files.records[kFile]["records"];
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]["assetName"] == name) return list.erase(i);
}

TEST(ContentValidator, SmallContentPasses) {
  EXPECT_EQ(ContentValidator::Check(SmallContent(), HEXSTEAD_CONTENT_DIR), std::vector<std::string>{});
}

TEST(ContentValidator, TheGamesContentPasses) {
  EXPECT_EQ(ContentValidator::CheckDirectory(HEXSTEAD_CONTENT_DIR), std::vector<std::string>{});
}

struct Broken {
  const char* name;
  std::function<void(ContentFiles&)> breakIt;
  std::vector<std::string> problems;  // each must be reported, word for word
};

TEST(ContentValidator, ReportsEachProblemWithFileRecordAndField) {
  const Broken cases[] = {
      {"parallel lists of different lengths",
       [](ContentFiles& f) { Record(f, "Farm2")["fields"]["resourceExtractionCount"] = json::array(); },
       {"records/test.json: Farm2: resourceExtractionCount: has 0 entries but resourceExtractionType has 1; "
        "the "
        "two lists go together"}},
      {"unknown resource",
       [](ContentFiles& f) { Record(f, "Farm1")["fields"]["priceTypeResource"][1] = "Gold"; },
       {"records/test.json: Farm1: priceTypeResource: unknown resource Gold"}},
      {"people consumed",
       [](ContentFiles& f) {
         Record(f, "House0")["fields"]["resourceConsumptionType"] = {"People"};
         Record(f, "House0")["fields"]["resourceConsumptionCount"] = {1};
       },
       {"records/test.json: House0: resourceConsumptionType: only Money, Food, Wood and Stone can be "
        "consumed, not "
        "People"}},
      {"missing variant",
       [](ContentFiles& f) { Remove(f, "Bank3"); },
       {"records: Bank3: assetName: missing: the kind Bank needs a variant for every era from 0 to 5",
        "records/test.json: Bank0: buildingDatas: no building record named Bank3",
        "records/test.json: Bank1: buildingDatas: no building record named Bank3",
        "records/test.json: Bank2: buildingDatas: no building record named Bank3",
        "records/test.json: Bank4: buildingDatas: no building record named Bank3",
        "records/test.json: Bank5: buildingDatas: no building record named Bank3"}},
      {"name that does not match the era",
       [](ContentFiles& f) { Record(f, "Mine4")["fields"]["numberEraBuilding"] = 3; },
       {"records/test.json: Mine4: assetName: must be the kind's name followed by its era (Mine3) so the "
        "game can "
        "find it"}},
      {"incomplete variant list",
       [](ContentFiles& f) { Record(f, "Sawmill2")["fields"]["buildingDatas"].erase(5); },
       {"records/test.json: Sawmill2: buildingDatas: misses the variant Sawmill5 of its kind"}},
      {"variant of another kind",
       [](ContentFiles& f) { Record(f, "Sawmill1")["fields"]["buildingDatas"][5] = "$Farm5"; },
       {"records/test.json: Sawmill1: buildingDatas: Farm5 is not a variant of Sawmill",
        "records/test.json: Sawmill1: buildingDatas: misses the variant Sawmill5 of its kind"}},
      {"duplicate name in another file",
       [](ContentFiles& f) {
         f.records["records/more.json"] = {{"records", {Study(3, 5)}}};
       },
       {"records/test.json: Study3: assetName: the name is already used in records/more.json"}},
      {"research numbers with a gap",
       [](ContentFiles& f) { Record(f, "Study4")["fields"]["numberStudy"] = 12; },
       {"records/test.json: Study4: numberStudy: research numbers must run from 0 to 10 without gaps, not 12",
        "records: -: numberStudy: no research carries number 4"}},
      {"research number beyond an int",
       [](ContentFiles& f) { Record(f, "Study4")["fields"]["numberStudy"] = 4294967297LL; },
       {"records/test.json: Study4: numberStudy: must be a whole number from 0, not 4294967297",
        "records/test.json: Study10: numberStudy: research numbers must run from 0 to 9 without gaps, not 10",
        "records: -: numberStudy: no research carries number 4",
        "scenes/main.json: /PlayerData: studyDatas: no research record $Study4"}},
      {"tutorial research with too few levels",
       [](ContentFiles& f) { Record(f, "Study3")["fields"]["maxStudyProgression"] = 4; },
       {"records/test.json: Study3: maxStudyProgression: the tutorial has the player buy this research up to "
        "level 5"}},
      {"Miracle that does not advance the era",
       [](ContentFiles& f) { Record(f, "Miracle3")["fields"]["resourceExtractionCount"] = {3}; },
       {"records/test.json: Miracle3: resourceExtractionType: needs a NumberEra entry of 4 so that "
        "completing it "
        "moves to the next era"}},
      {"template that does not exist",
       [](ContentFiles& f) {
         Record(f, "Farm0")["fields"]["templateBuilding"] = "@templates/buildings/Nothing0";
       },
       {"records/test.json: Farm0: templateBuilding: no template file templates/buildings/Nothing0.json"}},
      {"tile too near the centre",
       [](ContentFiles& f) {
         f.mainScene["objects"][1]["children"][0]["children"][1]["position"] = {0, 0, 1.75};
       },
       {"scenes/main.json: /Map/Tiles/Tile 1: position: lies 1.750000 from the centre; tiles must be farther "
        "than "
        "2.5 for positive prices"}},
      {"unknown terrain",
       [](ContentFiles& f) {
         f.mainScene["objects"][1]["children"][0]["children"][2]["overrides"]["TileController"]
                    ["tileResource"] = "Swamp";
       },
       {"scenes/main.json: /Map/Tiles/Tile 2: tileResource: unknown terrain Swamp"}},
      {"research list of the player incomplete",
       [](ContentFiles& f) { f.mainScene["objects"][0]["components"][0]["fields"]["studyDatas"].erase(2); },
       {"scenes/main.json: /PlayerData: studyDatas: misses the research Study2"}},
      {"era names missing",
       [](ContentFiles& f) { f.texts["eraNames"].erase(5); },
       {"texts/en.json: -: eraNames: needs a name for every era from 0 to 5"}},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    ContentFiles files = SmallContent();
    c.breakIt(files);
    std::vector<std::string> found = ContentValidator::Check(files, HEXSTEAD_CONTENT_DIR);
    for (const std::string& p : c.problems)
      EXPECT_NE(std::find(found.begin(), found.end(), p), found.end()) << p;
    EXPECT_EQ(found.size(), c.problems.size()) << ::testing::PrintToString(found);
  }
}

// Tile numbers count only the active objects below the holder that carry a tile, depth first.
TEST(ContentValidator, TilesAreNumberedAsThePlayerStateNumbersThem) {
  ContentFiles files = SmallContent();
  json& tiles = files.mainScene["objects"][1]["children"][0]["children"];
  tiles.insert(tiles.begin(), json{{"name", "Marker"}, {"position", {5, 0, 5}}});
  tiles.insert(
      tiles.begin(),
      json{{"template", "templates/tile"}, {"name", "Old"}, {"active", false}, {"position", {9, 0, 9}}});
  EXPECT_EQ(ContentValidator::Check(files, HEXSTEAD_CONTENT_DIR), std::vector<std::string>{});

  tiles.insert(tiles.begin(),
               json{{"template", "templates/tile"}, {"name", "Extra"}, {"position", {9, 0, 0}}});
  EXPECT_EQ(ContentValidator::Check(files, HEXSTEAD_CONTENT_DIR),
            (std::vector<std::string>{
                "scenes/main.json: /Map/Tiles/Extra: position: tile 0 holds the capital and must lie at the "
                "centre of the map",
                "scenes/main.json: /Map/Tiles/Tile 0: position: lies 0.000000 from the centre; tiles must be "
                "farther than 2.5 for positive prices"}));
}

TEST(ContentValidator, RefusesToStartListingEveryProblem) {
  std::string pattern = (fs::temp_directory_path() / "hexstead-content-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path dir = pattern;
  ContentFiles files = SmallContent();
  Record(files, "Farm2")["fields"]["price"] = {30};
  Record(files, "Study4")["fields"]["price"] = 0;
  fs::create_directories(dir / "records");
  fs::create_directories(dir / "texts");
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "templates");
  fs::copy_file(fs::path(HEXSTEAD_CONTENT_DIR) / "templates" / "tile.json", dir / "templates" / "tile.json");
  std::ofstream(dir / kFile) << files.records[kFile].dump();
  std::ofstream(dir / "records" / "broken.json") << "{\"records\": [";
  std::ofstream(dir / "texts" / "en.json") << files.texts.dump();
  std::ofstream(dir / "scenes" / "main.json") << files.mainScene.dump();

  Log::SetQuiet(true);
  try {
    ContentValidator::RequireValid(dir.string());
    ADD_FAILURE() << "broken content was accepted";
  } catch (const ContentError& e) {
    std::string text = e.what();
    EXPECT_NE(text.find("3 problems"), std::string::npos) << text;
    EXPECT_NE(text.find("records/test.json: Farm2: price: has 1 entries but priceTypeResource has 2"),
              std::string::npos);
    EXPECT_NE(text.find("records/test.json: Study4: price: must be above 0, not 0"), std::string::npos);
    EXPECT_NE(text.find("records/broken.json: -: -: not valid JSON"), std::string::npos);
  }
  Log::SetQuiet(false);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hex

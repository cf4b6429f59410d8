// The content check: each record and component checks its own values as the loader reads them, the checks
// across records and of the main level run on what was loaded, and the game refuses to start listing every
// problem. Broken content is made by corrupting a copy of the game's own content.
#include "level/content_validator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "level/level_loader.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/world.h"
#include "temp_dir.h"

namespace hex {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A copy of the game's content in a directory of its own, to corrupt.
class ContentCopy {
 public:
  // Copies the whole content tree, so a test can damage files freely and the game's own content
  // stays as it is. A copy that fails throws, which ends the test.
  ContentCopy() : dir_("hexstead-content") {
    fs::copy(HEXSTEAD_CONTENT_DIR, dir_.Path(), fs::copy_options::recursive);
  }
  // Each object stands for one directory on disk, so it is passed around by reference and cannot
  // be copied.
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;

  std::string Dir() const { return dir_.String(); }

  // Reads the file, lets the change work on the parsed document and writes the whole of it back.
  // Lists keep their order, which matters because tiles are numbered by their place. Parsing
  // throws on a file that is missing or already broken, so an Edit of a file has to come before a
  // Write that spoils it.
  void Edit(const std::string& file, const std::function<void(json&)>& change) {
    json doc = json::parse(std::ifstream(dir_.Path() / file));
    change(doc);
    Write(file, doc.dump(1));
  }
  // Replaces the file with the text exactly as given, valid or not, and makes its folder if
  // needed. The stream is a temporary, so the file is closed when the statement ends and the check
  // can read it.
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((dir_.Path() / file).parent_path());
    std::ofstream(dir_.Path() / file) << text;
  }
  // The fields of the record named `name`, in whichever file holds it.
  void EditRecord(const std::string& name, const std::function<void(json& fields)>& change) {
    // Goes through all three files without knowing which one holds the name. A name found in none
    // changes nothing and raises no error; the corruption is then missing from the report and its
    // test fails there.
    for (const char* file : {"records/buildings.json", "records/miracle.json", "records/research.json"})
      Edit(file, [&](json& doc) {
        for (json& record : doc["records"])
          if (record["assetName"] == name) change(record["fields"]);
      });
  }
  void RemoveRecord(const std::string& file, const std::string& name) {
    Edit(file, [&](json& doc) {
      json& records = doc["records"];
      // Leaves the loop as soon as a record is erased, because the records behind it move up by
      // one. erase by index returns nothing, so it can stand in the return.
      for (size_t i = 0; i < records.size(); ++i)
        if (records[i]["assetName"] == name) return records.erase(i);
    });
  }
  // Hands over the list of objects at the top of the main level, in which PlayerData, GameData and
  // Map are found.
  void EditMainScene(const std::function<void(json& objects)>& change) {
    Edit("scenes/main.json", [&](json& doc) { change(doc["objects"]); });
  }
  // Hands over the tiles in the order of the file. In the unchanged content the tile at index 5 is
  // named Tile 5, and the cases below count on that match.
  void EditTiles(const std::function<void(json& tiles)>& change) {
    EditMainScene(
        [&](json& objects) { change(Named(Named(objects, "Map")["children"], "Tiles")["children"]); });
  }
  // The player state is taken to be the first component of its object, so that place in the list
  // must stay.
  void EditPlayer(const std::function<void(json& fields)>& change) {
    EditMainScene([&](json& objects) { change(Named(objects, "PlayerData")["components"][0]["fields"]); });
  }
  void EditTileTemplate(const std::function<void(json& root)>& change) {
    Edit("templates/tile.json", [&](json& doc) { change(doc["object"]); });
  }
  void EditTileLookTemplate(const std::function<void(json& root)>& change) {
    Edit("templates/tile_look.json", [&](json& doc) { change(doc["object"]); });
  }

  // Returns a reference into the document, which is good until the list around it changes. A
  // missing name throws, so a test aimed at an object that has been renamed stops with that name
  // and does not carry on without its damage.
  static json& Named(json& objects, const std::string& name) {
    for (json& o : objects)
      if (o["name"] == name) return o;
    throw std::runtime_error("no object " + name);
  }
  // Works like Named for the component of a type, and gives the first one when an object has
  // several.
  static json& ComponentOf(json& object, const std::string& type) {
    for (json& c : object["components"])
      if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
  }

 private:
  TempDir dir_;
};

// Puts each problem on a line of its own for a failure message; no problems give an empty string.
std::string Listed(const std::vector<std::string>& problems) {
  std::string all;
  for (const std::string& p : problems) all += "\n  " + p;
  return all;
}

// The corruption tests build on this: a problem they find in a damaged copy comes from the damage,
// since the content starts without any. Comparing with an empty list makes a failure print the
// problems themselves.
TEST(ContentValidator, TheGamesContentPasses) {
  EXPECT_EQ(ContentValidator::CheckDirectory(HEXSTEAD_CONTENT_DIR), std::vector<std::string>{});
}

// The first list of era names anywhere in a content file.
json* FindEraNames(json& node) {
  if (node.is_object()) {
    // Asks with contains first, because the index operator on a document that can be changed would
    // add the missing key.
    if (node.contains("nameEra")) return &node["nameEra"];
    // Searches depth first through objects and lists, so the caller need not know where in a
    // template the list sits. The pointer leads into the document itself, and changes made through
    // it are saved by Edit.
    for (auto& [key, value] : node.items())
      if (json* found = FindEraNames(value)) return found;
  } else if (node.is_array()) {
    for (auto& value : node)
      if (json* found = FindEraNames(value)) return found;
  }
  return nullptr;
}
// Takes six names down to five, so the last era, number 5, has none. With no list in the document
// nothing changes, and the missing report makes the test fail.
void DropLastEraName(json& doc) {
  if (json* names = FindEraNames(doc)) names->erase(names->size() - 1);
}
// Overwrites one name and keeps the length of the list, so a check that only counts the names
// would not notice it.
void NameEraAt(json& doc, size_t era, const std::string& name) {
  if (json* names = FindEraNames(doc)) (*names)[era] = name;
}

// One way to damage the content and what the check must say about it. Each entry of the table
// below becomes a test of its own.
struct Corruption {
  // Also turned into the name of the test, so two entries must still differ once their spaces and
  // punctuation have become underscores.
  const char* name;
  std::function<void(ContentCopy&)> corrupt;
  // Plain substrings of the reports. A fragment may leave out the end of a long message, or its
  // middle by being split in two.
  std::vector<std::string> fragments;  // each must be part of some problem found
};

// Found by corrupting the content as an author might by mistake: a key deleted, a value of another type,
// a name used twice, a file cut short.
const Corruption kCorruptions[] = {
    // A record's own values.
    {"parallel lists of different lengths",
     [](ContentCopy& c) {
       // The extraction types and their amounts belong together by position, so emptying one list
       // leaves a type without an amount.
       c.EditRecord("Farm2", [](json& f) { f["resourceExtractionCount"] = json::array(); });
     },
     {"records/buildings.json: Farm2: resourceExtractionCount: has 0 entries but resourceExtractionType has "
      "1; "
      "the two lists go together"}},
    {"unknown resource",
     [](ContentCopy& c) { c.EditRecord("Farm1", [](json& f) { f["priceTypeResource"][1] = "Gold"; }); },
     {"records/buildings.json: Farm1: priceTypeResource: \"Gold\" is not a TypeResource"}},
    {"people consumed",
     [](ContentCopy& c) {
       // People is a known resource name, unlike the Gold of the case before, so this reaches the
       // rule about what can be consumed and not the one about unknown names.
       c.EditRecord("House0", [](json& f) { f["resourceConsumptionType"] = {"People"}; });
     },
     {"records/buildings.json: House0: resourceConsumptionType: only Money, Food, Wood and Stone can be "
      "consumed, not People"}},
    {"consumption of nothing",
     [](ContentCopy& c) { c.EditRecord("House0", [](json& f) { f["resourceConsumptionCount"] = {0}; }); },
     {"records/buildings.json: House0: resourceConsumptionCount: amounts must be above 0, not 0"}},
    {"booster that lists a consumption",
     [](ContentCopy& c) {
       // Both lists get one entry, so their lengths agree and the rule about boosters is the one
       // that is broken.
       c.EditRecord("Small settlement0", [](json& f) {
         f["resourceConsumptionType"] = {"Food"};
         f["resourceConsumptionCount"] = {1};
       });
     },
     {"records/buildings.json: Small settlement0: resourceConsumptionType: a booster consumes nothing, so it "
      "lists no consumption"}},
    {"a card that cannot name the last era",
     [](ContentCopy& c) {
       // The path of the object inside the template stands between the two fragments and is left
       // open, so moving the list within the template does not break this case.
       c.Edit("templates/ui/building_card.json", [](json& doc) { DropLastEraName(doc); });
     },
     {"templates/ui/building_card.json: ", ": nameEra: names 5 eras; eras 0 to 5 each need a name"}},
    {"a world panel with an era left unnamed",
     [](ContentCopy& c) {
       c.Edit("templates/ui/world_panels.json", [](json& doc) { NameEraAt(doc, 2, ""); });
     },
     {"templates/ui/world_panels.json: ", ": nameEra: era 2 has no name"}},
    {"name that does not match the era",
     [](ContentCopy& c) { c.EditRecord("Mine4", [](json& f) { f["numberEraBuilding"] = 3; }); },
     {"records/buildings.json: Mine4: assetName: must be the kind's name followed by its era (Mine3) so the "
      "game can find it"}},
    {"era that is not whole",
     [](ContentCopy& c) { c.EditRecord("Mine4", [](json& f) { f["numberEraBuilding"] = 4.5; }); },
     {"records/buildings.json: Mine4: numberEraBuilding: must be a whole era from 0 to 5, not 4.5"}},
    {"kind name deleted",
     [](ContentCopy& c) { c.EditRecord("Farm3", [](json& f) { f["nameBuilding"] = ""; }); },
     {"records/buildings.json: Farm3: nameBuilding: every building needs its kind's name",
      "records/buildings.json: Farm3: nameBuilding: must be Farm for a record of this name"}},
    {"negative construction time",
     [](ContentCopy& c) { c.EditRecord("Bank1", [](json& f) { f["timeConstruction"] = -5; }); },
     {"records/buildings.json: Bank1: timeConstruction: must be 0 or more, not -5"}},
    {"number written as a text",
     [](ContentCopy& c) { c.EditRecord("Bank1", [](json& f) { f["people"] = "4"; }); },
     {"records/buildings.json: Bank1: people: expected a number, found \"4\""}},
    {"Miracle that does not advance the era",
     [](ContentCopy& c) { c.EditRecord("Miracle3", [](json& f) { f["resourceExtractionCount"] = {3}; }); },
     {"records/miracle.json: Miracle3: resourceExtractionType: needs a NumberEra entry of 4 so that "
      "completing it moves to the next era"}},
    {"template that does not exist",
     [](ContentCopy& c) {
       // A value that starts with @ refers to a template by its path, and one that starts with $
       // refers to a record by its name.
       c.EditRecord("Farm0", [](json& f) { f["templateBuilding"] = "@templates/buildings/Nothing0"; });
     },
     {"records/buildings.json: Farm0: templateBuilding: template \"templates/buildings/Nothing0\" failed to "
      "load"}},
    {"research without a price",
     [](ContentCopy& c) { c.EditRecord("Study4", [](json& f) { f["price"] = 0; }); },
     {"records/research.json: Study4: price: must be above 0, not 0"}},
    {"research number beyond an int",
     [](ContentCopy& c) { c.EditRecord("Study4", [](json& f) { f["numberStudy"] = 4294967297LL; }); },
     {"records/research.json: Study4: numberStudy: expected a whole number from -2147483648 to 2147483647, "
      "found 4294967297",
      "records: -: numberStudy: no research carries number 4"}},
    {"tutorial research with too few levels",
     [](ContentCopy& c) { c.EditRecord("Study3", [](json& f) { f["maxStudyProgression"] = 4; }); },
     {"records/research.json: Study3: maxStudyProgression: the tutorial has the player buy this research up "
      "to level 5"}},
    {"two-level research with three",
     [](ContentCopy& c) { c.EditRecord("Study10", [](json& f) { f["maxStudyProgression"] = 3; }); },
     {"records/research.json: Study10: maxStudyProgression: research 10 is priced for two levels at most"}},
    {"unknown field",
     [](ContentCopy& c) { c.EditRecord("Study2", [](json& f) { f["cost"] = 5; }); },
     {"records/research.json: Study2: cost: is not a field of StudyData"}},
    {"unknown record type",
     [](ContentCopy& c) {
       c.Edit("records/research.json", [](json& doc) { doc["records"][2]["type"] = "StudyDatum"; });
     },
     {"records/research.json: Study2: type: unknown record type \"StudyDatum\""}},
    {"record file that is not valid JSON",
     [](ContentCopy& c) { c.Write("records/research.json", "{\"records\": ["); },
     {"records/research.json: is not valid JSON"}},

    // Across records.
    {"missing variant",
     [](ContentCopy& c) { c.RemoveRecord("records/buildings.json", "Bank3"); },
     {"records: Bank3: assetName: missing: the kind Bank needs a variant for every era from 0 to 5",
      "records/buildings.json: Bank0: buildingDatas: no record named \"Bank3\""}},
    {"Miracle's master record missing",
     [](ContentCopy& c) { c.RemoveRecord("records/miracle.json", "Miracle"); },
     {"records: Miracle: assetName: missing: the Miracle's master record lists its era records"}},
    {"incomplete variant list",
     [](ContentCopy& c) { c.EditRecord("Sawmill2", [](json& f) { f["buildingDatas"].erase(5); }); },
     {"records/buildings.json: Sawmill2: buildingDatas: misses the variant Sawmill5 of its kind"}},
    {"variant of another kind",
     [](ContentCopy& c) { c.EditRecord("Sawmill1", [](json& f) { f["buildingDatas"][5] = "$Farm5"; }); },
     {"records/buildings.json: Sawmill1: buildingDatas: Farm5 is not a variant of Sawmill",
      "records/buildings.json: Sawmill1: buildingDatas: misses the variant Sawmill5 of its kind"}},
    {"variant listed twice",
     [](ContentCopy& c) { c.EditRecord("Sawmill1", [](json& f) { f["buildingDatas"][5] = "$Sawmill4"; }); },
     {"records/buildings.json: Sawmill1: buildingDatas: Sawmill4 is listed twice"}},
    {"duplicate name in another file",
     [](ContentCopy& c) {
       // The problem is reported for research.json although the added file is the new one:
       // more.json already holds the name when the record in research.json is reached.
       c.Write("records/more.json",
               R"({"records": [{"type": "StudyData", "assetName": "Study3", "fields": {}}]})");
     },
     {"records/research.json: Study3: assetName: the name is already used in records/more.json"}},
    {"research numbers with a gap",
     [](ContentCopy& c) { c.EditRecord("Study4", [](json& f) { f["numberStudy"] = 30; }); },
     {"records/research.json: Study4: numberStudy: research numbers must run from 0 to 20 without gaps, not "
      "30",
      "records: -: numberStudy: no research carries number 4"}},
    {"research number used twice",
     [](ContentCopy& c) { c.EditRecord("Study5", [](json& f) { f["numberStudy"] = 6; }); },
     {"numberStudy: number 6 is already used by Study"}},

    // The other scenes.
    {"promotional timeline without one of its tiles",
     [](ContentCopy& c) {
       // Removes the field altogether, where the season case below sets its field to null. A
       // needed reference has to be reported in both forms.
       c.Edit("scenes/promo1.json", [](json& doc) {
         ContentCopy::ComponentOf(ContentCopy::Named(doc["objects"], "Promo"),
                                  "ADVScene1Controller")["fields"]
             .erase("tileController3");
       });
     },
     {"scenes/promo1.json: /Promo:ADVScene1Controller: tileController3: the scene's timeline needs it"}},
    {"promotional level leaving out what the main level lacks",
     [](ContentCopy& c) {
       // The leaveOut list names objects of the base level by path. A path that matches nothing
       // there is reported, as it would leave nothing out.
       c.Edit("scenes/promo2.json", [](json& doc) { doc["leaveOut"].push_back("/Nothing"); });
     },
     {"scenes/promo2.json: leaveOut /Nothing: the base has no object /Nothing"}},
    {"season switcher without its winter",
     [](ContentCopy& c) {
       c.Edit("scenes/promo2.json", [](json& doc) {
         ContentCopy::ComponentOf(ContentCopy::Named(doc["objects"], "Seasons"),
                                  "Controller")["fields"]["winter"] = nullptr;
       });
     },
     {"scenes/promo2.json: /Seasons:Controller: winter: the winter dressing's root is needed"}},

    // The main level and its map.
    {"research list of the player incomplete",
     [](ContentCopy& c) { c.EditPlayer([](json& f) { f["studyDatas"].erase(2); }); },
     {"scenes/main.json: /PlayerData: studyDatas: misses the research Study2"}},
    {"research listed twice",
     [](ContentCopy& c) { c.EditPlayer([](json& f) { f["studyDatas"][2] = "$Study1"; }); },
     {"scenes/main.json: /PlayerData: studyDatas: Study1 is listed twice"}},
    {"no tile holder",
     [](ContentCopy& c) { c.EditPlayer([](json& f) { f["wrapTiles"] = nullptr; }); },
     {"scenes/main.json: /PlayerData: wrapTiles: must name the object that holds the tiles"}},
    {"no player state",
     [](ContentCopy& c) { c.EditMainScene([](json& objects) { objects.erase(0); }); },
     {"scenes/main.json: -: PlayerData: the main level needs the player state"}},
    {"tile without its template",
     [](ContentCopy& c) { c.EditTiles([](json& tiles) { tiles[5].erase("template"); }); },
     {"scenes/main.json: /Map/Tiles/Tile 5: template: is not a tile; every object below the tile holder must "
      "be an instance of templates/tile"}},
    {"tile made from another template",
     [](ContentCopy& c) {
       // This tile does have a template that exists, so it is the kind of template that is judged
       // here and not whether there is one.
       c.EditTiles([](json& tiles) { tiles[7]["template"] = "templates/buildings/Farm0"; });
     },
     {"scenes/main.json: /Map/Tiles/Tile 7: template: is not a tile"}},
    {"a marker among the tiles",
     [](ContentCopy& c) {
       // The pair in double braces becomes a JSON object with a single field. It stands between
       // real tiles, where an object that is no tile does not belong even if it is harmless by
       // itself.
       c.EditTiles([](json& tiles) { tiles.insert(tiles.begin() + 3, json{{"name", "Marker"}}); });
     },
     {"scenes/main.json: /Map/Tiles/Marker: template: is not a tile"}},
    {"two tiles of one name",
     [](ContentCopy& c) { c.EditTiles([](json& tiles) { tiles[7]["name"] = "Tile 6"; }); },
     {"scenes/main.json: /Map/Tiles/Tile 6: name: another object below /Map/Tiles has this name, so its path "
      "would name both"}},
    {"two objects of one name at the top of the level",
     [](ContentCopy& c) { c.EditMainScene([](json& objects) { objects[2]["name"] = "GameData"; }); },
     {"scenes/main.json: /GameData: name: another object at the top has this name"}},
    {"tile left out of the middle of the map",
     [](ContentCopy& c) { c.EditTiles([](json& tiles) { tiles.erase(294); }); },
     {"scenes/main.json: /Map/Tiles/Tile 295: name: the player state numbers this tile 294; a tile before it "
      "is "
      "missing or added, so saved tile numbers would name other tiles"}},
    {"building template missing from the tile's list",
     [](ContentCopy& c) {
       // The list sits in the template that the tiles share, so the lack concerns all of them. It
       // is reported once, at Tile 0, with a count of the rest: 1 + 468 makes 469 tiles.
       c.EditTileLookTemplate([](json& root) {
         json& list = ContentCopy::ComponentOf(root, "TileLookParts")["fields"]["buildings"];
         // find has to hit an entry, because erase needs a position inside the list. If that
         // template is ever renamed, the name must change here as well.
         list.erase(std::find(list.begin(), list.end(), "@templates/buildings/Temple2"));
       });
     },
     {"scenes/main.json: /Map/Tiles/Tile 0: buildings: no building template named Temple2 to show that "
      "building "
      "(nor on 468 other tiles)"}},
    {"one tile's own list without a template the others have",
     [](ContentCopy& c) {
       // Takes the shared list, drops one entry and gives the result to tile 3 as an override. The
       // template keeps its full list, so the report must name this tile and no longer the first
       // one.
       json look = json::parse(std::ifstream(fs::path(c.Dir()) / "templates/tile_look.json"));
       json list = ContentCopy::ComponentOf(look["object"], "TileLookParts")["fields"]["buildings"];
       list.erase(std::find(list.begin(), list.end(), "@templates/buildings/Farm2"));
       c.EditTiles([&](json& tiles) { tiles[3]["overrides"]["TileController"]["buildings"] = list; });
     },
     {"scenes/main.json: /Map/Tiles/Tile 3: buildings: no building template named Farm2 to show that "
      "building"}},
    {"building template without its controller",
     [](ContentCopy& c) {
       // Removes all components of the root, and with them the controller that ties the template
       // to its record.
       c.Edit("templates/buildings/Mine0.json", [](json& doc) { doc["object"].erase("components"); });
     },
     {"templates/buildings/Mine0.json: /Mine0: BuildingController: a building template needs its "
      "controller"}},
    {"building template with another building's record",
     [](ContentCopy& c) {
       // Mine1 is a record that exists, so the reference loads. What is wrong is that the
       // template's name, Mine0, asks for the record of the same name.
       c.Edit("templates/buildings/Mine0.json", [](json& doc) {
         ContentCopy::ComponentOf(doc["object"], "BuildingController")["fields"]["buildingData"] = "$Mine1";
       });
     },
     {"templates/buildings/Mine0.json: /Mine0:BuildingController: buildingData: must be $Mine0, the record "
      "of the "
      "template's name"}},
    {"tile too near the centre",
     [](ContentCopy& c) { c.EditTiles([](json& tiles) {
                            // The tile lies 1.75 from the centre and the distance must be above
                            // 2.5. The value is exact in binary, so the report can be matched with
                            // all its digits.
                            tiles[1]["position"] = {0, 0, 1.75};
                          }); },
     {"scenes/main.json: /Map/Tiles/Tile 1: position: lies 1.750000 from the centre; tiles must be farther "
      "than 2.5 for positive prices"}},
    {"capital's tile off the centre",
     [](ContentCopy& c) { c.EditTiles([](json& tiles) {
                            // At a distance of 9 this place would do for another tile, but the
                            // first tile holds the capital and follows the opposite rule.
                            tiles[0]["position"] = {9, 0, 0};
                          }); },
     {"scenes/main.json: /Map/Tiles/Tile 0: position: tile 0 holds the capital and must lie at the centre of "
      "the map"}},
    {"unknown terrain",
     [](ContentCopy& c) {
       // The index operators create the overrides and the entry for the controller where the tile
       // has none, so the case does not depend on what tile 2 already overrides.
       c.EditTiles([](json& tiles) { tiles[2]["overrides"]["TileController"]["tileResource"] = "Swamp"; });
     },
     {"scenes/main.json: /Map/Tiles/Tile 2:TileController: tileResource: \"Swamp\" is not a TileResource"}},
    {"main level that is not valid JSON",
     [](ContentCopy& c) { c.Write("scenes/main.json", "{\"objects\": [{\"name\": \"PlayerData\""); },
     {"scenes/main.json: is not valid JSON"}},

    {"records checked when the main level cannot be read",
     [](ContentCopy& c) {
       // Two faults at once: a level that cannot be parsed must not keep the checks across the
       // records from running.
       c.Write("scenes/main.json", "{");
       c.RemoveRecord("records/buildings.json", "Bank3");
     },
     {"scenes/main.json: is not valid JSON",
      "records: Bank3: assetName: missing: the kind Bank needs a variant for every era from 0 to 5"}},

    // The tile template.
    {"tile template that is not valid JSON",
     [](ContentCopy& c) { c.Write("templates/tile.json", "{\"object\": {\"name\": \"Tile\","); },
     {"templates/tile.json: is not valid JSON"}},
    {"two border sides of one name",
     [](ContentCopy& c) {
       // The second side takes the name of the first. The rule that siblings need different names
       // holds inside templates too, not just in the level.
       c.EditTileLookTemplate([](json& root) {
         ContentCopy::Named(root["children"], "Borders")["children"][1]["name"] = "Side 0";
       });
     },
     {"templates/tile_look.json: /Look/Borders/Side 0: name: another object below /Look/Borders has this "
      "name"}},
    {"border side missing",
     [](ContentCopy& c) {
       // Takes the list from six sides to five by dropping the last reference; the side object
       // itself stays in the template.
       c.EditTileLookTemplate([](json& root) {
         ContentCopy::ComponentOf(root, "TileLookParts")["fields"]["partsBorder"].erase(5);
       });
     },
     {"templates/tile_look.json: /Look:TileLookParts: partsBorder: must name the 6 sides of the tile's "
      "border"}},
    {"terrain decoration missing",
     [](ContentCopy& c) {
       // The list needs one decoration for each terrain, so with five entries the sixth terrain
       // would have nothing to show.
       c.EditTileLookTemplate([](json& root) {
         ContentCopy::ComponentOf(root, "TileTerrainView")["fields"]["models"].erase(5);
       });
     },
     {"templates/tile_look.json: /Look:TileTerrainView: models: must name one decoration for each of the 6 "
      "terrains"}},
    {"tile without its look",
     [](ContentCopy& c) {
       c.EditTileTemplate([](json& root) {
         ContentCopy::ComponentOf(root, "TileLook")["fields"]["templateLook"] = nullptr;
       });
     },
     {"templates/tile.json: /Tile:TileLook: templateLook: must name the template of what a revealed tile "
      "draws"}},
    {"tile look of another template",
     [](ContentCopy& c) {
       // The farm template exists and loads, so the fault is found by looking at the components on
       // its root, which lacks the two that a tile's look needs.
       c.EditTileTemplate([](json& root) {
         ContentCopy::ComponentOf(root, "TileLook")["fields"]["templateLook"] = "@templates/buildings/Farm0";
       });
     },
     {"templates/tile.json: /Tile:TileLook: templateLook: the template's root must carry a TileTerrainView "
      "and a TileLookParts"}},
    {"neighbour radius of nothing",
     [](ContentCopy& c) {
       // Zero is the bound itself, which shows that the radius must be above it and not merely 0
       // or more.
       c.EditTileTemplate([](json& root) {
         ContentCopy::ComponentOf(root, "TileController")["fields"]["radiusCheckNeighboring"] = 0;
       });
     },
     {"templates/tile.json: /Tile:TileController: radiusCheckNeighboring: must be above 0, not 0"}},

    // The texts.
    {"era names missing",
     [](ContentCopy& c) { c.Edit("texts/en.json", [](json& t) { t["eraNames"].erase(6); }); },
     {"texts/en.json: -: eraNames: needs a name for every era from 0 to 6"}},
    {"texts that are not valid JSON",
     [](ContentCopy& c) { c.Write("texts/en.json", "{\"eraNames\": "); },
     {"texts/en.json: -: -: not valid JSON"}},
};

// The test framework calls this to describe the parameter of a test and would print its raw bytes
// otherwise. It finds the function through the type of the argument, so it has to stay in the
// namespace of Corruption.
void PrintTo(const Corruption& c, std::ostream* os) {
  *os << c.name;
}

class ContentCorruption : public ::testing::TestWithParam<Corruption> {};

// Damages a new copy and looks for each fragment among all the problems found. Further problems
// are allowed, because one fault often causes others, such as the gap in the numbers when a
// research is renumbered.
TEST_P(ContentCorruption, IsReportedWithFileWhereAndField) {
  ContentCopy content;
  GetParam().corrupt(content);
  std::vector<std::string> found = ContentValidator::CheckDirectory(content.Dir());
  for (const std::string& fragment : GetParam().fragments) {
    bool reported = std::any_of(found.begin(), found.end(),
                                [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
    EXPECT_TRUE(reported) << "missing: " << fragment << "\nfound:" << Listed(found);
  }
}

// Makes one test for each entry of the table, so a new kind of damage needs only a new entry
// there.
INSTANTIATE_TEST_SUITE_P(Content, ContentCorruption, ::testing::ValuesIn(kCorruptions),
                         [](const ::testing::TestParamInfo<Corruption>& info) {
                           std::string name = info.param.name;
                           // Names of tests may hold only letters, digits and underscores, so
                           // "Miracle's master record missing" becomes
                           // Miracle_s_master_record_missing. The cast is needed because isalnum
                           // is undefined for negative char values.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// Problems of values do not stop the loader at the first: a file's problems are thrown together, and nothing
// of the level remains.
TEST(ContentValidator, LoaderCollectsEveryProblemOfAFileBeforeRefusing) {
  // Reads a small scene kept with the test data, so the expected text does not depend on the
  // game's content.
  World world;
  SceneLoader loader(world, std::string(HEXSTEAD_TEST_DATA_DIR) + "/content");
  try {
    loader.LoadScene("scenes/bad_many");
    // Reached only when the load did not throw; without it, a loader that accepts the broken level
    // would pass this far unnoticed.
    ADD_FAILURE() << "a broken level was loaded";
  } catch (const ContentError& e) {
    // The complete text is compared: three problems on two objects, one on each line and in this
    // order, with no line break at the end.
    EXPECT_EQ(
        std::string(e.what()),
        "scenes/bad_many.json: /Field/Plot: name: another object below /Field has this name, so its path "
        "would name both\n"
        "scenes/bad_many.json: /Field/Plot:TileTerrainView: models: must name one decoration for each of "
        "the 6 terrains, in their order\n"
        "scenes/bad_many.json: /Field/Barn:TileTerrainView: models: expected a list of references, found "
        "\"none\"");
  }
  // By now the loader had made objects in order to check their fields; after the exception none of
  // them may be left in the world.
  EXPECT_EQ(world.RootCount(), 0u);
}

// Tile numbers count the active tiles below the holder, depth first, as the player state counts them.
TEST(ContentValidator, TilesAreNumberedAsThePlayerStateNumbersThem) {
  ContentCopy content;
  content.EditTiles([](json& tiles) {
    // The added tile stands first but is inactive, so it takes no number. Tile 0 is still number
    // 0, and the content has no problems.
    tiles.insert(
        tiles.begin(),
        json{{"template", "templates/tile"}, {"name", "Old"}, {"active", false}, {"position", {9, 0, 9}}});
  });
  EXPECT_EQ(ContentValidator::CheckDirectory(content.Dir()), std::vector<std::string>{});

  // This edit comes on top of the one before, and the new tile is active, so it takes number 0 and
  // moves the tiles after it up by one.
  content.EditTiles([](json& tiles) {
    tiles.insert(tiles.begin(),
                 json{{"template", "templates/tile"}, {"name", "Extra"}, {"position", {9, 0, 0}}});
  });
  // Extra is judged as the capital's tile and is not at the centre, while Tile 0 is now number 1
  // and too near to it. The numbers of all later tiles are off as well, but only the first
  // mismatch is listed, which keeps the report to three entries.
  EXPECT_EQ(
      ContentValidator::CheckDirectory(content.Dir()),
      (std::vector<std::string>{
          "scenes/main.json: /Map/Tiles/Extra: position: tile 0 holds the capital and must lie at the "
          "centre of the map",
          "scenes/main.json: /Map/Tiles/Tile 0: position: lies 0.000000 from the centre; tiles must be "
          "farther than 2.5 for positive prices",
          "scenes/main.json: /Map/Tiles/Tile 0: name: the player state numbers this tile 1; a tile before it "
          "is missing or added, so saved tile numbers would name other tiles"}));
}

// Counts how often the level's loader makes it, and how often it wakes.
class BuildCounter : public Component {
  HEX_COMPONENT(BuildCounter);

 public:
  BuildCounter() { ++built; }
  void Awake() override { ++woken; }
  // The counts belong to the class because the loader makes the objects and the test never holds
  // one. They keep their values between loads, so they are set to 0 before each.
  static inline int built = 0;
  static inline int woken = 0;
};

// The check looks at the level the game starts, before it wakes: one build, and for content with a problem
// nothing wakes and no save file is made.
TEST(ContentValidator, TheLevelStartedIsBuiltOnceAndCheckedBeforeItWakes) {
  ContentCopy content;
  // Adds an object with the counter at the end of the main level. The components are given through
  // json::array, so that the single component is sure to be written as a list.
  content.EditMainScene([](json& objects) {
    objects.push_back(
        json{{"name", "Counter"}, {"components", json::array({json{{"type", "BuildCounter"}}})}});
  });
  Log::SetQuiet(true);
  {
    // The block gives the first, good start a world and a data directory of its own, so nothing of
    // it can be mistaken for a result of the second.
    TempDir data("hexstead-data");
    BuildCounter::built = BuildCounter::woken = 0;
    World world;
    LoadLevel(world, LevelOptions{content.Dir(), data.String()});
    EXPECT_EQ(BuildCounter::built, 1);
    EXPECT_EQ(BuildCounter::woken, 1);
  }
  // The same copy, still with its counter, now gets a price that the check refuses, so the
  // difference between the two starts is this one value.
  content.EditRecord("Study4", [](json& f) { f["price"] = 0; });
  TempDir data("hexstead-data");
  BuildCounter::built = BuildCounter::woken = 0;
  World world;
  EXPECT_THROW(LoadLevel(world, LevelOptions{content.Dir(), data.String()}), ContentError);
  // The level was built in full before the problem stopped it, which is why the count is 1 here
  // too. The checks below show that it went no further.
  EXPECT_EQ(BuildCounter::built, 1);
  EXPECT_EQ(BuildCounter::woken, 0);
  EXPECT_EQ(world.RootCount(), 0u);
  // The data directory is new for this start, so a save file in it could only come from the
  // refused level.
  EXPECT_FALSE(fs::exists(data.Path() / "SaveData.db"));
  Log::SetQuiet(false);
}

// Several problems in several files: all are listed, and the level given its own content directory refuses
// to start with that content, not the content the program was built with.
TEST(ContentValidator, RefusesToStartListingEveryProblem) {
  ContentCopy content;
  // The braces make a list with one number, which is too short for the two resources that Farm2 is
  // priced in.
  content.EditRecord("Farm2", [](json& f) { f["price"] = {30}; });
  content.EditRecord("Study4", [](json& f) { f["price"] = 0; });
  content.Write("records/broken.json", "{\"records\": [");
  // Beyond the start area, which the tutorial names.
  content.EditTiles([](json& tiles) { tiles[25].erase("template"); });

  TempDir data("hexstead-data");
  Log::SetQuiet(true);
  // Runs the same broken content through the check by itself and through a whole start of the
  // level; both must give the same report. The trace puts the round into the message of a failure.
  for (bool wholeLevel : {false, true}) {
    SCOPED_TRACE(wholeLevel ? "LoadLevel" : "RequireValid");
    World world;
    try {
      if (wholeLevel)
        LoadLevel(world, LevelOptions{content.Dir(), data.String()});
      else
        ContentValidator::RequireValid(content.Dir());
      ADD_FAILURE() << "broken content was accepted";
    } catch (const ContentError& e) {
      std::string text = e.what();
      // The fifth problem follows from the fourth: Tile 25 has lost its template and is no longer
      // counted, so Tile 26 gets number 25, as the last search below expects.
      EXPECT_NE(text.find("5 problems"), std::string::npos) << text;
      EXPECT_NE(text.find("records/buildings.json: Farm2: price: has 1 entries but priceTypeResource has 2"),
                std::string::npos);
      EXPECT_NE(text.find("records/research.json: Study4: price: must be above 0, not 0"), std::string::npos);
      EXPECT_NE(text.find("records/broken.json: is not valid JSON"), std::string::npos);
      EXPECT_NE(text.find("scenes/main.json: /Map/Tiles/Tile 25: template: is not a tile"),
                std::string::npos);
      EXPECT_NE(
          text.find("scenes/main.json: /Map/Tiles/Tile 26: name: the player state numbers this tile 25"),
          std::string::npos);
    }
    EXPECT_EQ(world.RootCount(), 0u) << "nothing of the level is built";
  }
  // The setting is shared by the whole process, so it is switched back for the tests that run
  // after this one.
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace hex

#pragma once
// Builds levels, templates and records from the JSON files under content/.
//
//   scene    content/scenes/<name>.json     {"objects": [OBJECT, ...]}
//   template content/templates/<path>.json  {"object": OBJECT}
//   records  content/records/**/*.json      {"records": [{"type": "BuildingData", "assetName": "Farm1",
//                                                         "fields": {...}}, ...]}
//
// OBJECT is {"name", "active", "tag", "layer", "position", "rotation" (Euler degrees), "scale",
// "components": [{"type", "fields"}], "children": [OBJECT]} with only "name" required, or an instance of a
// template: {"template": "templates/tile", "name", "position", ..., "overrides": {"Type": {...},
// "Child/Path:Type": {...}}, "children": [...]}. References are "/Root/Child[:Type]" inside the same file,
// "$RecordName" for records and "@templates/..." for templates; null is none. A button's click list names
// operations of components: "onClick": [{"target": "/Root/Child:Type", "operation": "Name", "argument":
// "x"}]. Content never sets run-time state fields; a record sets every field it does not declare optional.
//
// Any problem stops loading with a ContentError naming the file, the object path and the field.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hex {

class GameObject;
class World;

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SceneLoader {
 public:
  SceneLoader(World& world, std::string contentDir);

  // Every file under records/: all records are created first, then their fields are set, so records may
  // refer to each other across files.
  void LoadAllRecords();
  // A dormant template, loaded once and then shared ("templates/tile").
  GameObject* LoadTemplate(const std::string& key);
  // Builds the scene's objects and wakes and starts them as a freshly loaded level.
  void LoadScene(const std::string& key);

  const std::string& ContentDir() const { return contentDir_; }
  // The content directory the program was built with; HEXSTEAD_CONTENT overrides it.
  static std::string DefaultContentDir();

 private:
  struct FileContext;
  struct PendingFields;

  nlohmann::json ReadFile(const std::string& relativePath) const;
  GameObject* BuildObject(const nlohmann::json& entry, GameObject* parent, bool isTemplate, FileContext& file,
                          std::vector<PendingFields>& pending);
  GameObject* BuildInstance(const nlohmann::json& entry, GameObject* parent, bool isTemplate,
                            FileContext& file, std::vector<PendingFields>& pending);
  void BuildChildren(const nlohmann::json& entry, GameObject* object, bool isTemplate, FileContext& file,
                     std::vector<PendingFields>& pending);
  void ApplyPlacement(const nlohmann::json& entry, GameObject& object, FileContext& file);
  void ApplyFields(std::vector<PendingFields>& pending, FileContext& file);
  class Object* Resolve(const std::string& text, FileContext& file);

  World& world_;
  std::string contentDir_;
  std::set<std::string> templatesLoading_;
};

}  // namespace hex

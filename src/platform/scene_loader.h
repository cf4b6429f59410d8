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
// "$RecordName" for records and "@templates/..." for templates; null is none. A text field may name one of
// the texts of texts/en.json instead of holding it: {"textKey": "tutorial.stage0"}. A button's click list
// names operations of components: "onClick": [{"target": "/Root/Child:Type", "operation": "Name", "argument":
// "x"}]. Content never sets run-time state fields; a record sets every field it does not declare optional.
//
// A file of the wrong form stops loading with a ContentError naming the file, the object path and the field.
// Problems of values (a field of the wrong form, what a record's or component's own Check finds, two
// siblings of one name) are collected, "file: where: field: what", and thrown together at the end of the
// load, or handed to the collector given to CollectProblemsIn.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hex {

class GameObject;
class Object;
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
  // Builds the scene's objects and wakes and starts them as a freshly loaded level. `beforeWaking` runs when
  // the whole scene is built and its fields are set; if it throws, nothing of the scene wakes or remains.
  void LoadScene(const std::string& key, const std::function<void()>& beforeWaking = nullptr);

  // From now on, problems of values go to `problems` and no load throws for them.
  void CollectProblemsIn(std::vector<std::string>& problems) { collector_ = &problems; }
  // The file below the content directory that a loaded record came from; empty for an unknown name.
  std::string RecordFile(const std::string& assetName) const;
  // False when reading the record's or component's fields stopped at a problem, so some keep defaults.
  bool FieldsRead(const Object* target) const { return !unread_.count(target); }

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
  void RunCheck(const PendingFields& p, const FileContext& file);
  void CheckSiblingNames(const std::vector<GameObject*>& siblings, const std::string& parentPath,
                         const FileContext& file);
  void AddProblem(const std::string& file, const std::string& where, const std::string& what);
  class Object* Resolve(const std::string& text, FileContext& file);
  // The player's texts (texts/en.json), read once; a text field's {"textKey": "a.b"} names one of them.
  const nlohmann::json& Texts();
  std::string Text(const std::string& key);
  // Counts the public loads in progress (a scene loads templates); the outermost one throws what was
  // collected when nobody else collects.
  struct LoadScope;
  void ThrowCollected();

  World& world_;
  std::string contentDir_;
  std::set<std::string> templatesLoading_;
  std::map<std::string, std::string> recordFiles_;  // record name -> file
  std::set<const Object*> unread_;
  std::vector<std::string>* collector_ = nullptr;
  std::vector<std::string> collected_;  // when there is no collector
  int loadDepth_ = 0;
  std::unique_ptr<nlohmann::json> texts_;
};

}  // namespace hex

/*
 * Turns JSON content into objects in two passes. The first walks a document, creates objects,
 * components or records in the world and queues their "fields" as PendingFields; ApplyFields then
 * reads the queued values, when references between them can be resolved, and runs the checks. An
 * object may name a template, which LoadTemplate loads in the middle of the outer load and the
 * world keeps for later use. Errors of form throw a ContentError at once, while problems of values
 * gather in a shared list that the outermost load throws.
 */
#include "platform/scene_loader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/asset.h"
#include "platform/component.h"
#include "platform/field_json.h"
#include "platform/layers.h"
#include "platform/problems.h"
#include "platform/scene_variant.h"
#include "platform/world.h"

namespace hex {

using nlohmann::json;
namespace fs = std::filesystem;

struct SceneLoader::FileContext {
  std::string file;                // for messages: "scenes/main.json"
  std::vector<GameObject*> roots;  // what "/Name/..." paths start from
};

// One "fields" or "overrides" value waiting for ApplyFields. Nothing here is owned: `values`
// points into a json document that has to stay alive until the queue is worked off.
struct SceneLoader::PendingFields {
  Object* target;  // a component or a record
  const json* values;
  std::string where;  // "object path" or "record name", for messages
  // For an instance's override: the template's component, whose own problems were reported with the template.
  const Object* original = nullptr;
};

namespace {

constexpr const char* kTextsFile = "texts/en.json";

[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
  throw ContentError(file + ": " + (where.empty() ? "" : where + ": ") + what);
}

Vec3 Vec3Of(const json& j, const std::string& file, const std::string& where, const char* key) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    Fail(file, where, std::string(key) + ": expected [x, y, z], found " + j.dump());
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

const std::set<std::string> kObjectKeys = {"name",     "active",   "tag",      "layer",
                                           "position", "rotation", "scale",    "components",
                                           "children", "template", "overrides"};

// The first component of `object` whose type is named `typeName`; null when there is none.
Component* ComponentNamed(GameObject& object, const std::string& typeName) {
  for (size_t i = 0; i < object.ComponentCount(); ++i)
    if (typeName == object.ComponentAt(i)->TypeName()) return object.ComponentAt(i);
  return nullptr;
}

}  // namespace

SceneLoader::SceneLoader(World& world, std::string contentDir)
    : world_(world), contentDir_(std::move(contentDir)) {}

// Raises loadDepth_ for the length of one load and lowers it on every way out, exceptions
// included. ThrowCollected uses the count to tell the outermost load from a template loaded inside
// it, and clearing at zero keeps leftovers of an aborted load out of the next one's message.
struct SceneLoader::LoadScope {
  explicit LoadScope(SceneLoader& loader) : loader(loader) { ++loader.loadDepth_; }
  ~LoadScope() {
    if (--loader.loadDepth_ == 0) loader.collected_.clear();  // left by a file of the wrong form
  }
  SceneLoader& loader;
};

// Empty parts are left out with their separators, so a finished message can be passed as `file`
// alone.
void SceneLoader::AddProblem(const std::string& file, const std::string& where, const std::string& what) {
  std::string line = file + (where.empty() ? "" : ": " + where) + (what.empty() ? "" : ": " + what);
  (collector_ ? *collector_ : collected_).push_back(std::move(line));
}

void SceneLoader::ThrowCollected() {
  // Inside a nested load the depth is 2 or more, so the lines stay put and the outer load reports
  // them with its own. With a collector set beforehand the list is empty and nothing is thrown.
  if (loadDepth_ != 1 || collected_.empty()) return;
  std::string all;
  for (const std::string& line : collected_) all += (all.empty() ? "" : "\n") + line;
  collected_.clear();
  throw ContentError(all);
}

std::string SceneLoader::RecordFile(const std::string& assetName) const {
  auto it = recordFiles_.find(assetName);
  return it == recordFiles_.end() ? "" : it->second;
}

std::string SceneLoader::DefaultContentDir() {
  if (const char* dir = std::getenv("HEXSTEAD_CONTENT"); dir && *dir) return dir;
  return HEXSTEAD_CONTENT_DIR;
}

json SceneLoader::ReadFile(const std::string& relativePath) const {
  fs::path path = fs::path(contentDir_) / relativePath;
  std::ifstream in(path);
  if (!in) throw ContentError(relativePath + ": cannot be opened (looked in " + contentDir_ + ")");
  try {
    return json::parse(in);
  } catch (const json::parse_error& e) {
    throw ContentError(relativePath + ": is not valid JSON: " + e.what());
  }
}

// --- Records ---------------------------------------------------------------------------------------------

void SceneLoader::LoadAllRecords() {
  LoadScope scope(*this);
  fs::path dir = fs::path(contentDir_) / "records";
  if (!fs::exists(dir)) return;
  std::vector<std::string> files;
  for (auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(fs::relative(entry.path(), contentDir_).generic_string());
  // Directory iteration has no defined order. Sorting fixes the order of creation and which of two
  // records with one name counts as the first.
  std::sort(files.begin(), files.end());

  std::vector<std::pair<FileContext, std::vector<PendingFields>>> perFile;
  std::vector<json> documents;
  // References into the documents are held while the vector grows. Room for one document per file
  // is reserved up front, so push_back never reallocates and moves them.
  documents.reserve(files.size());
  // A broken file or record is reported and left out, so that the other files' problems are found too.
  for (const std::string& file : files) {
    try {
      documents.push_back(ReadFile(file));
    } catch (const ContentError& e) {
      AddProblem(e.what(), "", "");
      continue;
    }
    const json& doc = documents.back();
    if (!doc.is_object() || !doc.contains("records") || !doc["records"].is_array()) {
      AddProblem(file, "", "expected {\"records\": [...]}");
      continue;
    }
    FileContext context{file, {}};
    std::vector<PendingFields> pending;
    for (const json& record : doc["records"]) {
      if (!record.is_object() || !record.contains("type") || !record["type"].is_string() ||
          !record.contains("assetName") || !record["assetName"].is_string()) {
        AddProblem(file, "",
                   "every record needs a \"type\" and an \"assetName\" text: " + record.dump().substr(0, 80));
        continue;
      }
      std::string name = record["assetName"].get<std::string>();
      std::unique_ptr<Asset> asset = AssetRegistry::Create(record["type"].get<std::string>());
      if (!asset) {
        AddProblem(file, name, "type: unknown record type \"" + record["type"].get<std::string>() + "\"");
        continue;
      }
      // emplace leaves an existing entry alone, so first->second is the file that had the name
      // first, and the new asset is dropped.
      if (auto [first, isNew] = recordFiles_.emplace(name, file); !isNew) {
        AddProblem(file, name, "assetName: the name is already used in " + first->second);
        continue;
      }
      // The name is new to recordFiles_ but taken in the world, so that asset did not come from
      // this loader's record files. This ends the load at once instead of being collected.
      if (world_.FindAsset(name)) Fail(file, name, "a record of this name exists already");
      asset->SetAssetName(name);
      Asset* added = world_.AddAsset(std::move(asset));
      // A record without "fields" is checked too: it must still set every field it needs.
      static const json kNoFields = json::object();
      pending.push_back({added, record.contains("fields") ? &record["fields"] : &kNoFields, name});
    }
    perFile.emplace_back(std::move(context), std::move(pending));
  }
  // Starts when all files are read, so "$Name" can point to a record in a later file or further
  // down the same one.
  for (auto& [context, pending] : perFile) ApplyFields(pending, context);
  ThrowCollected();
}

// --- Texts -----------------------------------------------------------------------------------------------

const json& SceneLoader::Texts() {
  // texts_ is set before the file is opened, so reading is tried just once. A missing file leaves
  // an empty object and invalid JSON a discarded value; neither throws here, and in both cases
  // Text finds no key.
  if (!texts_) {
    texts_ = std::make_unique<json>(json::object());
    std::ifstream in(fs::path(contentDir_) / kTextsFile);
    if (in) *texts_ = json::parse(in, nullptr, false);
  }
  return *texts_;
}

// Walks one level of the JSON per dotted part: "tutorial.stage0" looks up "tutorial" in the root,
// then "stage0" in what that holds.
std::string SceneLoader::Text(const std::string& key) {
  const json* at = &Texts();
  for (size_t start = 0; at;) {
    size_t dot = key.find('.', start);
    std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // A value that is not an object gives end() as well, so a path that runs through a text ends
    // in null like a missing key.
    auto it = at->is_object() ? at->find(part) : at->end();
    at = it == at->end() ? nullptr : &*it;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (!at || !at->is_string())
    throw std::runtime_error("no text \"" + key + "\" in " + std::string(kTextsFile));
  return at->get<std::string>();
}

// --- Objects ---------------------------------------------------------------------------------------------

Object* SceneLoader::Resolve(const std::string& text, FileContext& file) {
  if (text.empty()) throw std::runtime_error("an empty reference");
  if (text[0] == '$') {
    Asset* asset = world_.FindAsset(text.substr(1));
    if (!asset) throw std::runtime_error("no record named \"" + text.substr(1) + "\"");
    return asset;
  }
  if (text[0] == '@') {
    // A ContentError would pass straight through ApplyFields and stop the load. As a runtime_error
    // it becomes a collected problem of the field that holds the reference, with the template's
    // message inside.
    try {
      return LoadTemplate(text.substr(1));
    } catch (const ContentError& e) {
      throw std::runtime_error("template \"" + text.substr(1) + "\" failed to load: " + e.what());
    }
  }
  if (text[0] != '/')
    throw std::runtime_error("\"" + text + "\" is not a reference (/path, $record, @template)");
  std::string path = text.substr(1);
  std::string typeName;
  // "/Farm/Door:Button" gives typeName "Button" and path "Farm/Door"; below, rootName becomes
  // "Farm" and FindChild gets "Door".
  if (size_t colon = path.find(':'); colon != std::string::npos) {
    typeName = path.substr(colon + 1);
    path = path.substr(0, colon);
  }
  size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  GameObject* found = nullptr;
  for (GameObject* root : file.roots)
    if (root->Name() == rootName) {
      found = slash == std::string::npos ? root : root->FindChild(path.substr(slash + 1));
      if (found) break;
    }
  if (!found) throw std::runtime_error("no object at \"/" + path + "\" in this file");
  if (typeName.empty()) return found;
  if (Component* component = ComponentNamed(*found, typeName)) return component;
  throw std::runtime_error("the object \"/" + path + "\" has no " + typeName);
}

void SceneLoader::ApplyPlacement(const json& entry, GameObject& object, FileContext& file) {
  std::string where = object.Path();
  if (entry.contains("active")) {
    if (!entry["active"].is_boolean()) Fail(file.file, where, "active: expected true or false");
    object.SetActive(entry["active"].get<bool>());
  }
  if (entry.contains("tag")) {
    if (!entry["tag"].is_string()) Fail(file.file, where, "tag: expected a text");
    object.SetTag(entry["tag"].get<std::string>());
  }
  if (entry.contains("layer")) {
    const json& layer = entry["layer"];
    // A text goes through the layer names and a whole number is taken as is. Anything else, 3.0
    // included, becomes -1 and fails the range test for 0 to 31.
    int number = layer.is_string() ? Layers::NameToLayer(layer.get<std::string>())
                                   : (layer.is_number_integer() ? layer.get<int>() : -1);
    if (number < 0 || number > 31) Fail(file.file, where, "layer: unknown layer " + layer.dump());
    object.SetLayer(number);
  }
  Transform& t = object.GetTransform();
  if (entry.contains("position")) t.SetLocalPosition(Vec3Of(entry["position"], file.file, where, "position"));
  if (entry.contains("rotation"))
    t.SetLocalRotation(Quat::Euler(Vec3Of(entry["rotation"], file.file, where, "rotation")));
  if (entry.contains("scale")) t.SetLocalScale(Vec3Of(entry["scale"], file.file, where, "scale"));
}

GameObject* SceneLoader::BuildObject(const json& entry, GameObject* parent, bool isTemplate,
                                     FileContext& file, std::vector<PendingFields>& pending) {
  std::string parentPath = parent ? parent->Path() : "";
  if (!entry.is_object())
    Fail(file.file, parentPath, "expected an object, found " + entry.dump().substr(0, 80));
  // Tested before anything is created. A misspelt key such as "positon" stops the load here;
  // without the test it would be ignored silently.
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (!kObjectKeys.count(it.key()))
      Fail(file.file, parentPath, "unknown key \"" + it.key() + "\" of an object");
  // Has to come before the name test, because an instance may leave out "name" and keep the one it
  // was created with.
  if (entry.contains("template")) return BuildInstance(entry, parent, isTemplate, file, pending);
  if (!entry.contains("name") || !entry["name"].is_string())
    Fail(file.file, parentPath, "an object needs a \"name\" text");

  std::string name = entry["name"].get<std::string>();
  GameObject* object = parent ? world_.CreateObject(name, parent)
                              : (isTemplate ? world_.CreateTemplate(name) : world_.CreateObject(name));
  if (!parent) file.roots.push_back(object);
  ApplyPlacement(entry, *object, file);

  if (entry.contains("components")) {
    if (!entry["components"].is_array()) Fail(file.file, object->Path(), "components: expected a list");
    for (const json& c : entry["components"]) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        Fail(file.file, object->Path(), "every component needs a \"type\" text");
      std::string type = c["type"].get<std::string>();
      std::unique_ptr<Component> component = ComponentRegistry::Create(type);
      if (!component) Fail(file.file, object->Path(), "unknown component type \"" + type + "\"");
      Component* added = object->AddComponent(std::move(component));
      // `c` refers into the document, so the address stays good after the loop. A component
      // without "fields" is not queued, and ApplyFields and RunCheck pass it by.
      if (c.contains("fields")) pending.push_back({added, &c["fields"], object->Path() + ":" + type});
    }
  }
  BuildChildren(entry, object, isTemplate, file, pending);
  return object;
}

GameObject* SceneLoader::BuildInstance(const json& entry, GameObject* parent, bool isTemplate,
                                       FileContext& file, std::vector<PendingFields>& pending) {
  std::string parentPath = parent ? parent->Path() : "";
  if (!entry["template"].is_string()) Fail(file.file, parentPath, "template: expected a text");
  std::string key = entry["template"].get<std::string>();
  if (!parent && isTemplate) Fail(file.file, "", "a template file's root cannot itself be an instance");
  GameObject* original = nullptr;
  try {
    original = LoadTemplate(key);
  } catch (const ContentError& e) {
    Fail(file.file, parentPath, "template \"" + key + "\" failed to load: " + e.what());
  }
  GameObject* object = nullptr;
  if (parent) {
    object = world_.Instantiate(*original, parent);
  } else {
    object = world_.Instantiate(*original);
  }
  if (entry.contains("name")) {
    if (!entry["name"].is_string()) Fail(file.file, parentPath, "name: expected a text");
    object->SetName(entry["name"].get<std::string>());
  }
  if (!parent) file.roots.push_back(object);
  ApplyPlacement(entry, *object, file);

  // Runs before BuildChildren, so a child path can reach children that came with the template but
  // not those the entry adds itself.
  if (entry.contains("overrides")) {
    const json& overrides = entry["overrides"];
    if (!overrides.is_object()) Fail(file.file, object->Path(), "overrides: expected {\"Type\": {...}}");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      std::string target = it.key(), childPath, type = it.key();
      // Split at the last colon: "Door/Handle:Button" gives child path "Door/Handle" and type
      // "Button". Without a colon the whole key is the type, and the instance's own root is meant.
      if (size_t colon = target.rfind(':'); colon != std::string::npos) {
        childPath = target.substr(0, colon);
        type = target.substr(colon + 1);
      }
      GameObject* holder = childPath.empty() ? object : object->FindChild(childPath);
      if (!holder) Fail(file.file, object->Path(), "overrides: no child \"" + childPath + "\"");
      Component* component = ComponentNamed(*holder, type);
      if (!component) Fail(file.file, holder->Path(), "overrides: the object has no " + type);
      // The same path and type in the template lead to this component's counterpart, which
      // RunCheck compares it with. Null means that no problem counts as inherited.
      GameObject* originalHolder = childPath.empty() ? original : original->FindChild(childPath);
      pending.push_back({component, &it.value(), holder->Path() + ":" + type,
                         originalHolder ? ComponentNamed(*originalHolder, type) : nullptr});
    }
  }
  BuildChildren(entry, object, isTemplate, file, pending);
  return object;
}

void SceneLoader::BuildChildren(const json& entry, GameObject* object, bool isTemplate, FileContext& file,
                                std::vector<PendingFields>& pending) {
  if (!entry.contains("children")) return;
  if (!entry["children"].is_array()) Fail(file.file, object->Path(), "children: expected a list");
  for (const json& child : entry["children"]) BuildObject(child, object, isTemplate, file, pending);
  // Takes in all children of the object, also those an instance got from its template, so an added
  // child that repeats a template child's name is found as well.
  std::vector<GameObject*> children;
  for (size_t i = 0; i < object->ChildCount(); ++i) children.push_back(object->Child(i));
  CheckSiblingNames(children, object->Path(), file);
}

// Paths name objects by their names, so two siblings of one name would make the path to either name both.
void SceneLoader::CheckSiblingNames(const std::vector<GameObject*>& siblings, const std::string& parentPath,
                                    const FileContext& file) {
  // `seen` finds a repeated name and `reported` limits it to one line: of three siblings named
  // "Door", the second is reported and the third is not.
  std::set<std::string> seen, reported;
  for (GameObject* sibling : siblings)
    if (!seen.insert(sibling->Name()).second && reported.insert(sibling->Name()).second)
      AddProblem(file.file, sibling->Path(),
                 "name: another object " + (parentPath.empty() ? "at the top" : "below " + parentPath) +
                     " has this name, so its path would name both");
}

// Works through the queue in order, reading one target's fields and then checking it. A target's
// Check therefore runs while targets further down the queue still lack their values.
void SceneLoader::ApplyFields(std::vector<PendingFields>& pending, FileContext& file) {
  for (PendingFields& p : pending) {
    if (!p.values->is_object()) Fail(file.file, p.where, "fields: expected {\"name\": value, ...}");
    bool isRecord = dynamic_cast<Asset*>(p.target) != nullptr;
    // Resolve may load a template, so reading a field can enter ApplyFields again with another
    // queue and file.
    JsonFieldReader reader(
        *p.values, [&](const std::string& text) { return Resolve(text, file); },
        isRecord ? JsonFieldReader::Completeness::EveryTuningField : JsonFieldReader::Completeness::AnySubset,
        [this](const std::string& key) { return Text(key); });
    try {
      if (auto* c = dynamic_cast<Component*>(p.target)) {
        c->Fields(reader);
        reader.CheckAllUsed(c->TypeName());
      } else if (auto* a = dynamic_cast<Asset*>(p.target)) {
        a->Fields(reader);
        reader.CheckAllUsed(a->TypeName());
      }
    } catch (const ContentError&) {
      // ContentError is itself a runtime_error, so this handler must stand first. Otherwise an
      // error meant to stop the load would be collected as a problem of one field.
      throw;
    } catch (const std::runtime_error& e) {
      AddProblem(file.file, p.where, e.what());
      unread_.insert(p.target);
      continue;  // half-read values would only add problems that are not there
    }
    RunCheck(p, file);
  }
}

namespace {

// Gives the problems as "field: what" texts, so that those of two objects can be compared by
// value.
std::set<std::string> ProblemsOf(const Object* target) {
  Problems problems;
  if (auto* c = dynamic_cast<const Component*>(target))
    c->Check(problems);
  else if (auto* a = dynamic_cast<const Asset*>(target))
    a->Check(problems);
  std::set<std::string> lines;
  for (const Problems::Problem& problem : problems.All()) lines.insert(problem.field + ": " + problem.what);
  return lines;
}

}  // namespace

void SceneLoader::RunCheck(const PendingFields& p, const FileContext& file) {
  // If the template's component has problems A and B and the overridden one has B and C, just C is
  // added.
  std::set<std::string> inherited = p.original ? ProblemsOf(p.original) : std::set<std::string>();
  for (const std::string& problem : ProblemsOf(p.target))
    if (!inherited.count(problem)) AddProblem(file.file, p.where, problem);
}

// --- Templates and scenes --------------------------------------------------------------------------------

GameObject* SceneLoader::LoadTemplate(const std::string& key) {
  if (GameObject* cached = world_.FindTemplate(key)) return cached;
  LoadScope scope(*this);
  std::string file = key + ".json";
  // A key is in this set while its template loads. Finding it here, with nothing in the cache yet,
  // means that building the template has come back to itself, which would recurse without end.
  if (templatesLoading_.count(key)) throw ContentError(file + ": the template contains itself");
  templatesLoading_.insert(key);
  // Takes the key out on every way out, a throw included, so a failed load is not mistaken for a
  // cycle at the next try.
  struct Done {
    std::set<std::string>& loading;
    std::string key;
    ~Done() { loading.erase(key); }
  } done{templatesLoading_, key};

  // `doc` has to live until ApplyFields is done, since `pending` points into it.
  json doc = ReadFile(file);
  if (!doc.is_object() || !doc.contains("object")) Fail(file, "", "expected {\"object\": {...}}");
  FileContext context{file, {}};
  std::vector<PendingFields> pending;
  GameObject* root = BuildObject(doc["object"], nullptr, true, context, pending);
  // Register before the fields resolve, so a template may refer to itself ("@templates/x" inside x).
  world_.AddTemplate(key, root);
  ApplyFields(pending, context);
  // Throws when the template was asked for directly; during a scene's load its problems wait for
  // the scene.
  ThrowCollected();
  return root;
}

void SceneLoader::LoadScene(const std::string& key, const std::function<void()>& beforeWaking) {
  LoadScope scope(*this);
  std::string file = key + ".json";
  json doc = ReadFile(file);
  // One level only: a variant's base is a whole scene.
  if (SceneVariant::IsVariant(doc))
    doc = SceneVariant::Compose(doc, ReadFile(SceneVariant::BaseKey(doc, file) + ".json"), file);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    Fail(file, "", "expected {\"objects\": [...]}");
  FileContext context{file, {}};
  std::vector<PendingFields> pending;
  // Opens the build that EndBuild or AbortBuild closes. The file is read and its outer form tested
  // before this, so those failures leave nothing to undo.
  world_.BeginBuild();
  try {
    for (const json& entry : doc["objects"]) BuildObject(entry, nullptr, false, context, pending);
    // BuildChildren compares names below a parent; the roots have none, so they are compared here.
    CheckSiblingNames(context.roots, "", context);
    ApplyFields(pending, context);
    // Comes before the callback, so without a collector beforeWaking does not run for a scene that
    // has problems.
    ThrowCollected();
    if (beforeWaking) beforeWaking();
  } catch (...) {
    // Nothing of a half-built level may wake; drop what was built.
    world_.AbortBuild(context.roots);
    throw;
  }
  world_.EndBuild();
}

}  // namespace hex

/*
 * Applies a variant's changes to the JSON of its base scene, so that the loader gets one ordinary
 * scene document. Compose works in a fixed order: it leaves objects and components out, sets
 * fields in what remains, then appends the variant's own objects. The helpers walk names through
 * "objects" and "children" as written in the document, so an object that exists just inside a
 * template is not found. A path that leads to nothing ends in a ContentError.
 */
#include "platform/scene_variant.h"

#include <string_view>
#include <vector>

#include "platform/scene_loader.h"

namespace hex {

using nlohmann::json;

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
  throw ContentError(file + ": " + where + ": " + what);
}

// "/Root/Child:Type" split into the object's path and the component's type (empty for an object).
struct Target {
  std::string objectPath;
  std::string type;
};

Target SplitTarget(const std::string& path) {
  size_t colon = path.rfind(':');
  if (colon == std::string::npos) return {path, ""};
  return {path.substr(0, colon), path.substr(colon + 1)};
}

std::vector<std::string> PathNames(const std::string& objectPath) {
  std::vector<std::string> names;
  size_t start = objectPath.starts_with('/') ? 1 : 0;
  while (start <= objectPath.size()) {
    size_t slash = objectPath.find('/', start);
    if (slash == std::string::npos) slash = objectPath.size();
    names.push_back(objectPath.substr(start, slash - start));
    start = slash + 1;
  }
  return names;
}

// The list holding the object at `objectPath` and its index there; null when no object has that path.
json* ListHolding(json& doc, const std::string& objectPath, size_t& index) {
  json* list = &doc["objects"];
  std::vector<std::string> names = PathNames(objectPath);
  for (size_t depth = 0; depth < names.size(); ++depth) {
    if (!list->is_array()) return nullptr;
    json* found = nullptr;
    // The loop has no break, so of several siblings with one name the last is used.
    for (size_t i = 0; i < list->size(); ++i)
      if ((*list)[i].value("name", "") == names[depth]) {
        found = &(*list)[i];
        index = i;
      }
    if (!found) return nullptr;
    if (depth + 1 == names.size()) return list;
    // Indexing a missing key would add it to the document, hence the test first.
    if (!found->contains("children")) return nullptr;
    list = &(*found)["children"];
  }
  return nullptr;
}

json& EntryAt(json& doc, const std::string& objectPath, const std::string& file, const std::string& where) {
  size_t index = 0;
  json* list = ListHolding(doc, objectPath, index);
  if (!list) Fail(file, where, "the base has no object " + objectPath);
  return (*list)[index];
}

// A left-out component matches by its exact reference, an object also by what lies below it. The
// test of the next character keeps similar names apart: with "/Farm" left out, "/Farm/Door" and
// "/Farm:Button" match, but "/Farm2" leaves "2" and does not.
bool IsInside(std::string_view reference, const Target& left) {
  if (!left.type.empty()) return reference == left.objectPath + ":" + left.type;
  if (!reference.starts_with(left.objectPath)) return false;
  std::string_view rest = reference.substr(left.objectPath.size());
  return rest.empty() || rest.starts_with('/') || rest.starts_with(':');
}

bool IsClickInto(const json& value, const Target& left) {
  return value.is_object() && value.contains("target") && value["target"].is_string() &&
         IsInside(value["target"].get<std::string>(), left);
}

// References into what was left out read as none; clicks on it are dropped.
void ForgetReferences(json& value, const Target& left) {
  if (value.is_string()) {
    if (IsInside(value.get<std::string>(), left)) value = nullptr;
  } else if (value.is_array()) {
    // Clicks go first, while their target can still be recognised; the recursion below would turn
    // it null. Counting down keeps erase from shifting entries not yet looked at.
    for (size_t i = value.size(); i-- > 0;)
      if (IsClickInto(value[i], left)) value.erase(i);
    for (json& item : value) ForgetReferences(item, left);
  } else if (value.is_object()) {
    for (auto& [key, item] : value.items())
      if (key != "name") ForgetReferences(item, left);
  }
}

void LeaveOut(json& doc, const std::string& path, const std::string& file) {
  Target left = SplitTarget(path);
  const std::string where = "leaveOut " + path;
  if (left.type.empty()) {
    size_t index = 0;
    json* list = ListHolding(doc, left.objectPath, index);
    if (!list) Fail(file, where, "the base has no object " + left.objectPath);
    list->erase(index);
  } else {
    // Indexing adds a null when the entry has no "components". That is not an array, so `before`
    // is 0 and the Fail below follows.
    json& components = EntryAt(doc, left.objectPath, file, where)["components"];
    size_t before = components.is_array() ? components.size() : 0;
    if (before > 0)
      for (size_t i = components.size(); i-- > 0;)
        if (components[i].value("type", "") == left.type) components.erase(i);
    if (!components.is_array() || components.size() == before)
      Fail(file, where, "the base's object " + left.objectPath + " has no component " + left.type);
  }
  ForgetReferences(doc["objects"], left);
}

void SetFields(json& doc, const std::string& path, const json& fields, const std::string& file) {
  Target target = SplitTarget(path);
  const std::string where = "set " + path;
  if (target.type.empty() || !fields.is_object()) Fail(file, where, "expected \"/Object:Type\": {fields}");
  json& entry = EntryAt(doc, target.objectPath, file, where);
  if (entry.contains("template")) {
    // An instance takes the fields as overrides, and BuildInstance later tests that the type
    // exists. update turns the null of a missing entry into an object.
    entry["overrides"][target.type].update(fields);
    return;
  }
  // update replaces the given keys and keeps the others: {"a": 1, "b": 2} set with {"b": 3}
  // becomes {"a": 1, "b": 3}. The first component of the type is the one changed.
  if (entry.contains("components"))
    for (json& component : entry["components"])
      if (component.value("type", "") == target.type) return component["fields"].update(fields);
  Fail(file, where, "the base's object " + target.objectPath + " has no component " + target.type);
}

}  // namespace

std::string SceneVariant::BaseKey(const json& variant, const std::string& file) {
  // Needs a "base" key to be present, since indexing a const json by a missing key is undefined
  // behaviour; LoadScene asks IsVariant first.
  if (!variant["base"].is_string()) Fail(file, "base", "expected the key of a scene, like \"scenes/main\"");
  return variant["base"].get<std::string>();
}

json SceneVariant::Compose(const json& variant, json base, const std::string& file) {
  if (!base.is_object() || !base.contains("objects") || !base["objects"].is_array())
    Fail(file, "base", "the base is not a scene of {\"objects\": [...]}");
  if (IsVariant(base)) Fail(file, "base", "the base is a variant itself; name the scene it is made from");
  if (variant.contains("leaveOut")) {
    if (!variant["leaveOut"].is_array()) Fail(file, "leaveOut", "expected a list of paths");
    for (const json& path : variant["leaveOut"]) {
      if (!path.is_string()) Fail(file, "leaveOut", "expected paths, found " + path.dump());
      LeaveOut(base, path.get<std::string>(), file);
    }
  }
  // Paths are looked up in the reduced scene, so setting fields of something left out above fails.
  if (variant.contains("set")) {
    if (!variant["set"].is_object()) Fail(file, "set", "expected {\"/Object:Type\": {fields}}");
    for (const auto& [path, fields] : variant["set"].items()) SetFields(base, path, fields, file);
  }
  // Appended last, so neither ForgetReferences nor "set" touches these objects. One of them may
  // take the name of an object that was left out.
  if (variant.contains("objects")) {
    if (!variant["objects"].is_array()) Fail(file, "objects", "expected a list of objects");
    for (const json& entry : variant["objects"]) base["objects"].push_back(entry);
  }
  return base;
}

}  // namespace hex

#pragma once
// An object hierarchy in the scene file's own form: the debug view of what is in the world, and the way a
// scene built in code becomes a content file.
#include <nlohmann/json.hpp>

namespace hex {

class GameObject;
class World;

// With `onlyChangedFields`, a component's fields that still hold a new component's values, and its run-time
// state, are left out (the short form for content files); otherwise every declared field is written, with
// the operations the component offers to click lists (the debug view).
nlohmann::ordered_json ObjectToJson(GameObject& object, bool onlyChangedFields = false);
// {"objects": [...]} of every top-level object of the world.
nlohmann::ordered_json SceneToJson(World& world, bool onlyChangedFields = false);

}  // namespace hex

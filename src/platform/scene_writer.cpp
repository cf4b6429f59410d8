/*
 * Turns live objects into ordered JSON by walking the hierarchy depth first, each object writing
 * itself and then its children through the same function. Properties at their usual value are left
 * out, so an untagged, active object at the origin has little more than its name. Component values
 * come from the component's own Fields method, run with a JSON-writing visitor. For the short form
 * that visit is repeated on a new component and the two results are compared.
 */
#include "platform/scene_writer.h"

#include <cmath>

#include "platform/component.h"
#include "platform/field_json.h"
#include "platform/layers.h"
#include "platform/world.h"

namespace hex {

using json = nlohmann::ordered_json;

namespace {

// Placement read back from a rotation is only good to a few decimals; written rounded, it stays readable.
json Rounded(float v) {
  // Four decimals are kept: 0.123456 becomes 0.1235. A tiny negative such as -0.00001 rounds to
  // negative zero, which equals 0 and is replaced by plain 0.
  float r = std::round(v * 1e4f) / 1e4f;
  return ShortestNumber(r == 0 ? 0.0f : r);
}

json Vector(Vec3 v) {
  return {Rounded(v.x), Rounded(v.y), Rounded(v.z)};
}

// The names of the operations a component offers to click lists, "Name(argument)" for those taking a text.
class OperationLister final : public IgnoringFieldVisitor {
 public:
  json names = json::array();
  bool WantsOperation(std::string_view) const override { return true; }
  void VisitOperation(std::string_view name, const OperationSlot& operation) override {
    names.push_back(std::string(name) + (operation.TakesArgument() ? "(argument)" : ""));
  }
};

json FieldsOf(Component& c, bool onlyChanged) {
  // The short form is a content file's, which holds no run-time state.
  JsonFieldWriter writer(!onlyChanged);
  c.Fields(writer);
  if (!onlyChanged) return writer.values;
  std::unique_ptr<Component> fresh = ComponentRegistry::Create(c.TypeName());
  if (!fresh) return writer.values;
  // Uses the same setting as the first writer, so both results leave out run-time state and can be
  // compared key by key. A key the new component did not write counts as changed.
  JsonFieldWriter defaults(false);
  fresh->Fields(defaults);
  json changed = json::object();
  for (auto it = writer.values.begin(); it != writer.values.end(); ++it)
    if (!defaults.values.contains(it.key()) || defaults.values[it.key()] != it.value())
      changed[it.key()] = it.value();
  return changed;
}

}  // namespace

json ObjectToJson(GameObject& object, bool onlyChangedFields) {
  json out = {{"name", object.Name()}};
  if (!object.ActiveSelf()) out["active"] = false;
  if (object.Tag() != "Untagged") out["tag"] = object.Tag();
  if (object.Layer() != Layers::kDefault) out["layer"] = Layers::LayerToName(object.Layer());
  const Transform& t = object.GetTransform();
  if (t.LocalPosition() != Vec3::Zero()) out["position"] = Vector(t.LocalPosition());
  if (t.LocalRotation() != Quat::Identity()) {
    Vec3 euler = t.LocalRotation().EulerAngles();
    // Angles above 180 are written as negative turns: 350 becomes -10, while 180 stays as it is.
    auto signedDegrees = [](float d) { return d > 180 ? d - 360 : d; };
    out["rotation"] = Vector({signedDegrees(euler.x), signedDegrees(euler.y), signedDegrees(euler.z)});
  }
  if (t.LocalScale() != Vec3::One()) out["scale"] = Vector(t.LocalScale());
  if (object.ComponentCount() > 0) {
    json components = json::array();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
      Component* c = object.ComponentAt(i);
      json entry = {{"type", c->TypeName()}, {"fields", FieldsOf(*c, onlyChangedFields)}};
      if (!onlyChangedFields) {
        OperationLister operations;
        c->Fields(operations);
        if (!operations.names.empty()) entry["operations"] = operations.names;
      }
      components.push_back(std::move(entry));
    }
    out["components"] = components;
  }
  if (object.ChildCount() > 0) {
    json children = json::array();
    for (size_t i = 0; i < object.ChildCount(); ++i)
      children.push_back(ObjectToJson(*object.Child(i), onlyChangedFields));
    out["children"] = children;
  }
  return out;
}

json SceneToJson(World& world, bool onlyChangedFields) {
  json objects = json::array();
  for (size_t i = 0; i < world.RootCount(); ++i)
    objects.push_back(ObjectToJson(*world.Root(i), onlyChangedFields));
  return {{"objects", objects}};
}

}  // namespace hex

#pragma once
// Declared fields to and from JSON: the form fields take in scene, template and record files, and the
// debug view of a component.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/fields.h"

namespace hex {

// Turns a reference text of a content file ("/Root/Child", "/Root/Child:Type", "$Record", "@templates/x")
// into its target; throws std::runtime_error with a reason when it names nothing.
using RefResolver = std::function<Object*(const std::string& text)>;
// Turns a key of the player's texts ("tutorial.stage0") into its text; throws std::runtime_error with a
// reason when there is no such text.
using TextResolver = std::function<std::string(const std::string& key)>;

// Sets the fields named in `values` on the visited object. Throws std::runtime_error("field: what is wrong")
// for a value of the wrong form, an unknown reference, a field the object does not declare, a run-time
// state field, or a binding to an operation its target does not offer (as declared). A record (`isRecord`)
// must set every field it does not declare optional.
//
// A click list reads as [{"target": "/Root/Child:Type", "operation": "Name", "argument": "text"}, ...],
// "argument" only for operations that take one.
//
// A text field may name one of the player's texts instead of holding it: {"textKey": "tutorial.stage0"},
// resolved through `texts` (without one, such a value is refused).
class JsonFieldReader final : public FieldVisitor {
 public:
  enum class Completeness { AnySubset, EveryTuningField };
  JsonFieldReader(const nlohmann::json& values, RefResolver resolve,
                  Completeness completeness = Completeness::AnySubset, TextResolver texts = nullptr);
  // Call after visiting: throws for keys of `values` that named no declared field.
  void CheckAllUsed(const char* typeName) const;

  void Visit(std::string_view name, bool& v) override;
  void Visit(std::string_view name, int& v) override;
  void Visit(std::string_view name, float& v) override;
  void Visit(std::string_view name, double& v) override;
  void Visit(std::string_view name, std::string& v) override;
  void Visit(std::string_view name, Vec2& v) override;
  void Visit(std::string_view name, Vec3& v) override;
  void Visit(std::string_view name, Color& v) override;
  void Visit(std::string_view name, std::vector<int>& v) override;
  void Visit(std::string_view name, std::vector<float>& v) override;
  void Visit(std::string_view name, std::vector<std::string>& v) override;
  void VisitEnum(std::string_view name, int& v, const EnumInfo& info) override;
  void VisitEnumList(std::string_view name, std::vector<int>& v, const EnumInfo& info) override;
  void VisitRef(std::string_view name, RefSlot& slot) override;
  void VisitRefList(std::string_view name, RefListSlot& slot) override;
  void Visit(std::string_view name, std::vector<OperationBinding>& v) override;

 private:
  const nlohmann::json* Find(std::string_view name);
  Object* ResolveOrFail(std::string_view name, const std::string& text);
  OperationBinding BindingOf(std::string_view name, const nlohmann::json& entry);
  const nlohmann::json& values_;
  RefResolver resolve_;
  Completeness completeness_;
  TextResolver texts_;
  std::vector<std::string> used_;
};

// A single-precision number as the shortest decimal that reads back as the same float (0.3, not
// 0.30000001192092896).
nlohmann::ordered_json ShortestNumber(float v);

// Writes every declared field; references as "/path" of scene objects, "$name" of records, or the target's
// type name. For the debug view and tests; with `withState` false, run-time state is left out (the form of
// content files).
class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(bool withState = true) : withState_(withState) {}
  // In declaration order.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();

  void Visit(std::string_view name, bool& v) override { Put(name, v); }
  void Visit(std::string_view name, int& v) override { Put(name, v); }
  void Visit(std::string_view name, float& v) override { Put(name, ShortestNumber(v)); }
  void Visit(std::string_view name, double& v) override { Put(name, v); }
  void Visit(std::string_view name, std::string& v) override { Put(name, v); }
  void Visit(std::string_view name, Vec2& v) override;
  void Visit(std::string_view name, Vec3& v) override;
  void Visit(std::string_view name, Color& v) override;
  void Visit(std::string_view name, std::vector<int>& v) override { Put(name, v); }
  void Visit(std::string_view name, std::vector<float>& v) override;
  void Visit(std::string_view name, std::vector<std::string>& v) override { Put(name, v); }
  void VisitEnum(std::string_view name, int& v, const EnumInfo& info) override;
  void VisitEnumList(std::string_view name, std::vector<int>& v, const EnumInfo& info) override;
  void VisitRef(std::string_view name, RefSlot& slot) override;
  void VisitRefList(std::string_view name, RefListSlot& slot) override;
  void Visit(std::string_view name, std::vector<OperationBinding>& v) override;

 private:
  void Put(std::string_view name, nlohmann::ordered_json value);
  bool withState_;
};

// The text a reference is written as in the debug view.
std::string DescribeTarget(Object* target);

}  // namespace hex

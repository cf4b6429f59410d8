/*
 * Copies field values from one component to another in two passes over their Fields declarations:
 * the first stores the source's values in a list, the second hands them to the target's fields.
 * Field names are ignored and the passes are matched by visit order alone, so both objects must
 * visit the same kinds of field in the same order. Each visitor method in one class therefore
 * needs a partner in the other that uses the same stored type. References travel through the list
 * as plain object pointers and are translated just before they are set.
 */
#include "platform/field_copy.h"

#include <variant>

#include "platform/component.h"

namespace hex {
namespace {

using FieldValue = std::variant<bool, int, float, double, std::string, Vec2, Vec3, Color, std::vector<int>,
                                std::vector<float>, std::vector<std::string>, Object*, std::vector<Object*>,
                                std::vector<OperationBinding>>;

// Stores copies, so the source keeps its own values while the second pass moves these ones out.
class Recorder final : public FieldVisitor {
 public:
  std::vector<FieldValue> values;
  void Visit(std::string_view, bool& v) override { values.emplace_back(v); }
  void Visit(std::string_view, int& v) override { values.emplace_back(v); }
  void Visit(std::string_view, float& v) override { values.emplace_back(v); }
  void Visit(std::string_view, double& v) override { values.emplace_back(v); }
  void Visit(std::string_view, std::string& v) override { values.emplace_back(v); }
  void Visit(std::string_view, Vec2& v) override { values.emplace_back(v); }
  void Visit(std::string_view, Vec3& v) override { values.emplace_back(v); }
  void Visit(std::string_view, Color& v) override { values.emplace_back(v); }
  void Visit(std::string_view, std::vector<int>& v) override { values.emplace_back(v); }
  void Visit(std::string_view, std::vector<float>& v) override { values.emplace_back(v); }
  void Visit(std::string_view, std::vector<std::string>& v) override { values.emplace_back(v); }
  void VisitEnum(std::string_view, int& v, const EnumInfo&) override { values.emplace_back(v); }
  void VisitEnumList(std::string_view, std::vector<int>& v, const EnumInfo&) override {
    values.emplace_back(v);
  }
  // Keeps the target's address, because the remap is keyed by address.
  void VisitRef(std::string_view, RefSlot& slot) override { values.emplace_back(slot.Get()); }
  void VisitRefList(std::string_view, RefListSlot& slot) override {
    // Null entries are stored as well, so each target keeps its position in the copied list.
    std::vector<Object*> targets(slot.Size());
    for (size_t i = 0; i < targets.size(); ++i) targets[i] = slot.Get(i);
    values.emplace_back(std::move(targets));
  }
  void Visit(std::string_view, std::vector<OperationBinding>& v) override { values.emplace_back(v); }
};

class Applier final : public FieldVisitor {
 public:
  Applier(std::vector<FieldValue>& values, const std::map<Object*, Object*>& remap)
      : values_(values), remap_(remap) {}
  void Visit(std::string_view, bool& v) override { Take(v); }
  void Visit(std::string_view, int& v) override { Take(v); }
  void Visit(std::string_view, float& v) override { Take(v); }
  void Visit(std::string_view, double& v) override { Take(v); }
  void Visit(std::string_view, std::string& v) override { Take(v); }
  void Visit(std::string_view, Vec2& v) override { Take(v); }
  void Visit(std::string_view, Vec3& v) override { Take(v); }
  void Visit(std::string_view, Color& v) override { Take(v); }
  void Visit(std::string_view, std::vector<int>& v) override { Take(v); }
  void Visit(std::string_view, std::vector<float>& v) override { Take(v); }
  void Visit(std::string_view, std::vector<std::string>& v) override { Take(v); }
  void VisitEnum(std::string_view, int& v, const EnumInfo&) override { Take(v); }
  void VisitEnumList(std::string_view, std::vector<int>& v, const EnumInfo&) override { Take(v); }
  void VisitRef(std::string_view, RefSlot& slot) override {
    Object* target = nullptr;
    Take(target);
    slot.Set(Remapped(target));
  }
  void VisitRefList(std::string_view, RefListSlot& slot) override {
    std::vector<Object*> targets;
    Take(targets);
    slot.Resize(targets.size());
    for (size_t i = 0; i < targets.size(); ++i) slot.Set(i, Remapped(targets[i]));
  }
  // A binding inside the copied hierarchy runs the copy's operation.
  void Visit(std::string_view, std::vector<OperationBinding>& v) override {
    // The bindings arrive with the source's targets and are redirected in place. The cast yields
    // null if the result is not a Component.
    Take(v);
    for (OperationBinding& binding : v)
      binding.target = dynamic_cast<Component*>(Remapped(binding.target.Get()));
  }

 private:
  // Moves out the next stored value, so each can be taken once. With [int 5, float 2] stored, the
  // first call must ask for int and the second for float; asking for another type makes std::get
  // throw std::bad_variant_access.
  template <class T>
  void Take(T& v) {
    v = std::move(std::get<T>(values_[next_++]));
  }
  // With remap {A: A2}, A becomes A2, while a target that is not a key, such as an object outside
  // the copied hierarchy, is returned as it is.
  Object* Remapped(Object* target) const {
    auto it = remap_.find(target);
    return it == remap_.end() ? target : it->second;
  }
  std::vector<FieldValue>& values_;
  const std::map<Object*, Object*>& remap_;
  size_t next_ = 0;
};

}  // namespace

void CopyDeclaredFields(Component& from, Component& to, const std::map<Object*, Object*>& remap) {
  Recorder recorder;
  from.Fields(recorder);
  // The applier holds references to the recorded values and to remap, so both must outlive the
  // second pass.
  Applier applier(recorder.values, remap);
  to.Fields(applier);
}

}  // namespace hex

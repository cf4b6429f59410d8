#pragma once
// One declaration of a component's (or record's) fields serves loading scenes and templates, copying
// template instances and showing a component in a debug view. A class lists its fields once:
//
//   void Fields(FieldVisitor& v) override { v("money", money); v("wrapTiles", wrapTiles); }
//
// A field is tuning by default: content sets it, and a record that leaves it out is incomplete. Two other
// kinds are declared where the field is:
//   v.Optional("label", label);   // tuning that content may leave out on purpose: it keeps its default
//   v.State("timer", timer);      // run-time state: copied to instances and shown, refused in content
//
// The same declaration lists the operations content may bind a button to, with or without a text argument:
//   v.Operation("OpenTileBuy", [this] { OpenTileBuy(); });
//   v.Operation("GetReward", [this](const std::string& kind) { GetReward(kind); });
// Only visitors that look for operations (WantsOperation) pay for them; the others skip them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace hex {

struct EnumInfo {
  const char* typeName;
  std::vector<std::pair<std::string, int>> members;
  const char* NameOf(int value) const;
  bool ValueOf(std::string_view name, int& value) const;
};

// Specialise for every enumeration used as a field: static const EnumInfo& Info().
template <class E>
struct EnumTraits;

// A reference field, seen without its static type.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  virtual Object* Get() const = 0;
  // Stores `target`, or the component of the slot's type on it when `target` is a scene object.
  // Returns false (and stores nothing) when neither fits.
  virtual bool Set(Object* target) = 0;
  virtual const char* TypeName() const = 0;
};

class RefListSlot {
 public:
  virtual ~RefListSlot() = default;
  virtual size_t Size() const = 0;
  virtual void Resize(size_t n) = 0;
  virtual Object* Get(size_t i) const = 0;
  virtual bool Set(size_t i, Object* target) = 0;
  virtual const char* TypeName() const = 0;
};

template <class T>
class Ref;
class Component;

// One entry of a button's click list: the component whose operation a click calls, the operation's name
// and its text argument (for operations that take one). The target is held by its life token: once it is
// destroyed the entry calls nothing.
struct OperationBinding {
  Ref<Component> target;
  std::string operation;
  std::optional<std::string> argument;
};

// An operation as a visitor that asked for it sees it.
class OperationSlot {
 public:
  explicit OperationSlot(std::function<void()> run) : run_(std::move(run)) {}
  explicit OperationSlot(std::function<void(const std::string&)> run) : runWithArgument_(std::move(run)) {}
  bool TakesArgument() const { return static_cast<bool>(runWithArgument_); }
  // `argument` is ignored by an operation that takes none.
  void Run(const std::string& argument) const {
    if (runWithArgument_)
      runWithArgument_(argument);
    else
      run_();
  }

 private:
  std::function<void()> run_;
  std::function<void(const std::string&)> runWithArgument_;
};

enum class FieldKind { Tuning, Optional, State };

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  // The kind of the field being visited, for visitors that treat kinds differently.
  FieldKind Kind() const { return kind_; }
  virtual void Visit(std::string_view name, bool& v) = 0;
  virtual void Visit(std::string_view name, int& v) = 0;
  virtual void Visit(std::string_view name, float& v) = 0;
  virtual void Visit(std::string_view name, double& v) = 0;
  virtual void Visit(std::string_view name, std::string& v) = 0;
  virtual void Visit(std::string_view name, Vec2& v) = 0;
  virtual void Visit(std::string_view name, Vec3& v) = 0;
  virtual void Visit(std::string_view name, Color& v) = 0;
  virtual void Visit(std::string_view name, std::vector<int>& v) = 0;
  virtual void Visit(std::string_view name, std::vector<float>& v) = 0;
  virtual void Visit(std::string_view name, std::vector<std::string>& v) = 0;
  virtual void VisitEnum(std::string_view name, int& v, const EnumInfo& info) = 0;
  virtual void VisitEnumList(std::string_view name, std::vector<int>& v, const EnumInfo& info) = 0;
  virtual void VisitRef(std::string_view name, RefSlot& slot) = 0;
  virtual void VisitRefList(std::string_view name, RefListSlot& slot) = 0;
  virtual void Visit(std::string_view name, std::vector<OperationBinding>& v) = 0;
  // Asked before an operation is handed over: visitors that answer no never build its slot.
  virtual bool WantsOperation(std::string_view /*name*/) const { return false; }
  virtual void VisitOperation(std::string_view /*name*/, const OperationSlot& /*operation*/) {}

  template <class T>
  void operator()(std::string_view name, T& value);
  template <class T>
  void Optional(std::string_view name, T& value) {
    VisitAs(FieldKind::Optional, name, value);
  }
  template <class T>
  void State(std::string_view name, T& value) {
    VisitAs(FieldKind::State, name, value);
  }
  // `run` is called with no argument, or with one text.
  template <class F>
  void Operation(std::string_view name, F&& run) {
    if (!WantsOperation(name)) return;
    if constexpr (std::is_invocable_v<F&, const std::string&>)
      VisitOperation(name, OperationSlot(std::function<void(const std::string&)>(std::forward<F>(run))));
    else
      VisitOperation(name, OperationSlot(std::function<void()>(std::forward<F>(run))));
  }

 private:
  template <class T>
  void VisitAs(FieldKind kind, std::string_view name, T& value) {
    FieldKind outer = kind_;
    kind_ = kind;
    (*this)(name, value);
    kind_ = outer;
  }
  FieldKind kind_ = FieldKind::Tuning;
};

// Adapts an object to the slot's type: defined in component.h, where scene objects are complete.
template <class T>
T* AdaptRefTarget(Object* target);
template <class T>
const char* RefTypeName();

template <class T>
class RefSlotFor final : public RefSlot {
 public:
  explicit RefSlotFor(Ref<T>& ref) : ref_(ref) {}
  Object* Get() const override { return ref_.Get(); }
  bool Set(Object* target) override {
    if (!target) {
      ref_ = nullptr;
      return true;
    }
    T* adapted = AdaptRefTarget<T>(target);
    if (!adapted) return false;
    ref_ = adapted;
    return true;
  }
  const char* TypeName() const override { return RefTypeName<T>(); }

 private:
  Ref<T>& ref_;
};

template <class T>
class RefListSlotFor final : public RefListSlot {
 public:
  explicit RefListSlotFor(std::vector<Ref<T>>& refs) : refs_(refs) {}
  size_t Size() const override { return refs_.size(); }
  void Resize(size_t n) override { refs_.resize(n); }
  Object* Get(size_t i) const override { return refs_[i].Get(); }
  bool Set(size_t i, Object* target) override { return RefSlotFor<T>(refs_[i]).Set(target); }
  const char* TypeName() const override { return RefTypeName<T>(); }

 private:
  std::vector<Ref<T>>& refs_;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
  if constexpr (std::is_enum_v<T>) {
    int v = static_cast<int>(value);
    VisitEnum(name, v, EnumTraits<T>::Info());
    value = static_cast<T>(v);
  } else if constexpr (IsRef<T>::value) {
    RefSlotFor<typename IsRef<T>::Target> slot(value);
    VisitRef(name, slot);
  } else if constexpr (IsVector<T>::value) {
    using E = typename IsVector<T>::Element;
    if constexpr (std::is_enum_v<E>) {
      std::vector<int> ints(value.size());
      for (size_t i = 0; i < value.size(); ++i) ints[i] = static_cast<int>(value[i]);
      VisitEnumList(name, ints, EnumTraits<E>::Info());
      value.resize(ints.size());
      for (size_t i = 0; i < ints.size(); ++i) value[i] = static_cast<E>(ints[i]);
    } else if constexpr (IsRef<E>::value) {
      RefListSlotFor<typename IsRef<E>::Target> slot(value);
      VisitRefList(name, slot);
    } else {
      Visit(name, value);
    }
  } else {
    Visit(name, value);
  }
}

// A visitor that lets every field pass by untouched: the base of visitors that look at one kind only.
class IgnoringFieldVisitor : public FieldVisitor {
 public:
  void Visit(std::string_view, bool&) override {}
  void Visit(std::string_view, int&) override {}
  void Visit(std::string_view, float&) override {}
  void Visit(std::string_view, double&) override {}
  void Visit(std::string_view, std::string&) override {}
  void Visit(std::string_view, Vec2&) override {}
  void Visit(std::string_view, Vec3&) override {}
  void Visit(std::string_view, Color&) override {}
  void Visit(std::string_view, std::vector<int>&) override {}
  void Visit(std::string_view, std::vector<float>&) override {}
  void Visit(std::string_view, std::vector<std::string>&) override {}
  void Visit(std::string_view, std::vector<OperationBinding>&) override {}
  void VisitEnum(std::string_view, int&, const EnumInfo&) override {}
  void VisitEnumList(std::string_view, std::vector<int>&, const EnumInfo&) override {}
  void VisitRef(std::string_view, RefSlot&) override {}
  void VisitRefList(std::string_view, RefListSlot&) override {}
};

// The operation `name` that the component declares, if any.
std::optional<OperationSlot> FindOperation(Component& component, std::string_view name);
// What is wrong with binding `operation` (with or without an argument) on `component`; empty when nothing.
std::string BindingProblem(Component& component, const std::string& operation,
                           const std::optional<std::string>& argument);

}  // namespace hex

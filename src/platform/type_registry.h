#pragma once
// Makes objects of registered classes by their type name (components and records in content files), and
// the macro a class uses to name itself and register.
#include <memory>
#include <string>
#include <unordered_map>

namespace hex {

template <class Base>
class TypeRegistry {
 public:
  using Factory = std::unique_ptr<Base> (*)();
  template <class T>
  static bool Register(const char* name) {
    Factories()[name] = [] { return std::unique_ptr<Base>(std::make_unique<T>()); };
    return true;
  }
  // Null for an unknown name.
  static std::unique_ptr<Base> Create(const std::string& name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
  }

 private:
  static std::unordered_map<std::string, Factory>& Factories() {
    static std::unordered_map<std::string, Factory> factories;
    return factories;
  }
};

}  // namespace hex

// Inside a registered class: gives it its type name and registers it with `Registry`.
#define HEX_REGISTERED_TYPE(Class, Registry)       \
 public:                                           \
  static constexpr const char* kTypeName = #Class; \
  const char* TypeName() const override {          \
    return kTypeName;                              \
  }                                                \
                                                   \
 private:                                          \
  static inline const bool registeredType_ = Registry::Register<Class>(#Class)

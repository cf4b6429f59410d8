#pragma once
// Read-only records loaded from content (building and research records, for example). Each has the asset
// name it is stored under; fields are declared once, like a component's.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/fields.h"
#include "platform/object.h"

namespace hex {

class Asset : public Object {
 public:
  ~Asset() override { EndLife(); }
  virtual const char* TypeName() const = 0;
  virtual void Fields(FieldVisitor&) {}

  const std::string& AssetName() const { return assetName_; }
  void SetAssetName(std::string name) { assetName_ = std::move(name); }

 private:
  std::string assetName_;
};

class AssetRegistry {
 public:
  using Factory = std::unique_ptr<Asset> (*)();
  template <class T>
  static bool Register(const char* name) {
    Factories()[name] = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
    return true;
  }
  static std::unique_ptr<Asset> Create(const std::string& typeName);

 private:
  static std::unordered_map<std::string, Factory>& Factories();
};

#define HEX_ASSET(Class)                           \
 public:                                           \
  static constexpr const char* kTypeName = #Class; \
  const char* TypeName() const override {          \
    return kTypeName;                              \
  }                                                \
                                                   \
 private:                                          \
  static inline const bool registeredAsset_ = ::hex::AssetRegistry::Register<Class>(#Class)

}  // namespace hex

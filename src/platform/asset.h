#pragma once
// Read-only records loaded from content (building and research records, for example). Each has the asset
// name it is stored under; fields are declared once, like a component's, and checked beside them.
#include <memory>
#include <string>

#include "platform/fields.h"
#include "platform/object.h"
#include "platform/problems.h"
#include "platform/type_registry.h"

namespace hex {

class Asset : public Object {
 public:
  ~Asset() override { EndLife(); }
  virtual const char* TypeName() const = 0;
  virtual void Fields(FieldVisitor&) {}
  // After loading: reports what is wrong with this record's own values. What needs other records to judge
  // (variants of a kind, research numbering) is checked with the level.
  virtual void Check(Problems&) const {}

  const std::string& AssetName() const { return assetName_; }
  void SetAssetName(std::string name) { assetName_ = std::move(name); }

 private:
  std::string assetName_;
};

using AssetRegistry = TypeRegistry<Asset>;

// Inside a record class: gives it its type name and registers it for record files.
#define HEX_ASSET(Class) HEX_REGISTERED_TYPE(Class, ::hex::AssetRegistry)

}  // namespace hex

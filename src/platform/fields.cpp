#include "platform/fields.h"

namespace hex {

const char* EnumInfo::NameOf(int value) const {
  for (const auto& [name, v] : members)
    if (v == value) return name.c_str();
  return nullptr;
}

bool EnumInfo::ValueOf(std::string_view name, int& value) const {
  for (const auto& [n, v] : members)
    if (n == name) {
      value = v;
      return true;
    }
  return false;
}

}  // namespace hex

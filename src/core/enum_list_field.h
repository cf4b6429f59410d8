#pragma once
// Declares a list of enumeration members as a field, going through plain ints.
#include <string_view>
#include <vector>

#include "platform/fields.h"

namespace hex {

template <class E>
void VisitEnumListField(FieldVisitor& v, std::string_view name, std::vector<E>& values) {
  std::vector<int> ints(values.size());
  for (size_t i = 0; i < values.size(); ++i) ints[i] = static_cast<int>(values[i]);
  v.VisitEnumList(name, ints, EnumTraits<E>::Info());
  values.resize(ints.size());
  for (size_t i = 0; i < ints.size(); ++i) values[i] = static_cast<E>(ints[i]);
}

}  // namespace hex

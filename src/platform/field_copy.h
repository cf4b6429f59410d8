#pragma once
// Copies the declared fields of one component (or record) onto another of the same type, remapping
// references: a target found in `remap` is replaced by its copy, any other target is kept.
#include <map>

#include "platform/fields.h"

namespace hex {

class Component;

void CopyDeclaredFields(Component& from, Component& to, const std::map<Object*, Object*>& remap);

}  // namespace hex

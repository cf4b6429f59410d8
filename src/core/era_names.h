#pragma once
// The era names that cards and panels show: one per era a building or research can belong to.
#include <string>
#include <vector>

#include "platform/problems.h"

namespace hex {

// Every era from 0 to the last building era needs a name in `nameEra`, since cards and panels show it by
// the era's number.
void CheckEraNames(Problems& problems, const std::vector<std::string>& nameEra);
// The name of `era` (rounded to a whole era), or "" for an era the list does not name.
std::string EraName(const std::vector<std::string>& nameEra, float era);

}  // namespace hex

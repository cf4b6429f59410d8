/*
 * Checks at content time that a list names era 0 to the last building era, and turns an era number
 * into its name by rounding it to an index.
 */
#include "core/era_names.h"

#include "core/building_data.h"
#include "core/game_helper.h"

namespace hex {

void CheckEraNames(Problems& problems, const std::vector<std::string>& nameEra) {
  const size_t needed = BuildingData::kLastEra + 1;
  if (nameEra.size() < needed) {
    problems.Add("nameEra", "names " + std::to_string(nameEra.size()) + " eras; eras 0 to " +
                                std::to_string(BuildingData::kLastEra) + " each need a name");
    return;
  }
  for (size_t era = 0; era < needed; ++era)
    if (nameEra[era].empty()) problems.Add("nameEra", "era " + std::to_string(era) + " has no name");
}

std::string EraName(const std::vector<std::string>& nameEra, float era) {
  const float index = GameHelper::Round(era);
  // Written as a negated range test so that NaN fails it too. With six names, 5.4 rounds to 5 and
  // finds the last one, while 5.5 rounds to 6 and gives "".
  if (!(index >= 0 && index < static_cast<float>(nameEra.size()))) return "";
  return nameEra[static_cast<size_t>(index)];
}

}  // namespace hex

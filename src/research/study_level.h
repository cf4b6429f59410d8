#pragma once
// What the research components read of a research: the player's level and the effect of the levels bought.
#include "core/study_data.h"

namespace hex {

// The levels of `study` the player has bought; 0 when the progression list has no entry for it.
float StudyLevel(const StudyData& study);
// The percentage of the levels bought: the effect of one level times the level.
float StudyPercent(const StudyData& study);

}  // namespace hex

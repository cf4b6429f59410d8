/*
 * Looks levels up by research number in the player's progression list and scales them linearly
 * into percentages.
 */
#include "research/study_level.h"

#include "core/player_data.h"

namespace hex {

float StudyLevel(const StudyData& study) {
  const PlayerData* player = PlayerData::playerData.Get();
  // The sign is tested before the cast, which would turn a negative number into a huge index.
  if (!player || study.numberStudy < 0 ||
      static_cast<size_t>(study.numberStudy) >= player->currentStudyProgressions.size())
    return 0;
  return player->currentStudyProgressions[static_cast<size_t>(study.numberStudy)];
}

float StudyPercent(const StudyData& study) {
  return study.coefficient * StudyLevel(study);
}

}  // namespace hex

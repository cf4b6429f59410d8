/*
 * Assigns the percentage of all levels bought to the player record, replacing the old value, so
 * applying it again changes nothing.
 */
#include "research/study_construction_time.h"

#include "core/player_data.h"
#include "core/study_data.h"
#include "research/study_level.h"

namespace hex {

StudyConstructionTime::StudyConstructionTime() : StudyEffect(kAfterSetUpSeconds) {}

void StudyConstructionTime::Apply() {
  if (PlayerData* player = PlayerData::playerData.Get())
    player->studyTimeConstruction = StudyPercent(*studyData);
}

}  // namespace hex

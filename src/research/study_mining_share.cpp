/*
 * Adds one level's share when its own research is bought; IsOwnStudy returns false without a
 * record.
 */
#include "research/study_mining_share.h"

#include "core/study_data.h"

namespace hex {

void StudyMiningShare::Start() {
  SubscribeToPurchases();
}

void StudyMiningShare::ChangeStudyProgression(int numberStudy) {
  if (IsOwnStudy(numberStudy)) AddPercent(studyData->coefficient);
}

}  // namespace hex

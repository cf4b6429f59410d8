/*
 * Adds one level's percentage per purchase of its own research; IsOwnStudy also rules out a null
 * studyData.
 */
#include "research/study_mining_partner.h"

#include "core/study_data.h"

namespace hex {

void StudyMiningPartner::Start() {
  SubscribeToPurchases();
}

void StudyMiningPartner::ChangeStudyProgression(int numberStudy) {
  if (!IsOwnStudy(numberStudy)) return;
  AddPercent(studyData->coefficient);
}

}  // namespace hex

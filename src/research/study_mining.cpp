/*
 * Works the percentage out from the stored level and assigns it, so repeated calls do not pile up.
 */
#include "research/study_mining.h"

#include "research/study_level.h"

namespace hex {

void StudyMining::Start() {
  SubscribeToCompletions([this] { return Percent(); });
  SubscribeToPurchases();
  StartCoroutine(ApplySavedLevel());
}

void StudyMining::ChangeStudyProgression(int numberStudy) {
  if (!IsOwnStudy(numberStudy)) return;
  SetPercent(Percent());
}

float StudyMining::Percent() const {
  return studyData ? StudyPercent(*studyData) : 0.0f;
}

Routine StudyMining::ApplySavedLevel() {
  co_await WaitForSeconds{kSavedLevelsDelaySeconds};
  // Passing the own number sends start-up through the same path as a purchase.
  if (studyData) ChangeStudyProgression(studyData->numberStudy);
}

}  // namespace hex

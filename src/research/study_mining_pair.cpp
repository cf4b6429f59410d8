#include "research/study_mining_pair.h"

#include "core/study_data.h"
#include "research/study_level.h"

namespace hex {

namespace {

constexpr float kRestoreDelaySeconds = 0.5f;

}  // namespace

void StudyMiningPair::Fields(FieldVisitor& v) {
  StudyKindEffect::Fields(v);
  v("studyData2", studyData2);
}

void StudyMiningPair::Check(Problems& problems) const {
  StudyKindEffect::Check(problems);
  if (!studyData2 || studyData2 == studyData)
    problems.Add("studyData2", "must name the partner research, not this component's own");
}

void StudyMiningPair::Start() {
  SubscribeToCompletions([this] { return PercentOfBoth(); });
  SubscribeToPurchases();
  StartCoroutine(ApplySavedLevels());
}

void StudyMiningPair::ChangeStudyProgression(int numberStudy) {
  if (!IsOwnStudy(numberStudy)) return;
  AddPercent(studyData->coefficient);
}

float StudyMiningPair::PercentOfBoth() const {
  return (studyData ? StudyPercent(*studyData) : 0.0f) + (studyData2 ? StudyPercent(*studyData2) : 0.0f);
}

Routine StudyMiningPair::ApplySavedLevels() {
  co_await WaitForSeconds{kRestoreDelaySeconds};
  SetPercent(PercentOfBoth());
}

}  // namespace hex

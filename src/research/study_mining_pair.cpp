/*
 * Assigns the sum of both researches to completed buildings and, once after start-up, to the whole
 * kind; purchases use the inherited handler, which adds a share.
 */
#include "research/study_mining_pair.h"

#include "core/study_data.h"
#include "research/study_level.h"

namespace hex {

void StudyMiningPair::Fields(FieldVisitor& v) {
  StudyMiningShare::Fields(v);
  v("studyData2", studyData2);
}

void StudyMiningPair::Check(Problems& problems) const {
  StudyMiningShare::Check(problems);
  if (!studyData2 || studyData2 == studyData)
    problems.Add("studyData2", "must name the partner research, not this component's own");
}

void StudyMiningPair::Start() {
  SubscribeToCompletions([this] { return PercentOfBoth(); });
  StudyMiningShare::Start();
  StartCoroutine(ApplySavedLevels());
}

float StudyMiningPair::PercentOfBoth() const {
  return (studyData ? StudyPercent(*studyData) : 0.0f) + (studyData2 ? StudyPercent(*studyData2) : 0.0f);
}

Routine StudyMiningPair::ApplySavedLevels() {
  co_await WaitForSeconds{kSavedLevelsDelaySeconds};
  // Set rather than added: a level bought during the wait is already in the stored levels and must
  // not count twice.
  SetPercent(PercentOfBoth());
}

}  // namespace hex

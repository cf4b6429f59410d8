/*
 * Start-up assigns the sum of both tax researches, while a purchase runs the inherited Apply,
 * which adds one level's share.
 */
#include "research/study_tax_increase.h"

#include "economy/resources_controller.h"
#include "research/study_level.h"

namespace hex {

StudyTaxIncrease::StudyTaxIncrease() : StudyTaxShare(kAfterSetUpSeconds) {}

void StudyTaxIncrease::Fields(FieldVisitor& v) {
  StudyTaxShare::Fields(v);
  v("studyData2", studyData2);
}

void StudyTaxIncrease::Check(Problems& problems) const {
  StudyTaxShare::Check(problems);
  if (!studyData2 || studyData2 == studyData)
    problems.Add("studyData2", "must name the second tax research, not this component's own");
}

void StudyTaxIncrease::ApplySavedLevel() {
  ResourcesController* resources = Resources();
  if (!resources) return;
  // Assigned, not added, so a level bought during the wait is not counted twice. The start-up
  // routine has already tested studyData.
  resources->taxPeopleStudy = StudyPercent(*studyData) + (studyData2 ? StudyPercent(*studyData2) : 0.0f);
}

}  // namespace hex

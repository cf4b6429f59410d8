/*
 * Start subscribes to purchases and, if a wait was given, starts a routine that runs once after
 * it. Both ways end in virtual hooks: a purchase of the own research calls Apply, the start-up
 * routine calls ApplySavedLevel.
 */
#include "research/study_effect.h"

#include <cmath>

#include "core/study_data.h"
#include "research/study_buy_ui_controller.h"
#include "research/study_level.h"
#include "ui/ui_controller.h"

namespace hex {

void StudyEffect::Fields(FieldVisitor& v) {
  v("uIController", uIController);
  v("studyData", studyData);
}

void StudyEffect::Check(Problems& problems) const {
  if (!uIController) problems.Add("uIController", "must name the HUD");
  if (!studyData) problems.Add("studyData", "must name the research this component carries");
}

void StudyEffect::Start() {
  StudyBuyUIController::ChangeStudyProgression.Subscribe(
      this, [this](int number) { ChangeStudyProgression(number); });
  if (startUpWait_) StartCoroutine(ApplySavedLevelAfterWait(*startUpWait_));
}

void StudyEffect::ChangeStudyProgression(int numberStudy) {
  if (studyData && numberStudy == studyData->numberStudy) Apply();
}

Routine StudyEffect::ApplySavedLevelAfterWait(float seconds) {
  co_await WaitForSeconds{seconds};
  // Tested after the wait, so that overrides of ApplySavedLevel may dereference studyData.
  if (studyData) ApplySavedLevel();
}

float StudyEffect::Level() const {
  return studyData ? StudyLevel(*studyData) : 0.0f;
}

float StudyEffect::Coefficient() const {
  return studyData ? studyData->coefficient : 0.0f;
}

float StudyEffect::CompoundCoefficient() const {
  // Coefficient 1.1 at level 2 gives about 1.21. Without a research record this is pow(0, 0),
  // which is 1 and so neutral as a divisor.
  return std::pow(Coefficient(), Level());
}

PricesController* StudyEffect::Prices() const {
  return uIController ? uIController->pricesController.Get() : nullptr;
}

ResourcesController* StudyEffect::Resources() const {
  return uIController ? uIController->resourcesController.Get() : nullptr;
}

}  // namespace hex

#include "research/study_buy_ui_controller.h"

#include "core/study_data.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/rich_text.h"
#include "platform/slider.h"
#include "ui/ui_controller.h"

namespace hex {

void StudyBuyUIController::Fields(FieldVisitor& v) {
  v.State("uIController", uIController);
  v.State("studyData", studyData);
  v.State("numberStudy", numberStudy);
  v("textTitle", textTitle);
  v("textDescription", textDescription);
  v("textPrice", textPrice);
  v("textSliderProgress", textSliderProgress);
  v("textProgress", textProgress);
  v("plugText", plugText);
  v("imageStatus", imageStatus);
  v("colorEnableImage", colorEnableImage);
  v("colorDisableImage", colorDisableImage);
  v("sliderProgress", sliderProgress);
  v("imageStudy", imageStudy);
  v("nameEra", nameEra);
  v("plug", plug);
  v("plugTextGO", plugTextGO);
  v("buttonText1", buttonText1);
  v("buttonText2", buttonText2);
  v("buttonText3", buttonText3);
  v.State("button", button);
  v.State("priceFinal", priceFinal);
  v.State("enableButtonBuilding", enableButtonBuilding);
  v.Operation("Buy", [this] { Buy(); });
}

void StudyBuyUIController::StartSetup() {
  // Not built yet.
}

void StudyBuyUIController::EnableButtonBuilding(bool result) {
  enableButtonBuilding = result;
}

void StudyBuyUIController::CheckBuy() {
  // Not built yet.
}

void StudyBuyUIController::RefreshStudyUI() {
  // Not built yet.
}

void StudyBuyUIController::Buy() {
  // Not built yet.
}

}  // namespace hex

#include "research/study_buy_ui_controller.h"

#include "core/era_names.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/study_data.h"
#include "economy/price_rules.h"
#include "economy/prices_controller.h"
#include "economy/purchases.h"
#include "economy/resources_controller.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/rich_text.h"
#include "platform/slider.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

namespace hex {

namespace {

[[maybe_unused]] const bool kLedgerListens =
    ResourcesController::ListStudyProgressionEvent(StudyBuyUIController::ChangeStudyProgression);

constexpr const char* kUpgradeArrow = "%<sprite name=Right><color=#3EBB70>";

}  // namespace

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
  v.Optional("textLockedByTutorial", textLockedByTutorial);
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

void StudyBuyUIController::Check(Problems& problems) const {
  CheckEraNames(problems, nameEra);
}

void StudyBuyUIController::StartSetup() {
  button = GetComponent<Button>();
  // The buy button may sit on a child of the card rather than on the card itself.
  if (!button) button = GetGameObject().GetComponentInChildren<Button>(true);
  if (!studyData) return;
  const StudyData& study = *studyData;
  numberStudy = study.numberStudy;
  SetText(textTitle, study.nameStudy);
  SetText(textDescription, study.descriptionStudy);
  if (sliderProgress) sliderProgress->SetMaxValue(study.maxStudyProgression);
  if (imageStudy) imageStudy->sprite = study.imageStudy;
  SetText(plugText, EraName(study.numberEraStudy));
}

void StudyBuyUIController::ShowLockedByTutorial(bool byTutorial) {
  if (!studyData) return;
  SetText(plugText, byTutorial ? textLockedByTutorial : EraName(studyData->numberEraStudy));
}

void StudyBuyUIController::EnableButtonBuilding(bool result) {
  enableButtonBuilding = result;
  if (imageStatus) imageStatus->GetGameObject().SetActive(result);
  SetShown(plug, !result);
  SetShown(plugTextGO, !result);
  // The cover does not stop taps, so a locked card's button must not take them either. Unlocking leaves
  // the button to the next price check.
  if (!result && button) button->interactable = false;
}

void StudyBuyUIController::CheckBuy() {
  if (enableButtonBuilding && studyData && CurrentLevel()) {
    priceFinal = NextLevelPrice(*CurrentLevel(), ResearchDiscount());
    const bool buyable = CanBuyNextLevel();
    if (button) button->interactable = buyable;
    if (imageStatus) imageStatus->color = buyable ? colorEnableImage : colorDisableImage;
    if (IsComplete()) {
      SetShown(buttonText1, false);
      SetShown(buttonText2, false);
      SetShown(buttonText3, true);
    }
  }
  RefreshStudyUI();
}

void StudyBuyUIController::RefreshStudyUI() {
  const float* level = CurrentLevel();
  const float p = level ? *level : 0;
  if (sliderProgress) sliderProgress->SetValue(p);
  SetText(textPrice, "<sprite name=Money> " + GameHelper::PriceFormat(priceFinal));
  if (sliderProgress)
    SetText(textSliderProgress, GameHelper::GeneralFormat(sliderProgress->Value()) + " / " +
                                    GameHelper::GeneralFormat(sliderProgress->MaxValue()));
  if (!studyData) return;
  if (IsComplete()) {
    SetText(textProgress, " ");
    return;
  }
  const float coefficient = studyData->coefficient;
  const float now = GameHelper::Round(coefficient * p);
  const float next = GameHelper::Round(coefficient + coefficient * p);
  SetText(textProgress,
          GameHelper::GeneralFormat(now) + kUpgradeArrow + GameHelper::GeneralFormat(next) + "%</color>");
}

void StudyBuyUIController::Buy() {
  // The button may still show an earlier check (the first frame after the menu opened, or a frame in
  // which the money was spent elsewhere): what counts is what the player has at the moment of the click.
  if (!CanBuyNextLevel()) return;
  PlayerData& player = *PlayerData::playerData;
  PlayerData::StockChange change(player);
  player.money -= priceFinal;
  *CurrentLevel() += 1;
  player.SaveStudyProgression();
  if (uIController) uIController->RefreshTextUI();
  ChangeStudyProgression.Raise(numberStudy);
}

// --- Price and level -------------------------------------------------------------------------------------

float* StudyBuyUIController::CurrentLevel() const {
  PlayerData* player = PlayerData::playerData.Get();
  if (!player || numberStudy < 0 ||
      static_cast<size_t>(numberStudy) >= player->currentStudyProgressions.size())
    return nullptr;
  return &player->currentStudyProgressions[numberStudy];
}

bool StudyBuyUIController::IsComplete() const {
  const float* level = CurrentLevel();
  return studyData && level && *level >= studyData->maxStudyProgression;
}

bool StudyBuyUIController::CanBuyNextLevel() const {
  const PlayerData* player = PlayerData::playerData.Get();
  return enableButtonBuilding && player && studyData && CurrentLevel() && !IsComplete() &&
         price_rules::Covers(HoldingsOf(*player, nullptr), TypeResource::Money, priceFinal);
}

// The research boosters' discount, capped. The sum itself stays as the ledger keeps it: a booster's
// percentage is added when it starts working and taken back when it goes, so a capped value written back
// would be wrong once a booster goes.
float StudyBuyUIController::ResearchDiscount() const {
  const PricesController* prices = Prices();
  return prices ? price_rules::ResearchDiscount(prices->procentAllBoosterResearch) : 0.0f;
}

float StudyBuyUIController::NextLevelPrice(float level, float discount) const {
  const PricesController* prices = Prices();
  const float growth = prices ? prices->valueCoefficientPriceStudy : 1.0f;
  return price_rules::ResearchLevelPrice(numberStudy, studyData->price, growth, level, discount, priceFinal);
}

PricesController* StudyBuyUIController::Prices() const {
  return uIController ? uIController->pricesController.Get() : nullptr;
}

std::string StudyBuyUIController::EraName(float era) const {
  return hex::EraName(nameEra, era);
}

}  // namespace hex

/*
 * Sells the Miracle of the player's era, follows its construction and opens the next era's round.
 * StartSetup picks the era's record; CheckBuy then prices it, tests each entry into done and
 * switches the look, which makes the buttons pressable. ButtonInnerMiracle pays and starts the
 * construction, and from then on constractionMiracle keeps the look from switching while the outer
 * widget shows progress. MiracleComplite reports the completion at once; after a short wait its
 * coroutine clears that state, rebuilds the capital and raises the change of building prices.
 */
#include "miracle/miracle_buy_ui_controller.h"

#include <algorithm>
#include <cmath>

#include "core/building_data.h"
#include "core/building_kinds.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/resource_table.h"
#include "core/tile_resource.h"
#include "economy/price_rules.h"
#include "economy/prices_controller.h"
#include "economy/purchases.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "map/tile_links.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/rich_text.h"
#include "platform/scroll_view.h"
#include "platform/slider.h"
#include "platform/tween_service.h"
#include "platform/world.h"
#include "tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

namespace hex {

namespace {

// The constant exists only so that the call runs during static initialisation, before any
// controller object is needed.
[[maybe_unused]] const bool kBuildingPricesListen =
    PricesController::ListBuildingPriceEvent(MiracleBuyUIController::ChangeCoefficientPriceBuilding);
// Tile code reaches this class through these two slots, so it can report the start and the end of
// a construction without knowing the class itself.
[[maybe_unused]] const bool kTilesReachTheMiracle = [] {
  TileLinks::constractionMiracle = [](MiracleBuyUIController& miracle) { miracle.ConstractionMiracle(); };
  TileLinks::miracleComplite = [](MiracleBuyUIController& miracle) { miracle.MiracleComplite(); };
  return true;
}();

}  // namespace

namespace {

// The price text has no blank before this entry: the population requirement comes first and shows no piece.
constexpr size_t kPriceEntryWithoutBlank = 1;

// A price list shorter than the list of resource types reads as 0 for the missing entries instead
// of being read past its end.
float EntryOr0(const std::vector<float>& counts, size_t i) {
  return i < counts.size() ? counts[i] : 0.0f;
}

GameObject* ObjectOf(const Component* component) {
  return component ? &component->GetGameObject() : nullptr;
}

}  // namespace

void MiracleBuyUIController::Fields(FieldVisitor& v) {
  v("uIController", uIController);
  v("tutorialController", tutorialController);
  v("lowestTC", lowestTC);
  v("buildingData", buildingData);

  v("imageBuilding", imageBuilding);
  v("sliderMiracle", sliderMiracle);
  v("textSliderMiracle", textSliderMiracle);
  v("buttonMiracle", buttonMiracle);
  v("buttonMiracle2", buttonMiracle2);
  v("backgroundMiracle", backgroundMiracle);
  v("colorBackgroundMiracleDefault", colorBackgroundMiracleDefault);
  v("colorBackgroundMiracleReady", colorBackgroundMiracleReady);
  v("fillMiracle", fillMiracle);
  v("fillMiracleDefault", fillMiracleDefault);
  v("fillMiracleReady", fillMiracleReady);
  v("textButtonMiracle", textButtonMiracle);
  v("captionBuild", captionBuild);
  v("captionUnderConstruction", captionUnderConstruction);

  v("imageInnerBuilding", imageInnerBuilding);
  v("sliderInnerMiracle", sliderInnerMiracle);
  v("textSliderInnerMiracle", textSliderInnerMiracle);
  v("buttonInnerMiracle", buttonInnerMiracle);
  v("buttonInnerMiracle2", buttonInnerMiracle2);
  v("fillInnerMiracle", fillInnerMiracle);
  v("backgroundInnerMiracle", backgroundInnerMiracle);
  v("imageButtonInnerMiracle", imageButtonInnerMiracle);
  v("colorEnable", colorEnable);
  v("colorDisable", colorDisable);

  v("popupMiracle", popupMiracle);
  v("textPopupMiracle1", textPopupMiracle1);
  v("textPopupMiracle2", textPopupMiracle2);
  v("textConstraction", textConstraction);
  v("textPrices", textPrices);
  v("textNeedResources", textNeedResources);
  v("wrapMiracle1", wrapMiracle1);
  v("wrapMiracle2", wrapMiracle2);

  v.State("haveTileForMiracle", haveTileForMiracle);
  v.State("readyMiracle", readyMiracle);
  v.State("alldone", alldone);
  v.State("priceFinal", priceFinal);
  v.State("constractionMiracle", constractionMiracle);
  v.State("textForPrices", textForPrices);

  v.Operation("ButtonMiracle", [this] { ButtonMiracle(); });
  v.Operation("ButtonInnerMiracle", [this] { ButtonInnerMiracle(); });
  v.Operation("ClosePopupMiracle", [this] { ClosePopupMiracle(); });
}

void MiracleBuyUIController::Check(Problems& problems) const {
  if (!uIController)
    problems.Add("uIController", "must name the HUD, which gives the selected tile and prices");
  // ChooseEraRecord searches this list by name and falls back on its first record, so an empty
  // list would leave it nothing to choose.
  if (!buildingData || !buildingData->IsMaster() || buildingData->buildingDatas.empty())
    problems.Add("buildingData", "must be the Miracle's master record, which lists the record of every era");
}

// --- Set-up --------------------------------------------------------------------------------------------

void MiracleBuyUIController::StartSetup() {
  // The record comes first: the sizes of the lists, the population needed and the pictures below
  // are all taken from it.
  ChooseEraRecord();
  if (!buildingData) return;
  ResetRequirements();
  const BuildingData& r = *buildingData;
  for (size_t i = 0; i < r.priceTypeResource.size(); ++i) {
    if (r.priceTypeResource[i] != TypeResource::People) continue;
    requiredPeople_ = EntryOr0(r.price, i);
    if (sliderMiracle) sliderMiracle->SetMaxValue(requiredPeople_);
    // This is the one place that sets the inner bar's maximum; RefreshSliders moves only its
    // value.
    if (sliderInnerMiracle) sliderInnerMiracle->SetMaxValue(EntryOr0(r.price, i));
  }
  if (imageBuilding) imageBuilding->sprite = r.imageBuilding;
  if (imageInnerBuilding) imageInnerBuilding->sprite = r.imageBuilding;
}

// The list is read again at every step, from whichever record is current by then; the next era's choice
// starts from this era's record, which carries the same list and name as the master.
void MiracleBuyUIController::ChooseEraRecord() {
  if (!buildingData || !PlayerData::playerData) return;
  const float era = PlayerData::playerData->numberEra;
  // A record is found by its asset name, which must be the building's name followed directly by
  // the era number as GeneralFormat writes it.
  const std::string wanted = buildingData->nameBuilding + GameHelper::GeneralFormat(era);
  for (size_t i = 0; buildingData && i < buildingData->buildingDatas.size(); ++i) {
    const Ref<BuildingData>& entry = buildingData->buildingDatas[i];
    if (entry && entry->AssetName() == wanted) {
      buildingData = entry;
      return;
    }
    // A step without a match falls back on the first record, so that one remains if no name fits.
    // buildingData may change here, which is why the loop condition reads it afresh each time.
    if (buildingData->buildingDatas[0]) buildingData = buildingData->buildingDatas[0];
    // From the last era on there is no Miracle to sell, so both widgets go; nothing in this class
    // shows them again.
    if (era >= PlayerData::kLastEra) {
      SetShown(wrapMiracle1, false);
      SetShown(wrapMiracle2, false);
    }
  }
}

// Sizes both lists to the current record, so it must run after the record is chosen. Clearing
// alldone keeps one era's result from counting for the next.
void MiracleBuyUIController::ResetRequirements() {
  done.assign(buildingData->priceTypeResource.size(), false);
  priceFinal.assign(buildingData->priceTypeResource.size(), 0.0f);
  alldone = false;
}

// A true result also means that playerData is set, which RebuildCapital relies on.
bool MiracleBuyUIController::EraHasMiracle() const {
  return PlayerData::playerData && PlayerData::playerData->numberEra < PlayerData::kLastEra;
}

// --- Per-frame check -----------------------------------------------------------------------------------

void MiracleBuyUIController::CheckBuy() {
  // The order matters. ComputePrices fills the flags that SwitchLook reads, and the construction
  // progress comes last because it writes over the bar, the price line and the time that the two
  // refreshes have just set. SwitchLook is left out during construction, or it could make the
  // buttons pressable again.
  if (!buildingData) return;
  ComputePrices();
  if (!constractionMiracle) SwitchLook();
  RefreshSliders();
  RefreshTextPrices();
  if (constractionMiracle) ShowConstructionProgress();
}

void MiracleBuyUIController::Update() {
  if (constractionMiracle) ShowConstructionProgress();
}

TileController* MiracleBuyUIController::MiracleSite() {
  // The site found last time is kept as long as it is still building a Miracle; otherwise the
  // player's tiles are searched again, and the result is null when none of them is.
  if (site_ && site_->isConstruction && site_->nameBuilding == kinds::kMiracle) return site_.Get();
  site_ = nullptr;
  if (const PlayerData* player = PlayerData::playerData.Get())
    for (const Ref<TileController>& tile : player->tileControllers)
      if (tile && tile->isConstruction && tile->nameBuilding == kinds::kMiracle) site_ = tile;
  return site_.Get();
}

void MiracleBuyUIController::ShowConstructionProgress() {
  const TileController* site = MiracleSite();
  // A construction time of zero would divide by zero below, so the widget then keeps what it
  // shows.
  if (!site || !(site->timeConstruction > 0)) return;
  const float done = std::clamp(site->currentTimeConstruction / site->timeConstruction, 0.0f, 1.0f);
  if (sliderMiracle) {
    // The bar counts people at other times, so its maximum has to become 1 before it can take a
    // fraction. With 30 of 120 seconds built, done is 0.25 and the price line reads 25 %.
    sliderMiracle->SetMaxValue(1);
    sliderMiracle->SetValue(done);
  }
  SetColour(fillMiracle, fillMiracleReady);
  // Rounding down keeps 100 % from showing before the construction time is really reached.
  SetText(textPrices, "Building: " + GameHelper::GeneralFormat(std::floor(done * 100)) + " %");
  const bool speedUp = GameHelper::gameHelper && GameHelper::gameHelper->speedUpConstractionEnable;
  // The time left is in real seconds: 90 seconds of work would show as 45 if the speed-up factor
  // were 2. It is rounded up below, so the last part of a second still reads as 1.
  const float left = (site->timeConstruction - site->currentTimeConstruction) /
                     (speedUp ? GameHelper::kSpeedUpConstraction : 1.0f);
  SetText(textConstraction,
          "<sprite name=Time>" + GameHelper::GeneralFormat(std::ceil(std::max(0.0f, left))));
  SetText(textButtonMiracle, captionUnderConstruction);
}

// Every entry's price is scaled, the population's too; the population is asked for as the record has it.
void MiracleBuyUIController::ComputePrices() {
  const BuildingData& r = *buildingData;
  const PricesController* prices = uIController ? uIController->pricesController.Get() : nullptr;
  // Without a prices controller both factors are 1, so growth and study then have no effect on the
  // price.
  const float growth = prices ? prices->BuildingPriceGrowth() : 1.0f;
  const float study = prices ? prices->studyCoefficientBuildings : 1.0f;
  const ResourcesController* ledger = uIController ? uIController->resourcesController.Get() : nullptr;
  const Holdings holdings = PlayerData::playerData ? HoldingsOf(*PlayerData::playerData, ledger) : Holdings{};
  // Usually the sizes already match; this covers a call made before ResetRequirements has run for
  // the record.
  done.resize(r.priceTypeResource.size(), false);
  priceFinal.resize(r.priceTypeResource.size(), 0.0f);
  for (size_t i = 0; i < r.priceTypeResource.size(); ++i) {
    const float base = EntryOr0(r.price, i);
    priceFinal[i] = price_rules::MiracleEntryPrice(base, growth, study);
    // Both prices are passed because the population is tested against the record's own number, the
    // other resources against the scaled one.
    done[i] = price_rules::MeetsEntry(holdings, r.priceTypeResource[i], base, priceFinal[i]);
  }
}

// In the last era the record is only the fallback: it must never light the Miracle up, or a plain tile's
// purchase would open the build menu for a Miracle there is none of.
void MiracleBuyUIController::SwitchLook() {
  // Ends true only if every flag is true: with true, false, true it stops at the second. An empty
  // list leaves alldone unchanged, so after ResetRequirements a record without price entries never
  // becomes ready.
  for (bool flag : done) {
    alldone = flag;
    if (!flag) break;
  }
  if (!EraHasMiracle()) return;
  // readyMiracle lets ReadyMiracle run only on the change to ready; otherwise each check would
  // start another set of looping tweens on the same objects.
  if (alldone && !readyMiracle) {
    readyMiracle = true;
    ReadyMiracle();
  }
  if (!alldone) {
    if (readyMiracle) NotReadyMiracle();
    // This is done on every check that fails, not just on a change, so the button is also dimmed
    // when the Miracle has never been ready.
    SetColour(imageButtonInnerMiracle, colorDisable);
  }
}

void MiracleBuyUIController::RefreshSliders() {
  const float people =
      uIController && uIController->resourcesController ? uIController->resourcesController->people : 0.0f;
  const std::string population = PeopleText(people) + " / " + PeopleText(requiredPeople_);
  if (sliderMiracle) {
    // ShowConstructionProgress leaves this maximum at 1, so the population needed is put back on
    // each refresh.
    sliderMiracle->SetMaxValue(requiredPeople_);
    sliderMiracle->SetValue(people);
    SetText(textSliderMiracle, population);
  }
  if (sliderInnerMiracle) {
    sliderInnerMiracle->SetValue(people);
    SetText(textSliderInnerMiracle, population);
  }
}

void MiracleBuyUIController::RefreshTextPrices() {
  if (!buildingData) return;
  const BuildingData& r = *buildingData;
  std::string prices;
  // The second bound matters because this method can be called on its own, before ComputePrices
  // has matched priceFinal to the record.
  for (size_t i = 0; i < r.priceTypeResource.size() && i < priceFinal.size(); ++i) {
    if (r.priceTypeResource[i] == TypeResource::People) continue;
    // With the population at entry 0 and two resources after it, entry 1 starts the line without a
    // blank and entry 2 puts one before itself. The field holds one piece at a time; the whole
    // line is gathered in prices.
    textForPrices = (i == kPriceEntryWithoutBlank ? "" : " ") + SpriteTag(r.priceTypeResource[i]) +
                    GameHelper::PriceFormat(priceFinal[i]);
    prices += textForPrices;
  }
  SetText(textPrices, prices);
  SetText(textNeedResources, prices);
  SetText(textConstraction, ConstructionTimeText(r.timeConstruction));
}

// --- Looks ---------------------------------------------------------------------------------------------

void MiracleBuyUIController::ReadyMiracle() {
  // The tweens started here keep looping until NotReadyMiracle kills them, so the two methods must
  // cover the same objects. One full pulse of a background takes 1.5 seconds, 0.75 each way.
  TweenService& tweens = GetWorld().GetTweens();
  SetColour(imageButtonInnerMiracle, colorEnable);
  if (backgroundMiracle)
    tweens.ColorTo(backgroundMiracle.Get(), colorBackgroundMiracleReady, kReadyColourSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
  SetColour(fillMiracle, fillMiracleReady);
  SetPressable(buttonMiracle, true);
  SetPressable(buttonMiracle2, true);
  if (backgroundInnerMiracle)
    tweens.ColorTo(backgroundInnerMiracle.Get(), colorBackgroundMiracleReady, kReadyColourSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
  SetColour(fillInnerMiracle, fillMiracleReady);
  SetPressable(buttonInnerMiracle2, true);
  if (buttonInnerMiracle2)
    tweens.ScaleTo(ObjectOf(buttonInnerMiracle2.Get()), kReadyScale, kReadyScaleSeconds)
        .SetLoops(-1, LoopType::Yoyo);
}

// Undoes ReadyMiracle, both when a requirement is lost and after a completion. Clearing
// readyMiracle is what lets SwitchLook light the widgets up again later.
void MiracleBuyUIController::NotReadyMiracle() {
  TweenService& tweens = GetWorld().GetTweens();
  readyMiracle = false;
  for (const Ref<Image>* background : {&backgroundMiracle, &backgroundInnerMiracle}) {
    if (!*background) continue;
    // The tween has to stop before the colour is put back, or its next step would write over it.
    tweens.Kill(ObjectOf(background->Get()));
    (*background)->color = colorBackgroundMiracleDefault;
  }
  SetColour(fillMiracle, fillMiracleDefault);
  SetColour(fillInnerMiracle, fillMiracleDefault);
  SetPressable(buttonMiracle, false);
  SetPressable(buttonMiracle2, false);
  SetPressable(buttonInnerMiracle2, false);
  haveTileForMiracle = false;
  SetShown(popupMiracle, false);
  SetColour(imageButtonInnerMiracle, colorDisable);
  if (GameObject* button = ObjectOf(buttonInnerMiracle2.Get())) {
    tweens.Kill(button);
    // A killed tween leaves the button at some size between 1 and 0.95, so its full scale is
    // restored by hand.
    button->GetTransform().SetLocalScale(Vec3::One());
  }
}

// Reached both from ButtonInnerMiracle and through TileLinks; a second call only repeats the same
// settings. readyMiracle and the pulsing stay as they are until the completion coroutine calls
// NotReadyMiracle.
void MiracleBuyUIController::ConstractionMiracle() {
  constractionMiracle = true;
  SetPressable(buttonMiracle, false);
  SetPressable(buttonMiracle2, false);
  SetPressable(buttonInnerMiracle2, false);
  SetColour(imageButtonInnerMiracle, colorDisable);
  ClosePopupMiracle();
}

// --- Buttons -------------------------------------------------------------------------------------------

bool MiracleBuyUIController::IsFreeTileForMiracle(const TileController& tile) {
  // The pop-up's count and the purchase use this same test, so the answer given to the player
  // matches what the inner button accepts.
  return tile.tileResource == TileResource::Default && tile.isOpenTile && !tile.isBuilding &&
         !tile.isConstruction;
}

// Without player data the count is 0, which ButtonMiracle treats as having no free tile.
int MiracleBuyUIController::CountFreeTiles() const {
  int count = 0;
  if (const PlayerData* player = PlayerData::playerData.Get())
    for (const Ref<TileController>& tile : player->tileControllers)
      if (tile && IsFreeTileForMiracle(*tile)) ++count;
  return count;
}

void MiracleBuyUIController::ButtonMiracle() {
  // Both messages are hidden first, so the one left from an earlier press can't show beside the
  // new one.
  SetShown(textPopupMiracle1, false);
  SetShown(textPopupMiracle2, false);
  if (CountFreeTiles() == 0) {
    SetShown(textPopupMiracle1, true);
    haveTileForMiracle = false;
    // The tutorial points at a tile to buy only in its Miracle stage, and only if no such pointer
    // exists yet.
    if (tutorialController && tutorialController->stageTutorial == kPointerStageTutorial &&
        !tutorialController->pointerTutorialForMiracleInst)
      PointTutorialAtCheapestTile();
  } else {
    SetShown(textPopupMiracle2, true);
    haveTileForMiracle = true;
  }
  // During construction the pop-up stays closed, though the messages and haveTileForMiracle are
  // still brought up to date.
  if (!constractionMiracle) SetShown(popupMiracle, true);
  BringInnerWidgetIntoView();
}

// The build menu keeps its list where the player left it; the next one opened should show the Miracle.
void MiracleBuyUIController::BringInnerWidgetIntoView() {
  if (!wrapMiracle2) return;
  if (auto* list = wrapMiracle2->GetComponentInParent<ScrollView>()) list->ScrollToStart();
}

// Only land the Miracle can stand on is suggested. The first of equally cheap tiles wins. With no tile below
// the ceiling the earlier choice stays; with none at all there is nothing to point at.
void MiracleBuyUIController::PointTutorialAtCheapestTile() {
  // The ceiling serves as the first price to beat: with tiles at 1200, 400, 250 and 250 the third
  // is chosen, and one at exactly 1000 never is.
  double lowest = kPointerPriceCeiling;
  if (const PlayerData* player = PlayerData::playerData.Get())
    for (const Ref<TileController>& tile : player->tileControllers)
      if (tile && tile->canBuyTile && tile->tileResource == TileResource::Default &&
          tile->currentPrice < lowest) {
        lowestTC = tile;
        lowest = tile->currentPrice;
      }
  // tutorialController is not tested here because ButtonMiracle, the only caller, has already done
  // so.
  if (lowestTC) tutorialController->setupPointerTutorialForMiracleInst(*lowestTC);
}

void MiracleBuyUIController::ClosePopupMiracle() {
  SetShown(popupMiracle, false);
}

// The button is pressable only while the Miracle is ready; a press that comes anyway (a stale frame, a
// second press) must neither pay twice nor build on a tile that is taken.
void MiracleBuyUIController::ButtonInnerMiracle() {
  if (!readyMiracle || constractionMiracle || !buildingData || !uIController || !PlayerData::playerData)
    return;
  TileController* tile = uIController->tileController.Get();
  if (!tile || !IsFreeTileForMiracle(*tile)) return;

  PlayerData& player = *PlayerData::playerData;
  // The object lives until the method returns, so the payment and the start of the construction
  // both fall within its scope.
  PlayerData::StockChange change(player);
  // What is paid is priceFinal as the last ComputePrices left it, the same figures the price texts
  // are made from.
  PayPrice(player, buildingData->priceTypeResource, priceFinal);
  tile->StartConstructionOf(player.numberEra, kinds::kMiracle);

  UIController& ui = *uIController;
  ui.CloseAllMenu();
  ui.RefreshTextUI();
  // Sets the flag before the purchase is reported, so listeners find the construction already
  // under way and a second press is turned away.
  ConstractionMiracle();
  MiracleBoughtReported.Raise();
}

// --- Completion ----------------------------------------------------------------------------------------

void MiracleBuyUIController::MiracleComplite() {
  // The coroutine waits before it changes anything, so the listeners of the report below are
  // called while constractionMiracle is still true.
  StartCoroutine(ButtonInnerMiracleCor());
  MiracleCompliteReported.Raise();
}

Routine MiracleBuyUIController::ButtonInnerMiracleCor() {
  co_await WaitForSeconds{kCompletionSeconds};
  // The old look is cleared before constractionMiracle is, so the next CheckBuy judges the new era
  // from the default state.
  NotReadyMiracle();
  constractionMiracle = false;
  SetText(textButtonMiracle, captionBuild);
  LevelController* level = uIController ? uIController->levelController.Get() : nullptr;
  TileController* capital = level ? level->tileControllerCapital.Get() : nullptr;
  if (capital) {
    // On entering the last era the capital is not rebuilt, but the salute still fires.
    if (EraHasMiracle()) RebuildCapital(*capital);
    FireSalute(*capital);
  }
  // The price change is raised before the HUD sets the Miracle up again, so price listeners have
  // heard of it by then.
  ChangeCoefficientPriceBuilding.Raise();
  if (uIController) uIController->SetupMiracleSettings();
}

// Needs player data, which the caller has tested through EraHasMiracle. The old building is
// removed first, so the tile is cleared before the new era's capital starts on it.
void MiracleBuyUIController::RebuildCapital(TileController& capital) {
  PlayerData& player = *PlayerData::playerData;
  PlayerData::StockChange change(player);
  capital.DestroyBuilding();
  capital.StartConstructionOf(player.numberEra, kinds::kCapital);
}

void MiracleBuyUIController::FireSalute(const TileController& capital) {
  // uIController and the level are used untested, since the caller found the capital through them.
  LevelController* level = uIController->levelController.Get();
  if (!level->saluteCapital) return;
  World& world = GetWorld();
  const Transform& at = capital.GetTransform();
  GameObject* salute = world.Instantiate(*level->saluteCapital, at.Position(), at.Rotation());
  // The copy goes 3 seconds after it was made, whatever it is still playing, so a longer effect
  // would be cut short.
  world.Destroy(salute, kSaluteSeconds);
}

}  // namespace hex

/*
 * Drives three panels over the map: one buys a tile, one describes a building and upgrades or
 * destroys it, one describes the capital. A show method fills a panel from the tile in
 * tileController, and the resource event then refreshes prices, colours and button states while
 * the tile or building panel is open. An operation that costs money tests the player's holdings
 * again, since a button may be out of date, then pays, changes the tile, closes the panels and
 * raises events for texts and prices. The selected tile, its building controller and the next
 * era's record are shared by these steps, so the tile has to be set before a panel opens.
 */
#include "ui/world_ui_controller.h"

#include <cmath>

#include "ads/ad_manager.h"
#include "core/building_data.h"
#include "core/building_kinds.h"
#include "core/era_names.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/resource_table.h"
#include "economy/building_controller.h"
#include "economy/price_rules.h"
#include "economy/prices_controller.h"
#include "economy/purchases.h"
#include "economy/resources_controller.h"
#include "map/level_controller.h"
#include "map/tile_controller.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/outline.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/tween_service.h"
#include "platform/world.h"
#include "tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_specifications_item.h"
#include "ui/ui_text.h"

namespace hex {

namespace {

// Both constants exist for the side effect of their initialisers: during static initialisation
// they hand the prices controller the events raised below, one after a tile is opened, the other
// after a building is upgraded or destroyed. Nothing reads the values themselves.
[[maybe_unused]] const bool kOpenTilePricesListen =
    PricesController::ListOpenTilePriceEvent(WorldUIController::ChangeCoefficientPriceOpenTile);
[[maybe_unused]] const bool kBuildingPricesListen =
    PricesController::ListBuildingPriceEvent(WorldUIController::ChangeCoefficientPriceBuilding);

}  // namespace

// Members passed through State are the ones this class assigns while it runs, such as the selected
// building, the rows it created and the last prices. The rest are scene references, colours, texts
// and settings that it reads without reassigning them.
void WorldUIController::Fields(FieldVisitor& v) {
  v("levelController", levelController);
  v("resourcesController", resourcesController);
  v("pricesController", pricesController);
  v("tutorialController", tutorialController);
  v("aDManager", aDManager);
  v.State("tileController", tileController);

  v("openTile", openTile);
  v("buttonOpenTile", buttonOpenTile);
  v("imageOpenTile", imageOpenTile);
  v("colorEnableImageOpenTile", colorEnableImageOpenTile);
  v("colorDisableImageOpenTile", colorDisableImageOpenTile);
  v("textPriceOpenTile", textPriceOpenTile);

  v("nameEra", nameEra);
  v("enableUpgradeColor", enableUpgradeColor);
  v("disableUpgradeColor", disableUpgradeColor);
  v("notUpgradeColor", notUpgradeColor);
  v("templateSpecificationsItemExtraction", templateSpecificationsItemExtraction);
  v.State("buildingController", buildingController);
  v.State("nextBuildingData", nextBuildingData);

  v.State("transformOpenTile", transformOpenTile);
  v.State("transformIsBuilding", transformIsBuilding);
  v.State("priceFinalOpenTile", priceFinalOpenTile);
  v.State("openTileShow", openTileShow);
  v.State("buildingShow", buildingShow);
  v.State("capitalShow", capitalShow);

  v("isBuilding", isBuilding);
  v("textTitleIsBuilding", textTitleIsBuilding);
  v("currentEraBuilding", currentEraBuilding);
  v("nextEraBuilding", nextEraBuilding);
  v("extractionSpecificationBuilding", extractionSpecificationBuilding);
  v("consumptionSpecificationBuilding", consumptionSpecificationBuilding);
  v("extractionWrap", extractionWrap);
  v.State("specificationsItemExtractionGO", specificationsItemExtractionGO);
  v.State("specificationsItemExtraction", specificationsItemExtraction);
  v("consumptionWrap", consumptionWrap);
  v("templateSpecificationsItemConsumption", templateSpecificationsItemConsumption);
  v.State("specificationsItemConsumptionGO", specificationsItemConsumptionGO);
  v.State("specificationsItemConsumption", specificationsItemConsumption);
  v("countExtractionSpecificationBuilding", countExtractionSpecificationBuilding);
  v("countNextExtractionSpecificationBuilding", countNextExtractionSpecificationBuilding);
  v("countConsumptionSpecificationBuilding", countConsumptionSpecificationBuilding);
  v("countNextConsumptionSpecificationBuilding", countNextConsumptionSpecificationBuilding);
  v("nextExtractionBuilding", nextExtractionBuilding);
  v("nextConsumptionBuilding", nextConsumptionBuilding);
  v("titleBoosterGO", titleBoosterGO);
  v("titleBooster", titleBooster);
  v("textConstractionBuildingUpgrade", textConstractionBuildingUpgrade);
  v("textPriceIsBuildingUpgrade", textPriceIsBuildingUpgrade);
  v("buttonIsBuildingUpgrade", buttonIsBuildingUpgrade);
  v("imageIsBuildingUpgrade", imageIsBuildingUpgrade);
  v("colorEnableImageIsBuildingUpgrade", colorEnableImageIsBuildingUpgrade);
  v("colorDisableImageIsBuildingUpgrade", colorDisableImageIsBuildingUpgrade);
  v("plugIsBuildingUpgrade", plugIsBuildingUpgrade);
  v("buttonIsBuildingUpgradeADS", buttonIsBuildingUpgradeADS);
  v("plugIsBuildingUpgradeADS", plugIsBuildingUpgradeADS);
  v("plugTextIsBuildingUpgrade", plugTextIsBuildingUpgrade);
  v("notEnoughFoodText", notEnoughFoodText);
  v("plugMaxAgeReached", plugMaxAgeReached);
  v("textDestroy", textDestroy);
  v("destroyText", destroyText);
  v("destroyConfirmText", destroyConfirmText);
  v("destroyConfirmSeconds", destroyConfirmSeconds);
  v.State("alldoneConsumption", alldoneConsumption);
  v.State("priceFinalBuildingUpgrade", priceFinalBuildingUpgrade);

  v("capital", capital);
  v("textTitleCapital", textTitleCapital);
  v("currentEraCapital", currentEraCapital);
  v("nextEraCapital", nextEraCapital);
  v("extractionWrapCapital", extractionWrapCapital);
  v.State("specificationsItemExtractionGOCapital", specificationsItemExtractionGOCapital);
  v.State("specificationsItemExtractionCapital", specificationsItemExtractionCapital);
  v("countExtractionSpecificationCapital", countExtractionSpecificationCapital);
  v("countNextExtractionSpecificationCapital", countNextExtractionSpecificationCapital);
  v("nextExtractionCapital", nextExtractionCapital);

  // The operation names are plain strings, so renaming a method does not rename its operation; the
  // two have to be kept in step by hand.
  v.Operation("OpenTileBuy", [this] { OpenTileBuy(); });
  v.Operation("UpgradeBuilding", [this] { UpgradeBuilding(); });
  v.Operation("DestroyBuilding", [this] { DestroyBuilding(); });
  v.Operation("CloseAllWorldCanvas", [this] { CloseAllWorldCanvas(); });
}

void WorldUIController::Check(Problems& problems) const {
  CheckEraNames(problems, nameEra);
}

namespace {

// Eras are floats that advance in whole steps: the next era is the current one plus 1, and a tile
// at this value or above has no further era to offer.
constexpr float kLastEra = BuildingData::kLastEra;
constexpr float kUpgradePulseScale = 0.95f;
constexpr float kUpgradePulseSeconds = 0.5f;
// At stage 10 the upgrade button pulses on the panel of a hunters' house, at stage 11 on that of a
// house or a sawmill. Closing the panels during either stage stops the pulse.
constexpr int kStagePulseHuntersHouse = 10;
constexpr int kStagePulseHouseOrSawmill = 11;
const char* const kRight = " <sprite name=Right> ";

// Without player data the era is 0, so a tile of era 0 or above counts as having caught up with
// the player and its upgrade stays locked.
float PlayerEra() {
  return PlayerData::playerData ? PlayerData::playerData->numberEra : 0.0f;
}

std::string General(float value) {
  return GameHelper::GeneralFormat(value);
}

std::string N1(double value) {
  return GameHelper::FormatN1(value);
}

// Kinds that fail this lookup get no per-second text among the extraction rows, and CheckBuilding
// does not test them against the holdings.
bool IsStockKind(TypeResource type) {
  return FindStockKind(type) != nullptr;
}

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Takes any component reference and switches the object the component sits on, not the component
// alone; an empty reference is ignored.
template <class T>
void SetShown(const Ref<T>& component, bool shown) {
  if (component) component->GetGameObject().SetActive(shown);
}

// A next-era accent sits in its column's box, with the arrow that leads to it: without a next era the
// whole column goes, so no empty box points nowhere.
void SetNextColumnShown(const Ref<Image>& accent, bool shown) {
  if (!accent) return;
  accent->GetGameObject().SetActive(shown);
  SetShown(accent->GetGameObject().Parent(), shown);
}

RectTransform* PanelRectOf(const Ref<GameObject>& section) {
  GameObject* panel = section ? section->Parent() : nullptr;
  return panel ? panel->GetComponent<RectTransform>() : nullptr;
}

// Adds to whatever the label already holds. The summary labels must therefore be emptied before a
// panel is filled, or the figures of the previous building would stay in front of the new ones.
void AppendText(const Ref<RichText>& label, const std::string& text) {
  if (label) label->text += text;
}

void SetColour(const Ref<RichText>& label, Color color) {
  if (label) label->color = color;
}

// Kinds and counts are kept in parallel lists that may differ in length. A missing count reads as
// the fallback instead of running past the end: with two kinds and one count, entry 1 counts as 0.
template <class T>
T EntryOr(const std::vector<T>& list, size_t i, T fallback) {
  return i < list.size() ? list[i] : fallback;
}

}  // namespace

// Looks for the variant exactly one era up, so era 2 asks for era 3. The result may be null, which
// the panels treat as having no next era and the upgrades as a reason to do nothing.
BuildingData* WorldUIController::NextEraRecord(const BuildingData& current) {
  return current.FindVariant(current.numberEraBuilding + 1);
}

std::string WorldUIController::EraName(float era) const {
  return hex::EraName(nameEra, era);
}

// Without player data the holdings are empty rather than an error, so the affordability checks can
// run in any state.
Holdings WorldUIController::PlayerHoldings() const {
  return PlayerData::playerData ? HoldingsOf(*PlayerData::playerData, resourcesController.Get()) : Holdings{};
}

// What an upgrade adds to consumption entry i: the next era's amount less what the building eats now, which
// it stops eating when it goes.
double WorldUIController::AddedConsumption(const BuildingController& now, const BuildingData& next,
                                           size_t i) {
  const TypeResource type = next.resourceConsumptionType[i];
  double added = EntryOr(next.resourceConsumptionCount, i, 0.0f);
  // Matched by kind and not by index, because the two eras may list their kinds in a different
  // order. If the next era eats 0.8 food and the building eats 0.5 now, about 0.3 is added. A kind
  // the building does not eat yet counts in full, and the result is negative when the next era
  // eats less.
  for (size_t j = 0; j < now.resourceConsumptionType.size(); ++j)
    if (now.resourceConsumptionType[j] == type) added -= EntryOr(now.resourceConsumptionCount, j, 0.0f);
  return added;
}

// Null when there is no level controller or it holds no HUD, so each caller tests the result
// before using it.
UIController* WorldUIController::HUD() const {
  return levelController ? levelController->uIController.Get() : nullptr;
}

void WorldUIController::Start() {
  // The show methods do not run the checks themselves. This subscription is what keeps price,
  // colours and button states in step with the resources while a panel is open.
  ResourcesController::CheckNeedResource.Subscribe(this, [this] { CheckNeedResource(); });
  transformOpenTile = openTile;
  transformIsBuilding = isBuilding;
}

// --- Open-tile panel --------------------------------------------------------------------------------------

void WorldUIController::OpenTileShow(Vec3 positionTile) {
  // CheckNeedResource goes by this flag, not by whether the object is visible, so it is set even
  // if the panel reference is empty. The price on the panel is written by CheckOpenTile, not here.
  openTileShow = true;
  if (UIController* hud = HUD()) hud->allUiClosed = false;
  if (!openTile) return;
  openTile->GetTransform().SetPosition(positionTile);
  openTile->SetActive(true);
}

void WorldUIController::CheckNeedResource() {
  if (openTileShow) CheckOpenTile();
  // Needs no test here, because CheckBuilding returns by itself unless buildingShow is set.
  CheckBuilding();
}

void WorldUIController::CheckOpenTile() {
  if (!tileController) return;
  const double price = tileController->currentPrice;
  priceFinalOpenTile = price;
  SetText(textPriceOpenTile, "<sprite name=Money> " + GameHelper::PriceFormat(price));
  // The button and its colour both follow from this one answer, taken for the same price that was
  // just written on the label, so the three cannot disagree.
  const bool affordable = price_rules::Covers(PlayerHoldings(), TypeResource::Money, price);
  SetPressable(buttonOpenTile, affordable);
  SetColour(imageOpenTile, affordable ? colorEnableImageOpenTile : colorDisableImageOpenTile);
}

void WorldUIController::OpenTileBuy() {
  // The button may still show the state of an earlier opening, or of a richer moment.
  if (!tileController || !tileController->canBuyTile || !PlayerData::playerData ||
      !price_rules::Covers(PlayerHoldings(), TypeResource::Money, tileController->currentPrice))
    return;
  TileController& tile = *tileController;
  // Created before the money is touched and alive until the method returns, so the payment, the
  // opening of the tile and the events at the end all happen within this one change.
  PlayerData::StockChange change(*PlayerData::playerData);
  PlayerData::playerData->money -= tile.currentPrice;
  tile.Open();

  UIController* hud = HUD();
  if (hud && hud->MiracleWaitsForPlainTile() && tile.tileResource == TileResource::Default) {
    // The wonder waits for a plain tile: the build menu opens at once for this one.
    HideAllPanels();
    // CloseAllWorldCanvas is avoided on this path: it would end the tile selection, report all UI
    // as closed and try to show an advert just as the build menu comes up. Its flags are therefore
    // cleared by hand.
    openTileShow = buildingShow = capitalShow = false;
    // No null test is needed: hud was obtained through levelController, so a HUD implies that the
    // controller exists.
    levelController->ZoomAndMoveCamera();
    levelController->isTouchingTileNewBuilding();
    tileController.Reset();
    hud->ClosePopupMiracle();
  } else {
    CloseAllWorldCanvas();
  }
  RefreshTextUI.Raise();
  ChangeCoefficientPriceOpenTile.Raise();
}

// --- Closing ----------------------------------------------------------------------------------------------

void WorldUIController::HideAllPanels() {
  // Hides the objects only. The show flags stay as they are, and both callers clear them
  // afterwards.
  SetShown(openTile, false);
  SetShown(isBuilding, false);
  SetShown(capital, false);
}

void WorldUIController::CloseAllWorldCanvas() {
  HideAllPanels();
  // With a tile selected this ends the selection, which runs this operation again and closes the menus.
  if (levelController) levelController->CloseTouchingTile();
  // From here on resource events leave the hidden panels alone, since the checks for the tile and
  // the building depend on these flags.
  openTileShow = buildingShow = capitalShow = false;
  SetShown(titleBoosterGO, false);
  SetText(titleBooster, "");
  UIController* hud = HUD();
  if (hud) hud->allUiClosed = true;
  if (hud && hud->aDManager) hud->aDManager->TryShowInterAd();
  // The pulse repeats without end, so it has to be stopped here; otherwise the button would still
  // be pulsing when the panel opens for some other building.
  if (tutorialController && (tutorialController->stageTutorial == kStagePulseHuntersHouse ||
                             tutorialController->stageTutorial == kStagePulseHouseOrSawmill))
    PulseUpgradeButtonFor(false);
}

// --- Line items -------------------------------------------------------------------------------------------

void WorldUIController::AddLine(GameObject* pattern, GameObject* wrap, std::vector<Ref<GameObject>>& objects,
                                std::vector<Ref<UISpecificationsItem>>& items, const std::string& text) {
  // Without a pattern to copy or a wrap to put the copy in, no row is made and neither list grows.
  if (!pattern || !wrap) return;
  GameObject* line = wrap->GetWorld().Instantiate(*pattern, wrap);
  // The copy is switched on explicitly, so the pattern itself can be kept hidden in the scene.
  line->SetActive(true);
  objects.push_back(line);
  UISpecificationsItem* item = line->GetComponent<UISpecificationsItem>();
  // Pushed even when the copy has no such component, so that both lists keep the same length.
  // CheckBuilding relies on it: the row of consumption entry i is looked up at index i.
  items.push_back(item);
  if (item) SetText(item->textUSI, text);
}

void WorldUIController::ClearLines(std::vector<Ref<GameObject>>& objects,
                                   std::vector<Ref<UISpecificationsItem>>& items) {
  for (const auto& line : objects)
    if (line) {
      // Hidden at once: a destroyed line stays in its list until the end of the frame.
      line->SetActive(false);
      line->GetWorld().Destroy(line.Get());
    }
  // Both lists are emptied together so that their indexes still agree when the next building adds
  // its rows.
  objects.clear();
  items.clear();
}

// --- Building panel ---------------------------------------------------------------------------------------

void WorldUIController::isBuildingShow(Vec3 positionTile) {
  buildingShow = true;
  // A first press on destroy made for an earlier building must not count for this one, or a single
  // press would demolish it.
  ResetDestroyConfirmation();
  if (UIController* hud = HUD()) hud->allUiClosed = false;
  if (isBuilding) isBuilding->GetTransform().SetPosition(positionTile);
  if (tileController) SetText(textTitleIsBuilding, tileController->nameBuilding);
  ResetBuildingPanel();

  // The tile's own reference to the controller comes first; if it is empty, the placed object is
  // searched. With no placed object the controller stays null and the panel opens without rows.
  buildingController = tileController ? tileController->buildingControllerBuildingInst : nullptr;
  if (tileController && tileController->buildingInst && !buildingController)
    buildingController = tileController->buildingInst->GetComponent<BuildingController>();
  BuildingData* cur = buildingController ? buildingController->buildingData.Get() : nullptr;
  if (!cur) {
    // Nothing placed to describe (a tile whose template list holds no such building).
    nextBuildingData.Reset();
    ClearLines(specificationsItemExtractionGO, specificationsItemExtraction);
    ClearLines(specificationsItemConsumptionGO, specificationsItemConsumption);
    ShowNoNextEra();
    FitBuildingPanel();
    SetShown(isBuilding, true);
    return;
  }

  // In the last era the next record is the current one, so the fill methods below always have a
  // record to compare with. Their next-era figures are then blanked by ShowNoNextEra.
  const bool lastEra = tileController->numberEra >= kLastEra;
  nextBuildingData = lastEra ? cur : NextEraRecord(*cur);
  // A record list without the next era shows the building as it is now, like one of the last era.
  const bool noNextEra = lastEra || !nextBuildingData;
  const BuildingData& nx = nextBuildingData ? *nextBuildingData : *cur;

  SetText(currentEraBuilding, EraName(cur->numberEraBuilding));
  SetText(nextEraBuilding, noNextEra ? "" : EraName(nx.numberEraBuilding));

  // Cleared once, before three methods that all add to this list: people, boosters, then
  // extraction. The order of the calls is the order of the rows. Consumption has its own list and
  // clears it itself.
  ClearLines(specificationsItemExtractionGO, specificationsItemExtraction);
  FillBuildingPeople(nx);
  FillBuildingBoosters(*cur, nx);
  FillBuildingExtraction(nx);
  FillBuildingConsumption(nx);
  // Each requirement starts as unmet and is judged on the next CheckBuilding, so the upgrade is
  // not taken as covered before the holdings have been looked at.
  doneConsumption.assign(nx.resourceConsumptionType.size(), false);
  alldoneConsumption = false;
  ShowUpgradeTime(nx);
  // Has to follow the fill methods, which append next-era figures that this call removes. The
  // height is fitted after that, once it is settled whether the consumption section shows.
  if (noNextEra) ShowNoNextEra();
  FitBuildingPanel();
  SetShown(isBuilding, true);

  if (!tutorialController) return;
  const int stage = tutorialController->stageTutorial;
  const std::string& kind = tileController->nameBuilding;
  // Called with false as well when the building is of another kind, which stops a pulse started
  // for the building shown before.
  if (stage == kStagePulseHuntersHouse) PulseUpgradeButtonFor(kind == kinds::kHuntersHouse);
  if (stage == kStagePulseHouseOrSawmill)
    PulseUpgradeButtonFor(kind == kinds::kHouse || kind == kinds::kSawmill);
}

// Puts back what an earlier building may have left: filled summary labels, warnings, and columns
// hidden by ShowNoNextEra. The consumption section starts hidden and comes back only if the next
// record lists any consumption.
void WorldUIController::ResetBuildingPanel() {
  SetShown(extractionSpecificationBuilding, false);
  SetShown(consumptionSpecificationBuilding, false);
  SetShown(extractionSpecificationBuilding, true);
  SetText(countExtractionSpecificationBuilding, "");
  SetText(countNextExtractionSpecificationBuilding, "");
  SetText(countConsumptionSpecificationBuilding, "");
  SetText(countNextConsumptionSpecificationBuilding, "");
  SetShown(notEnoughFoodText, false);
  SetShown(plugMaxAgeReached, false);
  SetNextColumnShown(nextExtractionBuilding, true);
  SetNextColumnShown(nextConsumptionBuilding, true);
}

// The panel's rows hang from its top and its buttons from its bottom: without consumption the panel loses
// that section's height, so no blank band sits between production and the buttons.
void WorldUIController::FitBuildingPanel() {
  GameObject* section = consumptionSpecificationBuilding.Get();
  RectTransform* panel = PanelRectOf(consumptionSpecificationBuilding);
  RectTransform* sectionRect = section ? section->GetComponent<RectTransform>() : nullptr;
  if (!panel || !sectionRect) return;
  // The full height is measured once, before the first shrink. With a panel of 600 and a section
  // of 150 the result is 450; measuring again on each call would take the 150 off the 450 and
  // shrink the panel every time.
  if (fullBuildingPanelHeight <= 0) fullBuildingPanelHeight = panel->sizeDelta.y;
  // Asks for the section's own switch, because the panel around it may still be hidden while it is
  // being fitted.
  const float dropped = section->ActiveSelf() ? 0.0f : sectionRect->sizeDelta.y;
  panel->sizeDelta.y = fullBuildingPanelHeight - dropped;
}

void WorldUIController::FillBuildingPeople(const BuildingData& nx) {
  const BuildingController& bc = *buildingController;
  // A building without people gets neither a row nor a summary entry.
  if (bc.people <= 0) return;
  const std::string now = PeopleText(bc.people);
  // The record holds the base number, so the building's current boost is applied to it, while
  // bc.people is shown as it stands. A base of 7 with a boost of 10 gives 7.7, which PeopleText
  // shows as 7.
  const std::string next = PeopleText(nx.people + nx.people * bc.boostCoefficient / 100.0f);
  AddLine(templateSpecificationsItemExtraction.Get(), extractionWrap.Get(), specificationsItemExtractionGO,
          specificationsItemExtraction, "<sprite name=People>" + now + kRight + next);
  AppendText(countExtractionSpecificationBuilding, "<sprite name=People> " + now);
  AppendText(countNextExtractionSpecificationBuilding, next);
}

void WorldUIController::FillBuildingBoosters(const BuildingData& cur, const BuildingData& nx) {
  if (cur.booster) {
    SetShown(titleBoosterGO, true);
    SetText(titleBooster, "bonus to nearby buildings");
  }
  // Writes one percentage both as a row and into the two summary labels, and sets the title with
  // it. The title is replaced, not extended, so for a building with several booster flags the last
  // one handled decides what it says.
  auto percentLine = [this](const std::string& prefix, float now, float next, const char* title) {
    AddLine(templateSpecificationsItemExtraction.Get(), extractionWrap.Get(), specificationsItemExtractionGO,
            specificationsItemExtraction, prefix + General(now) + "%" + kRight + General(next) + "%");
    AppendText(countExtractionSpecificationBuilding, prefix + General(now) + "%");
    AppendText(countNextExtractionSpecificationBuilding, General(next) + "%");
    SetShown(titleBoosterGO, true);
    SetText(titleBooster, title);
  };
  if (cur.boosterResearch)
    percentLine("+ ", cur.procentBoosterResearch, nx.procentBoosterResearch, "reduces research cost");
  if (cur.boosterExchange)
    percentLine("+ <sprite name=Money>", cur.procentBoosterExchange, nx.procentBoosterExchange,
                "bonus to extraction of money");
}

void WorldUIController::FillBuildingExtraction(const BuildingData& nx) {
  const BuildingController& bc = *buildingController;
  GameObject* pattern = templateSpecificationsItemExtraction.Get();
  // The loop follows the next era's entries, so something that begins only with the upgrade is
  // listed too. Such an entry has no current figure: its row goes from the icon straight to the
  // arrow, and the summary labels leave it out.
  for (size_t i = 0; i < nx.resourceExtractionType.size(); ++i) {
    const TypeResource type = nx.resourceExtractionType[i];
    const std::string icon = SpriteTag(type);
    const std::string lineBreak = i > 0 ? "\n" : "";
    const bool hasNow = i < bc.resourceExtractionCount.size();
    const float now = EntryOr(bc.resourceExtractionCount, i, 0.0f);
    const float nextCount = EntryOr(nx.resourceExtractionCount, i, 0.0f);
    std::string line;
    if (nx.booster) {
      // A booster's entries are the percentages it grants its neighbours.
      if (hasNow) {
        line = "+ " + icon + " " + General(now) + "%" + kRight + General(nextCount) + "%";
        AppendText(countExtractionSpecificationBuilding, lineBreak + "+ " + icon + " " + General(now) + "%");
        AppendText(countNextExtractionSpecificationBuilding, lineBreak + General(nextCount) + "%");
      } else {
        line = "+ " + icon + kRight + General(nextCount) + "%";
      }
    } else if (IsStockKind(type)) {
      // The study bonus is a percentage on top of the record's base: 2 per second with a
      // coefficient of 50 becomes 3. The current figure comes from the building's controller and
      // is shown without adding the bonus here.
      const float next = nextCount + nextCount * bc.studyCoefficient / 100.0f;
      if (hasNow) {
        line = icon + " " + N1(now) + "/s" + kRight + N1(next) + "/s";
        AppendText(countExtractionSpecificationBuilding, lineBreak + icon + " " + N1(now) + "/s");
        AppendText(countNextExtractionSpecificationBuilding, lineBreak + N1(next) + "/s");
      } else {
        line = icon + kRight + N1(next) + "/s";
      }
    }
    AddLine(pattern, extractionWrap.Get(), specificationsItemExtractionGO, specificationsItemExtraction,
            line);
  }
}

void WorldUIController::FillBuildingConsumption(const BuildingData& nx) {
  const BuildingController& bc = *buildingController;
  ClearLines(specificationsItemConsumptionGO, specificationsItemConsumption);
  // ResetBuildingPanel hid the section, and it returns only when the next era consumes something.
  // FitBuildingPanel reads this switch afterwards, so the rows have to be filled before the height
  // is fitted.
  if (!nx.resourceConsumptionType.empty()) SetShown(consumptionSpecificationBuilding, true);
  for (size_t i = 0; i < nx.resourceConsumptionType.size(); ++i) {
    const std::string icon = SpriteTag(nx.resourceConsumptionType[i]);
    const std::string next = General(EntryOr(nx.resourceConsumptionCount, i, 0.0f));
    std::string line;
    // An entry the building does not have yet shows only the arrow and the coming amount. Either
    // way one row is added per entry, which keeps row i tied to consumption entry i.
    if (i < bc.resourceConsumptionCount.size()) {
      const std::string now = General(bc.resourceConsumptionCount[i]);
      line = icon + " " + now + "/s" + kRight + next + "/s";
      AppendText(countConsumptionSpecificationBuilding,
                 UseRateText(nx.resourceConsumptionType[i], bc.resourceConsumptionCount[i]));
      AppendText(countNextConsumptionSpecificationBuilding,
                 UseRateText(EntryOr(nx.resourceConsumptionCount, i, 0.0f)));
    } else {
      line = icon + kRight + next + "/s";
    }
    AddLine(templateSpecificationsItemConsumption.Get(), consumptionWrap.Get(),
            specificationsItemConsumptionGO, specificationsItemConsumption, line);
  }
}

void WorldUIController::ShowUpgradeTime(const BuildingData& nx) {
  SetText(textConstractionBuildingUpgrade, ConstructionTimeText(nx.timeConstruction));
}

// Used for the last era, for a missing next record and for a tile with nothing to describe.
// CheckBuilding returns early in these cases, so the buttons hidden here are not brought back by
// the next resource event.
void WorldUIController::ShowNoNextEra() {
  SetText(countNextExtractionSpecificationBuilding, "");
  SetText(countNextConsumptionSpecificationBuilding, "");
  SetNextColumnShown(nextExtractionBuilding, false);
  SetNextColumnShown(nextConsumptionBuilding, false);
  ShowUpgradeButtons(false);
  SetShown(plugMaxAgeReached, true);
}

void WorldUIController::ShowUpgradeButtons(bool shown) {
  SetShown(buttonIsBuildingUpgrade, shown);
  SetShown(buttonIsBuildingUpgradeADS, shown);
}

void WorldUIController::PulseUpgradeButtonFor(bool pulse) {
  if (!buttonIsBuildingUpgrade) return;
  GameObject& button = buttonIsBuildingUpgrade->GetGameObject();
  TweenService& tweens = GetWorld().GetTweens();
  // The running tween is stopped before the scale is restored, since it would otherwise go on
  // changing the scale, and a second call would set two pulses on the same button. The new pulse
  // shrinks to 0.95 and returns, half a second each way, until it is killed.
  tweens.Kill(&button);
  button.GetTransform().SetLocalScale(Vec3::One());
  if (pulse) tweens.ScaleTo(&button, kUpgradePulseScale, kUpgradePulseSeconds).SetLoops(-1, LoopType::Yoyo);
}

void WorldUIController::ColourNextColumn(Color color) {
  SetColour(nextEraBuilding, color);
  SetColour(countNextExtractionSpecificationBuilding, color);
  SetColour(countNextConsumptionSpecificationBuilding, color);
  SetColour(nextExtractionBuilding, color);
  SetColour(nextConsumptionBuilding, color);
}

// Without a prices controller the record's base price applies, with neither growth nor research
// cut. The 0 for a missing building is not a real price: callers make sure there is a record
// before they ask.
float WorldUIController::UpgradePrice() const {
  const BuildingData* cur = buildingController ? buildingController->buildingData.Get() : nullptr;
  if (!cur) return 0;
  if (!pricesController) return cur->priceUpgrade;
  const PricesController& prices = *pricesController;
  return price_rules::UpgradePrice(cur->priceUpgrade, prices.UpgradePriceGrowth(),
                                   prices.studyCoefficientBuildings);
}

void WorldUIController::CheckBuilding() {
  // Ends here for a closed panel and for the last era, where isBuildingShow has already set the
  // final look of the panel.
  if (!tileController || !buildingShow || tileController->numberEra >= kLastEra) return;
  const BuildingData* cur = buildingController ? buildingController->buildingData.Get() : nullptr;
  if (!cur) return;
  nextBuildingData = NextEraRecord(*cur);
  if (!nextBuildingData) return;
  const BuildingData& nx = *nextBuildingData;

  // Worked out again on each refresh, because growth and research cut can change while the panel
  // is open.
  priceFinalBuildingUpgrade = UpgradePrice();
  SetText(textPriceIsBuildingUpgrade,
          "<sprite name=Money> " + GameHelper::PriceFormat(priceFinalBuildingUpgrade));

  // The marks are matched to entries by index, so a list of another length is started afresh with
  // all entries unmet.
  if (doneConsumption.size() != nx.resourceConsumptionType.size())
    doneConsumption.assign(nx.resourceConsumptionType.size(), false);
  const Holdings holdings = PlayerHoldings();
  for (size_t i = 0; i < nx.resourceConsumptionType.size(); ++i) {
    const TypeResource type = nx.resourceConsumptionType[i];
    // A skipped entry keeps the mark it had, which is false at the start, so an entry that was
    // never tested does not pass as covered.
    if (!IsStockKind(type) || !resourcesController) continue;
    // Only the increase has to be sustained: what the building eats now becomes free when it is
    // replaced.
    const bool covered = price_rules::Sustains(holdings, type, AddedConsumption(*buildingController, nx, i));
    doneConsumption[i] = covered;
    if (i < specificationsItemConsumption.size() && specificationsItemConsumption[i] &&
        specificationsItemConsumption[i]->outline)
      specificationsItemConsumption[i]->outline->SetEnabled(!covered);
  }
  // A record without consumption leaves alldoneConsumption untouched, which is why the tests below
  // ask separately whether anything is consumed at all.
  if (!doneConsumption.empty()) {
    alldoneConsumption = true;
    for (bool done : doneConsumption)
      if (!done) {
        alldoneConsumption = false;
        break;
      }
  }

  // The upgrade leads one era up and must not pass the player. With the player in era 3, a tile of
  // era 2 can be upgraded, while one of era 3 is locked: it loses its buttons and gets the
  // explaining text instead.
  if (tileController->numberEra >= PlayerEra()) {
    ShowUpgradeButtons(false);
    SetShown(plugTextIsBuildingUpgrade, true);
    ColourNextColumn(disableUpgradeColor);
    return;
  }
  SetShown(buttonIsBuildingUpgrade, true);
  if (aDManager && aDManager->IsRewardedReady()) SetShown(buttonIsBuildingUpgradeADS, true);
  SetShown(plugTextIsBuildingUpgrade, false);
  SetPressable(buttonIsBuildingUpgrade, true);
  SetShown(plugIsBuildingUpgrade, false);
  ColourNextColumn(enableUpgradeColor);

  const bool affordable = price_rules::Covers(holdings, TypeResource::Money, priceFinalBuildingUpgrade);
  const bool consumes = !nx.resourceConsumptionType.empty();
  // Paying takes both the money and the extra consumption. The video below stands in for the money
  // only, so consumption that cannot be sustained blocks that button as well.
  const bool upgradable = affordable && (!consumes || alldoneConsumption);
  SetPressable(buttonIsBuildingUpgrade, upgradable);
  SetColour(imageIsBuildingUpgrade,
            upgradable ? colorEnableImageIsBuildingUpgrade : colorDisableImageIsBuildingUpgrade);
  const bool videoAllowed = !consumes || alldoneConsumption;
  SetPressable(buttonIsBuildingUpgradeADS, videoAllowed);
  SetShown(plugIsBuildingUpgradeADS, !videoAllowed);
  if (consumes) {
    // Comes after ColourNextColumn, which has just painted this label with the rest of the column,
    // so that consumption the player cannot sustain stands out from it.
    SetColour(countNextConsumptionSpecificationBuilding,
              alldoneConsumption ? enableUpgradeColor : notUpgradeColor);
    SetShown(notEnoughFoodText, !alldoneConsumption);
  }
}

void WorldUIController::UpgradeBuilding() {
  if (!tileController || !buildingController || !PlayerData::playerData) return;
  const BuildingData* cur = buildingController->buildingData.Get();
  // The button may still show the state of an earlier opening: the upgrade needs a next era the player
  // has reached, and the money for it now.
  if (!cur || tileController->numberEra >= kLastEra || tileController->numberEra >= PlayerEra() ||
      !NextEraRecord(*cur))
    return;
  // Priced again at the moment of the press, so that the sum tested and the sum taken are the same
  // and neither is left over from an earlier refresh.
  priceFinalBuildingUpgrade = UpgradePrice();
  if (!price_rules::Covers(PlayerHoldings(), TypeResource::Money, priceFinalBuildingUpgrade)) return;
  PlayerData::StockChange change(*PlayerData::playerData);
  // Paid before the upgrade, because the price is derived from the building's record and the next
  // call destroys that building.
  PlayerData::playerData->money -= priceFinalBuildingUpgrade;
  UpgradeToNextEra();
}

// The way to the next era without payment: money is neither tested nor taken, and the rest is the
// same as for a bought upgrade. Without a record for the next era nothing happens.
void WorldUIController::UpgradeADSBuilding() {
  if (!tileController || !buildingController) return;
  const BuildingData* cur = buildingController->buildingData.Get();
  if (!cur || !NextEraRecord(*cur) || !PlayerData::playerData) return;
  PlayerData::StockChange change(*PlayerData::playerData);
  UpgradeToNextEra();
}

// Expects a selected tile and a building with its record; both callers have tested for them. The
// old building is not changed in place but removed, and the new one starts under construction on
// the same tile.
void WorldUIController::UpgradeToNextEra() {
  TileController& tile = *tileController;
  // Read before the building is destroyed, since the record is reached through the building's
  // controller.
  const float nextEra = buildingController->buildingData->numberEraBuilding + 1;
  // Destroying clears the tile's name; the panel's title still holds it.
  const std::string kind = textTitleIsBuilding ? textTitleIsBuilding->text : tile.nameBuilding;
  tile.DestroyBuilding();
  tile.StartConstructionOf(nextEra, kind);
  CloseAllWorldCanvas();
  RefreshTextUI.Raise();
  ChangeCoefficientPriceBuilding.Raise();
}

void WorldUIController::Update() {
  // Lets an unanswered first press lapse: once the waiting time is exceeded the button shows its
  // normal text again, and the next press counts as a first one.
  if (DestroyAwaitsConfirmation() && GetWorld().GetTime().time - destroyAskedAt_ > destroyConfirmSeconds)
    ResetDestroyConfirmation();
}

void WorldUIController::ResetDestroyConfirmation() {
  // The game clock does not run below zero, so -1 can stand for no press waiting.
  destroyAskedAt_ = -1;
  SetText(textDestroy, destroyText);
}

void WorldUIController::DestroyBuilding() {
  if (!tileController || !tileController->isBuilding) return;
  // Destroying takes two presses. The first only notes the time and changes the text. With a
  // waiting time of 3 seconds and a first press at 10, a second press at 12 demolishes, while one
  // at 14 merely asks again.
  if (!DestroyAwaitsConfirmation()) {
    destroyAskedAt_ = GetWorld().GetTime().time;
    SetText(textDestroy, destroyConfirmText);
    return;
  }
  // Done before the demolition so that the button has its normal text and no pending press when
  // the panel is next opened.
  ResetDestroyConfirmation();
  tileController->DestroyBuilding();
  CloseAllWorldCanvas();
  ChangeCoefficientPriceBuilding.Raise();
}

// --- Capital panel ----------------------------------------------------------------------------------------

void WorldUIController::CapitalShow(Vec3) {
  capitalShow = true;
  if (UIController* hud = HUD()) hud->allUiClosed = false;
  if (!tileController) return;
  SetText(textTitleCapital, tileController->nameBuilding);
  buildingController = tileController->buildingControllerBuildingInst;
  if (tileController->buildingInst && !buildingController)
    buildingController = tileController->buildingInst->GetComponent<BuildingController>();
  // The record is shared with the building panel, so the one from an earlier building is dropped
  // before the capital's own is looked up.
  nextBuildingData.Reset();
  SetText(countExtractionSpecificationCapital, "");
  SetText(countNextExtractionSpecificationCapital, "");
  // The next-era column keeps this muted colour for as long as the panel is open, as CheckBuilding
  // recolours only the labels of the building panel.
  SetColour(nextEraCapital, disableUpgradeColor);
  SetColour(countNextExtractionSpecificationCapital, disableUpgradeColor);
  SetColour(nextExtractionCapital, disableUpgradeColor);
  SetNextColumnShown(nextExtractionCapital, true);
  ClearLines(specificationsItemExtractionGOCapital, specificationsItemExtractionCapital);

  BuildingData* cur = buildingController ? buildingController->buildingData.Get() : nullptr;
  if (cur) {
    const bool lastEra = tileController->numberEra >= kLastEra;
    nextBuildingData = lastEra ? cur : NextEraRecord(*cur);
    const bool noNextEra = lastEra || !nextBuildingData;
    SetText(currentEraCapital, EraName(cur->numberEraBuilding));
    SetText(nextEraCapital, noNextEra ? "" : EraName(nextBuildingData->numberEraBuilding));
    ShowCapitalLines(nextBuildingData ? *nextBuildingData : *cur);
    // Follows ShowCapitalLines, which appends next-era figures even when the current record had to
    // stand in for the missing next one.
    if (noNextEra) {
      SetText(countNextExtractionSpecificationCapital, "");
      SetNextColumnShown(nextExtractionCapital, false);
    }
  }
  SetShown(capital, true);
}

// Fills the capital's rows and summary labels from its controller and the given record. Expects
// buildingController to be set and the labels and row lists to be cleared, as CapitalShow does
// before calling.
void WorldUIController::ShowCapitalLines(const BuildingData& nx) {
  const BuildingController& bc = *buildingController;
  GameObject* pattern = templateSpecificationsItemExtraction.Get();
  GameObject* wrap = extractionWrapCapital.Get();
  auto& objects = specificationsItemExtractionGOCapital;
  auto& items = specificationsItemExtractionCapital;
  if (bc.people > 0) {
    const std::string now = PeopleText(bc.people);
    const std::string next = PeopleText(nx.people + nx.people * bc.boostCoefficient / 100.0f);
    AddLine(pattern, wrap, objects, items, "<sprite name=People>" + now + kRight + next);
    AppendText(countExtractionSpecificationCapital, "<sprite name=People> " + now);
    AppendText(countNextExtractionSpecificationCapital, next);
  }
  for (size_t i = 0; i < nx.resourceExtractionType.size(); ++i) {
    const TypeResource type = nx.resourceExtractionType[i];
    std::string line;
    if (IsStockKind(type)) {
      const std::string icon = SpriteTag(type);
      const float c = EntryOr(nx.resourceExtractionCount, i, 0.0f);
      // As on the building panel, the bonus goes on the record's base: 4 with a coefficient of 25
      // becomes 5.
      const float next = c + c * bc.studyCoefficient / 100.0f;
      if (i < bc.resourceExtractionCount.size()) {
        const float now = bc.resourceExtractionCount[i];
        line = icon + " " + N1(now) + "/s" + kRight + N1(next) + "/s";
        // Each resource starts on a new line of its own, below the people written first.
        AppendText(countExtractionSpecificationCapital, "\n" + icon + " " + N1(now) + "/s");
        AppendText(countNextExtractionSpecificationCapital, "\n" + N1(next) + "/s");
      } else {
        line = icon + kRight + N1(next) + "/s";
      }
    }
    AddLine(pattern, wrap, objects, items, line);
  }
}

}  // namespace hex

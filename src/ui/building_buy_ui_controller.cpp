/*
 * Fills a building's card in the buy menu, keeps its button in step with what the player can pay,
 * and buys the building. StartSetup picks the record for the player's era and sizes the lists that
 * go with it. CheckBuy then computes prices and flags through CheckRequirements and shows the
 * result. Buy runs the same check again, pays the amounts it left in priceFinal and starts
 * construction on the selected tile. done and priceFinal run parallel to the record's price
 * entries, doneConsumption to its consumption entries, so a new record needs them set up afresh.
 */
#include "ui/building_buy_ui_controller.h"

#include <cmath>

#include "core/building_data.h"
#include "core/era_names.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/resource_table.h"
#include "economy/building_controller.h"
#include "economy/price_rules.h"
#include "economy/prices_controller.h"
#include "economy/purchases.h"
#include "economy/resources_controller.h"
#include "map/tile_controller.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/outline.h"
#include "platform/rich_text.h"
#include "platform/world.h"
#include "ui/ui_controller.h"
#include "ui/ui_specifications_item.h"
#include "ui/ui_text.h"

namespace hex {

namespace {

// Initialised for its side effect: it hands the event to PricesController during static
// initialisation, without any card having to exist. Nothing reads the constant itself, hence the
// attribute.
[[maybe_unused]] const bool kBuildingPricesListen =
    PricesController::ListBuildingPriceEvent(BuildingBuyUIController::ChangeCoefficientPriceBuilding);

}  // namespace

void BuildingBuyUIController::Fields(FieldVisitor& v) {
  v.State("uIController", uIController);
  v.State("buildingData", buildingData);
  v("nameEra", nameEra);
  v("textTitle", textTitle);
  v("imageStatus", imageStatus);
  v("colorEnableImage", colorEnableImage);
  v("colorDisableImage", colorDisableImage);
  v("imageBuilding", imageBuilding);
  v("plug", plug);
  v("plugTextGO", plugTextGO);
  v("plugText", plugText);
  v.Optional("textLockedByTutorial", textLockedByTutorial);
  v("extractionWrap", extractionWrap);
  v("templateSpecificationsItemExtraction", templateSpecificationsItemExtraction);
  v.State("specificationsItemExtractionGO", specificationsItemExtractionGO);
  v.State("specificationsItemExtraction", specificationsItemExtraction);
  v("pricesWrap", pricesWrap);
  v("templateSpecificationsItemPrices", templateSpecificationsItemPrices);
  v.State("specificationsItemPricesGO", specificationsItemPricesGO);
  v.State("specificationsItemPrices", specificationsItemPrices);
  v("textConstraction", textConstraction);
  v("textPrices", textPrices);
  v("titleBoosterGO", titleBoosterGO);
  v("titleBooster", titleBooster);
  v.State("button", button);
  v.State("alldone", alldone);
  v.State("alldoneConsumption", alldoneConsumption);
  v.State("priceFinal", priceFinal);
  v.State("textForNeed", textForNeed);
  v.State("enableButtonBuilding", enableButtonBuilding);
  v.Operation("Buy", [this] { Buy(); });
}

void BuildingBuyUIController::Check(Problems& problems) const {
  CheckEraNames(problems, nameEra);
}

namespace {

// Eras after the last Miracle build the buildings of the last era that has records.
constexpr float kFirstEraWithoutRecords = 6;
constexpr float kLastEraWithRecords = 5;
// Four prices (the late kinds) do not fit one row of the buy button: the third starts a second row.
constexpr size_t kPricesPerLine = 2;

// A record's list of amounts may be shorter than its list of types; a missing amount reads as 0
// instead of reaching past the end.
float EntryOr0(const std::vector<float>& counts, size_t i) {
  return i < counts.size() ? counts[i] : 0.0f;
}

// Anything below 6 passes through unchanged, while 6, 7 and later all give 5. The card's record
// and the construction in Buy both go through this, so they agree on the era.
float EraOfNewBuildings(float playerEra) {
  return playerEra < kFirstEraWithoutRecords ? playerEra : kLastEraWithRecords;
}

// The line lists: the line objects and their line items, side by side.
void ClearLines(std::vector<Ref<GameObject>>& objects, std::vector<Ref<UISpecificationsItem>>& items) {
  for (const auto& object : objects)
    if (object) object->GetWorld().Destroy(object.Get());
  // Both lists are emptied together, so that an index means the same line in each.
  objects.clear();
  items.clear();
}

void AddLine(GameObject* container, GameObject* pattern, std::vector<Ref<GameObject>>& objects,
             std::vector<Ref<UISpecificationsItem>>& items, std::string text) {
  if (!container || !pattern) return;
  Transform& place = container->GetTransform();
  GameObject* line = container->GetWorld().Instantiate(*pattern, place.Position(), place.Rotation());
  line->SetParent(container, true);
  line->GetTransform().SetLocalScale(Vec3::One());
  auto* item = line->GetComponent<UISpecificationsItem>();
  objects.push_back(line);
  // A line without the component still gets an entry, a null one. Skipping it would shift the
  // later items, and CheckConsumption would outline the wrong line.
  items.push_back(item);
  if (!item) return;
  SetText(item->textUSI, std::move(text));
  // A new line marks nothing until a check finds a requirement it stands for unmet.
  if (item->outline) item->outline->SetEnabled(false);
}

// The first false flag makes the result false and ends the walk; no flags leave `all` as it was.
void WalkAllTrue(const std::vector<bool>& flags, bool& all) {
  // The flags true, false, true stop at the second and give false. Callers must handle an empty
  // list themselves, because the result then keeps its earlier value.
  for (bool flag : flags) {
    all = flag;
    if (!flag) return;
  }
}

}  // namespace

// --- Set-up --------------------------------------------------------------------------------------------

void BuildingBuyUIController::StartSetup() {
  // Has to come first: the title, picture, list sizes and lines below are all taken from the
  // record chosen here.
  ChooseEraRecord();
  if (!buildingData) return;
  // The card itself, or the buy button on it, hidden or not.
  button = GetComponent<Button>();
  if (!button) button = GetGameObject().GetComponentInChildren<Button>(true);
  SetText(textTitle, buildingData->nameBuilding);
  ResetRequirements();
  if (imageBuilding) imageBuilding->sprite = buildingData->imageBuilding;
  SetText(plugText, EraName(buildingData->numberEraBuilding));
  SetupSpecifications();
}

// Walks the kind's era records for the player's era; a kind without one ends on its first era record.
void BuildingBuyUIController::ChooseEraRecord() {
  if (!buildingData || !PlayerData::playerData) return;
  const float era = PlayerData::playerData->numberEra;
  const std::string suffix = GameHelper::GeneralFormat(EraOfNewBuildings(era));
  // The list is read again at every step, from whichever record is current by then.
  for (size_t i = 0; buildingData && i < buildingData->buildingDatas.size(); ++i) {
    const Ref<BuildingData>& entry = buildingData->buildingDatas[i];
    if (entry && entry->AssetName() == buildingData->nameBuilding + suffix) {
      buildingData = entry;
      return;
    }
    // Without a match the walk moves to the first record and goes on with the next index in that
    // record's list. If each record lists A, B, C and B is wanted, step 0 rejects A and makes it
    // current, and step 1 finds B in A's list. If A's own list is empty, the walk ends at A.
    if (buildingData->buildingDatas[0]) buildingData = buildingData->buildingDatas[0];
  }
}

void BuildingBuyUIController::ResetRequirements() {
  // Everything starts as unmet. As WalkAllTrue leaves alldone alone when there are no flags, a
  // record without price entries keeps this false and cannot be bought.
  done.assign(buildingData->priceTypeResource.size(), false);
  priceFinal.assign(buildingData->priceTypeResource.size(), 0.0f);
  doneConsumption.assign(buildingData->resourceConsumptionType.size(), false);
  alldone = false;
  alldoneConsumption = false;
}

std::string BuildingBuyUIController::EraName(float era) const {
  return hex::EraName(nameEra, era);
}

void BuildingBuyUIController::SetupSpecifications() {
  if (!buildingData) return;
  const BuildingData& r = *buildingData;
  SetText(textConstraction, ConstructionTimeText());

  // The old lines go first, so running the set-up again does not double them.
  ClearLines(specificationsItemExtractionGO, specificationsItemExtraction);
  if (r.people > 0) AddExtractionLine("<sprite name=People>" + PeopleText(r.people));
  // Adds no line of its own: the percentages of this kind come from the extraction entries below.
  // The three booster titles share one label, so if a record sets several flags the last one
  // handled here stays.
  if (r.booster) ShowBoosterTitle("bonus to\nnearby buildings");
  if (r.boosterResearch) {
    AddExtractionLine("+ " + GameHelper::GeneralFormat(r.procentBoosterResearch) + "%");
    ShowBoosterTitle("reduces\nresearch cost");
  }
  if (r.boosterExchange) {
    AddExtractionLine("+ <sprite name=Money>" + GameHelper::GeneralFormat(r.procentBoosterExchange) + "%");
    ShowBoosterTitle("bonus to\nextraction of money");
  }
  for (size_t i = 0; i < r.resourceExtractionType.size(); ++i)
    AddExtractionLine(ExtractionText(r.resourceExtractionType[i], EntryOr0(r.resourceExtractionCount, i)));

  ClearLines(specificationsItemPricesGO, specificationsItemPrices);
  // Makes the lines in the order of the consumption entries, so line i belongs to
  // doneConsumption[i]. CheckConsumption relies on this when it outlines a line.
  for (size_t i = 0; i < r.resourceConsumptionType.size(); ++i)
    AddLine(pricesWrap.Get(), templateSpecificationsItemPrices.Get(), specificationsItemPricesGO,
            specificationsItemPrices,
            UseRateText(r.resourceConsumptionType[i], EntryOr0(r.resourceConsumptionCount, i)));
}

void BuildingBuyUIController::AddExtractionLine(std::string text) {
  AddLine(extractionWrap.Get(), templateSpecificationsItemExtraction.Get(), specificationsItemExtractionGO,
          specificationsItemExtraction, std::move(text));
}

void BuildingBuyUIController::ShowBoosterTitle(const char* title) {
  SetShown(titleBoosterGO, true);
  SetText(titleBooster, title);
}

// A booster's entries are the percentages it grants; other entries are rates with the kind's research bonus.
std::string BuildingBuyUIController::ExtractionText(TypeResource type, float count) const {
  const std::string icon = SpriteTag(type);
  if (buildingData->booster) return "+ " + icon + " " + GameHelper::GeneralFormat(count) + "%";
  // A type without a stock has no rate to show, so its line gets no text.
  if (!FindStockKind(type)) return "";
  const float study = ResearchBonusOfKind();
  // The bonus is a percentage added to the base: a count of 10 with a bonus of 20 gives a rate of
  // 12.
  const float rate = count + count * study / 100.0f;
  return icon + " " + GameHelper::FormatN1(rate) + "/s";
}

// Reads the bonus from the building's template, not from a building on the map, so the figure
// follows the coefficient stored there. Without a template or its controller the bonus is 0 and
// the plain rate is shown.
float BuildingBuyUIController::ResearchBonusOfKind() const {
  GameObject* pattern = buildingData->templateBuilding.Get();
  const BuildingController* building = pattern ? pattern->GetComponent<BuildingController>() : nullptr;
  return building ? building->studyCoefficient : 0.0f;
}

std::string BuildingBuyUIController::ConstructionTimeText() const {
  return hex::ConstructionTimeText(buildingData->timeConstruction);
}

// --- Per-frame check -----------------------------------------------------------------------------------

void BuildingBuyUIController::CheckBuy() {
  // A locked card stops here, so this check cannot switch back on the button that
  // EnableButtonBuilding turned off.
  if (!enableButtonBuilding || !buildingData) return;
  const bool affordable = CheckRequirements(true);
  if (button) button->interactable = affordable;
  if (imageStatus) imageStatus->color = affordable ? colorEnableImage : colorDisableImage;
  RefreshTextNeed();
}

// Refreshes priceFinal and both flag lists from the current holdings, then sums them up in one
// answer. CheckBuy passes true to have the uncovered lines outlined; Buy passes false and leaves
// the outlines as they are. Without player data the check runs against empty holdings.
bool BuildingBuyUIController::CheckRequirements(bool outlineUncovered) {
  const ResourcesController* ledger = uIController ? uIController->resourcesController.Get() : nullptr;
  const Holdings holdings = PlayerData::playerData ? HoldingsOf(*PlayerData::playerData, ledger) : Holdings{};
  ComputePrices(holdings);
  CheckConsumption(holdings, outlineUncovered);
  // The walks read the flags that the two calls above have just written, so they must stay behind
  // them.
  WalkAllTrue(done, alldone);
  WalkAllTrue(doneConsumption, alldoneConsumption);
  // A kind that consumes nothing has no flags to walk, and alldoneConsumption would only hold an
  // old value, so the price alone decides.
  if (!buildingData->resourceConsumptionType.empty()) return alldone && alldoneConsumption;
  return alldone;
}

void BuildingBuyUIController::ComputePrices(const Holdings& holdings) {
  const BuildingData& r = *buildingData;
  const PricesController* prices = uIController ? uIController->pricesController.Get() : nullptr;
  // Without a PricesController both growth and study are taken as 1.
  const float growth = prices ? prices->BuildingPriceGrowth() : 1.0f;
  const float study = prices ? prices->studyCoefficientBuildings : 1.0f;
  // Keeps the lists as long as the record's price entries, even if the set-up has not sized them,
  // so that the indexed writes below stay in range.
  done.resize(r.priceTypeResource.size(), false);
  priceFinal.resize(r.priceTypeResource.size(), 0.0f);
  for (size_t i = 0; i < r.priceTypeResource.size(); ++i) {
    const TypeResource type = r.priceTypeResource[i];
    priceFinal[i] = price_rules::BuildingEntryPrice(type, EntryOr0(r.price, i), growth, study);
    // The test gets both the record's own amount and the computed price; the computed one is what
    // Buy charges.
    done[i] = price_rules::MeetsEntry(holdings, type, EntryOr0(r.price, i), priceFinal[i]);
  }
}

void BuildingBuyUIController::CheckConsumption(const Holdings& holdings, bool outlineUncovered) {
  const BuildingData& r = *buildingData;
  doneConsumption.resize(r.resourceConsumptionType.size(), false);
  for (size_t i = 0; i < r.resourceConsumptionType.size(); ++i) {
    const TypeResource type = r.resourceConsumptionType[i];
    // An entry without a stock is passed over and its flag keeps the value it had, which is false
    // after ResetRequirements. Such an entry therefore holds alldoneConsumption at false.
    if (!FindStockKind(type)) continue;
    const bool covered = price_rules::Sustains(holdings, type, EntryOr0(r.resourceConsumptionCount, i));
    doneConsumption[i] = covered;
    // There can be fewer lines than entries, since AddLine makes none when the container or the
    // pattern is not set. The flag is stored before this test, so the answer does not depend on
    // the lines.
    if (!outlineUncovered || i >= specificationsItemPrices.size()) continue;
    if (UISpecificationsItem* line = specificationsItemPrices[i].Get(); line && line->outline)
      line->outline->SetEnabled(!covered);
  }
}

void BuildingBuyUIController::RefreshTextNeed() {
  if (!buildingData) return;
  const BuildingData& r = *buildingData;
  std::string prices;
  // Also bounded by priceFinal, which can be shorter than the record's list before a check has
  // sized it.
  for (size_t i = 0; i < r.priceTypeResource.size() && i < priceFinal.size(); ++i) {
    const std::string entry =
        SpriteTag(r.priceTypeResource[i]) + " " + GameHelper::PriceFormat(priceFinal[i]);
    textForNeed = (i == 0 ? "" : " ") + entry;
    // Four entries come out as two rows of two. Only the third is preceded by a line break, so a
    // fifth would stay on the second row.
    prices += (i == 0 ? "" : i == kPricesPerLine ? "\n" : " ") + entry;
  }
  SetText(textPrices, prices);
  SetText(textConstraction, ConstructionTimeText());
}

// Changes only the wording on the cover; whether the cover is seen at all is up to
// EnableButtonBuilding.
void BuildingBuyUIController::ShowLockedByTutorial(bool byTutorial) {
  if (!buildingData) return;
  SetText(plugText, byTutorial ? textLockedByTutorial : EraName(buildingData->numberEraBuilding));
}

void BuildingBuyUIController::EnableButtonBuilding(bool result) {
  // Unlocking does not make the button tappable by itself: the next CheckBuy does that, once it
  // has found the price and the consumption covered.
  enableButtonBuilding = result;
  if (imageStatus) imageStatus->GetGameObject().SetActive(result);
  SetShown(plug, !result);
  SetShown(plugTextGO, !result);
  // The cover does not stop taps: a locked card's button must not take them either.
  if (!result && button) button->interactable = false;
}

// --- Building ------------------------------------------------------------------------------------------

void BuildingBuyUIController::Buy() {
  if (!enableButtonBuilding || !buildingData || !uIController || !PlayerData::playerData) return;
  TileController* tile = uIController->tileController.Get();
  // The selected tile may be missing or already have a building, and then nothing is paid.
  if (!tile || tile->isBuilding) return;
  // The button may still show the state of an earlier check (the first frame after the menu opened):
  // what counts is what the player has at the moment of the click.
  if (!CheckRequirements(false)) return;

  PlayerData& player = *PlayerData::playerData;
  // Lives until the function returns, so the payment, the start of construction, the refresh and
  // the event all happen before it is destroyed. A narrower scope would change that order.
  PlayerData::StockChange change(player);
  // Pays the amounts the check above has just computed, not those of an earlier frame.
  PayPrice(player, buildingData->priceTypeResource, priceFinal);
  tile->StartConstructionOf(EraOfNewBuildings(player.numberEra), buildingData->nameBuilding);

  UIController& ui = *uIController;
  ui.CloseAllMenu();
  ui.RefreshTextUI();
  // Raised after the payment and the start of construction, so nothing a listener does to prices
  // can change what this purchase cost.
  ChangeCoefficientPriceBuilding.Raise();
}

}  // namespace hex

/*
 * Keeps running totals of what buildings produce and consume and turns them into stock changes at
 * each fixed step. Building events reach Consume and Work, which add with sign +1 and take back
 * with -1 through the same code. ChangeStudyProgression derives the tax and net amounts from those
 * totals without altering them, and ProductionStep runs it before changing the stocks. The totals
 * stay right only while a building's resource lists do not change between being counted and being
 * removed.
 */
#include "economy/resources_controller.h"

#include <algorithm>

#include "core/building_data.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/resource_table.h"
#include "economy/building_controller.h"
#include "economy/prices_controller.h"
#include "platform/world.h"

namespace hex {

void ResourcesController::Fields(FieldVisitor& v) {
  v("pricesController", pricesController);
  v.State("buildingControllers", buildingControllers);
  v.State("people", people);
  v.State("taxPeopleStudy", taxPeopleStudy);
  v("taxDefaultPeople", taxDefaultPeople);
  v.State("taxPeople", taxPeople);
  v.State("taxPeopleFinal", taxPeopleFinal);
  v.State("minedMoney", minedMoney);
  v.State("procentMoneyExchange", procentMoneyExchange);
  v.State("minedMoneyFinal", minedMoneyFinal);
  v.State("consumptionMoney", consumptionMoney);
  v.State("minedFood", minedFood);
  v.State("minedFoodFinal", minedFoodFinal);
  v.State("consumptionFood", consumptionFood);
  v.State("minedWood", minedWood);
  v.State("minedWoodFinal", minedWoodFinal);
  v.State("consumptionWood", consumptionWood);
  v.State("minedStone", minedStone);
  v.State("minedStoneFinal", minedStoneFinal);
  v.State("consumptionStone", consumptionStone);
}

void ResourcesController::Start() {
  BuildingController::AddBuildingToControll.Subscribe(
      this, [this](BuildingController* b) { AddBuildingToControll(b); });
  BuildingController::RemoveBuildingToControll.Subscribe(
      this, [this](BuildingController* b) { RemoveBuildingToControll(b); });
  BuildingController::StartBuildingExtractionToControll.Subscribe(
      this, [this](BuildingController* b) { StartBuildingExtractionToControll(b); });
  // Without a listed event the ledger still follows research, because ProductionStep recomputes
  // the net amounts at every step.
  if (EventListeners<int>* studyProgression = StudyProgressionEvent())
    studyProgression->Subscribe(this, [this](int n) { ChangeStudyProgression(n); });
}

// Returned by reference so that ListStudyProgressionEvent can set it; the function-local static is
// ready on first use, whatever order the program's globals are initialised in.
EventListeners<int>*& ResourcesController::StudyProgressionEvent() {
  static EventListeners<int>* event = nullptr;
  return event;
}

bool ResourcesController::ListStudyProgressionEvent(EventListeners<int>& changeStudyProgression) {
  StudyProgressionEvent() = &changeStudyProgression;
  return true;
}

void ResourcesController::Update() {
  // Catching up on time away nobody sees the interface: its checks and texts wait for the first frame.
  if (GetWorld().CatchingUp()) return;
  CheckNeedResource.Raise();
  RefreshTextUI.Raise();
}

void ResourcesController::FixedUpdate() {
  ProductionStep();
}

// Points into this ledger, or is null for a kind that is not a stock; Work relies on that null to
// reach its era branch.
double* ResourcesController::MinedTotal(TypeResource type) {
  const ResourceKind* kind = FindStockKind(type);
  return kind ? &(this->*kind->mined) : nullptr;
}

double* ResourcesController::ConsumptionTotal(TypeResource type) {
  const ResourceKind* kind = FindStockKind(type);
  return kind ? &(this->*kind->consumption) : nullptr;
}

// Consumption counts from placement on, construction time included; boosters consume nothing here.
void ResourcesController::Consume(const BuildingController& building, double sign) {
  if (building.IsBooster()) return;
  const auto& kinds = building.resourceConsumptionType;
  for (size_t i = 0; i < kinds.size() && i < building.resourceConsumptionCount.size(); ++i)
    if (double* total = ConsumptionTotal(kinds[i])) *total += sign * building.resourceConsumptionCount[i];
}

// What a working building adds: population, production, and the two booster sums. Removal takes back
// exactly the same amounts, except the era, which never goes down.
void ResourcesController::Work(const BuildingController& building, double sign) {
  if (building.people > 0) people += static_cast<float>(sign) * building.people;
  const BuildingData* record = building.buildingData.Get();
  if (!building.IsBooster()) {
    const auto& kinds = building.resourceExtractionType;
    for (size_t i = 0; i < kinds.size() && i < building.resourceExtractionCount.size(); ++i) {
      const float count = building.resourceExtractionCount[i];
      // The era is a level to reach, not an amount to add: a count of 3 lifts a player at era 2 to
      // 3 and leaves one at 4 alone.
      if (double* total = MinedTotal(kinds[i]))
        *total += sign * count;
      else if (kinds[i] == TypeResource::NumberEra && sign > 0 && PlayerData::playerData &&
               PlayerData::playerData->numberEra < count)
        PlayerData::playerData->numberEra = count;
    }
  }
  if (record && record->boosterResearch)
    AddToResearchDiscount(static_cast<float>(sign) * building.procentBoosterResearch);
  if (record && record->boosterExchange) procentMoneyExchange += sign * building.procentBoosterExchange;
}

void ResourcesController::AddToResearchDiscount(float procent) {
  if (pricesController) pricesController->procentAllBoosterResearch += procent;
}

// Only consumption starts here; population, production and boosters wait for the extraction event.
void ResourcesController::AddBuildingToControll(BuildingController* building) {
  buildingControllers.emplace_back(building);
  Consume(*building, +1);
}

void ResourcesController::StartBuildingExtractionToControll(BuildingController* building) {
  Work(*building, +1);
}

void ResourcesController::RemoveBuildingToControll(BuildingController* building) {
  const auto registered = std::find_if(buildingControllers.begin(), buildingControllers.end(),
                                       [building](const auto& b) { return b.Get() == building; });
  // A building that is not registered has nothing counted to take back.
  if (registered == buildingControllers.end()) return;
  buildingControllers.erase(registered);
  Consume(*building, -1);
  // The flag stands for whether Work has been counted, so it has to change together with the
  // extraction event; while it is set, only consumption is taken back.
  if (!building->isConstraction) Work(*building, -1);
}

void ResourcesController::ChangeStudyProgression(int) {
  // With a default of 2 and 50 percent from research the tax is 2 + 50 * 2 / 100 = 3, so 10 people
  // bring 30 per step.
  taxPeople = taxDefaultPeople + taxPeopleStudy * taxDefaultPeople / 100.0f;
  taxPeopleFinal = people * taxPeople;
  // Money's net is rewritten from its totals here before tax and percent go on top, so repeated
  // calls do not compound the bonus.
  for (const ResourceKind& kind : kStockKinds)
    this->*kind.minedFinal = this->*kind.mined - this->*kind.consumption;
  // Money also has the population's tax, and the exchange buildings add their percent of the whole.
  const double net = minedMoneyFinal + taxPeopleFinal;
  // Mined 100, consumed 40 and tax 20 give 80; an exchange sum of 10 percent makes it 88.
  minedMoneyFinal = net + procentMoneyExchange * net / 100.0;
}

void ResourcesController::ProductionStep() {
  ChangeStudyProgression(0);
  PlayerData* player = PlayerData::playerData.Get();
  if (!player) return;
  // The factor multiplies the net amount, so a shortfall doubles too: a net of -5 takes 10.
  const double times = GameHelper::gameHelper && GameHelper::gameHelper->resourcesMiningEnable ? 2.0 : 1.0;
  for (const ResourceKind& kind : kStockKinds) {
    double& stock = player->*kind.stock;
    stock += times * this->*kind.minedFinal;
    // The negated test also turns NaN into 0, which stock < 0 would let through; a stock of 3 with
    // a net of -5 ends at 0, not -2.
    if (!(stock > 0)) stock = 0;
  }
  player->SaveResources();
}

}  // namespace hex

/*
 * Works out what a building houses, extracts and consumes, and announces it through events.
 * Amounts are built in layers: the record's value, the research share on top, then the boost share
 * of that sum. Start copies the record and announces the building. A boost given or taken back
 * withdraws the building, resets it to the layer without boosts, changes boostCoefficient and
 * announces it again. boosterBuildings holds one entry per boost received, so the same booster can
 * be listed more than once.
 */
#include "economy/building_controller.h"

#include <algorithm>
#include <cmath>

#include "core/enum_list_field.h"

namespace hex {

void BuildingController::Fields(FieldVisitor& v) {
  v("buildingData", buildingData);
  v.State("people", people);
  v.State("peopleDefault", peopleDefault);
  v.State("boostCoefficient", boostCoefficient);
  v.State("boostSetup", boostSetup);
  v.State("boosterBuildings", boosterBuildings);
  v.State("isConstraction", isConstraction);
  v.State("studyCoefficient", studyCoefficient);
  v.State("procentBoosterResearch", procentBoosterResearch);
  v.State("procentBoosterExchange", procentBoosterExchange);
  VisitEnumListField(v, "resourceExtractionType", resourceExtractionType);
  v.State("resourceExtractionCount", resourceExtractionCount);
  v.State("resourceExtractionCountDefault", resourceExtractionCountDefault);
  v.State("resourceExtractionCountStudy", resourceExtractionCountStudy);
  VisitEnumListField(v, "resourceConsumptionType", resourceConsumptionType);
  v.State("resourceConsumptionCount", resourceConsumptionCount);
  v("animatorBuilding", animatorBuilding);
  v("particlesBuilding", particlesBuilding);
}

void BuildingController::Start() {
  CopyRecord();
  SetupBuilding();
  if (!isConstraction) StartBuildingExtraction();
}

// Clears the lists first, so a second run does not append and a building without a record ends up
// with empty ones. Types and counts stay parallel: a type without a count gets 0, and a count
// without a type is dropped.
void BuildingController::CopyRecord() {
  resourceExtractionType.clear();
  resourceExtractionCount.clear();
  resourceExtractionCountDefault.clear();
  resourceExtractionCountStudy.clear();
  resourceConsumptionType.clear();
  resourceConsumptionCount.clear();
  const BuildingData* record = buildingData.Get();
  if (!record) return;
  people = peopleDefault = record->people;
  for (size_t i = 0; i < record->resourceExtractionType.size(); ++i) {
    const float count =
        i < record->resourceExtractionCount.size() ? record->resourceExtractionCount[i] : 0.0f;
    resourceExtractionType.push_back(record->resourceExtractionType[i]);
    resourceExtractionCount.push_back(count);
    resourceExtractionCountDefault.push_back(count);
    resourceExtractionCountStudy.push_back(count);
  }
  for (size_t i = 0; i < record->resourceConsumptionType.size(); ++i) {
    const float count =
        i < record->resourceConsumptionCount.size() ? record->resourceConsumptionCount[i] : 0.0f;
    resourceConsumptionType.push_back(record->resourceConsumptionType[i]);
    resourceConsumptionCount.push_back(count);
  }
  procentBoosterResearch = record->procentBoosterResearch;
  procentBoosterExchange = record->procentBoosterExchange;
}

// Adds the boost to the present amounts, so they must be fresh from CopyRecord or
// SetupDefaultBuilding; a second call without a reset would add the boost twice.
void BuildingController::SetupBuilding() {
  // Halfway shares go to the even neighbour (1.5 -> 2, 2.5 -> 2): nearbyint rounds so by default.
  const float bonusPeople = std::nearbyint(peopleDefault * boostCoefficient / 100.0f);
  people = people + bonusPeople;
  // The boost is a percentage of the researched amount: 12 with a boostCoefficient of 50 gains 6
  // and becomes 18.
  for (size_t i = 0; i < resourceExtractionCount.size(); ++i)
    resourceExtractionCount[i] =
        resourceExtractionCountStudy[i] * boostCoefficient / 100.0f + resourceExtractionCount[i];
  // Raised once the amounts are final, so listeners that read the building see the boosted
  // figures.
  AddBuildingToControll.Raise(this);
  // Cleared only after the event, so a boost that arrives from a listener meanwhile takes the
  // refreshing path in ReceiveBoost.
  boostSetup = false;
}

// Drops the boosts from the amounts but leaves boostCoefficient alone. A default of 10 with a
// studyCoefficient of 20 gives 12, which becomes both the current amount and the base for the next
// boost.
void BuildingController::SetupDefaultBuilding() {
  people = peopleDefault;
  for (size_t i = 0; i < resourceExtractionCount.size(); ++i) {
    const float base = resourceExtractionCountDefault[i];
    resourceExtractionCountStudy[i] = base + base * studyCoefficient / 100.0f;
    resourceExtractionCount[i] = resourceExtractionCountStudy[i];
  }
}

// Expects SetupDefaultBuilding to have run, because SetupBuilding adds to what it finds.
void BuildingController::RefreshBuilding() {
  boostSetup = true;
  SetupBuilding();
  if (!isConstraction) StartBuildingExtraction();
}

void BuildingController::StartBuildingExtraction() {
  StartBuildingExtractionToControll.Raise(this);
  SetupVisual();
}

void BuildingController::RemoveBuilding() {
  RemoveBuildingToControll.Raise(this);
}

void BuildingController::SetupVisual() {
  if (animatorBuilding) animatorBuilding->SetEnabled(true);
  for (const auto& particles : particlesBuilding)
    if (particles) particles->SetActive(true);
}

bool BuildingController::IsBooster() const {
  return buildingData && buildingData->booster;
}

// Counts list entries, not distinct boosters: one that gave two boosts counts 2.
int BuildingController::CountBoostsFrom(const BuildingController& booster) const {
  return static_cast<int>(std::count_if(boosterBuildings.begin(), boosterBuildings.end(),
                                        [&](const auto& listed) { return listed.Get() == &booster; }));
}

// One percentage per match between what the booster offers and what this building has. A booster
// with Food 25 and Wood 10 gives a building that extracts only Wood a single boost of 10. People
// counts only as the booster's first kind, and only if this building houses people.
std::vector<float> BuildingController::BoostsFrom(const BuildingController& booster) const {
  std::vector<float> boosts;
  const auto& kinds = booster.resourceExtractionType;
  const auto& counts = booster.resourceExtractionCount;
  if (!kinds.empty() && kinds.front() == TypeResource::People && peopleDefault > 0)
    boosts.push_back(counts.front());
  for (TypeResource kind : resourceExtractionType) {
    const auto match = std::find(kinds.begin(), kinds.end(), kind);
    if (match != kinds.end()) boosts.push_back(counts[static_cast<size_t>(match - kinds.begin())]);
  }
  return boosts;
}

void BuildingController::ReceiveBoost(BuildingController& booster) {
  // A booster already listed is not counted again, and boosters do not boost each other.
  if (CountBoostsFrom(booster) > 0 || IsBooster()) return;
  const bool refreshing = boostSetup;
  if (!refreshing) {
    // Withdrawn while it still carries the old amounts; resetting first would show listeners
    // figures that differ from those announced earlier.
    RemoveBuilding();
    SetupDefaultBuilding();
  }
  for (float boost : BoostsFrom(booster)) {
    // All boosts go into one sum that applies to people and every extracted resource alike: 25 and
    // 10 make 35 for each of them.
    boostCoefficient += boost;
    boosterBuildings.emplace_back(&booster);
  }
  if (!refreshing) RefreshBuilding();
}

// Rebuilds and announces the building even if this booster gave it nothing; only the coefficient
// and the list depend on that.
void BuildingController::TakeBackBoost(BuildingController& booster) {
  RemoveBuilding();
  SetupDefaultBuilding();
  if (!IsBooster() && CountBoostsFrom(booster) > 0) {
    for (float boost : BoostsFrom(booster)) {
      const auto listed = std::find_if(boosterBuildings.begin(), boosterBuildings.end(),
                                       [&](const auto& b) { return b.Get() == &booster; });
      // Each boost subtracted uses up one entry, so the coefficient is not lowered more often than
      // this booster is listed.
      if (listed == boosterBuildings.end()) break;
      boostCoefficient -= boost;
      boosterBuildings.erase(listed);
    }
  }
  RefreshBuilding();
}

}  // namespace hex

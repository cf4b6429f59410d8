#pragma once
// A building placed on a tile. It turns its record into the building's current production, consumption and
// population, with two percentage bonuses: the research bonus of its kind (`studyCoefficient`) and the boost
// of neighbouring booster buildings (`boostCoefficient`). It announces itself to the ledger through three
// static events and never calls the ledger directly.
//
// The ledger's rule: a working building is removed (RemoveBuilding) before anything changes its counts or
// population, and registered again afterwards (RefreshBuilding); never registered twice without a removal.
//
// A tile boosting its neighbours calls, for each neighbour's building n that is finished:
//   n.ReceiveBoost(booster)          when the booster is placed or completed, or n completes next to it;
//   n.TakeBackBoost(booster)         after a destroyed booster has itself been removed.
#include <vector>

#include "core/building_data.h"
#include "core/type_resource.h"
#include "platform/component.h"
#include "platform/event.h"

namespace hex {

class BuildingController : public Component {
  HEX_COMPONENT(BuildingController);

 public:
  // Registration (at set-up, also under construction), removal, start of work.
  static inline Event<BuildingController, BuildingController*> AddBuildingToControll;
  static inline Event<BuildingController, BuildingController*> RemoveBuildingToControll;
  static inline Event<BuildingController, BuildingController*> StartBuildingExtractionToControll;

  Ref<BuildingData> buildingData;
  float people = 0;            // current population, boost included
  float peopleDefault = 0;     // the record's population
  float boostCoefficient = 0;  // percent: the sum of the boosts granted by neighbouring boosters
  bool boostSetup = false;     // true only while RefreshBuilding re-applies the boost
  // The boosters counted in boostCoefficient, once per boost granted (twice for two boosted entries).
  std::vector<Ref<BuildingController>> boosterBuildings;
  bool isConstraction = false;  // under construction; set by the tile before start-up
  float studyCoefficient = 0;   // percent: research bonus of this kind
  float procentBoosterResearch = 0;
  float procentBoosterExchange = 0;
  std::vector<TypeResource> resourceExtractionType;
  std::vector<float> resourceExtractionCount;         // current: research and boost applied
  std::vector<float> resourceExtractionCountDefault;  // the record's counts
  std::vector<float> resourceExtractionCountStudy;    // the record's counts with the research bonus
  std::vector<TypeResource> resourceConsumptionType;
  std::vector<float> resourceConsumptionCount;
  Ref<Component> animatorBuilding;                 // optional; enabled when the building starts working
  std::vector<Ref<GameObject>> particlesBuilding;  // shown when the building starts working

  void Fields(FieldVisitor& v) override;
  // Copies the record, sets the building up and, unless under construction, starts work.
  void Start() override;

  // Applies the boost to the current counts, then registers with the ledger.
  void SetupBuilding();
  // Population and production back to the record's values with the research bonus.
  void SetupDefaultBuilding();
  // Re-applies the boost, registers again and, unless under construction, restarts work.
  void RefreshBuilding();
  void StartBuildingExtraction();
  void RemoveBuilding();
  void SetupVisual();

  // The record says this building boosts its neighbours.
  bool IsBooster() const;
  // How many boosts of `booster` are counted in boostCoefficient.
  int CountBoostsFrom(const BuildingController& booster) const;
  // Takes the boost of a neighbouring booster once: nothing if already boosted by it, or if this building
  // is a booster itself. Removes, resets and registers this building again around the change.
  void ReceiveBoost(BuildingController& booster);
  // Gives back every boost of `booster` (a destroyed neighbour), re-registering this building.
  void TakeBackBoost(BuildingController& booster);

 private:
  void CopyRecord();
  // The percentages `booster` grants this building, one per boost, in the order they are counted.
  std::vector<float> BoostsFrom(const BuildingController& booster) const;
};

}  // namespace hex

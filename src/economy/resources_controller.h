#pragma once
// The economy's ledger. It keeps, per stock, the production of the working buildings and the consumption of
// the placed ones, the population with its tax and the money bonus of exchange buildings, all maintained
// incrementally from the buildings' three events, so a production step never walks the buildings. Every
// fixed step adds the net amounts to the player's stocks; every frame it raises the interface's check of
// what is affordable, then the text refresh.
#include <vector>

#include "core/type_resource.h"
#include "platform/component.h"
#include "platform/event.h"

namespace hex {

class BuildingController;
class PricesController;

class ResourcesController : public Component {
  HEX_COMPONENT(ResourcesController);

 public:
  using ResourcesCheck = Event<ResourcesController>;
  using ChangeUI = Event<ResourcesController>;
  // Raised every frame, in this order.
  static inline ResourcesCheck CheckNeedResource;
  static inline ChangeUI RefreshTextUI;

  Ref<PricesController> pricesController;
  std::vector<Ref<BuildingController>> buildingControllers;  // registered buildings, in registration order
  float people = 0;
  float taxPeopleStudy = 0;    // percent, from research
  float taxDefaultPeople = 0;  // money per inhabitant per step before research
  float taxPeople = 0;         // money per inhabitant per step after research
  float taxPeopleFinal = 0;    // money per step from the whole population
  double minedMoney = 0;
  double procentMoneyExchange = 0;  // percent, from working exchange buildings
  double minedMoneyFinal = 0;       // net money per step
  double consumptionMoney = 0;
  double minedFood = 0;
  double minedFoodFinal = 0;
  double consumptionFood = 0;
  double minedWood = 0;
  double minedWoodFinal = 0;
  double consumptionWood = 0;
  double minedStone = 0;
  double minedStoneFinal = 0;
  double consumptionStone = 0;

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void AddBuildingToControll(BuildingController* building);
  void RemoveBuildingToControll(BuildingController* building);
  void StartBuildingExtractionToControll(BuildingController* building);
  // Recomputes the net amounts; the research number is not needed.
  void ChangeStudyProgression(int numberStudy);
  // Adds the net amounts to the stocks (twice while the mining boost runs), keeps them at zero or above
  // and saves them with the era.
  void ProductionStep();

  // The research's event of a bought level, which lies above the ledger: its owner lists it when the
  // program starts, and every ledger listens at its start.
  static bool ListStudyProgressionEvent(EventListeners<int>& changeStudyProgression);

 private:
  static EventListeners<int>*& StudyProgressionEvent();
  void Consume(const BuildingController& building, double sign);
  void Work(const BuildingController& building, double sign);
  double* MinedTotal(TypeResource type);
  double* ConsumptionTotal(TypeResource type);
  void AddToResearchDiscount(float procent);
};

}  // namespace hex

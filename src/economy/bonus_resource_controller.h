#pragma once
// Now and then a working building offers a bonus: after a random wait a pulsing resource icon shows over
// it; a tap pays 10 to 14 times the building's current production of its first resource and starts the
// next wait. The wait only runs while the building works and no pop-up is shown; it is not saved.
#include "platform/component.h"
#include "platform/event.h"

namespace hex {

class BonusTypeResource;
class BuildingController;

class BonusResourceController : public Component {
  HEX_COMPONENT(BonusResourceController);

 public:
  // The player collected a bonus pop-up's resources.
  static inline Event<BonusResourceController> BonusCollectedReported;

  static constexpr int kMinBonusFactor = 10;
  static constexpr int kMaxBonusFactor = 14;

  Ref<BuildingController> buildingController;
  float currentTimeToBonus = 0;  // seconds waited since the last bonus
  float randomTimeToBonus = 0;   // seconds to wait this time
  Ref<GameObject> templateBonusTypeResource;
  Ref<BonusTypeResource> bonusTypeResource;
  Ref<GameObject> bonusTypeResourceInst;  // none while no pop-up is shown
  bool stopExtractionBonus = false;       // a pop-up is shown: the wait is paused
  float minTimeToBonus = 50;
  float maxTimeToBonus = 65;
  float countResource = 0;  // the amount of the last bonus

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void SetupRandomTime();
  // The pop-up was tapped: pays the bonus, shows the amount rising and starts the next wait.
  void TouchButtonBonusTypeResource();

 private:
  void ShowPopUp();
  void PayBonus();
};

}  // namespace hex

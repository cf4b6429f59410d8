#pragma once
// What the two promotional scenes share: they play a fixed, hands-off showing of the game on a level made
// for them. At start the tutorial is marked complete, then one timed routine buys tiles, places buildings
// with a construction effect, moves the era on, switches the settlement to the next era's looks with a
// salute over the capital, and pops the final text up. Each fixed step the ledger's raw sums climb by a
// constant so the HUD's rates and stocks rise while it plays.
//
// Placed buildings are plain instances of their templates: their controller is switched off before it
// starts, so it never registers with the ledger (the rates would otherwise count every look ever placed),
// and only its visual is shown.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"

namespace hex {

class PricesController;
class ResourcesController;
class TileController;
class TutorialController;
class UIController;

class ADVSceneController : public Component {
 public:
  Ref<TutorialController> tutorialController;
  Ref<ResourcesController> resourcesController;
  Ref<PricesController> pricesController;
  Ref<UIController> uIController;
  Ref<GameObject> templateConstraction;
  Ref<GameObject> constractionInst;
  Ref<GameObject> finalText;
  // The scripted tiles, their building templates and instances, numbered from 1 as the scene names them.
  std::vector<Ref<TileController>> tileControllers;
  std::vector<Ref<GameObject>> templateBuildings;
  std::vector<Ref<GameObject>> buildingInsts;
  std::vector<Ref<GameObject>> particleResources;

  void Start() override;
  void FixedUpdate() override;

 protected:
  // `stepAddition`: what each fixed step adds to each raw production sum; `tileCount` scripted tiles,
  // `particleCount` resource effects.
  ADVSceneController(double stepAddition, size_t tileCount, size_t particleCount);

  void CommonFields(FieldVisitor& v);
  // What both timelines need set in the scene.
  void CheckCommon(Problems& problems) const;
  // "tileController3" and the like, kept for the visitor's whole life.
  static const std::string& NumberedName(const char* stem, size_t number, const char* suffix = "");

  virtual Routine ADVSceneCor() = 0;

  TileController& Tile(size_t number) const { return *tileControllers[number - 1]; }
  void AddToStocks(double amount);
  void BuyTile(TileController& tile);
  // Places an instance of `templateBuilding` on `tile` with the construction effect; returns it.
  GameObject* PlaceBuilding(GameObject& templateBuilding, const TileController& tile);
  void PlaceBuilding(size_t number);
  void HideInnerModel(size_t number);
  void ShowParticle(size_t number);
  void DestroyCapitalBuilding();
  TileController& Capital() const;
  void Salute();
  void EraStep(int era);
  void Final();

  static constexpr float kSaluteSeconds = 3.0f;

 private:
  double stepAddition_;
};

}  // namespace hex

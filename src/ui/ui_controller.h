#pragma once
// The screen interface of a level: the four stock counters with their rates, the loading screen, the build
// menu with its building cards grouped by terrain, and the research menu with its research cards.
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"

namespace hex {

class ADManager;
class BuildingBuyUIController;
class BuildingData;
class DragCamera;
class LevelController;
class MiracleBuyUIController;
class PricesController;
class ResourcesController;
class RichText;
class StudyBuyUIController;
class TileController;
class WorldUIController;

class UIController : public Component {
  HEX_COMPONENT(UIController);

 public:
  Ref<LevelController> levelController;
  Ref<WorldUIController> worldUIController;
  Ref<ResourcesController> resourcesController;
  Ref<MiracleBuyUIController> miracleBuyUIController;
  Ref<ADManager> aDManager;
  Ref<PricesController> pricesController;
  Ref<DragCamera> dragCamera;
  Ref<TileController> tileController;

  Ref<RichText> textAmountMoney;
  Ref<RichText> textAmountFood;
  Ref<RichText> textAmountWood;
  Ref<RichText> textAmountStone;
  Ref<RichText> textPerSecMoney;
  Ref<RichText> textPerSecFood;
  Ref<RichText> textPerSecWood;
  Ref<RichText> textPerSecStone;
  Ref<GameObject> loadingWrap;

  Ref<GameObject> templateBuildingBuy;
  Ref<GameObject> menuNewBuilding;
  Ref<GameObject> notResorceBuildings;
  Ref<GameObject> wrapNotResorceBuildings;
  std::vector<Ref<BuildingData>> buildingDatasNRB;
  std::vector<Ref<BuildingBuyUIController>> buildingBuyUIControllersNRB;
  Ref<GameObject> woodResorceBuildings;
  Ref<GameObject> wrapWoodResorceBuildings;
  std::vector<Ref<BuildingData>> buildingDatasWRB;
  std::vector<Ref<BuildingBuyUIController>> buildingBuyUIControllersWRB;
  Ref<GameObject> stoneResorceBuildings;
  Ref<GameObject> wrapStoneResorceBuildings;
  std::vector<Ref<BuildingData>> buildingDatasSRB;
  std::vector<Ref<BuildingBuyUIController>> buildingBuyUIControllersSRB;
  Ref<GameObject> lakeResorceBuildings;
  Ref<GameObject> wrapLakeResorceBuildings;
  std::vector<Ref<BuildingData>> buildingDatasLRB;
  std::vector<Ref<BuildingBuyUIController>> buildingBuyUIControllersLRB;
  Ref<GameObject> animalsResorceBuildings;
  Ref<GameObject> wrapAnimalsResorceBuildings;
  std::vector<Ref<BuildingData>> buildingDatasARB;
  std::vector<Ref<BuildingBuyUIController>> buildingBuyUIControllersARB;
  Ref<GameObject> oilResorceBuildings;
  Ref<GameObject> wrapOilResorceBuildings;
  std::vector<Ref<BuildingData>> buildingDatasORB;
  std::vector<Ref<BuildingBuyUIController>> buildingBuyUIControllersORB;

  Ref<GameObject> templateStudyBuy;
  Ref<GameObject> menuStudy;
  Ref<GameObject> wrapStudy;
  std::vector<Ref<StudyBuyUIController>> studyBuyUIControllers;

  bool allUiClosed = false;
  bool newBuildingShow = false;
  bool studyShow = false;
  bool setupMiracle = false;

  void Fields(FieldVisitor& v) override;
  void Start() override;

  void SetupBuildingsCards();
  void SetupStudyCards();
  void SetupBuildingsSettings();
  void SetupMiracleSettings();
  void RefreshTextUI();
  void CheckNeedResource();
  void MenuNewBuildingShow();
  void MenuStudyShow();
  void CloseAllMenu();
  // The Esc or Back key: closes everything that is open and answers true; false when nothing was open.
  bool CloseOnBack();

 private:
  void CloseRewardPanels();
  Routine LoadingCor();
  Routine SetupMiracleSettingsCor();
};

}  // namespace hex

#pragma once
// The screen interface of a level: the four stock counters with their rates, the loading screen, the build
// menu with its building cards grouped by terrain, and the research menu with its research cards.
//
// It also holds what rewarded videos pay through: the reward panel (free money, food, wood or stone, a
// construction speed-up or doubled mining for one video), the chest's panel, the payouts, and the two timed
// boosts, each counting down on its HUD panel and shaking that panel every few seconds while it is off.
#include <initializer_list>
#include <string>
#include <vector>

#include "core/type_resource.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/routine.h"

namespace hex {

class ADManager;
class BuildingBuyUIController;
class BuildingData;
class Button;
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
  // The building cards of the build menu exist from now on (they are made in the HUD's start-up).
  static inline Event<UIController> BuildingCardsCreated;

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

  // Rewarded-video entries of the HUD; the ad manager shows and hides them.
  Ref<GameObject> addMoneyBtn;
  Ref<GameObject> addFoodBtn;
  Ref<GameObject> addWoodBtn;
  Ref<GameObject> addStoneBtn;
  Ref<GameObject> speedUpPanel;
  Ref<GameObject> upgadeBtn;

  // The watch buttons of the reward and chest panels and their labels: pressable only while a video is
  // loaded, reading the loading text until then, so a press never closes a panel for nothing.
  std::vector<Ref<Button>> watchButtons;
  std::vector<Ref<RichText>> watchLabels;
  std::string watchText = "Watch video";
  std::string loadingText = "Loading\u2026";

  // Reward panel.
  Ref<GameObject> rewardPanel;
  Ref<RichText> titleRewardPanel;
  Ref<RichText> descriptionRewardPanel;
  Ref<RichText> countRewardPanel;
  double countReward = 0;              // the last resource reward computed, before its minimum
  double countRewardFinal = 0;         // what the next granted resource video pays
  double countRewardSpeedUpFinal = 3;  // minutes of the next speed-up

  // Speed-up group.
  Ref<GameObject> buttonSpeedUp;
  Ref<GameObject> icon2SpeedUp;
  Ref<GameObject> textWrapSpeedUp;
  Ref<RichText> textTimeSpeedUp;
  Ref<GameObject> timerWrapSpeedUp;
  Ref<RichText> textTimerSpeedUp;

  // Reward amounts: a share of the ledger's rate, never below the minimum.
  double countRewardCoefficient = 1;
  double minCountRewardMoney = 0;
  double minCountRewardResource = 0;

  // Chest reward panel.
  Ref<GameObject> chestRewardPanel;
  Ref<RichText> countChestRewardPanel;

  // Mining group.
  Ref<GameObject> resourcesMiningPanel;
  double countRewardResourcesMiningFinal = 1;  // minutes of the next mining boost
  Ref<GameObject> buttonResourcesMining;
  Ref<GameObject> icon2ResourcesMining;
  Ref<GameObject> textWrapResourcesMining;
  Ref<RichText> textTimeResourcesMining;
  Ref<GameObject> timerWrapResourcesMining;
  Ref<RichText> textTimerResourcesMining;

  // Which offer is open; at most one, since opening one closes everything first.
  bool rewardPanelSpeedUpConstractionOpen = false;
  bool rewardPanelMoneyOpen = false;
  bool rewardPanelFoodOpen = false;
  bool rewardPanelWoodOpen = false;
  bool rewardPanelStoneOpen = false;
  bool rewardPanelUpgradeOpen = false;  // the upgrade has no panel
  bool rewardPanelChestOpen = false;    // the chest does not age while it is set
  bool rewardPanelResourcesMiningOpen = false;

  // Boosts: each granted one makes the next longer.
  int countSeeRVSpeedUpConstraction = 1;  // speed-ups ended, plus 1
  float speedUpTimerDefault = 120;
  float speedUpTimer = 0;
  float speedUpVibrationTimer = 0;
  float resourcesMiningTimerDefault = 30;
  float resourcesMiningTimer = 0;
  float resourcesMiningVibrationTimer = 0;

  // The chest's offer per resource: computed from the rate, and paid (never below a third of the minimum).
  double countRewardMoneyForChest = 0;
  double countRewardFinalMoneyForChest = 0;
  double countRewardFoodForChest = 0;
  double countRewardFinalFoodForChest = 0;
  double countRewardWoodForChest = 0;
  double countRewardFinalWoodForChest = 0;
  double countRewardStoneForChest = 0;
  double countRewardFinalStoneForChest = 0;

  // Panels that idle boosts shake to draw the eye, this often.
  static constexpr float kShakeEverySeconds = 5;

  void Fields(FieldVisitor& v) override;
  void Start() override;
  // The boosts' countdowns and the idle panels' shakes.
  void FixedUpdate() override;
  // The watch buttons follow whether a video is loaded while a reward panel is open.
  void Update() override;

  void SetupBuildingsCards();
  void SetupStudyCards();
  void SetupBuildingsSettings();
  void SetupMiracleSettings();
  // The era's Miracle is affordable and waits for a plain tile to be placed on (none is being built).
  bool MiracleWaitsForPlainTile() const;
  void ClosePopupMiracle();
  void RefreshTextUI();
  void CheckNeedResource();
  void MenuNewBuildingShow();
  void MenuStudyShow();
  void CloseAllMenu();
  // The Esc or Back key: closes everything that is open and answers true; false when nothing was open.
  bool CloseOnBack();

  // "Money", "Food", "Wood", "Stone", "SpeedUp Constraction" or "Resources Mining".
  void OpenRewardPanel(const std::string& typeResource);
  void OpenChestRewardPanel();
  // The watch button of both panels: asks for the open offer's video, then closes everything.
  void OpenRewardPanelButton();
  void ButtonRewardUpgrade();
  void CollectReward(TypeResource typeResource);
  void CollectRewardUpgrade();
  void CollectRewardSpeedUpConstraction();
  void CollectRewardChest();
  void NoThanksChestButton();
  void CollectRewardResourcesMining();

  // A countdown as minutes and rounded seconds, two digits each: 125.3 reads "02:05", 119.6 "01:60".
  static std::string CountdownText(float seconds);

 private:
  void CloseRewardPanels();
  void RefreshWatchButtons();
  bool RewardPanelOpen() const;
  // The least a video pays of this resource.
  double LeastReward(TypeResource resource) const;
  void RunSpeedUp(float dt);
  void RunResourcesMining(float dt);
  static void ShowBoostOffer(std::initializer_list<Ref<GameObject>> offer, const Ref<GameObject>& countdown,
                             bool offered);
  void ShakeWhenDue(float& vibrationTimer, const Ref<GameObject>& panel, float dt);
  Routine LoadingCor();
  Routine SetupMiracleSettingsCor();
};

}  // namespace hex

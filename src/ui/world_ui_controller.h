#pragma once
// The three world panels over a tapped tile: the open-tile panel with the tile's price, the building panel
// with its upgrade and destroy actions, and the capital panel. Only one is open at a time.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"

namespace hex {

class ADManager;
class BuildingController;
class BuildingData;
class Button;
struct Holdings;
class Image;
class LevelController;
class PricesController;
class ResourcesController;
class RichText;
class TileController;
class TutorialController;
class UIController;
class UISpecificationsItem;

class WorldUIController : public Component {
  HEX_COMPONENT(WorldUIController);

 public:
  // A tile was bought or a building upgraded: the stock counters follow.
  static inline Event<WorldUIController> RefreshTextUI;
  // A tile was bought: opening prices follow the new number of open tiles.
  static inline Event<WorldUIController> ChangeCoefficientPriceOpenTile;
  // A building was destroyed or upgraded: building prices and upgrade markers follow.
  static inline Event<WorldUIController> ChangeCoefficientPriceBuilding;

  Ref<LevelController> levelController;
  Ref<ResourcesController> resourcesController;
  Ref<PricesController> pricesController;
  Ref<TutorialController> tutorialController;
  Ref<ADManager> aDManager;
  Ref<TileController> tileController;

  // Open-tile panel.
  Ref<GameObject> openTile;
  Ref<Button> buttonOpenTile;
  Ref<Image> imageOpenTile;
  Color colorEnableImageOpenTile;
  Color colorDisableImageOpenTile;
  Ref<RichText> textPriceOpenTile;

  // Shared by the building and capital panels.
  std::vector<std::string> nameEra;
  Color enableUpgradeColor;
  Color disableUpgradeColor;
  Color notUpgradeColor;
  Ref<GameObject> templateSpecificationsItemExtraction;
  Ref<BuildingController> buildingController;
  Ref<BuildingData> nextBuildingData;

  Ref<GameObject> transformOpenTile;
  Ref<GameObject> transformIsBuilding;
  double priceFinalOpenTile = 0;
  bool openTileShow = false;
  bool buildingShow = false;
  bool capitalShow = false;

  // Building panel.
  Ref<GameObject> isBuilding;
  Ref<RichText> textTitleIsBuilding;
  Ref<RichText> currentEraBuilding;
  Ref<RichText> nextEraBuilding;
  Ref<GameObject> extractionSpecificationBuilding;
  Ref<GameObject> consumptionSpecificationBuilding;
  Ref<GameObject> extractionWrap;
  std::vector<Ref<GameObject>> specificationsItemExtractionGO;
  std::vector<Ref<UISpecificationsItem>> specificationsItemExtraction;
  Ref<GameObject> consumptionWrap;
  Ref<GameObject> templateSpecificationsItemConsumption;
  std::vector<Ref<GameObject>> specificationsItemConsumptionGO;
  std::vector<Ref<UISpecificationsItem>> specificationsItemConsumption;
  Ref<RichText> countExtractionSpecificationBuilding;
  Ref<RichText> countNextExtractionSpecificationBuilding;
  Ref<RichText> countConsumptionSpecificationBuilding;
  Ref<RichText> countNextConsumptionSpecificationBuilding;
  Ref<Image> nextExtractionBuilding;
  Ref<Image> nextConsumptionBuilding;
  Ref<GameObject> titleBoosterGO;
  Ref<RichText> titleBooster;
  Ref<RichText> textConstractionBuildingUpgrade;
  Ref<RichText> textPriceIsBuildingUpgrade;
  Ref<Button> buttonIsBuildingUpgrade;
  Ref<Image> imageIsBuildingUpgrade;
  Color colorEnableImageIsBuildingUpgrade;
  Color colorDisableImageIsBuildingUpgrade;
  Ref<GameObject> plugIsBuildingUpgrade;
  Ref<Button> buttonIsBuildingUpgradeADS;
  Ref<GameObject> plugIsBuildingUpgradeADS;
  Ref<GameObject> plugTextIsBuildingUpgrade;
  Ref<GameObject> notEnoughFoodText;
  Ref<GameObject> plugMaxAgeReached;
  // Destroying gives nothing back, so the first tap on Destroy only asks: the button reads the confirm text
  // and a second tap within the window destroys.
  Ref<RichText> textDestroy;
  std::string destroyText = "Destroy";
  std::string destroyConfirmText = "Confirm";
  float destroyConfirmSeconds = 3;
  // One per consumption entry of the next era's record; a list of flags is not a field.
  std::vector<bool> doneConsumption;
  bool alldoneConsumption = false;
  float fullBuildingPanelHeight = 0;  // read from the content on the first opening
  float priceFinalBuildingUpgrade = 0;

  // Capital panel.
  Ref<GameObject> capital;
  Ref<RichText> textTitleCapital;
  Ref<RichText> currentEraCapital;
  Ref<RichText> nextEraCapital;
  Ref<GameObject> extractionWrapCapital;
  std::vector<Ref<GameObject>> specificationsItemExtractionGOCapital;
  std::vector<Ref<UISpecificationsItem>> specificationsItemExtractionCapital;
  Ref<RichText> countExtractionSpecificationCapital;
  Ref<RichText> countNextExtractionSpecificationCapital;
  Ref<Image> nextExtractionCapital;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  void Start() override;
  // A Destroy waiting for its second tap goes back to asking once its window has passed.
  void Update() override;

  void OpenTileShow(Vec3 positionTile);
  void OpenTileBuy();
  void CheckNeedResource();
  void CloseAllWorldCanvas();
  void isBuildingShow(Vec3 positionTile);
  void CapitalShow(Vec3 positionTile);
  void UpgradeBuilding();
  void UpgradeADSBuilding();
  // The Destroy button: the first tap asks for a second one, which destroys.
  void DestroyBuilding();
  bool DestroyAwaitsConfirmation() const { return destroyAskedAt_ >= 0; }

  // The record of the same kind for the next era: the first entry of `current`'s variants named its kind
  // followed by its era + 1; none when no entry matches (a building of the last era has none).
  static BuildingData* NextEraRecord(const BuildingData& current);

 private:
  // The era's name, or an empty text for an era the list has no name for.
  std::string EraName(float era) const;
  UIController* HUD() const;
  // The player's stocks and the ledger's figures, as the price rules read them.
  Holdings PlayerHoldings() const;
  static double AddedConsumption(const BuildingController& now, const BuildingData& next, size_t i);
  void HideAllPanels();
  void CheckOpenTile();
  void CheckBuilding();
  // The price of upgrading the open building, from the current building prices.
  float UpgradePrice() const;
  // Steps 2 onwards of an upgrade; the money, if any, is taken before.
  void UpgradeToNextEra();
  void ResetBuildingPanel();
  void FillBuildingPeople(const BuildingData& next);
  void FillBuildingBoosters(const BuildingData& current, const BuildingData& next);
  void FillBuildingExtraction(const BuildingData& next);
  void FillBuildingConsumption(const BuildingData& next);
  void ShowUpgradeTime(const BuildingData& next);
  // The last era (or a building without a next-era record): no next column and no upgrade.
  void ShowNoNextEra();
  void FitBuildingPanel();
  void PulseUpgradeButtonFor(bool pulse);
  void ShowCapitalLines(const BuildingData& next);
  void ShowUpgradeButtons(bool shown);
  void ColourNextColumn(Color color);
  static void AddLine(GameObject* pattern, GameObject* wrap, std::vector<Ref<GameObject>>& objects,
                      std::vector<Ref<UISpecificationsItem>>& items, const std::string& text);
  static void ClearLines(std::vector<Ref<GameObject>>& objects,
                         std::vector<Ref<UISpecificationsItem>>& items);
  void ResetDestroyConfirmation();

  double destroyAskedAt_ = -1;  // game time of the first tap; below 0 when none waits
};

}  // namespace hex

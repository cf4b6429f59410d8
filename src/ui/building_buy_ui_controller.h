#pragma once
// A card of the build menu: one building kind in the player's era, what it produces and consumes, its
// price and construction time, and the button that builds it on the selected tile.
#include <string>
#include <vector>

#include "core/type_resource.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"

namespace hex {

class BuildingData;
class Button;
struct Holdings;
class Image;
class RichText;
class UIController;
class UISpecificationsItem;

class BuildingBuyUIController : public Component {
  HEX_COMPONENT(BuildingBuyUIController);

 public:
  // A building was bought: building prices and upgrade markers follow.
  static inline Event<BuildingBuyUIController> ChangeCoefficientPriceBuilding;

  Ref<UIController> uIController;
  Ref<BuildingData> buildingData;
  std::vector<std::string> nameEra;
  Ref<RichText> textTitle;
  Ref<Image> imageStatus;
  Color colorEnableImage;
  Color colorDisableImage;
  Ref<Image> imageBuilding;
  Ref<GameObject> plug;
  Ref<GameObject> plugTextGO;
  Ref<RichText> plugText;
  std::string textLockedByTutorial = "tutorial's next steps";
  Ref<GameObject> extractionWrap;
  Ref<GameObject> templateSpecificationsItemExtraction;
  std::vector<Ref<GameObject>> specificationsItemExtractionGO;
  std::vector<Ref<UISpecificationsItem>> specificationsItemExtraction;
  Ref<GameObject> pricesWrap;
  Ref<GameObject> templateSpecificationsItemPrices;
  std::vector<Ref<GameObject>> specificationsItemPricesGO;
  std::vector<Ref<UISpecificationsItem>> specificationsItemPrices;
  Ref<RichText> textConstraction;
  Ref<RichText> textPrices;
  Ref<GameObject> titleBoosterGO;
  Ref<RichText> titleBooster;
  Ref<Button> button;
  // One per price entry and one per consumption entry; lists of flags are not fields.
  std::vector<bool> done;
  std::vector<bool> doneConsumption;
  bool alldone = false;
  bool alldoneConsumption = false;
  std::vector<float> priceFinal;
  std::string textForNeed;
  bool enableButtonBuilding = false;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;

  void StartSetup();
  void SetupSpecifications();
  void CheckBuy();
  void RefreshTextNeed();
  void EnableButtonBuilding(bool result);
  // A locked card's cover names the era that opens it, or, when the tutorial holds it in an era already
  // reached, textLockedByTutorial.
  void ShowLockedByTutorial(bool byTutorial);
  void Buy();

 private:
  void ChooseEraRecord();
  void ResetRequirements();
  // The name of the era nearest to `era`; empty for an era the list does not name.
  std::string EraName(float era) const;
  void AddExtractionLine(std::string text);
  void ShowBoosterTitle(const char* title);
  std::string ExtractionText(TypeResource type, float count) const;
  // The production percentage research has added to the kind (on the building template).
  float ResearchBonusOfKind() const;
  std::string ConstructionTimeText() const;
  // Prices and requirements as they stand now; true when the card may be bought. With
  // `outlineUncovered` the consumption lines show which rates fall short.
  bool CheckRequirements(bool outlineUncovered);
  void ComputePrices(const Holdings& holdings);
  void CheckConsumption(const Holdings& holdings, bool outlineUncovered);
};

}  // namespace hex

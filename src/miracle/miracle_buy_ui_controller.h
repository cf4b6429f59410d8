#pragma once
// The wonder of the current era: its purchase, placement, construction and completion. Two copies of the
// Miracle widget show it: the outer one on the HUD, whose button opens a pop-up that says whether a free
// plain tile exists, and the inner one in the build menu of open ground, whose button pays for the Miracle
// and places it on the tile the menu is open for. Completing it moves the player into the next era.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace hex {

class BuildingData;
class Button;
class Image;
class RichText;
class Slider;
class TileController;
class TutorialController;
class UIController;

class MiracleBuyUIController : public Component {
  HEX_COMPONENT(MiracleBuyUIController);

 public:
  // A Miracle was completed: building prices and upgrade markers follow the new era.
  static inline Event<MiracleBuyUIController> ChangeCoefficientPriceBuilding;
  // A Miracle was completed and the era changed: analytics reports the completed era.
  static inline Event<MiracleBuyUIController> MiracleCompliteReported;
  // The era's Miracle was bought: its construction begins.
  static inline Event<MiracleBuyUIController> MiracleBoughtReported;

  // The tutorial's Miracle pointer marks the cheapest buyable tile that costs less than this.
  static constexpr float kPointerPriceCeiling = 1000;
  static constexpr int kPointerStageTutorial = 7;
  static constexpr float kCompletionSeconds = 0.25f;
  static constexpr float kSaluteSeconds = 3;
  static constexpr float kReadyColourSeconds = 0.75f;
  static constexpr float kReadyScale = 0.95f;
  static constexpr float kReadyScaleSeconds = 0.5f;

  // References.
  Ref<UIController> uIController;
  Ref<TutorialController> tutorialController;
  Ref<TileController> lowestTC;
  Ref<BuildingData> buildingData;

  // The outer widget, on the HUD.
  Ref<Image> imageBuilding;
  Ref<Slider> sliderMiracle;
  Ref<RichText> textSliderMiracle;
  Ref<Button> buttonMiracle;
  Ref<Button> buttonMiracle2;
  Ref<Image> backgroundMiracle;
  Color colorBackgroundMiracleDefault = Color::White();
  Color colorBackgroundMiracleReady = Color::White();
  Ref<Image> fillMiracle;
  Color fillMiracleDefault = Color::White();
  Color fillMiracleReady = Color::White();
  // The build button's caption, and what it reads while the Miracle is built.
  Ref<RichText> textButtonMiracle;
  std::string captionBuild = "Build the Miracle";
  std::string captionUnderConstruction = "Under construction";

  // The inner widget, in the build menu.
  Ref<Image> imageInnerBuilding;
  Ref<Slider> sliderInnerMiracle;
  Ref<RichText> textSliderInnerMiracle;
  Ref<Button> buttonInnerMiracle;
  Ref<Button> buttonInnerMiracle2;
  Ref<Image> fillInnerMiracle;
  Ref<Image> backgroundInnerMiracle;
  Ref<Image> imageButtonInnerMiracle;
  Color colorEnable = Color::White();
  Color colorDisable = Color::White();

  // The pop-up and the texts.
  Ref<GameObject> popupMiracle;
  Ref<GameObject> textPopupMiracle1;  // no free tile
  Ref<GameObject> textPopupMiracle2;  // a free tile exists
  Ref<RichText> textConstraction;
  Ref<RichText> textPrices;
  Ref<RichText> textNeedResources;
  Ref<GameObject> wrapMiracle1;
  Ref<GameObject> wrapMiracle2;

  // State. One flag and one price per price entry; lists of flags are not fields.
  bool haveTileForMiracle = false;
  bool readyMiracle = false;
  std::vector<bool> done;
  bool alldone = false;
  std::vector<float> priceFinal;
  bool constractionMiracle = false;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  // While the Miracle is built, the HUD widget follows its construction.
  void Update() override;

  // Chooses the era's record and lays the Miracle's widgets out.
  void StartSetup();
  // Recomputes prices and requirements and switches between the ready and the default look.
  void CheckBuy();
  void RefreshTextPrices();
  void ReadyMiracle();
  void NotReadyMiracle();
  // The outer button: looks for a free plain tile and opens the pop-up that says so.
  void ButtonMiracle();
  void ClosePopupMiracle();
  // The inner button: pays for the Miracle and builds it on the tile the build menu is open for.
  void ButtonInnerMiracle();
  // A tile has started building the Miracle of the era.
  void ConstractionMiracle();
  // The Miracle of the era is complete: the era change follows.
  void MiracleComplite();

  // An open plain tile with nothing on it and nothing being built.
  static bool IsFreeTileForMiracle(const TileController& tile);

 private:
  std::string textForPrices;
  Ref<TileController> site_;
  float requiredPeople_ = 0;

  Routine ButtonInnerMiracleCor();
  // The per-era record of the player's era; the list's first record (and hidden widgets) after the last.
  void ChooseEraRecord();
  void ResetRequirements();
  void ComputePrices();
  // The look follows the requirements; nothing switches while a Miracle is being built or none is left.
  void SwitchLook();
  void RefreshSliders();
  // The HUD widget while the Miracle is built: the bar fills with the construction, the price line says
  // how far it has come and the time how long it has left.
  void ShowConstructionProgress();
  TileController* MiracleSite();
  int CountFreeTiles() const;
  void PointTutorialAtCheapestTile();
  void BringInnerWidgetIntoView();
  void RebuildCapital(TileController& capital);
  void FireSalute(const TileController& capital);
  bool EraHasMiracle() const;
};

}  // namespace hex

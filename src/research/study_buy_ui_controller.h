#pragma once
// A card of the research menu: one research, the levels bought, its effect now and after the next level,
// the price of that level and the button that buys it.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"

namespace hex {

class Button;
class Image;
class PricesController;
class RichText;
class Slider;
class StudyData;
class UIController;

class StudyBuyUIController : public Component {
  HEX_COMPONENT(StudyBuyUIController);

 public:
  // A research level was bought and saved; the argument is the research number.
  static inline Event<StudyBuyUIController, int> ChangeStudyProgression;

  Ref<UIController> uIController;
  Ref<StudyData> studyData;
  int numberStudy = 0;
  Ref<RichText> textTitle;
  Ref<RichText> textDescription;
  Ref<RichText> textPrice;
  Ref<RichText> textSliderProgress;
  Ref<RichText> textProgress;
  Ref<RichText> plugText;
  std::string textLockedByTutorial = "tutorial's next steps";
  Ref<Image> imageStatus;
  Color colorEnableImage;
  Color colorDisableImage;
  Ref<Slider> sliderProgress;
  Ref<Image> imageStudy;
  std::vector<std::string> nameEra;
  Ref<GameObject> plug;
  Ref<GameObject> plugTextGO;
  Ref<GameObject> buttonText1;
  Ref<GameObject> buttonText2;
  Ref<GameObject> buttonText3;
  Ref<Button> button;
  float priceFinal = 0;
  bool enableButtonBuilding = false;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;

  void StartSetup();
  void EnableButtonBuilding(bool result);
  // A locked card's cover names the era that opens it, or, when the tutorial holds it in an era already
  // reached, textLockedByTutorial.
  void ShowLockedByTutorial(bool byTutorial);
  void CheckBuy();
  void RefreshStudyUI();
  void Buy();

 private:
  // The player's level of this research; none when the research number has no entry.
  float* CurrentLevel() const;
  bool IsComplete() const;
  bool CanBuyNextLevel() const;
  float ResearchDiscount() const;
  float NextLevelPrice(float level, float discount) const;
  PricesController* Prices() const;
  std::string EraName(float era) const;
};

}  // namespace hex

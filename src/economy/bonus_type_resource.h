#pragma once
// The bonus pop-up over a building: a pulsing resource icon to tap, and the amount label that rises from
// it once the bonus is paid.
#include <string>
#include <vector>

#include "core/type_resource.h"
#include "platform/component.h"

namespace hex {

class BonusResourceController;
class Image;
class RichText;

class BonusTypeResource : public Component {
  HEX_COMPONENT(BonusTypeResource);

 public:
  static constexpr float kLabelRise = 4;
  static constexpr float kLabelRiseSeconds = 1.25f;
  static constexpr float kParticleSeconds = 2;

  Ref<BonusResourceController> bonusResourceController;
  int numTypeResource = 0;                           // icon index: 0 money, 1 food, 2 wood, 3 stone
  Ref<Image> imageBonusTypeResource;                 // the pulsing icon, also the tap target
  std::vector<std::string> spriteBonusTypeResource;  // the four icons, by icon index
  Ref<GameObject> templateParticleBonusTypeResource;
  Ref<GameObject> canvas;  // holds the amount label
  Ref<RichText> textCanvas;

  void Fields(FieldVisitor& v) override;
  // Shows the icon of numTypeResource.
  void Start() override;

  // A tap on the icon: its button's click list in the pop-up's template runs this.
  void TouchButton();
  // Shows `count` on the label, detaches it from the pop-up and lets it rise, then destroys it.
  void CanvasEnabled(float count);
  void CanvasDestroy();

  // The icon index of a stock kind; -1 for any other kind.
  static int IconIndexOf(TypeResource typeResource);
};

}  // namespace hex

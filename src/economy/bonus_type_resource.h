#pragma once
// The bonus pop-up over a building: a pulsing resource icon to tap, and the amount label that rises from
// it once the bonus is paid. Both sit a fixed number of pixels above the tile's upgrade marker, so the
// marker stays in sight, and the tap area around the icon is a finger wide whatever the pulse does.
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
  // A short rise, so the amount stays over its own building and never reaches the next one.
  static constexpr float kLabelRise = 0.6f;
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
  // "+112 <sprite name=Food>": the amount paid and the icon of the stock it went to.
  std::string AmountText(float count) const;
  // Shows AmountText(count) on the label, detaches it from the pop-up and lets it rise, then destroys it.
  void CanvasEnabled(float count);
  void CanvasDestroy();

  // The icon index of a stock kind; -1 for any other kind.
  static int IconIndexOf(TypeResource typeResource);
};

}  // namespace hex

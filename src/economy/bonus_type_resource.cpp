/*
 * Shows the bonus icon, passes the tap on and sends off the amount label. A tap goes from
 * TouchButton to the bonus controller, which calls back into CanvasEnabled and then destroys the
 * pop-up. Whatever must remain visible after that, the particle and the label, therefore lives
 * outside the pop-up and has its own end arranged here.
 */
#include "economy/bonus_type_resource.h"

#include "core/game_helper.h"
#include "core/resource_table.h"
#include "economy/bonus_resource_controller.h"
#include "platform/image.h"
#include "platform/rich_text.h"
#include "platform/tween_service.h"
#include "platform/world.h"

namespace hex {

namespace {

// A free function, so the end of the rise can use it without needing the component.
void DestroyLabel(World& world, const Ref<GameObject>& label) {
  if (label) world.Destroy(label.Get());
}

}  // namespace

void BonusTypeResource::Fields(FieldVisitor& v) {
  v("bonusResourceController", bonusResourceController);
  v("numTypeResource", numTypeResource);
  v("imageBonusTypeResource", imageBonusTypeResource);
  v("spriteBonusTypeResource", spriteBonusTypeResource);
  v("templateParticleBonusTypeResource", templateParticleBonusTypeResource);
  v("canvas", canvas);
  v("textCanvas", textCanvas);
  // The button's click list in the template finds the tap by this name, so renaming it would cut
  // the connection.
  v.Operation("TouchButton", [this] { TouchButton(); });
}

// An index outside the table leaves just the number: index 2 adds the Wood sprite, while -1 adds
// nothing.
std::string BonusTypeResource::AmountText(float count) const {
  std::string text = "+" + GameHelper::PriceFormat(count);
  if (numTypeResource >= 0 && static_cast<size_t>(numTypeResource) < kStockKinds.size())
    text += " <sprite name=" + std::string(kStockKinds[static_cast<size_t>(numTypeResource)].name) + ">";
  return text;
}

// The sprite list must keep the order of kStockKinds, because this place in the table also selects
// the sprite: Stone gives 3, People gives -1.
int BonusTypeResource::IconIndexOf(TypeResource typeResource) {
  return StockKindIndex(typeResource);
}

void BonusTypeResource::Start() {
  if (!imageBonusTypeResource) return;
  // The sign is tested before the cast, as a negative number would turn into a huge index. An
  // index without a sprite keeps the image as it is.
  if (numTypeResource >= 0 && static_cast<size_t>(numTypeResource) < spriteBonusTypeResource.size())
    imageBonusTypeResource->sprite = spriteBonusTypeResource[static_cast<size_t>(numTypeResource)];
}

void BonusTypeResource::TouchButton() {
  if (templateParticleBonusTypeResource && imageBonusTypeResource) {
    const Transform& icon = imageBonusTypeResource->GetTransform();
    GameObject* particle =
        GetWorld().Instantiate(*templateParticleBonusTypeResource, icon.Position(), icon.Rotation());
    GetWorld().Destroy(particle, kParticleSeconds);
  }
  // Comes last because the controller destroys this pop-up during the call; the particle above
  // needs the icon's position first.
  if (bonusResourceController) bonusResourceController->TouchButtonBonusTypeResource();
}

// With kLabelRise at 0.6, a label at height 2 ends at 2.6 after 1.25 seconds and is then
// destroyed.
void BonusTypeResource::CanvasEnabled(float count) {
  if (!canvas) return;
  canvas->SetActive(true);
  if (textCanvas) textCanvas->SetText(AmountText(count));
  // Detached, the label outlives the pop-up, which is destroyed right after the tap.
  canvas->SetParent(nullptr, true);
  World& world = GetWorld();
  // A copy of the reference for the closing callback, which must not read the canvas member of a
  // component that is gone.
  const Ref<GameObject> label = canvas;
  // The pop-up, and this component with it, is gone long before the rise ends, so the end of the rise
  // destroys the label itself instead of calling CanvasDestroy on a destroyed component.
  world.GetTweens()
      .MoveYTo(label.Get(), label->GetTransform().Position().y + kLabelRise, kLabelRiseSeconds)
      .OnComplete([&world, label] { DestroyLabel(world, label); });
}

void BonusTypeResource::CanvasDestroy() {
  DestroyLabel(GetWorld(), canvas);
}

}  // namespace hex

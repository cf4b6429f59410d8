#include "map/building_progress.h"

#include "platform/image.h"
#include "platform/tween_service.h"
#include "platform/world.h"

namespace hex {

void BuildingProgress::Fields(FieldVisitor& v) {
  v("imageProgress", imageProgress);
}

void BuildingProgress::DestroyInst() {
  if (imageProgress) GetWorld().GetTweens().Kill(&imageProgress->GetGameObject());
  GetWorld().Destroy(&GetGameObject());
}

void BuildingProgress::InstantiateBuildingProgress(float timeConstruction) {
  Image* image = imageProgress.Get();
  if (!image) return;
  Ref<Image> fill = image;
  GetWorld()
      .GetTweens()
      .FloatTo(
          &image->GetGameObject(), [fill] { return fill ? fill->FillAmount() : 1.0f; },
          [fill](float amount) {
            if (fill) fill->SetFillAmount(amount);
          },
          1.0f, timeConstruction)
      .SetEase(Ease::Linear)
      .OnComplete([self = Ref<BuildingProgress>(this)] {
        if (self) self->DestroyInst();
      });
}

}  // namespace hex

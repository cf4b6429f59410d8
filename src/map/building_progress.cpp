/*
 * Runs a linear fill on the image and destroys the bar's whole object when the fill completes or
 * DestroyInst is called.
 */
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
  // Without an image no fill starts, so the bar stays until DestroyInst is called.
  if (!imageProgress) return;
  GetWorld()
      .GetTweens()
      .FillAmountTo(imageProgress.Get(), 1.0f, timeConstruction)
      .SetEase(Ease::Linear)
      .OnComplete([self = Ref<BuildingProgress>(this)] {
        if (self) self->DestroyInst();
      });
}

}  // namespace hex

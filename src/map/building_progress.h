#pragma once
// The bar over a tile under construction; its image's fill shows how far the construction has come.
#include "platform/component.h"

namespace hex {

class Image;

class BuildingProgress : public Component {
  HEX_COMPONENT(BuildingProgress);

 public:
  Ref<Image> imageProgress;

  void Fields(FieldVisitor& v) override;

  // Stops the fill's animations and removes the bar.
  void DestroyInst();
  // Fills the bar from where it is to full over `timeConstruction` seconds, then removes it.
  void InstantiateBuildingProgress(float timeConstruction);
};

}  // namespace hex

#pragma once
// The chest the ad manager places on the map: tapping it offers its resources for a video.
#include "platform/component.h"

namespace hex {

class ADManager;

class ChestADS : public Component {
  HEX_COMPONENT(ChestADS);

 public:
  // Set by the ad manager when it places the chest.
  Ref<ADManager> aDManager;

  void Fields(FieldVisitor& v) override;

  void OpenChestRewardPanelButton();
};

}  // namespace hex

#pragma once
// Switches the inner camera of the camera rig on when the level starts.
#include "platform/component.h"

namespace hex {

class CameraController : public Component {
  HEX_COMPONENT(CameraController);

 public:
  Ref<GameObject> innerCamera;

  void Fields(FieldVisitor& v) override;
  void Start() override;
};

}  // namespace hex

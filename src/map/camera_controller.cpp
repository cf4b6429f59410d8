#include "map/camera_controller.h"

namespace hex {

void CameraController::Fields(FieldVisitor& v) {
  v("innerCamera", innerCamera);
}

void CameraController::Start() {
  // Not built yet.
}

}  // namespace hex

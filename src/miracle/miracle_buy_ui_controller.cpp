#include "miracle/miracle_buy_ui_controller.h"

namespace hex {

void MiracleBuyUIController::Fields(FieldVisitor& v) {
  v.State("readyMiracle", readyMiracle);
  v.State("constractionMiracle", constractionMiracle);
  v.Operation("ClosePopupMiracle", [this] { ClosePopupMiracle(); });
}

void MiracleBuyUIController::StartSetup() {
  // Not built yet.
}

void MiracleBuyUIController::CheckBuy() {
  // Not built yet.
}

void MiracleBuyUIController::ClosePopupMiracle() {
  // Not built yet.
}

}  // namespace hex

#pragma once
// The wonder of the current era: its purchase, placement, construction and completion.
#include "platform/component.h"
#include "platform/event.h"

namespace hex {

class MiracleBuyUIController : public Component {
  HEX_COMPONENT(MiracleBuyUIController);

 public:
  // A Miracle was completed: building prices and upgrade markers follow the new era.
  static inline Event<MiracleBuyUIController> ChangeCoefficientPriceBuilding;
  static inline Event<MiracleBuyUIController> MiracleCompliteReported;

  bool readyMiracle = false;
  bool constractionMiracle = false;

  void Fields(FieldVisitor& v) override;

  // Chooses the era's record and lays the Miracle's widgets out.
  void StartSetup();
  // Recomputes prices and requirements and switches between the ready and the default look.
  void CheckBuy();
  void ClosePopupMiracle();
  // A tile has started building the Miracle of the era.
  void ConstractionMiracle() {}
  // The Miracle of the era is complete: the era change follows.
  void MiracleComplite() {}
};

}  // namespace hex

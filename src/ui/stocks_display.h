#pragma once
// The four stocks on screen, and a notice when part of the save file could not be read. A plain stand-in
// for the full HUD.
#include "platform/component.h"

namespace hex {

class RichText;

class StocksDisplay : public Component {
  HEX_COMPONENT(StocksDisplay);

 public:
  Ref<RichText> textMoney;
  Ref<RichText> textFood;
  Ref<RichText> textWood;
  Ref<RichText> textStone;
  Ref<RichText> textSaveNotice;
  // Shown when the save file was damaged; the details are in the log.
  std::string saveNotice = "Part of your save file could not be read; the game went on with the rest.";

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};

}  // namespace hex

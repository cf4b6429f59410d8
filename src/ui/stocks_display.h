#pragma once
// The four stocks on screen, and the save notice: what happened to the save file this session, one text
// per case (a damaged file kept aside, part of the file unreadable, progress not being saved and why). A
// tap on the notice hides it until something new happens to the save. A plain stand-in for the full HUD.
#include <string>

#include "platform/component.h"

namespace hex {

class RichText;

// The save notice's texts; "{reason}" in notSaved stands for why the save is not written.
struct SaveNoticeTexts {
  std::string keptAside = "Your save file could not be read. It was kept aside and a new game was started.";
  std::string damaged = "Part of your save file could not be read; the game went on with the rest.";
  std::string notSaved = "Your progress is not being saved: {reason}.";
  std::string tapToClose = "Tap to close.";
};

class StocksDisplay : public Component {
  HEX_COMPONENT(StocksDisplay);

 public:
  // From the player's texts (set by the level loader).
  static inline SaveNoticeTexts saveTexts;

  Ref<RichText> textMoney;
  Ref<RichText> textFood;
  Ref<RichText> textWood;
  Ref<RichText> textStone;
  // The notice's label; a Button on its object hides it when tapped.
  Ref<RichText> textSaveNotice;

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // What the notice says now; empty when the save is in order.
  std::string SaveNoticeText() const;
  void DismissSaveNotice();

 private:
  void RefreshSaveNotice();

  std::string shownNotice_;
  bool dismissed_ = false;
};

}  // namespace hex

/*
 * Keeps a confirmation panel hidden until the interface's askBeforeQuit hook shows it; Leave then
 * ends the game, while Stay or the back key hides it again.
 */
#include "ui/quit_panel.h"

#include "platform/ui_system.h"
#include "platform/world.h"
#include "ui/back_key.h"
#include "ui/ui_text.h"

namespace hex {

void QuitPanel::Fields(FieldVisitor& v) {
  v("panel", panel);
  v.Operation("Leave", [this] { Leave(); });
  v.Operation("Stay", [this] { Stay(); });
}

void QuitPanel::Start() {
  SetShown(panel, false);
  CloseFirstOnBack(GetWorld(), [self = Ref<QuitPanel>(this)] {
    if (!self || !self->Shown()) return false;
    self->Stay();
    return true;
  });
  // Without a panel there is nothing to ask with, so the hook returns false.
  GetWorld().GetUi().askBeforeQuit = [self = Ref<QuitPanel>(this)] {
    if (!self || !self->panel) return false;
    self->Ask();
    return true;
  };
}

void QuitPanel::Ask() {
  SetShown(panel, true);
}

void QuitPanel::Leave() {
  GetWorld().RequestEnd(World::EndRequest::kQuit);
}

void QuitPanel::Stay() {
  SetShown(panel, false);
}

bool QuitPanel::Shown() const {
  return panel && panel->ActiveSelf();
}

}  // namespace hex

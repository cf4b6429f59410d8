/*
 * Fields exposes Build as a named operation for the click list; each of the three references may
 * be unset, and Build then skips that part.
 */
#include "level/demo_build_button.h"

#include "platform/button.h"
#include "platform/rich_text.h"
#include "platform/slider.h"

namespace hex {

void DemoBuildButton::Fields(FieldVisitor& v) {
  v("button", button);
  v("statusLabel", statusLabel);
  v("progress", progress);
  v("builtText", builtText);
  v.Operation("Build", [this] { Build(); });
}

void DemoBuildButton::Build() {
  if (statusLabel) statusLabel->SetText(builtText);
  if (progress) progress->SetValue(progress->MaxValue());
  if (button) button->interactable = false;
}

}  // namespace hex

/*
 * Puts the tutorial's text into the bubble's label, and reports a bubble that was set up without
 * one.
 */
#include "tutorial/tutorial_world_popup.h"

#include "platform/rich_text.h"

namespace hex {

void TutorialWorldPopup::Check(Problems& problems) const {
  if (!textTutorialWorldPopup)
    problems.Add("textTutorialWorldPopup", "the bubble needs a label for its text");
}

void TutorialWorldPopup::SetText(const std::string& text) {
  if (textTutorialWorldPopup) textTutorialWorldPopup->SetText(text);
}

}  // namespace hex

#pragma once
// The tutorial's text bubble over a place on the map.
#include <string>

#include "platform/component.h"

namespace hex {

class RichText;

class TutorialWorldPopup : public Component {
  HEX_COMPONENT(TutorialWorldPopup);

 public:
  Ref<RichText> textTutorialWorldPopup;

  void Fields(FieldVisitor& v) override { v("textTutorialWorldPopup", textTutorialWorldPopup); }
  void Check(Problems& problems) const override;

  void SetText(const std::string& text);
};

}  // namespace hex

#pragma once
// Keeps a list's bottom edge above the ad banner while the banner shows, so the last card's button is never
// under it; with the banner gone the list reaches down as far as it was laid out to.
#include "platform/component.h"

namespace hex {

class BannerInset : public Component {
  HEX_COMPONENT(BannerInset);

 public:
  // Room kept between the list's end and the banner.
  float margin = 0;

  void Fields(FieldVisitor& v) override;
  void Update() override;

  // How far the list's bottom edge is raised now, in screen pixels.
  float Lift() const { return lift_; }

 private:
  float lift_ = 0;
};

}  // namespace hex

#include "platform/image.h"

#include <algorithm>

namespace hex {

const EnumInfo& EnumTraits<ImageFillMethod>::Info() {
  static const EnumInfo info{"ImageFillMethod",
                             {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}}};
  return info;
}

void Image::Fields(FieldVisitor& v) {
  v("color", color);
  v("sprite", sprite);
  v("fillMethod", fillMethod);
  v("fillAmount", fillAmount_);
  v("raycastTarget", raycastTarget);
}

// Clamped on reading too, since a scene file may hold any number.
float Image::FillAmount() const {
  return std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace hex

#include "platform/image.h"

#include <algorithm>
#include <cmath>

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
  v("cornerRadius", cornerRadius);
  v("shadowOffset", shadowOffset);
  v("shadowSoftness", shadowSoftness);
  v("shadowColor", shadowColor);
}

namespace {

void RequireSize(Problems& problems, const char* field, float value) {
  if (!(value >= 0)) problems.Add(field, "must be 0 or more, not " + Problems::Number(value));
}

}  // namespace

void Image::Check(Problems& problems) const {
  RequireSize(problems, "cornerRadius", cornerRadius);
  RequireSize(problems, "shadowSoftness", shadowSoftness);
}

namespace {

// A fraction that is not a number (a 0/0 progress, say) shows nothing rather than reaching the renderer.
float ClampFill(float amount) {
  return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace

// Clamped on reading too, since a scene file may hold any number.
float Image::FillAmount() const {
  return ClampFill(fillAmount_);
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = ClampFill(amount);
}

}  // namespace hex

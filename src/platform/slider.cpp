/*
 * Keeps a value inside a range and mirrors its share of that range in an image's fill. The bound
 * setters end in SetValue, which constrains the stored value and refreshes the image; reading
 * constrains again because Fields exposes the raw members.
 */
#include "platform/slider.h"

#include <algorithm>
#include <cmath>

namespace hex {

void Slider::Fields(FieldVisitor& v) {
  v("fillImage", fillImage);
  v("wholeNumbers", wholeNumbers);
  v("minValue", minValue_);
  v("maxValue", maxValue_);
  v("value", value_);
}

float Slider::Constrain(float value) const {
  if (std::isnan(value)) return minValue_;
  if (wholeNumbers) value = std::nearbyint(value);
  // std::clamp needs ordered bounds, so the upper one is raised to the minimum. Clamping comes
  // after rounding: 2.6 with a maximum of 2.5 rounds to 3 and ends at 2.5.
  return std::clamp(value, minValue_, std::max(minValue_, maxValue_));
}

float Slider::Value() const {
  return Constrain(value_);
}

float Slider::NormalizedValue() const {
  float range = maxValue_ - minValue_;
  if (range <= 0) return 0;
  return (Value() - minValue_) / range;
}

void Slider::SetValue(float value) {
  value_ = Constrain(value);
  UpdateFill();
}

void Slider::SetMinValue(float min) {
  minValue_ = min;
  maxValue_ = std::max(maxValue_, min);
  SetValue(value_);
}

void Slider::SetMaxValue(float max) {
  maxValue_ = max;
  minValue_ = std::min(minValue_, max);
  SetValue(value_);
}

void Slider::UpdateFill() {
  Image* fill = fillImage.Get();
  if (!fill) return;
  if (fill->fillMethod == ImageFillMethod::None) fill->fillMethod = ImageFillMethod::Horizontal;
  fill->SetFillAmount(NormalizedValue());
}

}  // namespace hex

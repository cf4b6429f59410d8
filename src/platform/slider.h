#pragma once
// A progress bar: a value between a minimum and a maximum, shown by the fill of an image.
#include "platform/component.h"
#include "platform/image.h"

namespace hex {

class Slider : public Component {
  HEX_COMPONENT(Slider);

 public:
  // Filled to the slider's share; a fill image without a fill method is filled from the left.
  Ref<Image> fillImage;
  bool wholeNumbers = false;  // values are rounded to whole numbers

  void Fields(FieldVisitor& v) override;
  void Awake() override { UpdateFill(); }

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  // Always between the minimum and the maximum.
  float Value() const;
  // 0 at the minimum, 1 at the maximum (0 when they are equal).
  float NormalizedValue() const;
  void SetValue(float value);
  // Changing a bound keeps the value inside the new range (a maximum below the minimum moves the minimum).
  void SetMinValue(float min);
  void SetMaxValue(float max);

 private:
  float Constrain(float value) const;
  void UpdateFill();

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
};

}  // namespace hex

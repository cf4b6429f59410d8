#pragma once
// A picture (or a plain coloured rectangle) filling its RectTransform.
#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace hex {

// How a partly filled image is cut: None draws it whole whatever fillAmount says.
enum class ImageFillMethod { None, Horizontal, Vertical, Radial360 };
template <>
struct EnumTraits<ImageFillMethod> {
  static const EnumInfo& Info();
};

class Image : public Component {
  HEX_COMPONENT(Image);

 public:
  Color color = Color::White();
  // A picture name: an icon's or a content picture's; empty draws a plain rectangle of `color`.
  std::string sprite;
  ImageFillMethod fillMethod = ImageFillMethod::None;
  // Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
  bool raycastTarget = true;

  void Fields(FieldVisitor& v) override;

  float FillAmount() const;  // 0..1
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace hex

#pragma once
// A picture (or a plain coloured rectangle) filling its RectTransform.
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/problems.h"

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
  // Rounded corners, in the element's own units (0: square corners). A radius larger than half the
  // shorter side is drawn as half of it, which makes a pill.
  float cornerRadius = 0;
  // A drop shadow of the element's shape, drawn behind it: moved by `shadowOffset` (x right, y up) and
  // blurred over `shadowSoftness` units. No shadow while both are zero.
  Vec2 shadowOffset;
  float shadowSoftness = 0;
  Color shadowColor{0, 0, 0, 0.35f};

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;

  float FillAmount() const;  // 0..1
  bool HasShadow() const { return shadowSoftness > 0 || shadowOffset.x != 0 || shadowOffset.y != 0; }
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace hex

#include "ui/banner_inset.h"

#include <algorithm>

#include "platform/ad_service.h"
#include "platform/rect_transform.h"
#include "platform/world.h"

namespace hex {

void BannerInset::Fields(FieldVisitor& v) {
  v("margin", margin);
}

// The bottom edge moves up and the top edge stays: the element loses the lift's height and its pivot
// moves by the share of the lift below it.
void BannerInset::Update() {
  auto* rt = GetComponent<RectTransform>();
  GameObject* parent = GetGameObject().Parent();
  std::optional<UiFrame> parentFrame = parent ? FrameOf(*parent) : std::nullopt;
  if (!rt || !parentFrame || parentFrame->scale.y <= 0) return;
  const float banner = GetWorld().GetAds().BannerHeight();
  const float laidOutBottom = rt->ScreenRect().y - lift_;
  const float wanted = banner > 0 ? std::max(0.0f, banner + margin - laidOutBottom) : 0.0f;
  if (wanted == lift_) return;
  const float change = (wanted - lift_) / parentFrame->scale.y;
  rt->sizeDelta.y -= change;
  Vec2 position = rt->AnchoredPosition();
  position.y += change * (1 - rt->pivot.y);
  rt->SetAnchoredPosition(position);
  lift_ = wanted;
}

}  // namespace hex

/*
 * Hands one endless, even-paced height tween to the tween service at start; nothing here runs per
 * frame.
 */
#include "promo/rising_resource.h"

#include "platform/easing.h"
#include "platform/problems.h"
#include "platform/tween_service.h"
#include "platform/world.h"

namespace hex {

void RisingResource::Fields(FieldVisitor& v) {
  v.Optional("rise", rise);
  v.Optional("seconds", seconds);
}

void RisingResource::Check(Problems& problems) const {
  if (!(seconds > 0)) problems.Add("seconds", "must be more than 0");
}

void RisingResource::Start() {
  // Relative to the starting height: from 2, the default rise ends at 3.2.
  float top = GetTransform().Position().y + rise;
  GetWorld().GetTweens().MoveYTo(&GetGameObject(), top, seconds).SetEase(Ease::Linear).SetLoops(-1);
}

}  // namespace hex

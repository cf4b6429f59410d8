/*
 * Shrinks the object at start, then leaves its growth to a tween and its removal to a delayed
 * destroy of equal length.
 */
#include "promo/self_removing_effect.h"

#include "platform/problems.h"
#include "platform/tween_service.h"
#include "platform/world.h"

namespace hex {

void SelfRemovingEffect::Fields(FieldVisitor& v) {
  v("lifeSeconds", lifeSeconds);
  v.Optional("startScale", startScale);
}

void SelfRemovingEffect::Check(Problems& problems) const {
  if (!(lifeSeconds > 0)) problems.Add("lifeSeconds", "must be more than 0 seconds, or the effect stays");
}

void SelfRemovingEffect::Start() {
  World& world = GetWorld();
  Transform& transform = GetTransform();
  // Read before the shrink, as the tween ends here: 2 becomes 0.8, then grows back.
  Vec3 full = transform.LocalScale();
  transform.SetLocalScale(full * startScale);
  world.GetTweens().ScaleTo(&GetGameObject(), full, lifeSeconds);
  world.Destroy(&GetGameObject(), lifeSeconds);
}

}  // namespace hex

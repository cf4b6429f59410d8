/*
 * Hands a component's enable switches, routines and delayed calls to its world, which runs them.
 */
#include "platform/component.h"

#include "platform/world.h"

namespace hex {

Component::~Component() {
  EndLife();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, during destruction or under an inactive object only the flag changes, and no
  // hook runs from here.
  if (!awoken_ || destroying_ || !gameObject_->ActiveInHierarchy()) return;
  if (enabled && !enabledCalled_)
    GetWorld().RunOnEnable(this);
  else if (!enabled && enabledCalled_)
    GetWorld().RunOnDisable(this);
}

void Component::StartCoroutine(Routine routine) {
  GetWorld().AddRoutine(this, routine.Release());
}

void Component::StopAllCoroutines() {
  GetWorld().StopRoutines(this);
}

void Component::Invoke(std::function<void()> action, float delaySeconds) {
  GetWorld().AddDelayedCall(this, std::move(action), delaySeconds);
}

}  // namespace hex

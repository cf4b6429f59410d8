#pragma once
// The game's singletons claim their slot when they wake: the first instance wins and is kept when another
// level loads; a later one destroys its own object.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/world.h"

namespace hex {

// True when `self` is (now) the instance.
template <class T>
bool ClaimSingleton(Ref<T>& instance, T* self) {
  if (instance && instance.Get() != self) {
    self->GetWorld().Destroy(&self->GetGameObject());
    return false;
  }
  instance = self;
  self->GetWorld().KeepAcrossLevels(&self->GetGameObject());
  return true;
}

template <class T>
void ReleaseSingleton(Ref<T>& instance, T* self) {
  if (instance == self) instance.Reset();
}

}  // namespace hex

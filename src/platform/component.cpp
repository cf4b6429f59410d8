#include "platform/component.h"

#include "platform/asset.h"
#include "platform/world.h"

namespace hex {

Component::~Component() {
  EndLife();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awoken_ || destroying_ || !gameObject_->ActiveInHierarchy()) return;
  if (enabled && !enabledCalled_) {
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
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

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = Factories().find(name);
  return it == Factories().end() ? nullptr : it->second();
}

std::unordered_map<std::string, ComponentRegistry::Factory>& ComponentRegistry::Factories() {
  static std::unordered_map<std::string, Factory> factories;
  return factories;
}

std::unique_ptr<Asset> AssetRegistry::Create(const std::string& typeName) {
  auto it = Factories().find(typeName);
  return it == Factories().end() ? nullptr : it->second();
}

std::unordered_map<std::string, AssetRegistry::Factory>& AssetRegistry::Factories() {
  static std::unordered_map<std::string, Factory> factories;
  return factories;
}

}  // namespace hex

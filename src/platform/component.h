#pragma once
// The base of every game component: lifecycle hooks, field declaration, timed routines.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/problems.h"
#include "platform/type_registry.h"

namespace hex {

class Routine;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  virtual const char* TypeName() const = 0;
  virtual void Fields(FieldVisitor&) {}
  // After its fields are loaded from a scene or template file: reports what is wrong with its own values.
  virtual void Check(Problems&) const {}

  // Lifecycle, called by the world: Awake once when the object is first active (at creation during play,
  // after the whole level is built at load); Start once before the first Update; OnDestroy at the end of
  // the frame in which the object or component was destroyed.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // The per-frame calls the frame loop makes on this component: those its class overrides. HEX_COMPONENT
  // works this out from the class itself; a class without it gets both calls.
  enum FrameCall : unsigned { kCallsUpdate = 1, kCallsFixedUpdate = 2 };
  virtual unsigned FrameCalls() const { return kCallsUpdate | kCallsFixedUpdate; }

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const { return gameObject_->GetTransform(); }
  World& GetWorld() const { return gameObject_->GetWorld(); }
  template <class T>
  T* GetComponent() const {
    return gameObject_->GetComponent<T>();
  }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

  // Runs the routine at once up to its first wait; the frame loop resumes it after each wait. It stops
  // when this component is destroyed.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();
  // Calls `action` after `delaySeconds` of frame time, unless this component is destroyed first.
  void Invoke(std::function<void()> action, float delaySeconds);

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroying_ = false;
  bool enabledCalled_ = false;  // awake, enabled and active in the hierarchy: OnEnable was the last call
  bool startQueued_ = false;
  unsigned frameCallEntries_ = 0;  // the frame loop's call lists that hold this component (FrameCall bits)
  uint64_t wakeOrder_ = 0;         // the frame loop calls components in the order they woke
};

// The FrameCall bits of a class, from the types of &Class::Update and &Class::FixedUpdate: a pointer to
// Component's own member means that neither the class nor a base between it and Component overrides it.
template <class UpdatePointer, class FixedUpdatePointer>
constexpr unsigned FrameCallsOf() {
  using Unchanged = void (Component::*)();
  return (std::is_same_v<UpdatePointer, Unchanged> ? 0u : unsigned{Component::kCallsUpdate}) |
         (std::is_same_v<FixedUpdatePointer, Unchanged> ? 0u : unsigned{Component::kCallsFixedUpdate});
}

// Creates components by type name, for scene and template files.
using ComponentRegistry = TypeRegistry<Component>;

// Inside a component class: gives it its type name, registers it for scene files and tells the frame loop
// which per-frame calls the class overrides. Every concrete component class needs its own: copies are made
// by type name, and a class that takes the macro's answers from its base would miss its own Update.
#define HEX_COMPONENT(Class)                                                               \
  HEX_REGISTERED_TYPE(Class, ::hex::ComponentRegistry);                                    \
                                                                                           \
 public:                                                                                   \
  unsigned FrameCalls() const override {                                                   \
    return ::hex::FrameCallsOf<decltype(&Class::Update), decltype(&Class::FixedUpdate)>(); \
  }                                                                                        \
                                                                                           \
 private:                                                                                  \
  static_assert(true)

template <class T>
T* AdaptRefTarget(Object* target) {
  if (auto* t = dynamic_cast<T*>(target)) return t;
  if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* o = dynamic_cast<GameObject*>(target)) return o->GetComponent<T>();
  }
  return nullptr;
}

template <class T>
const char* RefTypeName() {
  if constexpr (requires { T::kTypeName; })
    return T::kTypeName;
  else if constexpr (std::is_same_v<T, GameObject>)
    return "GameObject";
  else
    return "object";
}

}  // namespace hex

#pragma once
// Scene objects: a name, an active flag, a tag, a layer, a transform and an ordered list of children.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace hex {

class Component;
class GameObject;
class World;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p, Touch(); }
  void SetLocalRotation(Quat r) { localRotation_ = r, Touch(); }
  void SetLocalScale(Vec3 s) { localScale_ = s, Touch(); }

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetPositionAndRotation(Vec3 p, Quat r) { SetPosition(p), SetRotation(r); }

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Changes whenever this transform or one of its ancestors moves or is re-parented; lets caches of world
  // placement (colliders, for example) notice that they are stale.
  uint64_t WorldStamp() const;
  // The highest stamp given out so far, by any transform: while it stays the same nothing has moved.
  static uint64_t LastStamp() { return lastVersion_; }

  GameObject& GetGameObject() const { return owner_; }
  Transform* Parent() const;

 private:
  friend class GameObject;
  friend class World;
  // Every change takes a number higher than any given out before, so the highest number along the parent
  // chain changes whenever anything on the chain moves or the chain itself changes.
  // Also notes the object with the world as moved, for caches of placement that are not looked at every
  // frame (the renderer's).
  void Touch();
  static inline uint64_t lastVersion_ = 0;

  GameObject& owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  uint64_t version_ = 0;
};

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name, bool isTemplate);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  World& GetWorld() const { return world_; }
  // Objects of a template are never woken, started or updated: they are the pattern copies are made from.
  bool IsTemplate() const { return isTemplate_; }
  // Destroy() was called; the object stays readable until the end of the frame.
  bool IsDestroying() const { return destroying_; }

  GameObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t i) const { return children_[i].get(); }
  int SiblingIndex() const;
  // Moves the object under `parent` (none: to the top of the scene), as the last child. With
  // `keepWorldPlacement` the object stays where it is in the world.
  void SetParent(GameObject* parent, bool keepWorldPlacement = true);
  // Child path "A/B/C" below this object.
  GameObject* FindChild(std::string_view path) const;
  // This object and every descendant, depth first, active or not.
  std::vector<GameObject*> SelfAndDescendants();
  // "/Root/Child/Grandchild".
  std::string Path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t i) const { return components_[i].get(); }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Depth-first from this object; with `includeInactive` false, inactive objects and their subtrees and
  // disabled components are skipped.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    T* found = nullptr;
    VisitComponents(includeInactive, [&](Component* c) {
      found = dynamic_cast<T*>(c);
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> all;
    VisitComponents(includeInactive, [&](Component* c) {
      if (auto* t = dynamic_cast<T*>(c)) all.push_back(t);
      return false;
    });
    return all;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

 private:
  friend class World;
  friend class Transform;
  template <class F>
  bool VisitComponents(bool includeInactive, F&& visit);
  bool ComponentCounts(Component* c, bool includeInactive) const;
  // Recomputes the active-in-hierarchy flag of this subtree (after the own flag or the parent changed) and
  // tells the world about every object whose flag changed.
  void PropagateActivation(bool wasActive);
  void RecomputeActiveInHierarchy(std::vector<GameObject*>& changed);
  std::unique_ptr<GameObject> DetachFromParent();

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool activeInHierarchy_ = true;  // kept up to date: read for every component in every frame
  bool isTemplate_;
  bool destroying_ = false;
  bool movedNoted_ = false;  // in the world's list of moved objects
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class F>
bool GameObject::VisitComponents(bool includeInactive, F&& visit) {
  if (!includeInactive && !ActiveInHierarchy()) return false;
  for (auto& c : components_)
    if (ComponentCounts(c.get(), includeInactive) && visit(c.get())) return true;
  for (auto& child : children_)
    if ((includeInactive || child->active_) && child->VisitComponents(includeInactive, visit)) return true;
  return false;
}

}  // namespace hex

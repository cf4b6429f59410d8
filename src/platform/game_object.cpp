/*
 * Keeps the tree of scene objects: who owns whom, where each one is and whether it is active. An
 * object is owned by one list at a time, and SetParent moves that ownership. World placement is
 * worked out on demand by walking up the parents, while changes to it pass through Touch, which
 * stamps them and notes the object with the world. The active-in-hierarchy flag is stored instead,
 * so it has to be pushed down the subtree after a change.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/ui_system.h"
#include "platform/world.h"

namespace hex {

// --- Transform -------------------------------------------------------------------------------------------

Transform* Transform::Parent() const {
  return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

Vec3 Transform::Position() const {
  const Transform* p = Parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::Rotation() const {
  const Transform* p = Parent();
  return p ? p->Rotation() * localRotation_ : localRotation_;
}

// Multiplies the scales along the chain without regard to rotation, so under a rotated parent with
// uneven scale it is only an approximation.
Vec3 Transform::LossyScale() const {
  const Transform* p = Parent();
  return p ? p->LossyScale().Scaled(localScale_) : localScale_;
}

// Scales, rotates, then moves into the parent's space, and lets the parent do the same. At local
// position (10, 0, 0) with scale 2 and no rotation, (1, 0, 0) becomes (12, 0, 0) there.
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + localRotation_ * local.Scaled(localScale_);
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in the opposite order, ancestors first: with the same numbers, 12 gives
// (12 - 10) / 2 = 1. An axis with zero scale has no inverse and yields 0 rather than infinity.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* parent = Parent();
  Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  Vec3 v = localRotation_.Inverse() * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = Parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  const Transform* p = Parent();
  SetLocalRotation(p ? p->Rotation().Inverse() * world : world);
}

void Transform::Touch() {
  version_ = ++lastVersion_;
  // The stamp above is renewed on every change, but the flag keeps an object from being listed
  // twice. Descendants that move along are not listed themselves.
  if (owner_.movedNoted_ || owner_.isTemplate_) return;
  owner_.movedNoted_ = true;
  owner_.world_.movedObjects_.push_back(&owner_);
}

uint64_t Transform::WorldStamp() const {
  uint64_t stamp = 0;
  for (const Transform* t = this; t; t = t->Parent()) stamp = std::max(stamp, t->version_);
  return stamp;
}

// --- GameObject ------------------------------------------------------------------------------------------

GameObject::GameObject(World& world, std::string name, bool isTemplate)
    : world_(world), name_(std::move(name)), isTemplate_(isTemplate), transform_(*this) {}

GameObject::~GameObject() {
  EndLife();
  // Cleared by hand to fix the order: left to the language, the components would be destroyed
  // before the children.
  children_.clear();
  components_.clear();
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  bool was = activeInHierarchy_;
  active_ = active;
  PropagateActivation(was);
}

// A parent's flag is written before its children read it. A child switched off itself stays false
// when the parent toggles, so its subtree is left alone.
void GameObject::RecomputeActiveInHierarchy(std::vector<GameObject*>& changed) {
  bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // nothing below changes either
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (auto& child : children_) child->RecomputeActiveInHierarchy(changed);
}

void GameObject::PropagateActivation(bool wasActive) {
  // The flag of this object may already hold the new value (an object created under an inactive parent).
  activeInHierarchy_ = wasActive;
  // All flags of the subtree are settled before anyone is told, so the first call already sees the
  // final state.
  std::vector<GameObject*> changed;
  RecomputeActiveInHierarchy(changed);
  if (isTemplate_) return;
  if (!changed.empty()) world_.GetUi().OnObjectChanged(*this);
  for (GameObject* o : changed)
    o->activeInHierarchy_ ? world_.OnObjectActivated(o) : world_.OnObjectDeactivated(o);
}

int GameObject::SiblingIndex() const {
  if (!parent_) {
    for (size_t i = 0; i < world_.RootCount(); ++i)
      if (world_.Root(i) == this) return static_cast<int>(i);
    return -1;
  }
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPlacement) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so an object cannot be put under itself either.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read while the old parent is still linked. Scale is not carried over, so the size in the world
  // can change.
  Vec3 position = transform_.Position();
  Quat rotation = transform_.Rotation();
  bool wasActive = activeInHierarchy_;
  std::unique_ptr<GameObject> self = DetachFromParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else {
    world_.roots_.push_back(std::move(self));
  }
  if (keepWorldPlacement) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
  }
  // Needed even without the setters above: otherwise a new chain of parents could leave WorldStamp
  // unchanged.
  transform_.Touch();
  PropagateActivation(wasActive);
  world_.GetUi().OnObjectReparented(*this);
}

// The caller must keep the result, since dropping it destroys the object. Relies on the object
// being in the chosen list.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  auto& siblings = parent_ ? parent_->children_ : (isTemplate_ ? world_.templates_ : world_.roots_);
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

// Empty parts are skipped, so "/A//B" equals "A/B", and an empty path gives this object. Among
// children of equal name only the first is followed, even if a later one holds the rest of the
// path.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& c : current->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<GameObject*>(current);
}

std::vector<GameObject*> GameObject::SelfAndDescendants() {
  std::vector<GameObject*> all;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    all.push_back(o);
    // Pushed in reverse so that the first child is popped first: children B and C of A come out as
    // A, B, B's descendants, C.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return all;
}

std::string GameObject::Path() const {
  std::string path;
  for (const GameObject* o = this; o; o = o->parent_) path = "/" + o->name_ + path;
  return path;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  // A component added to an object on its way out goes with it and never wakes.
  c->destroying_ = destroying_;
  components_.push_back(std::move(component));
  world_.GetUi().OnObjectChanged(*this);
  // Told last, when the component is linked and already in the list.
  if (!isTemplate_) world_.OnComponentAdded(c);
  return c;
}

bool GameObject::ComponentCounts(Component* c, bool includeInactive) const {
  return includeInactive || c->Enabled();
}

}  // namespace hex

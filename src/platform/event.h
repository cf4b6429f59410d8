#pragma once
// Static multicast events. The class that owns an event is the only one that raises or clears it; any object
// may listen, for as long as it lives:
//
//   class BuildingController : public Component {
//     static inline Event<BuildingController, BuildingController*> AddBuildingToControll;
//     void SetupBuilding() { ... AddBuildingToControll.Raise(this); }    // compiles only in the owner
//   };
//   BuildingController::AddBuildingToControll.Subscribe(this, [this](BuildingController* b) { ... });
//
// A subscription holds its subscriber's life token. Once the subscriber's life has ended (a world object's
// ends when the world frees it, at the end of the frame it was destroyed in) its handler is never called
// again, and the next raise or subscription drops it together with what the handler captured. So nothing
// has to unsubscribe when it is destroyed; Unsubscribe, by id or by subscriber, is for a subscriber that
// stops listening while it lives on.
//
// A raise calls the handlers in subscription order, over the list as it stood when the raise began:
// - a handler subscribed during the raise is first called by the next raise;
// - a handler whose subscription ends during the raise (its subscriber destroyed, or unsubscribed, by an
//   earlier handler) is not called: no handler runs after its subscription has ended.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace hex {

// Lets a test stand in for an owner class not written yet; defined on the test side only
// (tests/economy/event_test_access.h), so game code cannot reach it.
struct EventTestAccess;

// What every file may do with an event: listen, stop listening, count the listeners.
template <class... Args>
class EventListeners {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;

  EventListeners() = default;
  EventListeners(const EventListeners&) = delete;
  EventListeners& operator=(const EventListeners&) = delete;

  // A subscriber already destroyed is not added; its id names no subscription.
  Id Subscribe(const Object& subscriber, Handler handler) {
    const Id id = ++lastId_;
    if (!subscriber.IsAlive()) return id;
    auto next = LiveCopy();
    next->push_back(std::make_shared<Subscription>(id, subscriber.LifeToken(), std::move(handler)));
    list_ = std::move(next);
    return id;
  }
  Id Subscribe(const Object* subscriber, Handler handler) {
    return Subscribe(*subscriber, std::move(handler));
  }

  void Unsubscribe(Id id) {
    End([id](const Subscription& s) { return s.id == id; });
  }
  // Every subscription of `subscriber`.
  void Unsubscribe(const Object& subscriber) {
    const std::weak_ptr<const void> life = subscriber.LifeToken();
    End([&life](const Subscription& s) { return SameLife(s.life, life); });
  }
  void Unsubscribe(const Object* subscriber) { Unsubscribe(*subscriber); }

  // Subscriptions whose subscriber still lives.
  size_t SubscriberCount() const {
    size_t live = 0;
    if (list_)
      for (const auto& s : *list_) live += s->Live();
    return live;
  }

 protected:
  void RaiseToListeners(Args... args) {
    // Holding the list keeps this raise's snapshot (and every handler in it) alive while handlers change
    // the event.
    const std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    for (const auto& s : *snapshot)
      if (s->Live()) s->handler(args...);
    DropEnded();
  }
  void ClearListeners() {
    if (list_)
      for (const auto& s : *list_) s->ended = true;
    list_.reset();
  }

 private:
  struct Subscription {
    Subscription(Id id, std::weak_ptr<const void> life, Handler handler)
        : id(id), life(std::move(life)), handler(std::move(handler)) {}
    bool Live() const { return !ended && !life.expired(); }

    Id id;
    std::weak_ptr<const void> life;
    Handler handler;
    bool ended = false;
  };
  using List = std::vector<std::shared_ptr<Subscription>>;

  static bool SameLife(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
  }
  // The live subscriptions in a new list, so a raise in progress keeps its own.
  std::shared_ptr<List> LiveCopy() const {
    auto next = std::make_shared<List>();
    if (list_)
      for (const auto& s : *list_)
        if (s->Live()) next->push_back(s);
    return next;
  }
  template <class Pred>
  void End(Pred ends) {
    if (!list_) return;
    for (const auto& s : *list_)
      if (ends(*s)) s->ended = true;
    list_ = LiveCopy();
  }
  void DropEnded() {
    if (!list_) return;
    for (const auto& s : *list_)
      if (!s->Live()) {
        list_ = LiveCopy();
        return;
      }
  }

  std::shared_ptr<List> list_;
  Id lastId_ = 0;

  friend struct EventTestAccess;
};

// An event owned by `Owner`: only `Owner` raises or clears it.
template <class Owner, class... Args>
class Event : public EventListeners<Args...> {
 private:
  friend Owner;
  void Raise(Args... args) { this->RaiseToListeners(args...); }
  void Clear() { this->ClearListeners(); }
};

}  // namespace hex

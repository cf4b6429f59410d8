#pragma once
// Static multicast events owned by classes:
//
//   static inline Event<BuildingController*> AddBuildingToControll;
//   auto id = AddBuildingToControll.Subscribe(this, [this](BuildingController* b) { ... });
//   AddBuildingToControll.Unsubscribe(this);          // every handler of this subscriber
//   AddBuildingToControll.Raise(building);
//
// Handlers run in subscription order. The handler list is taken when the event is raised, so a handler
// that subscribes or unsubscribes during the call changes only later raises.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hex {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;

  Id Subscribe(const void* subscriber, Handler handler) {
    Id id = ++lastId_;
    entries_ = Copy();
    entries_->push_back({id, subscriber, std::make_shared<Handler>(std::move(handler))});
    return id;
  }
  Id Subscribe(Handler handler) { return Subscribe(nullptr, std::move(handler)); }
  void Unsubscribe(Id id) {
    RemoveIf([id](const Entry& e) { return e.id == id; });
  }
  void Unsubscribe(const void* subscriber) {
    RemoveIf([subscriber](const Entry& e) { return e.subscriber == subscriber; });
  }
  void Clear() { entries_.reset(); }
  size_t SubscriberCount() const { return entries_ ? entries_->size() : 0; }

  void Raise(Args... args) const {
    // Holding the shared list keeps this raise's snapshot alive while handlers change the event.
    std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
    if (!snapshot) return;
    for (const Entry& e : *snapshot) (*e.handler)(args...);
  }

 private:
  struct Entry {
    Id id;
    const void* subscriber;
    std::shared_ptr<Handler> handler;
  };
  std::shared_ptr<std::vector<Entry>> Copy() const {
    return entries_ ? std::make_shared<std::vector<Entry>>(*entries_)
                    : std::make_shared<std::vector<Entry>>();
  }
  template <class Pred>
  void RemoveIf(Pred pred) {
    if (!entries_) return;
    auto next = Copy();
    std::erase_if(*next, pred);
    entries_ = std::move(next);
  }

  std::shared_ptr<std::vector<Entry>> entries_;
  Id lastId_ = 0;
};

}  // namespace hex

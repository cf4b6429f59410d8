/*
 * Tests an event that keeps handlers, each tied to a subscriber object, and calls them when its
 * owner raises it. Announcer stands between the tests and the event: Announce and Tick raise,
 * Reset clears, while subscribing, unsubscribing and counting go straight to its public fields.
 * Most handlers append to a local list, so one comparison checks both which handlers ran and in
 * what order. The later tests change subscriptions from inside a running handler or let the
 * subscriber's life end without an unsubscribe.
 */
#include "platform/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/world.h"

namespace hex {
namespace {

// The owner of the events under test: the only class that can raise or clear them.
class Announcer {
 public:
  Event<Announcer, int> changed;
  Event<Announcer> ticked;

  void Announce(int value) { changed.Raise(value); }
  void Tick() { ticked.Raise(); }
  void Reset() { ticked.Clear(); }
};

// The requirement must depend on the template parameter: an inaccessible Raise then makes the
// concept false, where the same expression on a concrete type would not compile.
template <class E>
concept RaisableFromOutside = requires(E& event) {
  event.Raise();
};
template <class E>
concept ClearableFromOutside = requires(E& event) {
  event.Clear();
};
static_assert(!RaisableFromOutside<Event<Announcer>>);
static_assert(!ClearableFromOutside<Event<Announcer>>);

// b holds two handlers, so removal by id and by subscriber can be told apart: dropping bFirst
// leaves 21 and 23 in the second raise, and dropping a leaves only 33 in the third.
TEST(EventTest, HandlersRunInSubscriptionOrderUntilUnsubscribed) {
  Announcer owner;
  Object a, b;
  std::vector<int> calls;
  owner.changed.Subscribe(a, [&](int v) { calls.push_back(v * 10 + 1); });
  const auto bFirst = owner.changed.Subscribe(b, [&](int v) { calls.push_back(v * 10 + 2); });
  owner.changed.Subscribe(b, [&](int v) { calls.push_back(v * 10 + 3); });
  owner.Announce(1);
  owner.changed.Unsubscribe(bFirst);
  owner.Announce(2);
  owner.changed.Unsubscribe(a);
  owner.Announce(3);
  EXPECT_EQ(calls, (std::vector<int>{11, 12, 13, 21, 23, 33}));
}

TEST(EventTest, ClearEndsEverySubscription) {
  Announcer owner;
  Object listener;
  int calls = 0;
  owner.ticked.Subscribe(listener, [&] { ++calls; });
  owner.Reset();
  owner.Tick();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(owner.ticked.SubscriberCount(), 0u);
}

TEST(EventTest, ADestroyedSubscriberIsNeverCalled) {
  Announcer owner;
  std::vector<std::string> calls;
  Object first;
  auto second = std::make_unique<Object>();
  auto third = std::make_unique<Object>();
  owner.ticked.Subscribe(first, [&] {
    calls.push_back("first");
    third.reset();  // later in this raise's list
  });
  owner.ticked.Subscribe(*second, [&] { calls.push_back("second"); });
  owner.ticked.Subscribe(*third, [&] { calls.push_back("third"); });
  // One subscriber dies before the raise and the other during it. The count must fall to 2 here,
  // before any raise has run.
  second.reset();
  EXPECT_EQ(owner.ticked.SubscriberCount(), 2u);
  owner.Tick();
  owner.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
  EXPECT_EQ(owner.ticked.SubscriberCount(), 1u);
}

TEST(EventTest, ASubscriptionMadeDuringARaiseRunsFromTheNextRaise) {
  Announcer owner;
  Object listener;
  std::vector<char> calls;
  bool subscribed = false;
  owner.ticked.Subscribe(listener, [&] {
    calls.push_back('a');
    // The flag lets only the first raise add the 'b' handler; without it each raise would add one
    // more.
    if (!subscribed) owner.ticked.Subscribe(listener, [&] { calls.push_back('b'); });
    subscribed = true;
  });
  owner.Tick();
  EXPECT_EQ(calls, (std::vector<char>{'a'}));
  owner.Tick();
  EXPECT_EQ(calls, (std::vector<char>{'a', 'a', 'b'}));
}

// Unsubscribing ends a subscription at once, in the raise under way too.
TEST(EventTest, AHandlerUnsubscribedDuringARaiseIsNotCalledByIt) {
  struct Case {
    const char* name;
    bool byId;
  } cases[] = {{"by id", true}, {"by subscriber", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Announcer owner;
    Object first, later;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference and so reads the value
    // stored once the second Subscribe has returned.
    Event<Announcer>::Id laterId = 0;
    owner.ticked.Subscribe(first, [&] {
      calls.push_back("first");
      if (c.byId)
        owner.ticked.Unsubscribe(laterId);
      else
        owner.ticked.Unsubscribe(later);
    });
    laterId = owner.ticked.Subscribe(later, [&] { calls.push_back("later"); });
    owner.Tick();
    owner.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
  }
}

TEST(EventTest, AHandlerCanUnsubscribeItselfAndStillFinishItsCall) {
  Announcer owner;
  Object listener;
  std::vector<int> calls;
  Event<Announcer, int>::Id id = 0;
  auto held = std::make_shared<int>(7);  // state the handler owns, read after unsubscribing
  // id is captured by reference because its value exists only after Subscribe returns; held is
  // captured by copy so that the closure owns a share.
  id = owner.changed.Subscribe(listener, [&, held](int v) {
    owner.changed.Unsubscribe(id);
    calls.push_back(v + *held);
  });
  // Leaves the closure as sole owner of the 7, so the read after Unsubscribe relies on the running
  // handler being kept until it returns: 1 + 7 gives 8.
  held.reset();
  owner.Announce(1);
  owner.Announce(2);
  EXPECT_EQ(calls, (std::vector<int>{8}));
}

// Whatever a handler captured is released once its subscriber is gone, by the next raise or subscription.
TEST(EventTest, ADroppedHandlerReleasesWhatItCaptured) {
  struct Case {
    const char* name;
    void (*next)(Announcer&, const Object&);
  } cases[] = {{"next raise", [](Announcer& owner, const Object&) { owner.Tick(); }},
               {"next subscription",
                [](Announcer& owner, const Object& other) { owner.ticked.Subscribe(other, [] {}); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Announcer owner;
    Object other;
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = captured;
    {
      Object listener;
      owner.ticked.Subscribe(listener, [captured] { ++*captured; });
      // The closure now holds the only strong reference, so watch expires exactly when the event
      // drops the handler.
      captured.reset();
    }
    EXPECT_FALSE(watch.expired());  // still in the list until the event is touched
    c.next(owner, other);
    EXPECT_TRUE(watch.expired());
  }
}

// A world object's life ends when the world frees it at the end of the frame, not when Destroy is asked.
TEST(EventTest, AWorldObjectListensUntilTheWorldFreesIt) {
  Announcer owner;
  World world;
  GameObject* object = world.CreateObject("Listener");
  int calls = 0;
  owner.ticked.Subscribe(object, [&] { ++calls; });
  world.Destroy(object);
  owner.Tick();
  EXPECT_EQ(calls, 1);
  world.Step(0.001f);
  owner.Tick();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(owner.ticked.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace hex

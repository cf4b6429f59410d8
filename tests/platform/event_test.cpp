#include <gtest/gtest.h>

#include <vector>

#include "platform/event.h"

namespace hex {
namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderAndUnsubscribeBySubscriber) {
  Event<int> event;
  std::vector<int> calls;
  int a = 0, b = 0;
  event.Subscribe(&a, [&](int v) { calls.push_back(v * 10 + 1); });
  event.Subscribe(&b, [&](int v) { calls.push_back(v * 10 + 2); });
  event.Raise(1);
  event.Unsubscribe(&a);
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{11, 12, 22}));
}

TEST(EventTest, ChangesDuringARaiseAffectOnlyLaterRaises) {
  Event<> event;
  std::vector<char> calls;
  Event<>::Id selfId = 0;
  selfId = event.Subscribe([&] {
    calls.push_back('a');
    event.Unsubscribe(selfId);                       // unsubscribes itself
    event.Subscribe([&] { calls.push_back('c'); });  // and adds another
  });
  int other = 0;
  event.Subscribe(&other, [&] {
    calls.push_back('b');
    event.Unsubscribe(&other);
  });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));
  event.Raise();
  EXPECT_EQ(calls, (std::vector<char>{'a', 'b', 'c'}));
}

}  // namespace
}  // namespace hex

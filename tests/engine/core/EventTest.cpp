#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Event.h"

using namespace engine;
using ::testing::ElementsAre;

TEST(EventTest, SubscribersRunInOrderAndChangesDuringBroadcastAreSafe) {
  Event<bool> pause;
  std::vector<std::string> calls;
  SubscriptionId second = 0;
  SubscriptionId self = 0;
  pause.Subscribe([&](bool p) {
    calls.push_back(std::string("first:") + (p ? "1" : "0"));
    pause.Unsubscribe(second);                                           // a later one leaves
    pause.Subscribe([&](bool) { calls.push_back("added"); });            // joins next time
  });
  second = pause.Subscribe([&](bool) { calls.push_back("second"); });
  self = pause.Subscribe([&](bool) {
    calls.push_back("self");
    pause.Unsubscribe(self);  // removes itself while running
  });
  pause.Invoke(true);
  EXPECT_THAT(calls, ElementsAre("first:1", "self"));
  calls.clear();
  pause.Invoke(false);
  EXPECT_THAT(calls, ElementsAre("first:0", "added"));
}

TEST(EventTest, OwnersDropAllTheirSubscriptions) {
  Event<int> e;
  int a = 0, b = 0;
  int ownerA = 0, ownerB = 0;
  e.Subscribe([&](int v) { a += v; }, &ownerA);
  e.Subscribe([&](int v) { a += 10 * v; }, &ownerA);
  e.Subscribe([&](int v) { b += v; }, &ownerB);
  e.UnsubscribeOwner(&ownerA);
  e.Invoke(1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(e.HasSubscriber(&ownerA));
  EXPECT_EQ(e.count(), 1u);
}

TEST(EventTest, ClearAndUnsubscribeOutsideABroadcastRemoveEverything) {
  Event<> e;
  int calls = 0;
  for (int i = 0; i < 3; ++i) e.Subscribe([&] { ++calls; });
  e.Clear();
  e.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(e.count(), 0u);
  int owner = 0;
  e.Subscribe([&] { ++calls; }, &owner);
  e.Subscribe([&] { ++calls; }, &owner);
  e.UnsubscribeOwner(&owner);
  e.Invoke();
  EXPECT_EQ(calls, 0);
}

// A handler may destroy the event itself (a button whose click unloads the scene holding it), even
// from inside a nested broadcast: the broadcast stops there and nothing reads the freed event.
TEST(EventTest, AHandlerMayDestroyTheEventItIsCalledFrom) {
  auto owner = std::make_unique<Event<int>>();
  std::vector<std::string> calls;
  owner->Subscribe([&](int depth) {
    calls.push_back("first:" + std::to_string(depth));
    if (depth == 0) {
      owner->Invoke(1);  // nested: the destruction below happens inside it
    } else {
      owner.reset();
    }
  });
  owner->Subscribe([&](int depth) { calls.push_back("second:" + std::to_string(depth)); });
  owner->Invoke(0);
  EXPECT_EQ(owner, nullptr);
  EXPECT_THAT(calls, ElementsAre("first:0", "first:1"));
}

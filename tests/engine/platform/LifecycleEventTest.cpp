/*
 * Checks how LifecycleEvent keeps its subscriber list, both between broadcasts and while one is
 * running. Each test logs calls as strings in a vector, so one comparison covers who ran, in what
 * order and who stayed silent.
 */
#include "engine/platform/LifecycleEvent.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(LifecycleEvent, ClearAndUnsubscribeRemoveExactlyWhatTheySay) {
  LifecycleEvent<int> event;
  std::vector<std::string> calls;
  auto a = event.Subscribe([&](int v) { calls.push_back(fmt::format("a{}", v)); });
  event.Subscribe([&](int v) { calls.push_back(fmt::format("b{}", v)); });
  auto c = event.Subscribe([&](int v) { calls.push_back(fmt::format("c{}", v)); });
  event.Invoke(1);
  event.Unsubscribe(c);
  event.Unsubscribe(a);
  event.Invoke(2);
  EXPECT_EQ(event.count(), 1u);
  event.Clear();
  event.Invoke(3);
  EXPECT_EQ(event.count(), 0u);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "b2"}));
}

TEST(LifecycleEvent, ChangesDuringABroadcastAreSafe) {
  LifecycleEvent<> event;
  std::vector<std::string> calls;
  // Declared ahead of the subscriptions because the first lambda captures both by reference and
  // reads them only during Invoke, when both ids have been assigned.
  LifecycleEvent<>::Id self = 0, later = 0;
  self = event.Subscribe([&] {
    calls.push_back("self");
    event.Unsubscribe(self);   // removes itself
    event.Unsubscribe(later);  // and one not yet reached
    for (int i = 0; i < 20; ++i)
      event.Subscribe([&] { calls.push_back("new"); });  // grows the list
  });
  later = event.Subscribe([&] { calls.push_back("later"); });
  event.Subscribe([&] { calls.push_back("kept"); });

  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "kept"}));
  calls.clear();
  event.Invoke();
  // The survivor plus the twenty subscribers added during the first broadcast: 1 + 20 = 21, with
  // the older one still first.
  EXPECT_EQ(calls.size(), 21u);
  EXPECT_EQ(calls.front(), "kept");
}

}  // namespace
}  // namespace engine

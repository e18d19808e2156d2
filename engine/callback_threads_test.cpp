/*
 * Stresses one event with four threads that add and remove a listener while a fifth keeps firing
 * it, then checks that no entry is left.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/callback.h"

namespace engine {
namespace {

// Socket and task threads subscribe while the main thread fires.
TEST(EventThreadsTest, SubscribingFromOtherThreadsWhileFiring) {
  Event<int> event;
  std::atomic<int> calls{0};
  std::atomic<bool> done{false};
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  int targets[kThreads];
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Every thread binds the same lambda expression, so only the target's address keeps Remove
      // from taking another thread's entry.
      auto listener = Callback<void(int)>::Bind(&targets[t], [&calls](int) { calls.fetch_add(1); });
      for (int round = 0; round < kRounds; ++round) {
        event.Add(listener);
        EXPECT_TRUE(event.Remove(listener));
      }
    });
  }
  std::thread firing([&] {
    while (!done) event.Invoke(1);
  });
  for (auto& thread : threads) thread.join();
  // Set after the joins, so firing overlaps the subscribing.
  done = true;
  firing.join();
  EXPECT_TRUE(event.empty());
  calls = 0;
  event.Invoke(1);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine

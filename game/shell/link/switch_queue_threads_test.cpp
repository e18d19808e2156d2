/*
 * Passes 20000 integers from a producer thread to the test's own thread and checks that none is
 * lost or reordered.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/shell/link/switch_queue.h"

namespace game {
namespace {

TEST(SwitchQueueTest, HandsEveryItemOverInOrder) {
  SwitchQueue<int> queue(128);
  EXPECT_TRUE(queue.Empty());
  EXPECT_THROW(queue.Pop(), std::out_of_range);
  constexpr int kItems = 20000;
  std::atomic<bool> done{false};
  std::thread producer([&] {
    for (int i = 0; i < kItems; ++i) queue.Push(i);
    done = true;
  });
  std::vector<int> received;
  while (received.size() < kItems) {
    // Read before the switch, so true means every push has already happened and this switch brings
    // over the last items.
    const bool finished = done;
    queue.Switch();
    while (!queue.Empty()) received.push_back(queue.Pop());
    if (finished && queue.Empty()) {
      queue.Switch();
      while (!queue.Empty()) received.push_back(queue.Pop());
      break;
    }
  }
  // Joined before the assertions, which may leave the test early.
  producer.join();
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kItems));
  for (int i = 0; i < kItems; ++i) ASSERT_EQ(received[i], i);
}

}  // namespace
}  // namespace game

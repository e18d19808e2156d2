#include "framework/core/queue_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillon {
namespace {

TEST(QueueListTest, QueueWithIndexedAccess) {
  QueueList<std::string> lines;
  EXPECT_EQ(lines.Enqueue("a"), 0);
  EXPECT_EQ(lines.Enqueue("b"), 1);
  EXPECT_EQ(lines.Enqueue("c"), 2);
  EXPECT_EQ(lines.ToString(), "Count=3");

  lines[1] = "B";
  EXPECT_EQ(lines.GetItem(1), "B");
  EXPECT_EQ(lines.Peek(), "a");
  EXPECT_EQ(lines.Dequeue(), "a");
  EXPECT_EQ(lines.RemoveAt(5), std::nullopt);
  EXPECT_EQ(lines.RemoveAt(1), "c");
  EXPECT_TRUE(lines.Contains("B"));
  EXPECT_TRUE(lines.Remove("B"));
  EXPECT_FALSE(lines.Remove("B"));
  EXPECT_EQ(lines.Count(), 0);

  EXPECT_THROW(lines.Dequeue(), std::out_of_range);
  EXPECT_THROW(lines.Peek(), std::out_of_range);
  EXPECT_THROW(lines[0], std::out_of_range);
}

TEST(QueueListTest, EnumerationVisitsTheItemsPresentWhenItStarts) {
  QueueList<int> queue;
  for (int i : {1, 2, 3}) queue.Enqueue(i);

  std::vector<int> seen;
  for (int item : queue.Enumerate()) {
    seen.push_back(item);
    queue.Enqueue(item * 10);  // appended meanwhile, not visited
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(queue.Count(), 6);
}

}  // namespace
}  // namespace Quillon

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "framework/net/key_stream.h"

namespace Quillon {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One thread refills while another sends frames of varying sizes: the frames still carry one stream.
TEST(KeyStreamThreadsTest, RefillsOnAnotherThreadKeepTheStreamInOrder) {
  const Bytes key = {'K', 'e', 'y'};
  KeyStream stream(std::make_shared<RC4Crypto>(key), 256);
  std::atomic<bool> done{false};
  std::thread refiller([&] {
    while (!done.load()) {
      if (stream.WantsBytes()) stream.Refill(96);
      std::this_thread::yield();
    }
  });
  Bytes sent;
  for (int i = 0; i < 5000; ++i) {
    Bytes frame(4 + static_cast<std::size_t>(i * 37 % 300), 0);
    stream.Apply(frame, 4);
    sent.insert(sent.end(), frame.begin() + 4, frame.end());
  }
  done = true;
  refiller.join();
  Bytes expected(sent.size(), 0);
  RC4Crypto(key).Output(expected);
  EXPECT_EQ(sent, expected);
}

}  // namespace
}  // namespace Quillon

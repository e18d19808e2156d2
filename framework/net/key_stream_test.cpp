/*
 * Checks that KeyStream yields the same bytes as one plain RC4Crypto run, however refills and
 * sends interleave. Send plays a script of steps against a KeyStream and records the frame sizes,
 * from which Expected computes the reference stream. A last test pins the point at which the
 * reservoir asks for more.
 */
#include "framework/net/key_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quillon {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kKey = {'s', 'e', 's', 's', 'i', 'o', 'n'};

// What one cipher gives over the concatenation of the frames' bytes from offset 4 on.
Bytes Expected(const std::vector<std::size_t>& frameSizes) {
  Bytes stream;
  // Frames of 4 bytes or fewer add nothing, so they must not advance the stream either.
  for (std::size_t size : frameSizes) stream.insert(stream.end(), size > 4 ? size - 4 : 0, 0x5A);
  RC4Crypto(kKey).Output(stream);
  return stream;
}

// Steps: a frame of n bytes sent (n > 0), or a refill of up to -n bytes (n < 0).
Bytes Send(std::size_t capacity, const std::vector<int>& steps, std::vector<std::size_t>& frameSizes) {
  KeyStream stream(std::make_shared<RC4Crypto>(kKey), capacity);
  Bytes sent;
  for (int step : steps) {
    if (step < 0) {
      stream.Refill(static_cast<std::size_t>(-step));
      continue;
    }
    // The same filler as in Expected, so the two results compare directly. A step of 0 lands here
    // too and sends an empty frame.
    Bytes frame(static_cast<std::size_t>(step), 0x5A);
    stream.Apply(frame, 4);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + std::min<std::size_t>(4, frame.size())),
              Bytes(std::min<std::size_t>(4, frame.size()), 0x5A));
    frameSizes.push_back(frame.size());
    if (frame.size() > 4) sent.insert(sent.end(), frame.begin() + 4, frame.end());
  }
  return sent;
}

TEST(KeyStreamTest, BytesMadeAheadAndMadeOnTheSpotFormOneStream) {
  struct Case {
    const char* name;
    std::size_t capacity;
    std::vector<int> steps;
  };
  // In the third case 16 bytes are made and the frame of 30 needs 26, so 16 come from the
  // reservoir and 10 straight from the cipher. In the fourth, the 46 bytes of the frame of 50
  // start at index 36: 28 up to the end, then 18 from the start.
  const Case cases[] = {
      {"never refilled", 64, {10, 36, 5, 100}},
      {"from the reservoir only", 64, {-64, 10, 20, 30}},
      {"the reservoir runs dry inside a frame", 64, {-16, 30, 10}},
      {"refills that wrap around the end", 64, {-64, 40, -40, 50, -64, 60, 70}},
      {"a refill stops at the bytes not taken yet", 64, {-64, 20, -64, 64, 4, -1000, 100}},
      {"frames without bytes past the length", 64, {-64, 4, 3, 0, 12}},
      {"small refills between frames", 16, {-3, 9, -5, -7, 20, -16, 13, -1, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::size_t> sizes;
    const Bytes sent = Send(c.capacity, c.steps, sizes);
    EXPECT_EQ(sent, Expected(sizes));
  }
}

TEST(KeyStreamTest, WantsBytesOnceBelowHalf) {
  KeyStream stream(std::make_shared<RC4Crypto>(kKey), 64);
  EXPECT_TRUE(stream.WantsBytes());
  stream.Refill(1000);
  EXPECT_FALSE(stream.WantsBytes());
  Bytes frame(4 + 32, 0);
  stream.Apply(frame, 4);
  EXPECT_FALSE(stream.WantsBytes());  // 32 of 64 left
  // Offset 35 of 36 takes a single byte, leaving 31, the first count below half.
  stream.Apply(frame, 35);
  EXPECT_TRUE(stream.WantsBytes());
}

}  // namespace
}  // namespace Quillon

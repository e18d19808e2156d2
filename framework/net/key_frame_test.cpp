/*
 * Feeds DecodeRC4Key hand-made frames, cut short, whole, followed by other bytes or with a bad
 * length, and checks what is consumed, the error state and the key.
 */
#include "framework/net/key_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/crypto/rc4_crypto.h"
#include "framework/net/testing/test_frames.h"

namespace Quillon {
namespace {

using testing::Hex;
using testing::Text;

TEST(KeyFrameTest, WaitsForTheWholeFrameThenYieldsTheKey) {
  const std::vector<std::uint8_t> frame = testing::KeyFrame("Key");
  for (std::size_t available = 0; available < frame.size(); ++available) {
    SCOPED_TRACE(available);
    const KeyFrame partial = DecodeRC4Key(std::span(frame).first(available), 1024);
    EXPECT_EQ(partial.result.consumed, 0u);
    EXPECT_FALSE(partial.result.Failed());
    EXPECT_TRUE(partial.key.empty());
  }
  // Three bytes of a following packet must neither be counted as consumed nor end up in the key.
  std::vector<std::uint8_t> withPacket = frame;
  withPacket.insert(withPacket.end(), {9, 9, 9});
  const KeyFrame whole = DecodeRC4Key(withPacket, 1024);
  EXPECT_EQ(whole.result.consumed, frame.size());
  ASSERT_EQ(std::vector<std::uint8_t>(whole.key.begin(), whole.key.end()), Text("Key"));
  std::vector<std::uint8_t> data = Text("Plaintext");
  RC4Crypto(whole.key).Output(data);
  // The widely known RC4 test vector for "Key" and "Plaintext", so a key cut one byte off would
  // show here.
  EXPECT_EQ(data, Hex("BBF316E8D940AF0AD3"));
}

TEST(KeyFrameTest, RefusesLengthsWithoutKeyOrPastTheBound) {
  // The last case holds only 8 of its 1025 bytes and still fails, since the bound is checked
  // before the wait.
  const std::vector<std::uint8_t> cases[] = {
      {0, 0, 0, 4},              // no key
      {0, 0, 0, 3, 1},           // shorter than its own length field
      {0xFF, 0xFF, 0xFF, 0xFF},  // negative
      {0, 0, 4, 1, 1, 2, 3, 4},  // 1025 > 1024
  };
  for (const auto& bytes : cases) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    const KeyFrame frame = DecodeRC4Key(bytes, 1024);
    EXPECT_TRUE(frame.result.Failed());
    EXPECT_TRUE(frame.key.empty());
  }
}

}  // namespace
}  // namespace Quillon

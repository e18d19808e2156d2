/*
 * Checks the cipher against fixed ciphertexts and key streams, and against itself. The helpers
 * turn hex or plain text into bytes, and KeyStream reads the raw stream by encrypting zeros. Each
 * cipher object carries its position in the stream from one Output call to the next, so a
 * comparison from the start of the stream needs a fresh object with the same key.
 */
#include "framework/crypto/rc4_crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillon {
namespace {

// Reads two digits per byte, so "0102" gives {1, 2}; a last digit without a partner is dropped.
std::vector<std::uint8_t> Hex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::vector<std::uint8_t> Rc4CryptoBytes(const std::string& text) { return {text.begin(), text.end()}; }

// The key stream is the output over zero bytes.
std::vector<std::uint8_t> KeyStream(RC4Crypto& cipher, std::size_t skip, std::size_t length) {
  // The skipped bytes go through the cipher because its state moves on only by producing output. A
  // skip of 0 makes an empty buffer, for which Output returns at once.
  std::vector<std::uint8_t> discard(skip);
  cipher.Output(discard);
  std::vector<std::uint8_t> stream(length);
  cipher.Output(stream);
  return stream;
}

TEST(RC4CryptoTest, MatchesPublishedVectors) {
  struct Case {
    std::string key, plain, cipherHex;
  };
  const Case cases[] = {
      {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
      {"Wiki", "pedia", "1021BF0420"},
      {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    RC4Crypto cipher(Rc4CryptoBytes(c.key));
    std::vector<std::uint8_t> data = Rc4CryptoBytes(c.plain);
    cipher.Output(data);
    EXPECT_EQ(data, Hex(c.cipherHex));
  }
}

TEST(RC4CryptoTest, MatchesKeyStreamsOfRfc6229AtOffsets) {
  struct Case {
    std::string keyHex;
    std::size_t offset;
    std::string streamHex;
  };
  // The byte at stream offset n is made with i = (n + 1) mod 256, so offset 240 covers i = 241 to
  // 255 and then 0, the wrap of the index, and 4096 starts after sixteen full turns.
  const Case cases[] = {
      {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
      {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
      {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
      {"0102030405060708", 0, "97ab8a1bf0afb96132f2f67258da15a8"},
      {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyHex + " @" + std::to_string(c.offset));
    RC4Crypto cipher(Hex(c.keyHex));
    EXPECT_EQ(KeyStream(cipher, c.offset, 16), Hex(c.streamHex));
  }
}

TEST(RC4CryptoTest, OneStreamRunsOnAcrossCallsAndOffsets) {
  const std::vector<std::uint8_t> key = Rc4CryptoBytes("session key");
  std::vector<std::uint8_t> whole(64, 0x5A);
  RC4Crypto(key).Output(whole);

  RC4Crypto cipher(key);
  std::vector<std::uint8_t> first(24, 0x5A), second(40, 0x5A);
  cipher.Output(first);
  cipher.Output(second, second.size());  // past the end: no change, no advance
  EXPECT_EQ(second, std::vector<std::uint8_t>(40, 0x5A));
  cipher.Output(second);
  first.insert(first.end(), second.begin(), second.end());
  EXPECT_EQ(first, whole);

  // An offset leaves the bytes before it alone and starts the stream at the offset.
  std::vector<std::uint8_t> frame(10, 0x5A);
  RC4Crypto(key).Output(frame, 4);
  EXPECT_EQ(std::vector<std::uint8_t>(frame.begin(), frame.begin() + 4), std::vector<std::uint8_t>(4, 0x5A));
  EXPECT_EQ(std::vector<std::uint8_t>(frame.begin() + 4, frame.end()),
            std::vector<std::uint8_t>(whole.begin(), whole.begin() + 6));
}

TEST(RC4CryptoTest, KeysLongerThan256BytesUseTheirFirst256) {
  std::vector<std::uint8_t> longKey(300);
  for (std::size_t i = 0; i < longKey.size(); ++i) longKey[i] = static_cast<std::uint8_t>(i * 7);
  // KeySchedule reads key[i % size] for i up to 255; with 300 bytes the remainder is i itself, so
  // bytes 256 to 299 are not read.
  RC4Crypto full(longKey);
  RC4Crypto cut(std::span<const std::uint8_t>(longKey).first(256));
  EXPECT_EQ(KeyStream(full, 0, 32), KeyStream(cut, 0, 32));
  EXPECT_THROW(RC4Crypto(std::span<const std::uint8_t>{}), std::invalid_argument);
}

}  // namespace
}  // namespace Quillon

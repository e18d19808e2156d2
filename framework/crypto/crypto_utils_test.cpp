#include "framework/crypto/crypto_utils.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/core/log_capture.h"

namespace Quillon {
namespace {

TEST(CryptoUtilsTest, DigestsMatchPublishedVectors) {
  struct Case {
    const char* text;
    const char* md5;
    const char* sha1;
    const char* sha256;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6",
       "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12",
       "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "c12252ceda8be8994d5fa0290a47231c1d16aae3",
       "f7846f55cf23e14eebeab5b4e1550cad5b509e3348fbc4efa3a1413d393cb650"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CryptoUtils::MD5Encrypt(std::string_view(c.text)), c.md5);
    EXPECT_EQ(CryptoUtils::SHA1Encrypt(std::string_view(c.text)), c.sha1);
    const std::string_view text(c.text);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    EXPECT_EQ(CryptoUtils::MD5Encrypt(std::span<const std::uint8_t>(bytes)), c.md5);
    EXPECT_EQ(CryptoUtils::SHA1Encrypt(std::span<const std::uint8_t>(bytes)), c.sha1);
    EXPECT_EQ(CryptoUtils::SHA256Encrypt(bytes), c.sha256);
    EXPECT_EQ(CryptoUtils::MD5Encrypt16(text), std::string(c.md5).substr(8, 16));
  }
}

TEST(CryptoUtilsTest, StreamDigestsStartAtThePosition) {
  std::istringstream stream("skip:abc");
  stream.seekg(5);
  EXPECT_EQ(CryptoUtils::MD5Encrypt(stream), "900150983cd24fb0d6963f7d28e17f72");
  std::istringstream big(std::string(100000, 'a'));
  EXPECT_EQ(CryptoUtils::SHA1Encrypt(big), CryptoUtils::SHA1Encrypt(std::string(100000, 'a')));
}

TEST(CryptoUtilsTest, Base64) {
  struct Case {
    const char* text;
    const char* base64;
  } cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
               {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\u5361", "5Y2h"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CryptoUtils::Base64Encrypt(c.text), c.base64);
    EXPECT_EQ(CryptoUtils::Base64Decrypt(c.base64), c.text);
  }
  EXPECT_EQ(CryptoUtils::Base64Decrypt("Zm9v\r\nYmFy"), "foobar");
  for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v!mFy", "=Zm9", "Zg==Zg=="}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(CryptoUtils::Base64Decrypt(bad), CryptoError);
  }
}

TEST(CryptoUtilsTest, DesRoundTripsAndMatchesGoldenTexts) {
  // Golden texts from an independent run of DES-CBC with PKCS #7 padding.
  EXPECT_EQ(CryptoUtils::DESEncrypt("hello, world", "12345678"), "oBQ1lel0D1uN929OoACssA==");
  EXPECT_EQ(CryptoUtils::DESEncrypt("hello, world", "12345678", "abcdefgh"), "Ql2ZOTNlbC4JzKWzfG4pxw==");
  EXPECT_EQ(CryptoUtils::DESEncrypt("hello, world", "12345678 and more"), "oBQ1lel0D1uN929OoACssA==");
  for (const char* text : {"", "x", "exactly8", "\u5361\u724c and more text"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CryptoUtils::DESDecrypt(CryptoUtils::DESEncrypt(text, "key-8chr"), "key-8chr"), text);
    EXPECT_EQ(CryptoUtils::DESDecrypt(CryptoUtils::DESEncrypt(text, "key-8chr", "iv-8char"), "key-8chr",
                                      "iv-8char"),
              text);
  }
}

TEST(CryptoUtilsTest, DesFailures) {
  EXPECT_THROW(CryptoUtils::DESEncrypt("x", "short"), CryptoError);
  EXPECT_THROW(CryptoUtils::DESEncrypt("x", "12345678", "iv"), CryptoError);
  EXPECT_THROW(CryptoUtils::DESEncrypt("x", "\u5361\u724c345678"), CryptoError);
  EXPECT_THROW(CryptoUtils::DESDecrypt(CryptoUtils::DESEncrypt("secret", "12345678"), "87654321"),
               CryptoError);
  LogCapture capture("System");
  EXPECT_EQ(CryptoUtils::DESDecrypt("not base64!", "12345678"), std::nullopt);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not a valid Base-64 string"));
}

TEST(CryptoUtilsTest, TripleDesCarriesItsIv) {
  for (const std::string key : {"0123456789abcdef", "0123456789abcdefghijklmn"}) {
    SCOPED_TRACE(key.size());
    const std::string first = CryptoUtils::DES3Encrypt("attack at dawn", key);
    EXPECT_NE(first, CryptoUtils::DES3Encrypt("attack at dawn", key));  // a fresh IV every time
    EXPECT_EQ(CryptoUtils::DES3Decrypt(first, key), "attack at dawn");
    EXPECT_EQ(CryptoUtils::DES3Decrypt(CryptoUtils::DES3Encrypt("", key), key), "");
  }
  EXPECT_THROW(CryptoUtils::DES3Encrypt("x", "too short"), CryptoError);
  EXPECT_THROW(CryptoUtils::DES3Decrypt("x", "too short"), CryptoError);
  LogCapture capture("System");
  EXPECT_EQ(CryptoUtils::DES3Decrypt("not base64!", "0123456789abcdef"), "");
  EXPECT_EQ(CryptoUtils::DES3Decrypt("Zm9v", "0123456789abcdef"), "");
  EXPECT_EQ(capture.Messages(LogLevel::Warning).size(), 2u);
}

TEST(CryptoUtilsTest, Rc4MatchesPublishedVectors) {
  struct Case {
    const char* key;
    const char* text;
    std::vector<std::uint8_t> output;
  } cases[] = {
      {"Key", "Plaintext", {0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3}},
      {"Wiki", "pedia", {0x10, 0x21, 0xBF, 0x04, 0x20}},
      {"Secret",
       "Attack at dawn",
       {0x45, 0xA0, 0x1F, 0x64, 0x5F, 0xC3, 0x5B, 0x38, 0x35, 0x52, 0x54, 0x4B, 0x9B, 0xF5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string_view key(c.key), text(c.text);
    std::vector<std::uint8_t> data(text.begin(), text.end());
    const std::vector<std::uint8_t> keyBytes(key.begin(), key.end());
    const std::span<std::uint8_t> encrypted = CryptoUtils::RC4Encrypt(keyBytes, data);
    EXPECT_EQ(encrypted.data(), data.data());  // the caller's array, changed in place
    EXPECT_EQ(data, c.output);
    CryptoUtils::RC4Decrypt(keyBytes, data);
    EXPECT_EQ(std::string(data.begin(), data.end()), text);
    CryptoUtils::RC4Output(keyBytes, data);
    EXPECT_EQ(data, c.output);
    EXPECT_EQ(CryptoUtils::RC4Decrypt(c.key, CryptoUtils::RC4Encrypt(c.key, c.text)), c.text);
  }
  EXPECT_THROW(CryptoUtils::RC4Encrypt("", "data"), CryptoError);
  std::vector<std::uint8_t> bytes{1, 2, 3};
  EXPECT_THROW(CryptoUtils::RC4Encrypt(std::span<const std::uint8_t>(), bytes), CryptoError);
  EXPECT_THROW(CryptoUtils::RC4Decrypt("key", "%%%"), CryptoError);
}

}  // namespace
}  // namespace Quillon

#include "framework/crypto/ed25519.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/crypto/crypto_utils.h"

namespace Quillon {
namespace {

std::vector<std::uint8_t> FromHex(std::string_view hex) { return CryptoUtils::HexDecode(hex).value(); }
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// RFC 8032, section 7.1, test 2: a one-byte message.
const std::vector<std::uint8_t> kPublicKey =
    FromHex("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
const std::vector<std::uint8_t> kMessage = FromHex("72");
const std::vector<std::uint8_t> kSignature = FromHex(
    "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
    "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00");

TEST(Ed25519Test, VerifiesThePublishedVectorAndNothingAltered) {
  EXPECT_TRUE(Ed25519::Verify(kPublicKey, kMessage, kSignature));

  struct Case {
    const char* what;
    std::vector<std::uint8_t> key, message, signature;
  } cases[] = {
      {"another message", kPublicKey, FromHex("73"), kSignature},
      {"an empty message", kPublicKey, {}, kSignature},
      {"a flipped signature bit", kPublicKey, kMessage, kSignature},
      {"another key", FromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a"), kMessage,
       kSignature},
      {"a short signature", kPublicKey, kMessage, {kSignature.begin(), kSignature.end() - 1}},
      {"a short key", {kPublicKey.begin(), kPublicKey.end() - 1}, kMessage, kSignature},
      {"no signature", kPublicKey, kMessage, {}},
  };
  cases[2].signature[10] ^= 0x01;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Ed25519::Verify(c.key, c.message, c.signature));
  }
}

TEST(Ed25519Test, SignsWithAPemKeyThatOnlyItsOwnPublicKeyVerifies) {
  const std::string pem = Ed25519::GeneratePrivateKeyPem();
  const std::string other = Ed25519::GeneratePrivateKeyPem();
  // Text before the block, such as a comment line, is skipped.
  auto signature = Ed25519::Sign("A development key.\n" + pem, Bytes("scripts"));
  auto publicKey = Ed25519::PublicKeyOf(pem);
  auto otherKey = Ed25519::PublicKeyOf(other);
  ASSERT_TRUE(signature) << signature.error();
  ASSERT_TRUE(publicKey) << publicKey.error();
  ASSERT_TRUE(otherKey) << otherKey.error();

  EXPECT_TRUE(Ed25519::Verify(publicKey.value(), Bytes("scripts"), signature.value()));
  EXPECT_FALSE(Ed25519::Verify(otherKey.value(), Bytes("scripts"), signature.value()));
  EXPECT_FALSE(Ed25519::Verify(publicKey.value(), Bytes("scripts!"), signature.value()));

  for (std::string_view bad : {"", "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Ed25519::Sign(bad, Bytes("x")));
    EXPECT_FALSE(Ed25519::PublicKeyOf(bad));
  }
}

TEST(Ed25519Test, HexRoundTripsAndRefusesWhatIsNoHex) {
  EXPECT_EQ(CryptoUtils::HexEncode(FromHex("00FFa5")), "00ffa5");
  for (std::string_view bad : {"0", "0g", "abc", " 00"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(CryptoUtils::HexDecode(bad).has_value());
  }
  EXPECT_TRUE(CryptoUtils::HexDecode("").value().empty());
}

}  // namespace
}  // namespace Quillon

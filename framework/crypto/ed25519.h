// Ed25519 signatures (OpenSSL's EVP). The client only verifies, with a raw 32-byte public key; signing with a
// private key in PEM serves the build's signing tool and tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace Quillon {

class Ed25519 {
 public:
  static constexpr std::size_t PUBLIC_KEY_BYTES = 32;
  static constexpr std::size_t SIGNATURE_BYTES = 64;

  // True only for a signature of exactly this message by this key; a key or signature of the wrong size is
  // false.
  static bool Verify(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> message,
                     std::span<const std::uint8_t> signature);

  static engine::Result<std::vector<std::uint8_t>> Sign(std::string_view privateKeyPem,
                                                        std::span<const std::uint8_t> message);
  static engine::Result<std::vector<std::uint8_t>> PublicKeyOf(std::string_view privateKeyPem);
  // A new key pair's private key, in PEM.
  static std::string GeneratePrivateKeyPem();
};

}  // namespace Quillon

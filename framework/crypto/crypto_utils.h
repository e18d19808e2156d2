// Digests (MD5, SHA-1, SHA-256) as lower-case hex, Base64, DES and triple DES over UTF-8 text, and a
// restartable RC4.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Quillon {

// A key or IV of the wrong size, a cipher the crypto library cannot provide, text that is not Base64, a
// ciphertext that does not decrypt.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CryptoUtils {
 public:
  // The IV of the DES texts when the caller gives none.
  static constexpr std::array<std::uint8_t, 8> DES_Keys = {0x3a, 0x0f, 0x91, 0xc7, 0xd2, 0x5e, 0x6b, 0x48};

  static std::string MD5Encrypt(std::string_view text);
  static std::string MD5Encrypt(std::span<const std::uint8_t> bytes);
  // From the stream's position to its end.
  static std::string MD5Encrypt(std::istream& stream);
  // The middle eight bytes (4 to 11) of the MD5 digest.
  static std::string MD5Encrypt16(std::string_view text);
  static std::string SHA1Encrypt(std::string_view text);
  static std::string SHA1Encrypt(std::span<const std::uint8_t> bytes);
  static std::string SHA1Encrypt(std::istream& stream);
  static std::string SHA256Encrypt(std::span<const std::uint8_t> bytes);

  static std::string Base64Encrypt(std::string_view text);
  // Throws CryptoError for text that is not standard padded Base64.
  static std::string Base64Decrypt(std::string_view text);
  static std::string Base64Encode(std::span<const std::uint8_t> bytes);
  static std::vector<std::uint8_t> Base64Decode(std::string_view text);
  // Lower-case hex; decoding takes either case and gives none for an odd count or a non-hex character.
  static std::string HexEncode(std::span<const std::uint8_t> bytes);
  static std::optional<std::vector<std::uint8_t>> HexDecode(std::string_view text);

  // DES-CBC with PKCS #7 padding, Base64 out. The key is the first 8 characters of `key`, the IV the first
  // 8 of `iv` or DES_Keys; throws CryptoError for a shorter key or IV, or when DES is unavailable.
  static std::string DESEncrypt(std::string_view data, std::string_view key,
                                std::optional<std::string_view> iv = std::nullopt);
  // None (logged on the System channel) when `data` is not Base64; throws CryptoError when the ciphertext
  // does not decrypt under the key.
  static std::optional<std::string> DESDecrypt(std::string_view data, std::string_view key,
                                               std::optional<std::string_view> iv = std::nullopt);
  // Triple-DES-CBC with PKCS #7 padding under a 16- or 24-byte key. Each text carries its own random IV
  // before the ciphertext, so that DES3Decrypt reverses DES3Encrypt.
  static std::string DES3Encrypt(std::string_view data, std::string_view key);
  // The empty text (logged on the System channel) when the text is not Base64 or does not decrypt.
  static std::string DES3Decrypt(std::string_view data, std::string_view key);

  // RC4 restarted from the key on every call, no keystream bytes dropped; throws CryptoError for an empty
  // key.
  static std::string RC4Encrypt(std::string_view key, std::string_view data);  // Base64 out
  static std::string RC4Decrypt(std::string_view key, std::string_view data);  // Base64 in
  // The byte forms transform `data` in place and return it; encrypting and decrypting are one operation.
  static std::span<std::uint8_t> RC4Encrypt(std::span<const std::uint8_t> key, std::span<std::uint8_t> data);
  static std::span<std::uint8_t> RC4Decrypt(std::span<const std::uint8_t> key, std::span<std::uint8_t> data);
  static std::span<std::uint8_t> RC4Output(std::span<const std::uint8_t> key, std::span<std::uint8_t> data);
  static std::array<std::uint8_t, 256> RC4Initalize(std::span<const std::uint8_t> key);
};

}  // namespace Quillon

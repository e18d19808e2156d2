#include "framework/crypto/crypto_utils.h"

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>

#include "framework/core/log.h"
#include "framework/crypto/rc4_crypto.h"

namespace Quillon {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string AsText(std::span<const std::uint8_t> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

struct DigestContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Digests one chunk after another, so a stream is hashed without being read whole.
class Digest {
 public:
  explicit Digest(const char* name) : m_context(EVP_MD_CTX_new()) {
    const EVP_MD* md = EVP_get_digestbyname(name);
    if (!m_context || !md || EVP_DigestInit_ex(m_context.get(), md, nullptr) != 1) {
      throw CryptoError(std::string("CryptoUtils - the digest ") + name + " is unavailable");
    }
  }
  void Update(std::span<const std::uint8_t> bytes) {
    EVP_DigestUpdate(m_context.get(), bytes.data(), bytes.size());
  }
  Bytes Finish() {
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    EVP_DigestFinal_ex(m_context.get(), digest.data(), &size);
    digest.resize(size);
    return digest;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> m_context;
};

Bytes DigestOf(const char* name, std::span<const std::uint8_t> bytes) {
  Digest digest(name);
  digest.Update(bytes);
  return digest.Finish();
}

Bytes DigestOf(const char* name, std::istream& stream) {
  Digest digest(name);
  char buffer[8192];
  while (stream) {
    stream.read(buffer, sizeof buffer);
    digest.Update(AsBytes(std::string_view(buffer, static_cast<std::size_t>(stream.gcount()))));
  }
  return digest.Finish();
}

// DES lives in OpenSSL's legacy provider. It is loaded into a library context of our own, so the
// process-wide defaults stay as they are.
class Ciphers {
 public:
  static const Ciphers& Get() {
    static const Ciphers ciphers;
    return ciphers;
  }

  const EVP_CIPHER* Des() const {
    if (!m_des)
      throw CryptoError("CryptoUtils - DES is unavailable: OpenSSL's legacy provider could not be loaded");
    return m_des;
  }
  const EVP_CIPHER* TripleDes(std::size_t keySize) const {
    const EVP_CIPHER* cipher = keySize == 16 ? m_des2 : keySize == 24 ? m_des3 : nullptr;
    if (keySize != 16 && keySize != 24) {
      throw CryptoError("CryptoUtils - a triple-DES key has 16 or 24 bytes, not " + std::to_string(keySize));
    }
    if (!cipher) throw CryptoError("CryptoUtils - triple DES is unavailable in OpenSSL");
    return cipher;
  }

 private:
  Ciphers() : m_context(OSSL_LIB_CTX_new()) {
    if (!m_context) return;
    m_default = OSSL_PROVIDER_load(m_context, "default");
    m_legacy = OSSL_PROVIDER_load(m_context, "legacy");
    if (m_legacy) m_des = EVP_CIPHER_fetch(m_context, "DES-CBC", nullptr);
    m_des2 = EVP_CIPHER_fetch(m_context, "DES-EDE-CBC", nullptr);
    m_des3 = EVP_CIPHER_fetch(m_context, "DES-EDE3-CBC", nullptr);
  }
  ~Ciphers() {
    EVP_CIPHER_free(m_des);
    EVP_CIPHER_free(m_des2);
    EVP_CIPHER_free(m_des3);
    if (m_legacy) OSSL_PROVIDER_unload(m_legacy);
    if (m_default) OSSL_PROVIDER_unload(m_default);
    OSSL_LIB_CTX_free(m_context);
  }

  OSSL_LIB_CTX* m_context = nullptr;
  OSSL_PROVIDER* m_default = nullptr;
  OSSL_PROVIDER* m_legacy = nullptr;
  EVP_CIPHER* m_des = nullptr;
  EVP_CIPHER* m_des2 = nullptr;
  EVP_CIPHER* m_des3 = nullptr;
};

// CBC with PKCS #7 padding, in one piece.
Bytes RunCipher(const EVP_CIPHER* cipher, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                std::span<const std::uint8_t> input, bool encrypt) {
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
  if (!context ||
      EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    throw CryptoError("CryptoUtils - the cipher cannot be set up");
  }
  Bytes output(input.size() + 16);
  int written = 0, last = 0;
  if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
    throw CryptoError(encrypt ? "CryptoUtils - encryption failed"
                              : "CryptoUtils - bad data: the text does not decrypt");
  }
  output.resize(static_cast<std::size_t>(written + last));
  return output;
}

// The UTF-8 bytes of the first eight characters, which must be eight bytes.
Bytes EightCharacterBytes(std::string_view text, const char* what) {
  std::size_t characters = 0, end = 0;
  while (end < text.size() && characters < 8) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    ++characters;
  }
  if (characters < 8 || end != 8) {
    throw CryptoError(std::string("CryptoUtils - the DES ") + what + " needs 8 characters of one byte each");
  }
  return Bytes(text.begin(), text.begin() + 8);
}

std::string WithoutByteOrderMark(std::string text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string CryptoUtils::MD5Encrypt(std::string_view text) { return MD5Encrypt(AsBytes(text)); }
std::string CryptoUtils::MD5Encrypt(std::span<const std::uint8_t> bytes) {
  return Hex(DigestOf("MD5", bytes));
}
std::string CryptoUtils::MD5Encrypt(std::istream& stream) { return Hex(DigestOf("MD5", stream)); }
std::string CryptoUtils::MD5Encrypt16(std::string_view text) {
  const Bytes digest = DigestOf("MD5", AsBytes(text));
  return Hex(std::span(digest).subspan(4, 8));
}
std::string CryptoUtils::SHA1Encrypt(std::string_view text) { return SHA1Encrypt(AsBytes(text)); }
std::string CryptoUtils::SHA1Encrypt(std::span<const std::uint8_t> bytes) {
  return Hex(DigestOf("SHA1", bytes));
}
std::string CryptoUtils::SHA1Encrypt(std::istream& stream) { return Hex(DigestOf("SHA1", stream)); }
std::string CryptoUtils::SHA256Encrypt(std::span<const std::uint8_t> bytes) {
  return Hex(DigestOf("SHA256", bytes));
}

std::string CryptoUtils::HexEncode(std::span<const std::uint8_t> bytes) { return Hex(bytes); }

std::optional<std::vector<std::uint8_t>> CryptoUtils::HexDecode(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = digit(text[i]);
    const int low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

std::string CryptoUtils::Base64Encrypt(std::string_view text) { return Base64Encode(AsBytes(text)); }

std::string CryptoUtils::Base64Decrypt(std::string_view text) { return AsText(Base64Decode(text)); }

std::string CryptoUtils::Base64Encode(std::span<const std::uint8_t> bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    const std::uint32_t group =
        (bytes[i] << 16) | (n > 1 ? bytes[i + 1] << 8 : 0) | (n > 2 ? bytes[i + 2] : 0);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += n > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    text += n > 2 ? kAlphabet[group & 63] : '=';
  }
  return text;
}

std::vector<std::uint8_t> CryptoUtils::Base64Decode(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
  }
  auto fail = [] { throw CryptoError("CryptoUtils - the input is not a valid Base-64 string"); };
  if (compact.size() % 4 != 0) fail();
  Bytes bytes;
  bytes.reserve(compact.size() / 4 * 3);
  for (std::size_t i = 0; i < compact.size(); i += 4) {
    const bool lastGroup = i + 4 == compact.size();
    int padding = 0;
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const char c = compact[i + j];
      int value = 0;
      if (c == '=' && lastGroup && j >= 2) {
        ++padding;
      } else if (padding > 0 || (value = Base64Value(c)) < 0) {
        fail();
      }
      group = (group << 6) | static_cast<std::uint32_t>(value);
    }
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

std::string CryptoUtils::DESEncrypt(std::string_view data, std::string_view key,
                                    std::optional<std::string_view> iv) {
  const Bytes keyBytes = EightCharacterBytes(key, "key");
  const Bytes ivBytes = iv ? EightCharacterBytes(*iv, "IV") : Bytes(DES_Keys.begin(), DES_Keys.end());
  return Base64Encode(RunCipher(Ciphers::Get().Des(), keyBytes, ivBytes, AsBytes(data), true));
}

std::optional<std::string> CryptoUtils::DESDecrypt(std::string_view data, std::string_view key,
                                                   std::optional<std::string_view> iv) {
  const Bytes keyBytes = EightCharacterBytes(key, "key");
  const Bytes ivBytes = iv ? EightCharacterBytes(*iv, "IV") : Bytes(DES_Keys.begin(), DES_Keys.end());
  const EVP_CIPHER* cipher = Ciphers::Get().Des();
  Bytes cipherText;
  try {
    cipherText = Base64Decode(data);
  } catch (const CryptoError& failure) {
    Log::System().Exception(failure);
    return std::nullopt;
  }
  return WithoutByteOrderMark(AsText(RunCipher(cipher, keyBytes, ivBytes, cipherText, false)));
}

std::string CryptoUtils::DES3Encrypt(std::string_view data, std::string_view key) {
  const EVP_CIPHER* cipher = Ciphers::Get().TripleDes(key.size());
  Bytes iv(8);
  if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1)
    throw CryptoError("CryptoUtils - no random IV");
  Bytes carried = iv;
  const Bytes cipherText = RunCipher(cipher, AsBytes(key), iv, AsBytes(data), true);
  carried.insert(carried.end(), cipherText.begin(), cipherText.end());
  return Base64Encode(carried);
}

std::string CryptoUtils::DES3Decrypt(std::string_view data, std::string_view key) {
  const EVP_CIPHER* cipher = Ciphers::Get().TripleDes(key.size());
  try {
    const Bytes carried = Base64Decode(data);
    if (carried.size() < 16)
      throw CryptoError("CryptoUtils - bad data: the text is too short for an IV and a block");
    const std::span<const std::uint8_t> all(carried);
    return AsText(RunCipher(cipher, AsBytes(key), all.first(8), all.subspan(8), false));
  } catch (const CryptoError& failure) {
    Log::System().Exception(failure);
    return "";
  }
}

std::array<std::uint8_t, 256> CryptoUtils::RC4Initalize(std::span<const std::uint8_t> key) {
  if (key.empty()) throw CryptoError("CryptoUtils - RC4 needs a key");
  return RC4Crypto::KeySchedule(key);
}

std::span<std::uint8_t> CryptoUtils::RC4Output(std::span<const std::uint8_t> key,
                                               std::span<std::uint8_t> data) {
  if (key.empty()) throw CryptoError("CryptoUtils - RC4 needs a key");
  // Restarted from the key on every call, unlike a connection's cipher, which runs on.
  RC4Crypto(key).Output(data);
  return data;
}

std::span<std::uint8_t> CryptoUtils::RC4Encrypt(std::span<const std::uint8_t> key,
                                                std::span<std::uint8_t> data) {
  return RC4Output(key, data);
}

std::span<std::uint8_t> CryptoUtils::RC4Decrypt(std::span<const std::uint8_t> key,
                                                std::span<std::uint8_t> data) {
  return RC4Output(key, data);
}

std::string CryptoUtils::RC4Encrypt(std::string_view key, std::string_view data) {
  Bytes bytes(data.begin(), data.end());
  RC4Output(AsBytes(key), bytes);
  return Base64Encode(bytes);
}

std::string CryptoUtils::RC4Decrypt(std::string_view key, std::string_view data) {
  Bytes bytes = Base64Decode(data);
  RC4Output(AsBytes(key), bytes);
  return AsText(bytes);
}

}  // namespace Quillon

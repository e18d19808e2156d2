#include "framework/crypto/ed25519.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace Quillon {

namespace {

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct BioDeleter {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

// Text before the PEM block (a comment) is skipped, as PEM readers do.
engine::Result<Key> ReadPrivateKey(std::string_view pem) {
  std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
  if (!key) return engine::Error{"the private key is not readable PEM"};
  if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519)
    return engine::Error{"the private key is no Ed25519 key"};
  return key;
}

}  // namespace

bool Ed25519::Verify(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> message,
                     std::span<const std::uint8_t> signature) {
  if (publicKey.size() != PUBLIC_KEY_BYTES || signature.size() != SIGNATURE_BYTES) return false;
  Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
  Context context(EVP_MD_CTX_new());
  if (!key || !context) return false;
  if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  return EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(),
                          message.size()) == 1;
}

engine::Result<std::vector<std::uint8_t>> Ed25519::Sign(std::string_view privateKeyPem,
                                                        std::span<const std::uint8_t> message) {
  auto key = ReadPrivateKey(privateKeyPem);
  if (!key) return engine::Error{key.error()};
  Context context(EVP_MD_CTX_new());
  std::vector<std::uint8_t> signature(SIGNATURE_BYTES);
  std::size_t size = signature.size();
  if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.value().get()) != 1 ||
      EVP_DigestSign(context.get(), signature.data(), &size, message.data(), message.size()) != 1 ||
      size != SIGNATURE_BYTES) {
    return engine::Error{"the message could not be signed"};
  }
  return signature;
}

engine::Result<std::vector<std::uint8_t>> Ed25519::PublicKeyOf(std::string_view privateKeyPem) {
  auto key = ReadPrivateKey(privateKeyPem);
  if (!key) return engine::Error{key.error()};
  std::vector<std::uint8_t> publicKey(PUBLIC_KEY_BYTES);
  std::size_t size = publicKey.size();
  if (EVP_PKEY_get_raw_public_key(key.value().get(), publicKey.data(), &size) != 1 ||
      size != PUBLIC_KEY_BYTES)
    return engine::Error{"the public key could not be read"};
  return publicKey;
}

std::string Ed25519::GeneratePrivateKeyPem() {
  Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
  std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
  if (!key || !bio ||
      PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    return {};
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace Quillon

// The signature that a script bundle carries: the asset SIGNATURE_ASSET, a text of ours that lists the
// SHA-256 digest of every script and ends with an Ed25519 signature over everything before it.
//
//   script-signature 1
//   <64 hex digits> <path of a script in the bundle>     one line per script (Write sorts them by path)
//   signature <128 hex digits>
//
// Lines end in "\n". A path is 1 to MAX_PATH bytes without control characters, each listed once. Parse reads
// at most MAX_BYTES and MAX_FILES and refuses anything else with the line of the first fault; it checks no
// signature, IsSignedBy does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace Quillon {

class ScriptSignature {
 public:
  static constexpr std::string_view SIGNATURE_ASSET = "ScriptSignature.sig";
  static constexpr std::string_view HEADER = "script-signature 1";
  static constexpr std::size_t MAX_BYTES = 1 << 20;
  static constexpr std::size_t MAX_FILES = 4096;
  static constexpr std::size_t MAX_PATH = 255;

  struct Script {
    std::string path;
    std::vector<std::uint8_t> bytes;
  };

  static engine::Result<ScriptSignature> Parse(std::string_view text);
  // The container over these scripts, signed with the private key (the build's signing tool and tests).
  static engine::Result<std::string> Write(const std::vector<Script>& scripts,
                                           std::string_view privateKeyPem);

  // True when the signature is the key's over the listed digests.
  bool IsSignedBy(std::span<const std::uint8_t> publicKey) const;
  bool Lists(std::string_view path) const { return m_digests.find(path) != m_digests.end(); }
  // True when the path is listed with the digest of exactly these bytes.
  bool Matches(std::string_view path, std::span<const std::uint8_t> bytes) const;
  const std::map<std::string, std::string, std::less<>>& digests() const { return m_digests; }

 private:
  std::string m_signedText;  // the header and the digest lines, as signed
  std::vector<std::uint8_t> m_signature;
  std::map<std::string, std::string, std::less<>> m_digests;  // path to lower-case hex
};

}  // namespace Quillon

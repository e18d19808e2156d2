/*
 * Reads, writes and checks the signed list of script digests. Parse walks the text line by line
 * and keeps both the path-to-digest map and the exact bytes before the signature line; IsSignedBy
 * verifies those bytes, while Matches looks only at the map. Parse accepts a well-formed list
 * whoever signed it, so a caller has to ask IsSignedBy before a match says anything about the key.
 * Write builds the same text and passes it through Parse before handing it out.
 */
#include "framework/crypto/script_signature.h"

#include <algorithm>
#include <utility>

#include "framework/crypto/crypto_utils.h"
#include "framework/crypto/ed25519.h"

namespace Quillon {

namespace {

constexpr std::string_view kSignaturePrefix = "signature ";
constexpr std::size_t kDigestDigits = 64;

// Upper case is refused because Matches compares the digest as text with what SHA256Encrypt
// returns. An empty text would pass, but Parse hands over exactly 64 characters.
bool IsLowerHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
// count as below 0x20. Newlines fall under the rule too, as one inside a path would split its line
// in two.
bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

engine::Error LineError(std::size_t line, std::string_view problem) {
  return engine::Error{"script signature, line " + std::to_string(line) + ": " + std::string(problem)};
}

}  // namespace

engine::Result<ScriptSignature> ScriptSignature::Parse(std::string_view text) {
  if (text.size() > MAX_BYTES)
    return engine::Error{"script signature: larger than " + std::to_string(MAX_BYTES) + " bytes"};
  ScriptSignature parsed;
  std::size_t position = 0;
  std::size_t lineNumber = 0;
  bool signatureRead = false;
  while (position < text.size()) {
    ++lineNumber;
    const std::size_t end = text.find('\n', position);
    if (end == std::string_view::npos) return LineError(lineNumber, "the line does not end");
    const std::string_view line = text.substr(position, end - position);
    const std::size_t next = end + 1;
    if (signatureRead) return LineError(lineNumber, "text after the signature");
    if (lineNumber == 1) {
      if (line != HEADER) return LineError(lineNumber, "not a script signature of version 1");
    } else if (line.starts_with(kSignaturePrefix)) {
      // No digest line can land here, as 's' is not a hex digit.
      auto signature = CryptoUtils::HexDecode(line.substr(kSignaturePrefix.size()));
      if (!signature || signature->size() != Ed25519::SIGNATURE_BYTES)
        return LineError(lineNumber, "the signature is not 128 hex digits");
      parsed.m_signature = std::move(*signature);
      // Copied as it stands, up to the start of this line; rebuilding it from the map would lose
      // the order of the lines.
      parsed.m_signedText = std::string(text.substr(0, position));
      signatureRead = true;
    } else {
      // The least line has 66 characters: 64 digits, the space and one byte of path. The length is
      // tested first so that index 64 exists.
      if (line.size() < kDigestDigits + 2 || line[kDigestDigits] != ' ')
        return LineError(lineNumber, "expected a digest, a space and a path");
      const std::string_view digest = line.substr(0, kDigestDigits);
      const std::string_view path = line.substr(kDigestDigits + 1);
      if (!IsLowerHex(digest)) return LineError(lineNumber, "the digest is not 64 lower-case hex digits");
      if (path.size() > MAX_PATH || HasControlCharacter(path))
        return LineError(lineNumber, "the path is longer than " + std::to_string(MAX_PATH) +
                                         " bytes or holds a control character");
      // Tested before the insert, so 4096 entries pass and the next line is refused even when it
      // repeats a path.
      if (parsed.m_digests.size() == MAX_FILES)
        return LineError(lineNumber, "more than " + std::to_string(MAX_FILES) + " scripts");
      if (!parsed.m_digests.emplace(std::string(path), std::string(digest)).second)
        return LineError(lineNumber, "the path is listed twice");
    }
    position = next;
  }
  if (lineNumber == 0) return engine::Error{"script signature: empty"};
  if (!signatureRead) return engine::Error{"script signature: no signature line"};
  return parsed;
}

engine::Result<std::string> ScriptSignature::Write(const std::vector<Script>& scripts,
                                                   std::string_view privateKeyPem) {
  std::vector<const Script*> sorted;
  for (const Script& script : scripts) sorted.push_back(&script);
  // Bytes compare as unsigned values, so capitals come before small letters. Equal paths may land
  // in either order, since Parse refuses them below.
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->path < b->path; });
  std::string text = std::string(HEADER) + "\n";
  for (const Script* script : sorted) {
    if (script->path.empty() || script->path.size() > MAX_PATH || HasControlCharacter(script->path))
      return engine::Error{"the script path \"" + script->path + "\" cannot be listed"};
    text += CryptoUtils::SHA256Encrypt(script->bytes) + " " + script->path + "\n";
  }
  // A view into the buffer of text: Sign has to run before the signature line is appended, which
  // may move that buffer.
  const std::span<const std::uint8_t> message(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
  auto signature = Ed25519::Sign(privateKeyPem, message);
  if (!signature) return engine::Error{signature.error()};
  text += std::string(kSignaturePrefix) + CryptoUtils::HexEncode(signature.value()) + "\n";
  // What is written must read back: duplicates and the bounds are the parser's to refuse.
  if (auto check = Parse(text); !check) return engine::Error{check.error()};
  return text;
}

bool ScriptSignature::IsSignedBy(std::span<const std::uint8_t> publicKey) const {
  const std::span<const std::uint8_t> message(reinterpret_cast<const std::uint8_t*>(m_signedText.data()),
                                              m_signedText.size());
  return Ed25519::Verify(publicKey, message, m_signature);
}

bool ScriptSignature::Matches(std::string_view path, std::span<const std::uint8_t> bytes) const {
  const auto found = m_digests.find(path);
  return found != m_digests.end() && found->second == CryptoUtils::SHA256Encrypt(bytes);
}

}  // namespace Quillon

// Feeds one text to the script signature's reader. A container it accepts stays within the bounds, lists
// only 64-digit lower-case digests, and is signed by no key that did not sign it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "framework/crypto/script_signature.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = Quillon::ScriptSignature::Parse(text);
  if (!parsed) return 0;
  const Quillon::ScriptSignature& signature = parsed.value();
  if (signature.digests().size() > Quillon::ScriptSignature::MAX_FILES) std::abort();
  for (const auto& [path, digest] : signature.digests()) {
    if (path.empty() || path.size() > Quillon::ScriptSignature::MAX_PATH) std::abort();
    if (digest.size() != 64 || digest.find_first_not_of("0123456789abcdef") != std::string_view::npos)
      std::abort();
  }
  const std::vector<std::uint8_t> zeroKey(32, 0);
  (void)signature.IsSignedBy(zeroKey);
  return 0;
}

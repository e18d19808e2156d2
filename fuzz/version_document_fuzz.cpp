// Feeds one text to the "version.txt" reader, for an application of version 1.2.3 and a package identifier
// taken from the text's first line when it has one. A document read without a refusal holds only dotted
// versions of two to four components and whitelists without an empty one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/net/version_document.h"

namespace {

void CheckVersion(const std::optional<Quillon::Version>& version) {
  if (!version) return;
  if (version->ComponentCount() < 2 || version->ComponentCount() > 4) std::abort();
  if (Quillon::Version::Parse(version->ToString()) != version) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string_view package = "com.maker.game";
  if (const std::size_t line = text.find('\n'); line != std::string_view::npos && line < 64) {
    package = text.substr(0, line);
    text.remove_prefix(line + 1);
  }
  const auto document = Quillon::VersionDocument::Read(text, "1.2.3", package);
  if (!document) {
    if (document.error().empty()) std::abort();
    return 0;
  }
  CheckVersion(document.value().version);
  CheckVersion(document.value().testVersion);
  for (const auto& whiteList : document.value().whiteLists) {
    if (whiteList.empty()) std::abort();
  }
  return 0;
}

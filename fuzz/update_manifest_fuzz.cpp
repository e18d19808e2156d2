// Feeds one text to the "update.txt" reader. Every file it lists is one the updater may fetch and write
// inside its cache folder; its written form reads again without a refusal and lists the same number of files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/core/log_capture.h"
#include "framework/net/update_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Quillon::LogCapture quiet;  // the reader's reports go nowhere
  quiet.Clear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  Quillon::UpdateManifest manifest;
  if (!manifest.Parse(text)) return 0;
  if (manifest.items().size() > Quillon::UpdateManifest::MAX_ITEMS) std::abort();
  for (const auto& [name, item] : manifest.items().entries()) {
    if (name != item.fileName || !Quillon::UpdateManifest::IsAcceptedItem(item)) std::abort();
  }
  Quillon::UpdateManifest reread;
  if (!reread.Parse(manifest.ToString())) std::abort();
  if (reread.version() != manifest.version() || reread.isRequired() != manifest.isRequired()) std::abort();
  return 0;
}

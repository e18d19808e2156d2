// The build's bundle manifest reader: any bytes give a manifest or an error, and what it reads writes back as
// the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/assets/asset_bundle_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto manifest = Quillon::AssetBundleManifest::Read(text);
  if (!manifest) return 0;
  if (manifest.value().Write() != text) std::abort();
  for (const auto& entry : manifest.value().entries()) {
    if (manifest.value().GetAllDependencies(entry.name).size() > engine::kMaxBundleDependencies) std::abort();
  }
  return 0;
}

// Bundles from outside: any bytes, read as a manifest text and opened as a bundle archive, give a result or a
// clear error and never crash. A manifest that reads writes back to the very same text; a bundle that opens
// loads every asset it lists at its listed size, synchronously and through the frame pump.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/bundle/bundle_manifest.h"

namespace {

void CheckManifest(std::string_view text) {
  auto manifest = engine::ReadBundleManifest(text);
  if (!manifest) {
    if (manifest.error().empty()) std::abort();
    return;
  }
  if (engine::WriteBundleManifest(manifest.value()) != text) std::abort();
}

void CheckArchive(const uint8_t* data, size_t size) {
  auto bundle = engine::AssetBundle::LoadFromMemory(std::vector<std::uint8_t>(data, data + size));
  if (!bundle) {
    if (bundle.error().empty()) std::abort();
    return;
  }
  engine::BundleLoads::Reset();
  engine::BundleLoads::SetBytesPerFrame(4096);
  std::vector<std::shared_ptr<engine::AssetLoadRequest>> requests;
  std::uint64_t largest = 0;
  for (const auto& name : bundle.value()->GetAllAssetNames()) {
    auto asset = bundle.value()->LoadAsset(name);
    if (!asset) std::abort();  // the open already read every asset for the content hash
    largest = std::max<std::uint64_t>(largest, asset.value()->bytes().size());
    asset.value()->Unload();
    requests.push_back(bundle.value()->LoadAssetAsync(name));
  }
  for (std::uint64_t frame = 0; engine::BundleLoads::PendingCount() > 0; ++frame) {
    if (frame > 1 + largest / 4096) std::abort();  // every frame moves each request on
    engine::BundleLoads::Update();
  }
  for (const auto& request : requests) {
    if (!request->isDone() || !request->error().empty() || request->asset() == nullptr) std::abort();
  }
  bundle.value()->Unload(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckManifest(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckArchive(data, size);
  return 0;
}

// Feeds one text to both bundle-map readers: each either fails with a reason or gives records whose every
// bundle name stays inside the bundle folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/bundle/bundle_manifest.h"
#include "game/ui/panels/bundle_conf.h"

namespace {

void CheckName(const std::string& name) {
  if (engine::BundleNameProblem(name)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto bundles = game::ParseAssetBundleConf(text)) {
    for (const auto& bundle : bundles.value().AllBundles) {
      if (!bundle.name.empty()) CheckName(bundle.name);
    }
  } else if (bundles.error().empty()) {
    std::abort();
  }
  if (auto types = game::ParseBundleTypeConf(text)) {
    for (const auto& kind : types.value().lstAllType) {
      if (kind.BundleName) {
        for (const auto& name : *kind.BundleName) CheckName(name);
      }
      if (kind.Lan) {
        for (const auto& [locale, names] : *kind.Lan) {
          for (const auto& name : names) CheckName(name);
        }
      }
    }
  } else if (types.error().empty()) {
    std::abort();
  }
  return 0;
}

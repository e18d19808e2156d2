// The build's bundle manifest: every bundle of a build, the bundles each one depends on, and which bundles
// are built in variants. It is the text asset "AssetBundleManifest" of the bundle named after the platform.
//
// The text is UTF-8, one record per line, every line ended by "\n", fields separated by one space:
//
//   manifest 1          format and version; always the first line
//   bundle ui.bundle    a bundle of the build
//   variant x.sd        a bundle built in variants: base name, ".", variant name
//   dep config.bundle   zero or more after a bundle or variant line: a bundle it loads first, in load order
//
// Names follow the bundle naming rules (engine::BundleNameProblem) and are listed once; a dependency names a
// listed bundle other than its own, once. Dependency cycles are refused, and so is a bundle that needs more
// than engine::kMaxBundleDependencies bundles in all. The reader stops at the bounds of
// engine/bundle_manifest.h and names the line of any problem.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/bundle_manifest.h"

namespace Quillon {

class AssetBundleManifest {
 public:
  struct Entry {
    std::string name;
    bool variant = false;
    std::vector<std::string> dependencies;  // direct, in load order
  };

  static constexpr std::string_view ASSET_NAME = "AssetBundleManifest";
  static constexpr std::size_t MAX_BUNDLES = 4096;

  // Checks the entries as the reader does (names, uniqueness, known dependencies, no cycle).
  static engine::Result<AssetBundleManifest> FromEntries(std::vector<Entry> entries);
  static engine::Result<AssetBundleManifest> Read(std::string_view text);
  std::string Write() const;

  // Every bundle that the named one needs, directly or not, each once, dependencies of dependencies first.
  // Empty for a bundle without dependencies or one the manifest does not list.
  std::vector<std::string> GetAllDependencies(std::string_view assetBundleName) const;
  // The bundles built in variants, in manifest order.
  const std::vector<std::string>& GetAllAssetBundlesWithVariant() const { return m_variants; }
  bool HasAssetBundle(std::string_view assetBundleName) const;
  const std::vector<Entry>& entries() const { return m_entries; }

 private:
  std::vector<Entry> m_entries;
  std::vector<std::string> m_variants;
  std::map<std::string, int, std::less<>> m_indexOf;
  std::vector<std::vector<int>> m_allDependencies;  // by entry index
};

}  // namespace Quillon

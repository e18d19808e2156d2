// Packing bundles: files, or a folder of files, into the bundle format of bundle_manifest.h, reproducibly
// (same input, same bytes).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundle/bundle_manifest.h"

namespace engine {

struct BundleFile {
  std::string name;  // relative path with "/" separators
  std::vector<std::uint8_t> bytes;
};

struct BundleContents {
  std::string name;
  std::vector<std::string> dependencies;  // load order; a repeated name counts once
  std::vector<BundleFile> files;          // any order
};

struct PackedBundle {
  BundleManifest manifest;
  std::vector<std::uint8_t> bytes;  // the archive
};

// The name of the file in a bundle's source folder that lists its dependencies, one per line; blank lines and
// lines starting with "#" are skipped. It is not packed.
inline constexpr std::string_view kBundleDepsFile = "bundle.deps";

// Checks every name and size against the format's rules, sorts the files by name and writes the archive with
// fixed times and attributes.
Result<PackedBundle> PackBundle(BundleContents contents);

// The manifest that lists these files in the given order, with their content hash. Nothing is checked.
BundleManifest DescribeBundle(std::string name, std::vector<std::string> dependencies,
                              const std::vector<BundleFile>& files);

// A plain zip archive of the entries in the given order, deflated, with the same fixed times and attributes.
// Names are not checked: this is also how tests and tools make archives outside the bundle rules.
Result<std::vector<std::uint8_t>> WriteZipArchive(const std::vector<BundleFile>& entries);

// Every regular file below folder, named by its path relative to folder, with the dependencies of its
// bundle.deps. The bundle name is left empty for the caller.
Result<BundleContents> ReadBundleFolder(const std::filesystem::path& folder);

// Writes the bytes through a temporary file beside path and a rename, so a reader never sees half a bundle.
// The error text, or nothing on success.
std::optional<std::string> WriteBundleFile(const std::filesystem::path& path,
                                           const std::vector<std::uint8_t>& bytes);

}  // namespace engine

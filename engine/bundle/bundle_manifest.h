// Bundle manifests: the text entry of a bundle that lists its name, dependencies, assets and content hash.
//
// A bundle is a zip archive holding one entry "bundle.manifest" and one entry per asset, named as the asset,
// stored or deflated, and nothing else. The manifest is UTF-8 text, one record per line, every line ended by
// "\n", the fields of a record separated by single spaces:
//
//   bundle 1                       format and version; always the first line
//   name ui.bundle                 the bundle's own name
//   dep config.bundle              zero or more: a bundle that must be loaded first, in load order
//   asset 1234 screens/login.txt   zero or more: uncompressed size in bytes, then the name (rest of the line)
//   hash 0123456789abcdef          always the last line: the content hash as 16 lower-case hex digits
//
// Records come in exactly that order. Asset names are sorted by their bytes and unique; dependencies are
// unique and never the bundle itself. Sizes are plain decimal numbers. The content hash is 64-bit FNV-1a
// (offset basis 0xcbf29ce484222325, prime 0x100000001b3) over, for each asset in manifest order: the name's
// bytes, one NUL byte, the size as 8 bytes little-endian, then the asset's bytes.
//
// Bundle and asset names are relative paths with "/" between segments. Refused: an empty name, a name longer
// than kMaxNameBytes, one containing "..", "\", NUL or any other control character, a leading or trailing
// "/", an empty segment ("a//b") and a "." segment. The reader is bounded by the limits below; anything
// beyond them, or any other deviation from this form, is refused with a message naming the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/result.h"

namespace engine {

inline constexpr std::string_view kBundleManifestEntry = "bundle.manifest";
inline constexpr int kBundleFormatVersion = 1;

// Bounds of the reader and writer.
inline constexpr std::size_t kMaxManifestBytes = 1u << 20;
inline constexpr std::size_t kMaxNameBytes = 512;
inline constexpr std::size_t kMaxBundleAssets = 16384;
inline constexpr std::size_t kMaxBundleDependencies = 256;
inline constexpr std::uint64_t kMaxAssetBytes = 64ull << 20;
inline constexpr std::uint64_t kMaxBundleBytes = 512ull << 20;  // all assets together, uncompressed

struct BundleAssetEntry {
  std::string name;
  std::uint64_t size = 0;

  friend bool operator==(const BundleAssetEntry&, const BundleAssetEntry&) = default;
};

struct BundleManifest {
  std::string name;
  std::vector<std::string> dependencies;
  std::vector<BundleAssetEntry> assets;  // sorted by name
  std::uint64_t contentHash = 0;

  friend bool operator==(const BundleManifest&, const BundleManifest&) = default;
};

// Why a bundle or asset name is refused, or nothing when it is acceptable.
std::optional<std::string> BundleNameProblem(std::string_view name);

// Parses and checks a manifest's text (names, order, uniqueness, bounds). The hash is read, not verified:
// that needs the assets' bytes.
Result<BundleManifest> ReadBundleManifest(std::string_view text);

// The text form of a manifest whose fields already satisfy the rules above.
std::string WriteBundleManifest(const BundleManifest& manifest);

// A hash as a manifest writes it: 16 lower-case hex digits.
std::string BundleHashText(std::uint64_t hash);

// The streaming content hash: for each asset in manifest order, BeginAsset then its bytes through Add.
class BundleContentHash {
 public:
  void BeginAsset(std::string_view name, std::uint64_t size);
  void Add(std::span<const std::uint8_t> bytes);
  std::uint64_t value() const { return m_hash; }

 private:
  std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

}  // namespace engine

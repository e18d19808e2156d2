// A bundle's zip archive opened for reading: its manifest checked against the archive, and bounded reads of
// its entries in steps.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/bundle/bundle_manifest.h"

struct zip;
struct zip_file;

namespace engine {

class BundleArchive {
 public:
  // Opening reads only the table of contents and the manifest; it refuses an archive that is not a zip, has
  // no manifest or a malformed one, encrypted or unsupported entries, duplicate entry names, or entries that
  // the manifest does not list with the same size.
  static Result<std::shared_ptr<BundleArchive>> OpenFile(const std::string& path);
  static Result<std::shared_ptr<BundleArchive>> OpenMemory(std::vector<std::uint8_t> bytes);

  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  const BundleManifest& manifest() const { return m_manifest; }
  // Where it came from, for messages: the file path, or "memory".
  const std::string& source() const { return m_source; }

  // The manifest's index of the asset with this path, or else of the first (by path) whose short name this
  // is: the file name without folder and extension ("MainHotfix" for "scripts/MainHotfix.lua"). -1 for none.
  int FindAsset(std::string_view name) const;
  // The manifest's index of the asset with exactly this path; -1 for none.
  int FindAssetByPath(std::string_view path) const;
  static std::string_view ShortName(std::string_view path);

 private:
  friend class BundleEntryReader;
  BundleArchive() = default;
  static Result<std::shared_ptr<BundleArchive>> Check(std::shared_ptr<BundleArchive> archive);

  zip* m_zip = nullptr;
  std::vector<std::uint8_t> m_memory;  // the archive's bytes when opened from memory
  std::string m_source;
  BundleManifest m_manifest;
  std::vector<std::uint64_t> m_entryIndex;  // zip index of each manifest asset
  std::map<std::string, int, std::less<>> m_shortNames;
};

// Reads one asset of an archive in steps of a given number of bytes. It reads exactly the manifest's size,
// then makes sure the entry ends there and its checksum holds.
class BundleEntryReader {
 public:
  using Sink = std::function<void(std::span<const std::uint8_t>)>;

  BundleEntryReader(const std::shared_ptr<BundleArchive>& archive, int assetIndex);
  ~BundleEntryReader();
  BundleEntryReader(const BundleEntryReader&) = delete;
  BundleEntryReader& operator=(const BundleEntryReader&) = delete;

  // Reads up to maxBytes more into sink. False with error() set on failure; the reader is then done.
  bool Read(std::uint64_t maxBytes, const Sink& sink);

  bool done() const { return m_done; }
  std::uint64_t bytesRead() const { return m_bytesRead; }
  std::uint64_t size() const { return m_size; }
  const std::string& error() const { return m_error; }

 private:
  friend class BundleArchive;
  BundleEntryReader(std::shared_ptr<BundleArchive> archive, std::uint64_t zipIndex, std::string name,
                    std::uint64_t size);
  bool Fail(const std::string& error);

  std::shared_ptr<BundleArchive> m_archive;
  std::uint64_t m_zipIndex;
  std::string m_name;
  std::uint64_t m_size;
  zip_file* m_file = nullptr;
  std::uint64_t m_bytesRead = 0;
  bool m_done = false;
  std::string m_error;
};

}  // namespace engine

// A downloaded resource archive (zip), unpacked one entry at a time into the unpacking folder.
//
// Opening refuses, with the reason, an archive that cannot be read, has more than MAX_ENTRIES entries,
// entries that are encrypted or symbolic links, whose names would leave the target folder (absolute, "..",
// '\\' or ':'), or whose declared sizes add up to more than `maxTotalBytes`. Entries in sub-folders and the
// folders themselves ("Android/", "Android/a.bundle") are unpacked below the target like any other; only
// the caller decides what of it to apply. A file entry is copied in blocks of 4,096 bytes and must bring
// exactly its declared size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/result.h"

struct zip;

namespace game {

class ResourceArchive {
 public:
  static constexpr std::int64_t MAX_ENTRIES = 100000;
  static constexpr std::uint64_t MAX_TOTAL_BYTES = 4ull << 30;
  static constexpr std::size_t COPY_BLOCK_BYTES = 4096;

  static engine::Result<std::unique_ptr<ResourceArchive>> Open(const std::string& path,
                                                               std::uint64_t maxTotalBytes = MAX_TOTAL_BYTES);
  ~ResourceArchive();
  ResourceArchive(const ResourceArchive&) = delete;
  ResourceArchive& operator=(const ResourceArchive&) = delete;

  std::int64_t Count() const { return m_count; }
  // Writes entry `index` below `targetFolder`, creating its folders, replacing a file of its name; a folder
  // entry creates its folder only.
  engine::Result<void> ExtractEntry(std::int64_t index, const std::string& targetFolder);

 private:
  ResourceArchive() = default;

  zip* m_zip = nullptr;
  std::int64_t m_count = 0;
};

}  // namespace game

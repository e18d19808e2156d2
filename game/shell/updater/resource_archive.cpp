/*
 * Checks a zip's whole directory when it is opened and then writes entries to disk one at a time.
 * Open hands out an archive only when each entry has passed, so ExtractEntry can join a name to
 * the target folder without testing it again. The object owns the libzip handle from Open to its
 * destructor. A caller opens, then extracts indexes from 0 up to Count() - 1; when copying a file
 * fails, the partial file is removed.
 */
#include "game/shell/updater/resource_archive.h"

#include <zip.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "framework/net/safe_file_name.h"

namespace game {

namespace {

// A folder entry's name ends with '/'.
bool IsFolderEntry(std::string_view name) { return name.ends_with('/'); }

// Names that stay below the target folder: a file or a folder, in sub-folders or not.
bool StaysInFolder(std::string_view name) {
  // The slash is dropped so that "Android/" is judged as "Android".
  if (IsFolderEntry(name)) name.remove_suffix(1);
  return Quillon::IsSafeRelativeName(name);
}

// An entry that a Unix archiver stored as a symbolic link: unpacked, it could point anywhere.
bool IsLink(zip* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  constexpr zip_uint32_t kTypeMask = 0170000;
  constexpr zip_uint32_t kLink = 0120000;
  // Unix archivers keep the file mode in the upper 16 bits: attributes of 0xA1FF0000 give mode
  // 0120777, whose type part is 0120000, a link.
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kTypeMask) == kLink;
}

}  // namespace

engine::Result<std::unique_ptr<ResourceArchive>> ResourceArchive::Open(const std::string& path,
                                                                       std::uint64_t maxTotalBytes) {
  int error = 0;
  zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive)
    return engine::Error{"cannot read the archive " + path + " (zip error " + std::to_string(error) + ")"};
  // The handle gets its owner here, before the entries are checked, so each error return below
  // closes it through the destructor.
  std::unique_ptr<ResourceArchive> opened(new ResourceArchive());
  opened->m_zip = archive;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0 || count > MAX_ENTRIES) return engine::Error{"the archive has no readable list of entries"};
  std::uint64_t total = 0;
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !stat.name ||
        !(stat.valid & ZIP_STAT_SIZE)) {
      return engine::Error{"entry " + std::to_string(index) + " cannot be read"};
    }
    const std::string name = stat.name;
    if (!StaysInFolder(name))
      return engine::Error{"the entry \"" + name + "\" would leave the target folder"};
    if (IsLink(archive, static_cast<zip_uint64_t>(index)))
      return engine::Error{"the entry \"" + name + "\" is a link"};
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
      return engine::Error{"the entry \"" + name + "\" is encrypted"};
    }
    total += stat.size;
    if (total > maxTotalBytes) {
      return engine::Error{"the archive unpacks to more than " + std::to_string(maxTotalBytes) + " bytes"};
    }
  }
  opened->m_count = count;
  return opened;
}

ResourceArchive::~ResourceArchive() {
  // Discarding closes the archive without writing anything back to it.
  if (m_zip) zip_discard(m_zip);
}

engine::Result<void> ResourceArchive::ExtractEntry(std::int64_t index, const std::string& targetFolder) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (index < 0 || index >= m_count ||
      zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
    return engine::Error{"no entry " + std::to_string(index)};
  }
  const std::string name = stat.name;
  const std::filesystem::path target = std::filesystem::path(targetFolder) / name;
  const std::filesystem::path folder = IsFolderEntry(name) ? target : target.parent_path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return engine::Error{"cannot create " + folder.string() + ": " + error.message()};
  if (IsFolderEntry(name)) return {};
  const std::string path = target.string();
  // Opened before the target is truncated, so an entry that cannot be opened leaves an existing
  // file untouched.
  zip_file_t* entry = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
  if (!entry) return engine::Error{"cannot open the entry \"" + name + "\""};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::array<char, COPY_BLOCK_BYTES> block{};
  std::uint64_t written = 0;
  std::string failure;
  while (failure.empty()) {
    // A file of 10,000 bytes may arrive as 4,096, 4,096 and 1,808, then 0 ends the loop. The
    // running count is compared with the declared size before the block is written, so a block
    // that goes past it never reaches the stream.
    const zip_int64_t read = zip_fread(entry, block.data(), block.size());
    if (read < 0) {
      failure = "the entry \"" + name + "\" cannot be read";
    } else if (read == 0) {
      break;
    } else if ((written += static_cast<std::uint64_t>(read)) > stat.size) {
      failure = "the entry \"" + name + "\" is longer than it says";
    } else if (!out.write(block.data(), read)) {
      failure = "cannot write " + path;
    }
  }
  zip_fclose(entry);
  // Closing flushes the last buffered bytes, so the stream is tested again afterwards; a full disk
  // may show up only here.
  out.close();
  if (failure.empty() && written != stat.size) failure = "the entry \"" + name + "\" is shorter than it says";
  if (failure.empty() && !out) failure = "cannot write " + path;
  if (!failure.empty()) {
    // This overload reports through `error` and does not throw for a failed removal, so the caller
    // still gets the first failure.
    std::filesystem::remove(path, error);
    return engine::Error{failure};
  }
  return {};
}

}  // namespace game

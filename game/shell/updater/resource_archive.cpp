#include "game/shell/updater/resource_archive.h"

#include <zip.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "framework/net/safe_file_name.h"

namespace game {

namespace {

// Names that stay in the folder and hold no sub-folder.
bool IsPlainFileName(const std::string& name) {
  return Quillon::IsSafeRelativeName(name) && name.find('/') == std::string::npos;
}

}  // namespace

engine::Result<std::unique_ptr<ResourceArchive>> ResourceArchive::Open(const std::string& path,
                                                                       std::uint64_t maxTotalBytes) {
  int error = 0;
  zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive)
    return engine::Error{"cannot read the archive " + path + " (zip error " + std::to_string(error) + ")"};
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
    if (!IsPlainFileName(name)) {
      return engine::Error{"the entry \"" + name + "\" does not lie directly in the archive's folder"};
    }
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
  std::error_code error;
  std::filesystem::create_directories(targetFolder, error);
  if (error) return engine::Error{"cannot create " + targetFolder + ": " + error.message()};
  const std::string path = (std::filesystem::path(targetFolder) / name).string();
  zip_file_t* entry = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
  if (!entry) return engine::Error{"cannot open the entry \"" + name + "\""};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::array<char, COPY_BLOCK_BYTES> block{};
  std::uint64_t written = 0;
  std::string failure;
  while (failure.empty()) {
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
  out.close();
  if (failure.empty() && written != stat.size) failure = "the entry \"" + name + "\" is shorter than it says";
  if (failure.empty() && !out) failure = "cannot write " + path;
  if (!failure.empty()) {
    std::filesystem::remove(path, error);
    return engine::Error{failure};
  }
  return {};
}

}  // namespace game

// Any bytes as a downloaded resource archive: opened and unpacked entry by entry into a fresh folder. Nothing
// is written beside that folder, nothing below it but plain files and folders, and no more than the bound in
// all.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/shell/updater/resource_archive.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kLimit = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root =
      fs::temp_directory_path() / ("resource-archive-fuzz-" + std::to_string(::getpid()));
  std::error_code error;
  fs::remove_all(root, error);
  fs::create_directories(root / "tmp");
  const fs::path archivePath = root / "0-1.zip";
  std::ofstream(archivePath, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  auto archive = game::ResourceArchive::Open(archivePath.string(), kLimit);
  if (archive) {
    for (std::int64_t index = 0; index < archive.value()->Count(); ++index) {
      (void)archive.value()->ExtractEntry(index, (root / "tmp").string());
    }
  }
  std::uintmax_t written = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
    const fs::path relative = fs::relative(entry.path(), root, error);
    if (relative == "0-1.zip" || relative == "tmp") continue;
    if (*relative.begin() != "tmp" || entry.is_symlink(error)) std::abort();
    if (entry.is_directory(error)) continue;
    if (!entry.is_regular_file(error)) std::abort();
    written += entry.file_size(error);
  }
  if (written > kLimit) std::abort();
  fs::remove_all(root, error);
  return 0;
}

// Zip archives from outside: any bytes are counted and extracted into a fresh folder under a small limit, and
// give a result or an error that says why, never a crash. An extraction that fails leaves the target as it
// was (here: empty), writes nothing beside it, and one that succeeds writes no more than the limit.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/core/file_utils.h"
#include "framework/core/log.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kLimit = 1 << 20;

std::uintmax_t BytesBelow(const fs::path& folder) {
  std::uintmax_t total = 0;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) total += entry.file_size(error);
  }
  return total;
}

std::size_t EntriesIn(const fs::path& folder) {
  std::error_code error;
  std::size_t count = 0;
  for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); ++it)
    ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = fs::temp_directory_path() / ("zip-fuzz-" + std::to_string(::getpid()));
  static const bool quiet = [] {
    Quillon::Log::SetConsoleSink([](Quillon::LogLevel, const std::string&) {});
    Quillon::FileUtils::SetDecompressLimit(kLimit);
    return true;
  }();
  (void)quiet;
  fs::remove_all(root);
  fs::create_directories(root / "beside");
  const fs::path archive = root / "input.zip";
  std::ofstream(archive, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<long>(size));
  const fs::path target = root / "beside" / "target";

  try {
    (void)Quillon::FileUtils::GetZippedFileCount(archive.string());
    std::atomic<float> progress{0};
    const bool whole = Quillon::FileUtils::DecompressToDirectory(archive.string(), target.string(), progress);
    if (!whole || BytesBelow(target) > kLimit) std::abort();
  } catch (const Quillon::FileError& failure) {
    const std::string why = failure.what();
    if (why.empty() || why.ends_with(": ")) std::abort();
    if (EntriesIn(target) != 0) std::abort();  // the target was not there before
  }
  if (EntriesIn(root / "beside") > 1) std::abort();  // no staging folder stays behind
  fs::remove_all(root);
  return 0;
}

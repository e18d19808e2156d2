// Feeds one text to the INI reader (full and light) and to the log settings reader. A full load written
// out must read back to the same text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/folders.h"
#include "framework/core/config_file.h"
#include "framework/core/log.h"

namespace {

// The data folders of the run, named after the process so that runs at the same time keep apart, and removed
// when it ends.
struct RunFolder {
  RunFolder() { std::filesystem::create_directories(path); }
  ~RunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quillon-ini-fuzz-" + std::to_string(::getpid()));
};

void Setup() {
  static const RunFolder folder;
  engine::Folders::SetPersistentData(folder.path.string());
  engine::Folders::SetStreamingAssets(folder.path.string());
  Quillon::Log::SetConsoleSink([](Quillon::LogLevel, const std::string&) {});
  Quillon::Log::SetScreenConsole(nullptr);
}

std::string Written(const std::string& text) {
  std::istringstream reader(text);
  Quillon::ConfigFile file;
  if (!file.Load(reader, false)) return {};
  return file.GenerateText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (Setup(), true);
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string once = Written(text);
  if (Written(once) != once) std::abort();

  std::istringstream light(text);
  Quillon::ConfigFile lightFile;
  lightFile.Load(light, true);
  // A look-up scans the lines, so a few of them serve: one for every entry would make each input quadratic
  // and hide a reader that is.
  int lookUps = 0;
  for (const auto& line : lightFile.GetLines()) {
    if (line.m_type != Quillon::ConfigFile::LineType::ENTRY) continue;
    lightFile.Get(line.FullKey(), 0.0f);
    if (++lookUps == 64) break;
  }
  lightFile.Set("Fuzz.key", "value");
  lightFile.Delete(".x", true);

  // Settings go back to the defaults now and then, so sections of earlier inputs do not pile up.
  static unsigned runs = 0;
  if (runs++ % 64 == 0) Quillon::Log::Load();
  std::istringstream settings(text);
  Quillon::Log::LoadConfig(settings);
  Quillon::Logger("Fuzz").Error("after {0}", size);
  return 0;
}

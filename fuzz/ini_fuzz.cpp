// Feeds one text to the INI reader (full and light) and to the log settings reader. A full load written
// out must read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/folders.h"
#include "framework/core/config_file.h"
#include "framework/core/log.h"

namespace {

void Setup() {
  const auto folder = std::filesystem::temp_directory_path() / "quillon-ini-fuzz";
  std::filesystem::create_directories(folder);
  engine::Folders::SetPersistentData(folder.string());
  engine::Folders::SetStreamingAssets(folder.string());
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

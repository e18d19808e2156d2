// Feeds one input to the reader of every config table as a table asset. Reading never goes past the data
// and never keeps more records than the data could hold (a row takes at least one byte); a failed read
// keeps only the rows before the fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/console.h"
#include "framework/core/log_capture.h"
#include "game/config/config_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Quillon::LogCapture quiet;  // the reader's reports go nowhere
  static const bool silent = [] {
    engine::Console::SetOutput([](engine::LogType, const std::string&) {});  // repeated keys
    return true;
  }();
  (void)silent;
  quiet.Clear();
  const std::span<const std::uint8_t> bytes(data, size);
  for (const game::ConfigTable& table : game::ConfigTables()) {
    const engine::Result<> read = table.ReadBytes(bytes);
    if (table.Count() > size) std::abort();
    if (read && size < 4) std::abort();
  }
  return 0;
}

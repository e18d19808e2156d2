// Feeds one input to the reader of one config table as a table asset: the input is the table's name, a
// zero byte, then the asset's bytes (an unknown name picks a table by its first byte). Reading never goes
// past the data and never keeps more records than the data could hold (a row takes at least one byte); a
// failed read keeps only the rows before the fault. One table an input, not all of them: every reader at
// once gave each input tens of thousands of coverage features and the fuzzer spent its time counting them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
  const std::vector<game::ConfigTable>& tables = game::ConfigTables();
  if (tables.empty() || size == 0) return 0;
  const uint8_t* const end = data + size;
  const uint8_t* const zero = std::find(data, end, uint8_t{0});
  const std::string_view name(reinterpret_cast<const char*>(data), static_cast<std::size_t>(zero - data));
  const auto named = std::find_if(tables.begin(), tables.end(),
                                  [&](const game::ConfigTable& table) { return table.name == name; });
  const game::ConfigTable& table = named != tables.end() ? *named : tables[data[0] % tables.size()];
  const uint8_t* const start = zero == end ? data : zero + 1;
  const std::span<const std::uint8_t> bytes(start, static_cast<std::size_t>(end - start));
  const engine::Result<> read = table.ReadBytes(bytes);
  if (table.Count() > bytes.size()) std::abort();
  if (read && bytes.size() < 4) std::abort();
  return 0;
}

// Feeds one text to the local options reader; every key it accepts is non-empty. What it accepts is written
// in the current line form and read again (keys from older lines may hold "=" and so read back differently).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/core/log_capture.h"
#include "framework/settings/options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Quillon::LogCapture quiet;  // the reader's reports go nowhere
  quiet.Clear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  Quillon::LocalOptions::Entries entries;
  bool formatChanged = false;
  if (!Quillon::LocalOptions::Parse(text, entries, formatChanged)) return 0;

  std::string written;
  for (const auto& [key, value] : entries) {
    if (key.empty()) std::abort();
    written += key + "=" + Quillon::LocalOptions::ValueText(value) + "\n";
  }
  Quillon::LocalOptions::Entries reread;
  bool changedAgain = false;
  Quillon::LocalOptions::Parse(written, reread, changedAgain);
  return 0;
}

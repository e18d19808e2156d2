// The client's command line: arguments separated by NUL bytes give options or an error, never both.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/client/client_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments(1);
  for (size_t i = 0; i < size && arguments.size() < 64; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  client::ParsedOptions parsed = client::ParseClientOptions(arguments);
  if (parsed.options.has_value() == !parsed.error.empty()) std::abort();
  if (parsed.options && parsed.options->frames && *parsed.options->frames < 1) std::abort();
  return 0;
}

// Feeds one text to the local peer's reader of a feature's data answers: it either refuses it with a reason
// or gives answers whose pushes wait no longer than the bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/devpeer/scripted_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto script = devpeer::ParseFeatureScript(text);
  if (!script) {
    if (script.error().empty()) std::abort();
    return 0;
  }
  for (const auto& [request, answer] : script.value().answers) {
    for (const auto& push : answer.pushes) {
      if (push.after.count() < 0 || push.after > devpeer::FeatureScript::kMaxDelay) std::abort();
    }
  }
  return 0;
}

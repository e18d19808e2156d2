// Feeds one text to the UI template reader and builds what it reads in a loop's world: a template either
// fails with a reason and leaves no object, or builds a tree of at most the bounded number of objects.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/ui/ui_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::ManualClock clock;
  static engine::Loop loop(clock);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t before = loop.world().objectCount();
  auto parsed = engine::ui::UiTemplate::Parse(text);
  if (!parsed) {
    if (parsed.error().empty()) std::abort();
    return 0;
  }
  auto built = engine::ui::UiTemplate::Build(parsed.value());
  if (!built) {
    if (loop.world().objectCount() != before) std::abort();
    return 0;
  }
  engine::Object::DestroyImmediate(built.value());
  if (loop.world().objectCount() != before) std::abort();
  return 0;
}

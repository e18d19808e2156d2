// Feeds one text, as the game server could keep it under a key, to the reader of each kind of value. A read
// never fails; a value read from JSON is written back to a text that reads the same value again, and a
// number read as such is written to a text that reads the same number. The tutorial's played list reads the
// text as well: a list it reads is written to a text that reads the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "framework/core/log_capture.h"
#include "game/player/player_saved_data.h"
#include "game/screens/played_mods.h"

namespace {

using game::PlayerSavedData;

template <class T>
void RoundTrips(const std::string& text, const T& fallback) {
  const T value =
      game::ReadSavedValue<T>(PlayerSavedData::PlayerSavedData_ShowedPayActivitySn, &text, fallback);
  const std::string written = game::SavedText(value);
  if (game::ReadSavedValue<T>(PlayerSavedData::PlayerSavedData_ShowedPayActivitySn, &written, fallback) !=
      value)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Quillon::LogCapture quiet;  // the read errors go nowhere
  quiet.Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  RoundTrips<std::int32_t>(text, 1);
  RoundTrips<std::int64_t>(text, 1);
  RoundTrips<std::string>(text, "");
  RoundTrips<std::vector<std::int32_t>>(text, {});
  RoundTrips<std::vector<std::string>>(text, {"x"});
  RoundTrips<std::map<std::string, std::int64_t>>(text, {});
  // Floats only when finite: NaN equals nothing, itself included.
  const double number =
      game::ReadSavedValue<double>(PlayerSavedData::PlayerSavedData_CurStageChapter, &text, 0);
  if (number == number) RoundTrips<double>(text, 0);
  if (const auto played = game::played_mods::Parse(text)) {
    const auto again = game::played_mods::Parse(game::played_mods::Write(played.value()));
    if (!again || again.value() != played.value()) std::abort();
  }
  return 0;
}

// Feeds one text to the account-centre reply reader, the reply masking of the log and the language-split
// texts: each either refuses it or reads it within its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/shell/core/http_records.h"
#include "game/shell/core/network_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)game::ParseRecord<game::retGetServer>(text);
  if (auto account = game::ParseRecord<game::retGetAccount>(text)) {
    if (account->roleList.size() > text.size()) std::abort();
  }
  (void)game::ParseRecord<game::HttpNotice>(text);
  if (auto areas = game::ParseRecord<game::retGetArea>(text)) {
    if (areas->areas.size() > text.size()) std::abort();
  }
  (void)game::ParseRecord<game::retGetFriend>(text);
  if (game::NetWorkUtils::MaskedReply(text).empty()) std::abort();
  (void)game::HttpLangue::GetDesc(text, "enUS");
  return 0;
}

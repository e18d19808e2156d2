// Which received server messages the client answers with the sequence acknowledgement CSMsgSeq.
#pragma once

#include <cstdint>

namespace pb {

// Every id except the server's own acknowledgement (102), the pong (1000) and the fight block (9101 to
// 9199), whose messages travel unacknowledged.
constexpr bool IsAcknowledged(std::int32_t msgid) {
  return msgid != 102 && msgid != 1000 && !(msgid >= 9101 && msgid <= 9199);
}

}  // namespace pb

// How the sign-in and role screens answer a failed account-centre reply: ERROR (no reply) is tip 14003;
// code 5206 (maintenance) is a dialog titled with system message 14004 showing the centre's own text in the
// player's language, with button 28; any other non-zero code is tip 14003 followed directly by the code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/shell/core/http_records.h"

namespace game {

void ShowCentreError();
void ShowCentreFailure(std::int32_t retcode, const std::string& desc);
// An account reply ("server") as its record when its code is 0; otherwise its failure shown (text that is
// not the record counts as no reply) and logged on Dev ("onGetVersionInfo retcode error!!! retCode:"), and
// none.
std::optional<retGetAccount> ReadAccountReply(const std::string& reply);

}  // namespace game

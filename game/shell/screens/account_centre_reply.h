// How the sign-in and role screens answer a failed account-centre reply: ERROR (no reply) is tip 14003;
// code 5206 (maintenance) is a dialog titled with system message 14004 showing the centre's own text in the
// player's language, with button 28; any other non-zero code is tip 14003 followed directly by the code.
#pragma once

#include <cstdint>
#include <string>

namespace game {

void ShowCentreError();
void ShowCentreFailure(std::int32_t retcode, const std::string& desc);

}  // namespace game

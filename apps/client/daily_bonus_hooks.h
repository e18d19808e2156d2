// The limited-time bonus events for the rooms that show them but may not see the bonus module: the treasure
// hunt's main screen counts what is left of today's dig drop bonus.
#pragma once

namespace client {

void InstallDailyBonusHooks();

}  // namespace client

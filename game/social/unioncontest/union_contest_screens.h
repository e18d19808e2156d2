// The union contest's screens, registered under their declared names.
#pragma once

namespace game {

void RegisterUnionContestScreens();

}  // namespace game

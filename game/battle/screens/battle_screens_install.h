// The battle's screens registered with the panel manager.
#pragma once

namespace game {

void InstallBattleScreens();

}  // namespace game

// Puts the battle module, the playback and the recorder into their slots of the module list, has offline
// mode play the record file, registers the overlay's fighter template kinds and gives the scene's 3D overlay
// camera its field-of-view match. Called once by the composition root, before the root component is created.
#pragma once

namespace game {

void InstallBattle();
// The stage path walk and the end routine behind the battle's and the scene's hooks (part of InstallBattle;
// tests of the walk call it alone).
void InstallStageWalk();

}  // namespace game

// Puts the team module into the module list and has it answer the battle's team questions (a member, the
// team); registers the partner matching screen and the partner widget's template kind "teammatesinfo".
// Called once by the composition root.
#pragma once

namespace game {

void InstallTeam();

}  // namespace game

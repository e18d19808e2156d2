// Puts the team module into the module list and has it answer the battle's team questions (a member, the
// team). Called once by the composition root.
#pragma once

namespace game {

void InstallTeam();

}  // namespace game

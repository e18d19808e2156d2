// Puts the mail box into the module list, its screens into the panel registry, and has it answer the
// player module's new-mail flag. Called once by the composition root.
#pragma once

namespace game {

void InstallMail();

}  // namespace game

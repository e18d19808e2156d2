// Fills the shell's act entry (relogin clears every act). Called once by the composition root, before the
// root component is created.
#pragma once

namespace game {

struct ShellSeams;

void InstallAct(ShellSeams& seams);

}  // namespace game

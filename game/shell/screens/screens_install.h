// The shell screens' part of start-up: the sign-in, role and role-creation screens and the push messages.
// Called once by the composition root, before the root component is created.
#pragma once

namespace game {

void InstallShellScreens();

}  // namespace game

// Registers the equipment screens' classes (the equipment screen, its suit tips, the equipment tips and the
// operations' screens). Called once by the composition root, before the root component is created.
#pragma once

namespace game {

void InstallGearScreens();

}  // namespace game

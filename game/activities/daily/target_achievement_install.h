// Puts the target achievement module into the module list, registers its phase screens, the reward preview
// with its detail and the entry button's template tag, and has the module answer the scene's opening at the
// first login and the fight result's target records. Called once by the composition root, before the root
// component is created.
#pragma once

namespace game {

void InstallTargetAchievements();

}  // namespace game

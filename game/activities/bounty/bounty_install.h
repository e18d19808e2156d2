// Puts the bounty module into the module list, registers the bounty screens, has the module answer the
// battle's bounty questions (awards, leaving) and the action-point widget's free count, and sends the leave
// to the reward hall. Called once by the composition root.
#pragma once

namespace game {

void InstallBounty();

}  // namespace game

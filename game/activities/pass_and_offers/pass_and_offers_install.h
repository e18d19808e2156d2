// Puts the season pass module into the module list, registers the pass's contract screen, the bank, the
// limited-time gift, the partner daily score, the coin and action-point top-ups and the pass view's template
// kinds, and has the module answer what the player module and the fight-end screens ask of the pass (the
// new-status dot, the pass state). Called once by the composition root, before the root component is created.
#pragma once

namespace game {

void InstallPassAndOffers();

}  // namespace game

// Puts the notice scheduler into the module list and registers the banner's classes. Called once by the
// composition root, before the root component is created.
#pragma once

namespace game {

void InstallNotice();

}  // namespace game

// The resource updater's part of start-up: the update check before the sign-in. Called once by the
// composition root when there is an account centre to ask; without one the shipped resources are current.
#pragma once

namespace game {

struct ShellSeams;

void InstallUpdater(ShellSeams& seams);

}  // namespace game

// The outside services' part of start-up: the crash reporter, the attribution service, the script host, the
// game settings and the background music fill their entries of the start-up phases. Called once by the
// composition root, before the root component is created.
#pragma once

namespace game {

struct ShellSeams;

void InstallOutsideServices(ShellSeams& seams);

}  // namespace game

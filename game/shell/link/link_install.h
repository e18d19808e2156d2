// The game-server link's part of start-up: the connection and the server clock fill their entries of the
// start-up phases. Called once by the composition root, before the root component is created.
#pragma once

namespace game {

struct ShellSeams;

void InstallGameServerLink(ShellSeams& seams);

}  // namespace game

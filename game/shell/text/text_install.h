// The text services' part of start-up: the system messages listen for the server's once the tables are
// loaded. Called once by the composition root, before the root component is created.
#pragma once

namespace game {

struct ShellSeams;

void InstallTextServices(ShellSeams& seams);

}  // namespace game

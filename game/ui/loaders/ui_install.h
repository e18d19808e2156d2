// The UI framework's part of start-up: it answers the shell's calls (the bundle maps at every preload, the
// panel manager's init, frame, clear and shutdown, the login screen) and learns from the shell whether the
// game runs. Called once from the composition root, before the root component is created.
#pragma once

namespace game {

void InstallUi();

}  // namespace game

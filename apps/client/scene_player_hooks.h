// The scene module's questions about the player, answered by the player module: the map switch sees the
// login flags, the selected main-screen tab, the current challenge and the partner's pending notices through
// SceneHooks::player, since the scene library cannot see the player library.
#pragma once

namespace client {

// After the scene and the player libraries are installed.
void InstallScenePlayerHooks();

}  // namespace client

// The sign-in screens' place in the client: LoginPanel, AccountLoginPanel and AccountRegPanel with their
// controllers in the panel registry, the session's sign-out of the outside provider and the opening of the
// account login screen with its mode, and the binding on the server's request. Once, from the composition
// root.
#pragma once

namespace game {

void InstallLoginScreens();

}  // namespace game

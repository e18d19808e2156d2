// Registers the chat window and the main screen's chat bar. Called once by the composition root, before the
// root component is created.
#pragma once

namespace game {

void InstallChatScreens();

}  // namespace game

// Puts the chat store into the module list and has it answer the session's login steps (the history loaded,
// waiting friend lines fetched) and the player module's clearing of the partner channel. Called once by the
// composition root, before the root component is created.
#pragma once

namespace game {

void InstallChat();

}  // namespace game

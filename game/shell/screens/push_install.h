// The push messages' part of the running client: the send screen's classes, the button's template kind, and
// the start-up phases' entries of the push service (its availability check, then MessagingManager.Init).
#pragma once

namespace game {

void InstallPushMessages();

}  // namespace game

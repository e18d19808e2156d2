/*
 * Registers the send screen and the button's template kind, then lets MessagingManager add its
 * entries to the shared ShellSeams.
 */
#include "game/shell/screens/push_install.h"

#include "game/shell/core/shell_seams.h"
#include "game/shell/screens/fcm_button.h"
#include "game/shell/screens/messaging_manager.h"
#include "game/shell/screens/send_message_panel.h"

namespace game {

void InstallPushMessages() {
  RegisterSendMessagePanel();
  FCMButton::RegisterTemplateKind();
  MessagingManager::FillSeams(ShellSeams::Get());
}

}  // namespace game

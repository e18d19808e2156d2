#include "game/shell/screens/push_install.h"

#include "game/shell/screens/fcm_button.h"
#include "game/shell/screens/messaging_manager.h"
#include "game/shell/screens/send_message_panel.h"
#include "game/shell/shell_seams.h"

namespace game {

void InstallPushMessages() {
  RegisterSendMessagePanel();
  FCMButton::RegisterTemplateKind();
  MessagingManager::FillSeams(ShellSeams::Get());
}

}  // namespace game

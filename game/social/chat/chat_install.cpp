/*
 * Registers ChatModule and points the session and player hooks at it. The lambdas capture nothing
 * and look up ChatModule::Instance() when called, and clearMsg turns the player module's plain
 * channel number into an EChannel.
 */
#include "game/social/chat/chat_install.h"

#include "game/player/player_hooks.h"
#include "game/shell/account/session_services.h"
#include "game/shell/core/module_list.h"
#include "game/social/chat/chat_module.h"

namespace game {

void InstallChat() {
  ModuleList::Register<ChatModule>();
  SessionServices& session = SessionServices::Get();
  session.chatLoadData = [] { ChatModule::Instance().LoadData(); };
  session.chatRefreshFriendChat = [] { ChatModule::Instance().RefreshFriendChat(); };
  PlayerHooks::Get().chat.clearMsg = [](std::int32_t channel) {
    ChatModule::Instance().ClearMsg(static_cast<pb::EChannel>(channel));
  };
}

}  // namespace game

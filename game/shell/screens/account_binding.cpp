/*
 * Moves a guest onto a password account through a chain of callbacks: a system message opens a
 * dialog, the sign-in broadcast supplies the account code, a first post asks about that account
 * and a second one binds it. Between steps the object keeps the code, the frame of the last
 * request and its connections. The code stored by RequestBind is the one OnBindAccount gives the
 * player, so it must outlive both replies.
 */
#include "game/shell/screens/account_binding.h"

#include <cstdint>
#include <optional>

#include "engine/time.h"
#include "game/player/player_module.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/game_manager.h"
#include "game/shell/core/http_records.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/account_centre_reply.h"
#include "game/shell/screens/account_server_request.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/system.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr int kBindWithoutClose = 2;
constexpr std::int32_t kBoundChannel = 1;

}  // namespace

void AccountBinding::Install() {
  m_sysMsg = MsgHandler::Reg(pb::MsgDef::SCSysMsg,
                             MsgHandler::Callback::Bind(this, [this](const MsgHandler::Message& message) {
                               if (const auto data = MsgHandler::As<pb::SCSysMsg>(message)) OnSCSysMsg(*data);
                             }));
}

void AccountBinding::ResetSingleton() {
  // This also ends the listening for system messages, so Install is needed again afterwards. With
  // the frame at -1, no real frame matches and the next RequestBind is not taken for a repeat.
  m_sysMsg.Disconnect();
  m_accountLogin.Disconnect();
  m_newAccountCode.clear();
  m_requestFrame = -1;
}

void AccountBinding::OnSCSysMsg(const pb::SCSysMsg& data) {
  if (data.sysMsgId() != kBindAccountMsg) return;
  if (PanelManager::Instance().IsPanelOpened(PanelRegistry::Find("AccountLoginPanel")) ||
      PlatformModel::Instance().Channel() != 0)
    return;
  PopupManager::ShowDialog(
      kBindAccountMsg,
      [] {
        auto logout = std::make_shared<pb::CSLogout>();
        logout->setType(pb::ELogout::LogoutActive);
        ConnectAPI::QueuePacket(logout);
        GameCenterModule::Instance().setIsExit(true);
        GameManager::Instance().ReLogin();
      },
      [] { PanelManager::Instance().Open(PanelRegistry::Find("AccountLoginPanel"), kBindWithoutClose); }, {});
  // One sign-in answers every request made before it.
  if (!m_accountLogin.connected()) {
    m_accountLogin = Messenger::AddListener(
        GameEvent::Account_Login,
        MessengerCallback<std::string>::Bind(this, [this](std::string code) { OnPlatformLogined(code); }));
  }
}

void AccountBinding::OnPlatformLogined(const std::string& accountCode) {
  // The listener goes first, so a sign-in uses it up even when the checks below end the binding.
  // The next request from the server adds a new one.
  m_accountLogin.Disconnect();
  if (!PlayerModule::Instance().humanInfo() || accountCode.empty()) return;
  RequestBind(accountCode);
}

void AccountBinding::RequestBind(const std::string& accountCode) {
  // Two screens may hear one sign-in (the settings and a bind request of the server): it is asked once.
  const std::int64_t frame = engine::Time::frameCount();
  // Both parts must match. "neo" twice in frame 10 is posted once, but "neo" again in frame 11 is
  // a new attempt and is posted, as is another code in frame 10.
  if (frame == m_requestFrame && accountCode == m_newAccountCode) return;
  m_requestFrame = frame;
  m_newAccountCode = accountCode;
  // The binding only asks about the account; it sends no device name.
  AccountServerRequest request = AccountServerRequest::ForDevice(accountCode);
  request.deviceName.reset();
  NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + std::string(AccountServerRequest::kPath),
                        request.Keys(), request.Vals(),
                        [this](const std::string& reply) { onGetAccountInfo(reply); });
}

void AccountBinding::onGetAccountInfo(const std::string& data) {
  const std::optional<retGetAccount> account = ReadAccountReply(data);
  // ReadAccountReply has already shown the failure, so nothing is added here and the channel stays
  // as it was.
  if (!account) return;
  PlatformModel& platform = PlatformModel::Instance();
  // An account that already has roles is not bound to; the flow ends before the second post.
  if (!account->roleList.empty()) {
    platform.setChannel(0);
    PopupManager::ShowLocTips("UI_GameSetting_13", {});
    return;
  }
  // Keys and values are paired by position: a reply with aid 77 for a player with account 11 posts
  // newAid=77 and oldAid=11.
  NetWorkUtils::postUrl(platform.CenterURL() + "server/bindAccount", {"newAid", "oldAid"},
                        {std::int64_t{account->aid}, std::int64_t{PlayerModule::Instance().AccountID()}},
                        [this](const std::string& reply) { OnBindAccount(reply); });
}

void AccountBinding::OnBindAccount(const std::string& data) {
  // The no-reply marker is tested before the text is parsed for a code. Unlike the failures below,
  // this path leaves the channel alone.
  if (data == NetWorkUtils::ERROR) {
    PopupManager::ShowLocTips("UI_GameSetting_15", {});
    return;
  }
  PlatformModel& platform = PlatformModel::Instance();
  const std::int32_t code = CommonUtils::ParseJsonResult(data);
  if (code == 0) {
    platform.setChannel(kBoundChannel);
    PlayerModule::Instance().setAccountCode(m_newAccountCode);
    PopupManager::ShowLocTips("UI_GameSetting_14", {});
    // Invoked last, so that listeners already find the new channel and account code.
    onBound.Invoke();
  } else if (code == ServerConst::ERROR_DATA) {
    platform.setChannel(0);
    PopupManager::ShowLocTips("UI_GameSetting_13", {});
  } else {
    platform.setChannel(0);
    // The code follows the text directly, without a separator: code 9 after "UI_GameSetting_15"
    // reads "UI_GameSetting_159" where the key itself is shown as the text.
    PopupManager::ShowTips(CommonUtils::GetLocString("UI_GameSetting_15") + std::to_string(code));
  }
}

}  // namespace game

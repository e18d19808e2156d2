/*
 * Turns an account-centre reply into a record or into a failure shown to the player, so a caller
 * that receives none has nothing left to report. A reply that cannot be used and a reply with a
 * non-zero code take separate paths.
 */
#include "game/shell/screens/account_centre_reply.h"

#include "game/shell/core/game_log.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/popups/popup_manager.h"

namespace game {

namespace {
constexpr int kCentreFailedMsg = 14003;
constexpr int kMaintainTitleMsg = 14004;
constexpr int kOkMsg = 28;
}  // namespace

void ShowCentreError() { PopupManager::ShowTips(kCentreFailedMsg); }

void ShowCentreFailure(std::int32_t retcode, const std::string& desc) {
  if (retcode == ServerConst::ERROR_MAINTAIN) {
    PopupManager::ShowDialog(SysMsgManager::Instance().GetMsg(kMaintainTitleMsg), HttpLangue::GetDesc(desc),
                             SysMsgManager::Instance().GetMsg(kOkMsg), nullptr);
    return;
  }
  PopupManager::ShowTips(SysMsgManager::Instance().GetMsg(kCentreFailedMsg) + std::to_string(retcode));
}

std::optional<retGetAccount> ReadAccountReply(const std::string& reply) {
  std::optional<retGetAccount> account;
  // The no-reply marker is not parsed; the record stays empty and shares the path of text that
  // fails to parse.
  if (reply != NetWorkUtils::ERROR) account = ParseRecord<retGetAccount>(reply);
  if (!account) {
    ShowCentreError();
    return std::nullopt;
  }
  if (account->retcode != 0) {
    // Maintenance is shown to the player but not logged as an error; other non-zero codes are
    // both.
    if (account->retcode != ServerConst::ERROR_MAINTAIN)
      GameLog::Dev().Error("onGetVersionInfo retcode error!!! retCode:{0}", account->retcode);
    ShowCentreFailure(account->retcode, account->desc);
    return std::nullopt;
  }
  return account;
}

}  // namespace game

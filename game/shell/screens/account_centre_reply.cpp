#include "game/shell/screens/account_centre_reply.h"

#include "game/shell/network_utils.h"
#include "game/ui/popup_manager.h"
#include "game/ui/ui_services.h"

namespace game {

namespace {
constexpr int kCentreFailedMsg = 14003;
constexpr int kMaintainTitleMsg = 14004;
constexpr int kOkMsg = 28;
}  // namespace

void ShowCentreError() { PopupManager::ShowTips(kCentreFailedMsg); }

void ShowCentreFailure(std::int32_t retcode, const std::string& desc) {
  if (retcode == ServerConst::ERROR_MAINTAIN) {
    PopupManager::ShowDialog(Ui::GetMsg(kMaintainTitleMsg), HttpLangue::GetDesc(desc), Ui::GetMsg(kOkMsg),
                             nullptr);
    return;
  }
  PopupManager::ShowTips(Ui::GetMsg(kCentreFailedMsg) + std::to_string(retcode));
}

}  // namespace game

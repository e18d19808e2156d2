/*
 * Posts a form to the account centre and turns the reply into a tip and at most one callback. The
 * wait indicator goes up before the post and comes down first thing in the reply handler, so tips
 * and callbacks run without it. The handler owns the tips and both callbacks, because it runs
 * after PostToCentre's own arguments may be gone.
 */
#include "game/social/chat/centre_call.h"

#include <algorithm>

#include "game/config/loc_text.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"

namespace game {

namespace {

void Tip(const std::string& key) {
  if (!key.empty()) PopupManager::ShowTips(LocText::GetLocString(key));
}

}  // namespace

void PostToCentre(const std::string& path, const CentreFields& fields, CentreTips tips,
                  std::function<void(const std::string& reply)> onSuccess, std::function<void()> onFailure) {
  PopupManager::ShowWait(true, "");
  const retRoleInfo& role = GameCenterModule::Instance().roleInfo();
  // Keys and values are parallel lists matched by position, so each push to one needs a push to
  // the other; one extra field makes three of each.
  std::vector<std::optional<std::string>> keys = {"aid", "rid"};
  std::vector<PostData::Value> vals = {std::int64_t{role.gm_account_id}, role.gm_account_role_id};
  for (const auto& [key, value] : fields) {
    keys.emplace_back(key);
    vals.push_back(value);
  }
  NetWorkUtils::postUrl(
      PlatformModel::Instance().CenterURL() + path, std::move(keys), std::move(vals),
      [tips = std::move(tips), onSuccess = std::move(onSuccess),
       onFailure = std::move(onFailure)](const std::string& reply) {
        // Lowered on every reply, whatever the login state, so that it cannot stay up.
        PopupManager::ShowWait(false, "");
        // A transport failure also gets code 0 here, which is why the success test below checks
        // the reply again.
        const std::int32_t code = reply == NetWorkUtils::ERROR ? 0 : CommonUtils::ParseJsonResult(reply);
        if (reply != NetWorkUtils::ERROR && code == 0) {
          Tip(tips.success);
          if (onSuccess) onSuccess(reply);
          return;
        }
        if (reply == NetWorkUtils::ERROR) {
          Tip(tips.error);
        } else if (const auto known = std::find_if(tips.codes.begin(), tips.codes.end(),
                                                   [code](const auto& entry) { return entry.first == code; });
                   known != tips.codes.end()) {
          // A listed code never falls through to tips.other, so an entry with an empty key
          // silences that code.
          Tip(known->second);
        } else if (!tips.other.empty()) {
          PopupManager::ShowTips(LocText::GetLocString(tips.other, code));
        }
        if (onFailure) onFailure();
      });
}

}  // namespace game

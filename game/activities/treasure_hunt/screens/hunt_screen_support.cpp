/*
 * Small helpers read the team, player and hunt modules, the configuration and the panel manager on
 * behalf of the hunt screens. They store nothing, so each call reads the modules anew. DigTeamInfo
 * builds on DigTeam and MaxTimes on CurrentDig, passing a missing record on as null or 0. Open,
 * Close and IsOpen first turn a class name into a panel type through PanelRegistry.
 */
#include "game/activities/treasure_hunt/screens/hunt_screen_support.h"

#include <utility>

#include "engine/singleton.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_screen_hooks.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/config/conf_dig.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/social/team/team_module.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "protocol/core/money.msg.h"
#include "protocol/fight/team_records.msg.h"

namespace game {

TreasureHuntScreenHooks& TreasureHuntScreenHooks::Get() {
  return engine::Singleton<TreasureHuntScreenHooks>::Instance();
}

namespace hunt_screens {

std::shared_ptr<pb::DTeamData> DigTeam() {
  TeamModule& team = TeamModule::Instance();
  // A team formed for another kind of play is treated like no team at all.
  if (!team.HasTeam() || team.TeamPlay() != pb::ETeamPlay::ETP_Dig) return nullptr;
  return team.MyTeamData();
}

const pb::DTeamInfo* DigTeamInfo() {
  const auto team = DigTeam();
  // The raw pointer owns nothing, and the local shared pointer ends with this call. It stays valid
  // only while something else keeps the team record alive, so callers should not store it.
  return team && team->dTeamInfo() ? team->dTeamInfo().get() : nullptr;
}

// Unlike DigTeam, this lookup does not ask what the team was formed for.
std::shared_ptr<pb::DMemberInfo> OwnMember() {
  return TeamModule::Instance().GetMember(PlayerModule::Instance().HumanId());
}

bool IsOwn(std::int64_t humanId) { return humanId == PlayerModule::Instance().HumanId(); }

std::shared_ptr<const ConfDig> CurrentDig() { return TreasureHuntModule::Instance().CfgDig(); }

std::int32_t MaxTimes() {
  const auto dig = CurrentDig();
  // Without a current level the maximum is 0, which RewardTimesChoice::Fill draws as an empty bar.
  return dig ? dig->maxTimes() : 0;
}

std::int32_t DigNum() { return ParamConfig::GetValue<std::int32_t>(ParamKey::digNum); }

std::int32_t FreeDigsLeft() {
  // Needed only as an argument; its value is dropped after the call.
  std::int32_t used = 0;
  return PlayerModule::Instance().GetLeftDailyValue(pb::EDailyResetType::DigFreeNum, used);
}

std::string TimesText(std::int32_t times) { return LocText::GetLocString("Code_TreasureHunt_2", times); }

std::string CostText(std::int64_t cost, pb::EMoney money) {
  const std::string number = std::to_string(cost);
  // Holding exactly the cost stays plain: with 100 to pay, 99 is red and 100 is not.
  return CommonUtils::GetMoney(money) < cost ? CommonUtils::GetHtmlStringByColor(number, ColorConst::red)
                                             : number;
}

std::string SysMsgText(int sn, const std::vector<std::string>& pars) {
  std::vector<Quillon::FormatArg> args(pars.begin(), pars.end());
  return LocText::FormatText(SysMsgManager::Instance().GetMsg(sn), args);
}

void Send(std::shared_ptr<pb::msg_base> msg) { ConnectAPI::QueuePacket(std::move(msg)); }

void Open(std::string_view className, std::any data) {
  // A name the registry does not know opens nothing and reports nothing.
  if (PanelType type = PanelRegistry::Find(className)) PanelManager::Instance().Open(type, std::move(data));
}

void Close(std::string_view className) {
  if (PanelType type = PanelRegistry::Find(className)) PanelManager::Instance().Close(type, true);
}

bool IsOpen(std::string_view className) {
  PanelType type = PanelRegistry::Find(className);
  // The type is tested first, so an unknown name counts as not open.
  return type && PanelManager::Instance().IsPanelOpened(type);
}

}  // namespace hunt_screens
}  // namespace game

/*
 * Keeps the player's side of bounty play: purchase prices, the rewards won so far and the way out
 * of a bounty team. Server messages are written into TeamModule's data, not stored here, and a
 * broadcast then tells the screens to redraw. Leaving a bounty team either runs Leave at once or
 * is only noted in m_willLeave. Init must have read the price table before prices or free times
 * mean anything.
 */
#include "game/activities/bounty/bounty_module.h"

#include <string>

#include "engine/hook_call.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/time_manager.h"
#include "game/social/team/team_module.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/bounty.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// In the order Leave destroys them; the invitation screen is not among them, it joins after Bounty_Leave.
constexpr const char* kBountyPanels[] = {"BountyMainPanel",     "BountyFightResultPanel",  "BountyAwardPanel",
                                         "BountySettingPanel",  "BountyInviteFriendPanel", "BountyMapPanel",
                                         "BountyMapDetailPanel"};

// True means the message must be dropped; the tip for its code has then been shown. Code 0 is
// success.
bool Refused(std::int32_t resultCode) {
  if (resultCode == 0) return false;
  PopupManager::ShowTips(resultCode);
  return true;
}

}  // namespace

BountyHooks& BountyHooks::Get() {
  static BountyHooks hooks;
  return hooks;
}

void BountyModule::Init() {
  BaseModule::Init();
  if (!m_tableRead) ReadPurchaseTable();
}

void BountyModule::ReadPurchaseTable() {
  // Guards against a second read on a later Init; ResetSingleton takes it back together with the
  // prices.
  m_tableRead = true;
  // A missing parameter is parsed as an empty text.
  const auto list = ParamConfig::GetValue<std::string>(ParamKey::bountyActBuyCostGlodNum);
  const std::vector<CostEntry> entries =
      ParseCostEntries(list ? *list : std::string(), ParamKey::bountyActBuyCostGlodNum);
  m_actCosts = TopUpCosts(ParamConfig::GetValue<std::int32_t>(ParamKey::bountyActMaxNum), entries);
  // Only the purchases before the first paid one are free; a free entry after a paid one is a price, not a
  // second run of free purchases.
  m_actFreeTimes = TopUpCosts::FirstPaidFreeTimes(entries);
}

void BountyModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EventHandler& handler = EHandler();
  handler.RegMsg(pb::MsgDef::SCTeamBountyTimes,
                 On<pb::SCTeamBountyTimes>(this, [this](const auto& msg) { OnSCTeamBountyTimes(*msg); }));
  handler.RegMsg(
      pb::MsgDef::SCTeamBountyEnableJoin,
      On<pb::SCTeamBountyEnableJoin>(this, [this](const auto& msg) { OnSCTeamBountyEnableJoin(*msg); }));
  handler.RegEvent(GameEvent::Team_Leave, MessengerCallback<pb::ETeamPlay, bool>::Bind(
                                              this, [this](pb::ETeamPlay play, bool fromLeaveStatus) {
                                                OnTeam_Leave(play, fromLeaveStatus);
                                              }));
}

void BountyModule::Reset() {
  BaseModule::Reset();
  Clear();
}

// Unlike Reset, also drops the prices, so the next Init reads them from the configuration again.
void BountyModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Clear();
  m_actCosts = TopUpCosts();
  m_actFreeTimes = 0;
  m_tableRead = false;
}

// Both counts are set to 0 before the lookup, so a caller that ignores a false result still reads
// defined values.
bool BountyModule::GetPlayerFightTimes(std::int32_t& fightTimes, std::int32_t& rewardTimes) const {
  fightTimes = 0;
  rewardTimes = 0;
  const auto member = TeamModule::Instance().GetMember(PlayerModule::Instance().HumanId());
  if (!member) return false;
  fightTimes = member->fightTimes();
  rewardTimes = member->rewardTimes();
  return true;
}

void BountyModule::OnSCTeamBountyTimes(const pb::SCTeamBountyTimes& msg) {
  if (Refused(msg.resultCode())) return;
  if (const auto member = TeamModule::Instance().GetMember(PlayerModule::Instance().HumanId())) {
    member->setFightTimes(msg.fightTimes());
    member->setRewardTimes(msg.rewardTimes());
  }
  // Also without a team, so the screens redraw with counts of 0.
  Messenger::Broadcast(GameEvent::Bounty_PlayerTimesChange);
}

void BountyModule::OnSCTeamBountyEnableJoin(const pb::SCTeamBountyEnableJoin& msg) {
  if (Refused(msg.resultCode())) return;
  const auto& team = TeamModule::Instance().MyTeamData();
  if (!team) return;
  // Replaces the whole list, so entries from an earlier message do not linger.
  team->isEnableJoin().assign(msg.isEnableJoin().begin(), msg.isEnableJoin().end());
  Messenger::Broadcast(GameEvent::Team_TeamInfoChange);
}

void BountyModule::OnTeam_Leave(pb::ETeamPlay eTeamPlay, bool fromLeaveStatus) {
  if (eTeamPlay != pb::ETeamPlay::ETP_Bounty) return;
  // Only notes the leave: the screens stay open and the rewards stay listed until Leave runs.
  if (fromLeaveStatus) {
    m_willLeave = true;
  } else {
    Leave();
  }
}

// Puts the newest record at the front, stamped with the server's time at the call; an empty drop
// leaves no record.
void BountyModule::AddAward(const BountyAwardData::Produces& produces) {
  if (produces.empty()) return;
  m_lstAllAwards.emplace_front(TimeManager::Instance().ServerTime(), produces);
}

// The order matters: the main panel is closed and the hall shown before the bounty panels are
// destroyed, and the broadcast comes last.
void BountyModule::Leave() {
  Clear();
  PanelManager::Instance().Close(PanelRegistry::Find("BountyMainPanel"), false);
  engine::RunHook(BountyHooks::Get().showHall);
  DestroyAllBountyPanels();
  // After the destruction: the invitation screen hears it to send the join it holds.
  Messenger::Broadcast(GameEvent::Bounty_Leave);
}

// Also runs on Reset, so neither rewards nor a noted leave carry over.
void BountyModule::Clear() {
  m_lstAllAwards.clear();
  m_willLeave = false;
}

void BountyModule::DestroyAllBountyPanels() {
  for (const char* name : kBountyPanels) PanelManager::Instance().Destory(PanelRegistry::Find(name));
}

}  // namespace game

/*
 * Turns server pushes into edits of one held team record and then broadcasts an event, so
 * listeners read the new state back through the accessors. A handler therefore edits first and
 * broadcasts last. Outgoing invitations take another path: a request to the account centre, plus a
 * local wait in m_inviteFriendDict that Update counts down and EndWaits closes. The two paths meet
 * in SendBountyInvite, which tells the game server that invitees are being waited for or that the
 * last wait is over. It reads the play from the held team, so the team must be stored before it is
 * called.
 */
#include "game/social/team/team_module.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/time.h"
#include "game/battle/battle_module.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/social/chat/centre_call.h"
#include "game/social/chat/chat_module.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/bounty.msg.h"
#include "protocol/fight/stage.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

using pb::EMemberStatus;

constexpr int kKickedOutMsg = 41020;
constexpr std::int32_t kErrorConfig = 5214;

// A refusal is its system message's tip, and the handler stops.
bool Refused(std::int32_t resultCode) {
  // Zero means success. Handlers ask this before they change the team, so a refused request leaves
  // the held record as it was.
  if (resultCode == 0) return false;
  PopupManager::ShowTips(resultCode);
  return true;
}

// A member without a human record reads as id 0, so the lookups below can compare ids without a
// null check of their own.
std::int64_t IdOf(const pb::DMemberInfo& member) {
  return member.dHumanBase() ? member.dHumanBase()->humanId() : 0;
}

std::int64_t OwnId() { return PlayerModule::Instance().HumanId(); }

float WaitSeconds() { return ParamConfig::GetValue<float>(ParamKey::bountyFriendWaitTime); }

}  // namespace

// The table is built on the first call and shared from then on. Handlers look it up when a message
// arrives, so an entry filled in after RegMsgAndEvents still takes effect.
TeamHooks& TeamHooks::Get() {
  static TeamHooks hooks;
  return hooks;
}

void TeamModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EventHandler& handler = EHandler();
  handler.RegMsg(pb::MsgDef::SCTeamInfo,
                 On<pb::SCTeamInfo>(this, [this](const auto& msg) { OnTeamInfo(*msg); }));
  // The record is stored before either event goes out, so a listener to Team_TeamCreate already
  // sees the new team. Invitees named in CreateTeam are not announced here; m_isHasInvite stays
  // set until OnTeamInfo receives the team.
  handler.RegMsg(pb::MsgDef::SCTeamCreate, On<pb::SCTeamCreate>(this, [this](const auto& msg) {
                   if (Refused(msg->resultCode())) return;
                   m_myTeamData = msg->dTeamData();
                   Messenger::Broadcast(GameEvent::Team_TeamCreate);
                   Changed();
                 }));
  // Joining only raises the event; the held team is not touched here and changes when a message
  // with the team record arrives.
  handler.RegMsg(pb::MsgDef::SCTeamJoin, On<pb::SCTeamJoin>(this, [](const auto& msg) {
                   if (!Refused(msg->resultCode())) Messenger::Broadcast(GameEvent::Team_TeamJoin);
                 }));
  handler.RegMsg(pb::MsgDef::SCTeamLeave, On<pb::SCTeamLeave>(this, [this](const auto& msg) {
                   // The team is tested before the result code, so with no team held even a
                   // refusal passes without a tip.
                   if (!m_myTeamData || Refused(msg->resultCode())) return;
                   if (msg->eMemberStatus() != EMemberStatus::EMS_Leave) {
                     RemoveMember(msg->humanId());
                   } else if (const auto member = GetMember(msg->humanId())) {
                     // Keeping the member with this status matters for the player's own entry too:
                     // LeaveTeam later reads it to tell a departure of one's own from a removal.
                     member->setEMemberStatus(EMemberStatus::EMS_Leave);
                     Changed();
                   }
                 }));
  handler.RegMsg(pb::MsgDef::SCTeamInvite, On<pb::SCTeamInvite>(this, [this](const auto& msg) {
                   m_invitationList.push_back(msg);
                   Messenger::Broadcast(GameEvent::Team_InvitationChange);
                 }));
  handler.RegMsg(pb::MsgDef::SCTeamStageSwitch, On<pb::SCTeamStageSwitch>(this, [](const auto& msg) {
                   const auto& to = msg->dStageTo();
                   // A message without a target stage or an empty hook ends here. Stages other
                   // than the two below switch nothing.
                   if (!to || !TeamHooks::Get().switchMap) return;
                   if (to->eStage() == pb::EStage::StageDig) TeamHooks::Get().switchMap(true);
                   if (to->eStage() == pb::EStage::StageDigMap) TeamHooks::Get().switchMap(false);
                 }));
  handler.RegMsg(pb::MsgDef::SCTeamLeaderChange, On<pb::SCTeamLeaderChange>(this, [this](const auto& msg) {
                   if (Refused(msg->resultCode()) || !m_myTeamData) return;
                   // The flag is rewritten on the whole list, which clears the former leader in
                   // the same pass that marks the new one.
                   for (const auto& member : m_myTeamData->dMemberInfo())
                     member->setIsLeader(IdOf(*member) == msg->humanId());
                   Changed();
                 }));
  handler.RegMsg(pb::MsgDef::SCTeamKickout, On<pb::SCTeamKickout>(this, [this](const auto& msg) {
                   if (Refused(msg->resultCode())) return;
                   // The dialog is for the player alone. RemoveMember then sees the same id and
                   // goes through LeaveTeam, while another member's id just takes that member off
                   // the list.
                   if (msg->humanId() == OwnId()) PopupManager::ShowDialog(kKickedOutMsg, std::nullopt, {});
                   RemoveMember(msg->humanId());
                 }));
  handler.RegMsg(pb::MsgDef::SCTeamName, On<pb::SCTeamName>(this, [this](const auto& msg) {
                   if (Refused(msg->resultCode()) || !m_myTeamData || !m_myTeamData->dTeamInfo()) return;
                   m_myTeamData->dTeamInfo()->setTeamName(msg->teamName());
                   m_myTeamData->dTeamInfo()->setTeamPWD(msg->teamPWD());
                   Changed();
                 }));
  handler.RegMsg(pb::MsgDef::SCTeamMemberTimes, On<pb::SCTeamMemberTimes>(this, [this](const auto& msg) {
                   if (Refused(msg->resultCode()) || !m_myTeamData) return;
                   // The team's count is applied even when the member named in the message is not
                   // found, since the two values are independent.
                   if (const auto& info = m_myTeamData->dTeamInfo()) info->setTeamTimes(msg->teamTimes());
                   if (const auto member = GetMember(msg->humanId()))
                     member->setRewardTimes(msg->rewardTimes());
                   Changed();
                 }));
  handler.RegMsg(pb::MsgDef::SCTeamMemberReady, On<pb::SCTeamMemberReady>(this, [this](const auto& msg) {
                   if (Refused(msg->resultCode())) return;
                   const auto member = GetMember(msg->humanId());
                   if (!member) return;
                   // Must run before the status is overwritten below, because it compares the old
                   // status with the new one. Automatic ready is switched off only when the
                   // player's own status falls from EMS_Ready to EMS_Null; other changes leave it
                   // alone.
                   if (msg->humanId() == OwnId() && member->eMemberStatus() == EMemberStatus::EMS_Ready &&
                       msg->eMemberStatus() == EMemberStatus::EMS_Null)
                     m_autoReady = false;
                   member->setEMemberStatus(msg->eMemberStatus());
                   Changed();
                 }));
  handler.RegMsg(pb::MsgDef::SCTeamMemberOnline, On<pb::SCTeamMemberOnline>(this, [this](const auto& msg) {
                   if (!m_myTeamData) return;
                   if (const auto member = GetMember(msg->humanId()); member && member->dHumanBase())
                     member->dHumanBase()->setIsOnline(msg->isOnline());
                   Changed();
                 }));
  handler.RegMsg(pb::MsgDef::SCTeamMemberHelp, On<pb::SCTeamMemberHelp>(this, [this](const auto& msg) {
                   if (Refused(msg->resultCode())) return;
                   if (const auto member = GetMember(msg->humanId())) member->setIsHelp(msg->isHelp());
                   Changed();
                 }));
}

// Drops the state silently: ClearTeam raises no Team_Leave and leaves the chat lines alone, unlike
// LeaveTeam. The invitation list and the pending announcement are cleared separately because
// ClearTeam does not cover them.
void TeamModule::Reset() {
  BaseModule::Reset();
  ClearTeam();
  m_invitationList.clear();
  m_isHasInvite = false;
}

void TeamModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
}

void TeamModule::Update() {
  BaseModule::Update();
  UpdateInviteFriendInfo(engine::Time::deltaTime());
}

// Falls back to ETP_Null when the team or a nested record is absent, which lets SendBountyInvite
// and LeaveTeam call it without checking for a team first.
pb::ETeamPlay TeamModule::TeamPlay() const {
  if (!m_myTeamData || !m_myTeamData->dTeamInfo() || !m_myTeamData->dTeamInfo()->dTeam())
    return pb::ETeamPlay::ETP_Null;
  return m_myTeamData->dTeamInfo()->dTeam()->eTeamPlay();
}

// Returns the stored object, not a copy, so the handlers' setters on the result change the held
// team directly. Null when there is no team or no such member.
std::shared_ptr<pb::DMemberInfo> TeamModule::GetMember(std::int64_t id) const {
  if (!m_myTeamData) return nullptr;
  for (const auto& member : m_myTeamData->dMemberInfo()) {
    if (member && IdOf(*member) == id) return member;
  }
  return nullptr;
}

std::shared_ptr<pb::DMemberInfo> TeamModule::Leader() const {
  if (!m_myTeamData) return nullptr;
  for (const auto& member : m_myTeamData->dMemberInfo()) {
    if (member && member->isLeader()) return member;
  }
  return nullptr;
}

bool TeamModule::SelfIsLeader() const {
  const auto self = GetMember(OwnId());
  return self && self->isLeader();
}

bool TeamModule::IsSelfTeam(std::int32_t teamSn) const {
  return m_myTeamData && m_myTeamData->dTeamInfo() && m_myTeamData->dTeamInfo()->dTeam() &&
         m_myTeamData->dTeamInfo()->dTeam()->teamSN() == teamSn;
}

std::optional<float> TeamModule::IsInvited(std::int64_t id) const {
  const auto found = m_inviteFriendDict.find(id);
  if (found == m_inviteFriendDict.end()) return std::nullopt;
  return found->second.time;
}

// Compares pointers, so the caller has to pass the very object it got from InvitationList; an
// equal copy removes nothing. The event is raised either way.
void TeamModule::RemoveInvitation(const std::shared_ptr<pb::SCTeamInvite>& invitation) {
  const auto found = std::find(m_invitationList.begin(), m_invitationList.end(), invitation);
  if (found != m_invitationList.end()) m_invitationList.erase(found);
  Messenger::Broadcast(GameEvent::Team_InvitationChange);
}

void TeamModule::ClearInvitation(pb::ETeamPlay play) {
  std::erase_if(m_invitationList, [play](const auto& invitation) {
    return invitation && invitation->dTeam() && invitation->dTeam()->eTeamPlay() == play;
  });
  Messenger::Broadcast(GameEvent::Team_InvitationChange);
}

// Starts a wait per invitee before the request is posted, and sends the ids as two parallel
// strings with a leading separator: accounts 11 and 12 with roles 21 and 22 give "|11|12" and
// "|21|22". Without invitees both strings are empty.
void TeamModule::CreateTeam(std::int32_t bountySn, const std::vector<retFriend>& inviteFriends,
                            const std::vector<std::shared_ptr<pb::DNewbieOnline>>& inviteRoles) {
  // Assigned on each call, so a later call without invitees cancels an announcement still pending
  // from an earlier one.
  m_isHasInvite = !inviteFriends.empty() || !inviteRoles.empty();
  std::string aids, rids;
  std::vector<std::int64_t> started;
  const auto add = [&](std::int64_t accountId, std::int64_t roleId, InviteFriendInfo info) {
    aids += "|" + std::to_string(accountId);
    rids += "|" + std::to_string(roleId);
    StartWait(roleId, std::move(info));
    started.push_back(roleId);
  };
  for (const retFriend& invitee : inviteFriends)
    add(invitee.friend_account_id, invitee.friend_role_id, {invitee, nullptr, WaitSeconds()});
  for (const auto& invitee : inviteRoles) {
    if (!invitee || !invitee->dHumanBase()) continue;
    add(invitee->dHumanBase()->accountId(), invitee->dHumanBase()->humanId(),
        {std::nullopt, invitee, WaitSeconds()});
  }
  // The failure callback holds its own copy of the role ids, as the local vector is gone once this
  // method returns.
  PostToCentre("Team/createTeam",
               {{"bountySn", std::int64_t{bountySn}}, {"inviteFriendAids", aids}, {"inviteFriendRids", rids}},
               {"UI_BountyModule_4", {}, "UI_BountyModule_5", ""}, {},
               [started] { Instance().EndWaits(started); });
}

bool TeamModule::InviteFriend(const retFriend& invitee) {
  if (!InviteFriend(invitee.friend_account_id, invitee.friend_role_id)) return false;
  StartWait(invitee.friend_role_id, {invitee, nullptr, WaitSeconds()});
  SendBountyInvite(true);
  return true;
}

bool TeamModule::InviteFriend(const std::shared_ptr<pb::DNewbieOnline>& invitee) {
  if (!invitee || !invitee->dHumanBase()) return false;
  const std::int64_t roleId = invitee->dHumanBase()->humanId();
  if (!InviteFriend(invitee->dHumanBase()->accountId(), roleId)) return false;
  StartWait(roleId, {std::nullopt, invitee, WaitSeconds()});
  SendBountyInvite(true);
  return true;
}

// Posts the request and reports whether it was posted; starting the wait and telling the game
// server is left to the public overloads. A role that is still waiting is refused, so it cannot be
// asked twice at once.
bool TeamModule::InviteFriend(std::int64_t accountId, std::int64_t humanId) {
  if (!m_myTeamData || m_inviteFriendDict.contains(humanId)) return false;
  const auto& info = m_myTeamData->dTeamInfo();
  // A team without a nested record is replaced by an empty one, so the request keeps its full set
  // of keys with default values.
  const std::shared_ptr<pb::DTeam> team =
      info && info->dTeam() ? info->dTeam() : std::make_shared<pb::DTeam>();
  PostToCentre("Team/InviteFriend",
               {{"teamPlay", std::int64_t{static_cast<std::int32_t>(team->eTeamPlay())}},
                {"playSn", std::int64_t{team->teamPlaySN()}},
                {"teamId", team->teamID()},
                {"teamServerSn", std::int64_t{team->teamSrvSn()}},
                {"teamSrvIdx", std::int64_t{team->teamSrvIdx()}},
                {"inviteFriendAid", accountId},
                {"inviteFriendRid", humanId}},
               {"UI_BountyModule_1", {{kErrorConfig, "UI_BountyModule_2"}}, "UI_BountyModule_3", ""}, {},
               [humanId] { Instance().EndWaits({humanId}); });
  return true;
}

// Replaces a wait already running for that role, which starts its time afresh.
void TeamModule::StartWait(std::int64_t roleId, InviteFriendInfo info) {
  m_inviteFriendDict[roleId] = std::move(info);
}

void TeamModule::EndWaits(const std::vector<std::int64_t>& roleIds) {
  bool ended = false;
  // The erase stands left of the || so that it runs for each id; the other way round, the first
  // success would skip the remaining erases.
  for (const std::int64_t id : roleIds) ended = m_inviteFriendDict.erase(id) > 0 || ended;
  // Nothing is sent unless this call removed a wait, so a failure reported after the wait ran out
  // does not send a second false.
  if (ended && m_inviteFriendDict.empty()) SendBountyInvite(false);
}

void TeamModule::UpdateInviteFriendInfo(float deltaTime) {
  if (m_inviteFriendDict.empty()) return;
  // Expired ids are collected first because EndWaits erases from the map, which must not happen
  // while the loop walks it. A wait that reaches exactly 0 counts as expired.
  std::vector<std::int64_t> expired;
  for (auto& [id, info] : m_inviteFriendDict) {
    info.time -= deltaTime;
    if (info.time <= 0) expired.push_back(id);
  }
  EndWaits(expired);
}

void TeamModule::SendBountyInvite(bool isInvite) {
  if (TeamPlay() != pb::ETeamPlay::ETP_Bounty) return;
  auto msg = std::make_shared<pb::CSTeamBountyInviteFriends>();
  msg->setIsInvite(isInvite);
  ConnectAPI::QueuePacket(std::move(msg));
}

void TeamModule::OnTeamInfo(const pb::SCTeamInfo& msg) {
  if (Refused(msg.resultCode())) return;
  if (msg.dTeamData()) {
    m_myTeamData = msg.dTeamData();
    // The team is already stored at this point, so SendBountyInvite can see its play. For a play
    // other than the bounty nothing is sent, yet the flag is still cleared.
    if (m_isHasInvite) {
      SendBountyInvite(true);
      m_isHasInvite = false;
    }
    Changed();
  } else if (m_myTeamData) {
    LeaveTeam();
  } else if (msg.isLogin()) {
    BattleModule::Instance().EnterFightOnLogin();
  }
}

// The player's own id is handled before the check for a team, so it ends in LeaveTeam in either
// case. An unknown id changes nothing and raises no event.
void TeamModule::RemoveMember(std::int64_t id) {
  if (id == OwnId()) {
    LeaveTeam();
    return;
  }
  if (!m_myTeamData) return;
  auto& members = m_myTeamData->dMemberInfo();
  const auto found = std::find_if(members.begin(), members.end(),
                                  [id](const auto& member) { return member && IdOf(*member) == id; });
  if (found == members.end()) return;
  members.erase(found);
  // Positions are kept in a separate list keyed by the same id; without this the removed member
  // would still occupy a slot.
  std::erase_if(m_myTeamData->dHumanPos(), [id](const auto& pos) { return pos && pos->id() == id; });
  Changed();
}

void TeamModule::LeaveTeam() {
  // Play and own status are read before ClearTeam discards the record they come from. The event
  // goes last, so listeners find no team and have to take both values from its arguments.
  const pb::ETeamPlay play = TeamPlay();
  const auto self = GetMember(OwnId());
  const bool left = self && self->eMemberStatus() == EMemberStatus::EMS_Leave;
  ClearTeam();
  ChatModule::Instance().ClearUnRead(pb::EChannel::ChannelTeam);
  ChatModule::Instance().ClearMsg(pb::EChannel::ChannelTeam);
  Messenger::Broadcast(GameEvent::Team_Leave, play, left);
}

// Empties the waits directly rather than through EndWaits, so no false is sent to the server for
// them.
void TeamModule::ClearTeam() {
  m_myTeamData = nullptr;
  m_inviteFriendDict.clear();
  m_autoReady = false;
}

void TeamModule::Changed() { Messenger::Broadcast(GameEvent::Team_TeamInfoChange); }

}  // namespace game

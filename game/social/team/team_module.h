// The player's team of the co-operative plays (the team bounty, the treasure hunt): the record the game
// server sends, its pushes applied in place, the invitations received, and the two account-centre requests
// that make a bounty team with its invitees and invite one more, each invitee with a wait that runs down in
// scaled time.
//
//   5202 SCTeamInfo        result code first; a team: held (a pending invitation announced with 5305(true)),
//                          Team_TeamInfoChange; none while one is held: LeaveTeam; none at login: the
//                          battle's login entry
//   5204 SCTeamCreate      held; Team_TeamCreate, Team_TeamInfoChange. 5206 SCTeamJoin: Team_TeamJoin
//   5208 SCTeamLeave       EMS_Leave: the member stays with that status; else removed with its slots
//   5210 SCTeamInvite      kept (no de-duplication); Team_InvitationChange
//   5212 SCTeamStageSwitch the treasure hunt's map switch (TeamHooks), dig task map or dig map
//   5258, 5262, 5264, 5266, 5268, 5272  leader, name, reward counts, ready, online, help; Team_TeamInfoChange
//   5260 SCTeamKickout     the player: dialog 41020; the member removed (the player: LeaveTeam)
//   LeaveTeam              team, waits and AutoReady dropped; the team channel's unread and lines emptied;
//                          Team_Leave(play, the player's status was EMS_Leave)
//   waits running out      the last one sends 5305(false) while a bounty team is held
//
// A reply of "ERROR" or a refusal to CreateTeam or InviteFriend ends the waits that call started, as if they
// ran out. The team password is a secret: this module never logs it. Reset (relogin) drops the team and the
// invitations. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/hook_inventory.h"
#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "game/shell/core/http_records.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"

namespace game {

// What the team module asks of the rooms above it; empty entries do nothing.
struct TeamHooks {
  // TreasureHuntModule.SwitchMap: true to the dig task map, false to the dig map.
  std::function<void(bool toTaskMap)> switchMap;

  static TeamHooks& Get();

  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(switchMap);
  }
};

class TeamModule final : public BaseModule {
 public:
  struct InviteFriendInfo {
    std::optional<retFriend> friendInfo;
    std::shared_ptr<pb::DNewbieOnline> roleInfo;
    float time = 0;
  };

  static constexpr std::string_view kName = "TeamModule";
  static TeamModule& Instance() { return engine::Singleton<TeamModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void Update() override;
  void ResetSingleton();

  const std::shared_ptr<pb::DTeamData>& MyTeamData() const { return m_myTeamData; }
  bool HasTeam() const { return m_myTeamData != nullptr; }
  pb::ETeamPlay TeamPlay() const;
  std::shared_ptr<pb::DMemberInfo> GetMember(std::int64_t id) const;
  bool IsTeammate(std::int64_t id) const { return GetMember(id) != nullptr; }
  std::shared_ptr<pb::DMemberInfo> Leader() const;
  bool SelfIsLeader() const;
  bool IsSelfTeam(std::int32_t teamSn) const;
  // The seconds left of a sent invitation to that role; none when it is not waiting.
  std::optional<float> IsInvited(std::int64_t id) const;
  const std::vector<std::shared_ptr<pb::SCTeamInvite>>& InvitationList() const { return m_invitationList; }
  void RemoveInvitation(const std::shared_ptr<pb::SCTeamInvite>& invitation);
  void ClearInvitation(pb::ETeamPlay play);
  bool AutoReady() const { return m_autoReady; }
  void setAutoReady(bool autoReady) { m_autoReady = autoReady; }

  void CreateTeam(std::int32_t bountySn, const std::vector<retFriend>& inviteFriends,
                  const std::vector<std::shared_ptr<pb::DNewbieOnline>>& inviteRoles);
  bool InviteFriend(const retFriend& invitee);
  bool InviteFriend(const std::shared_ptr<pb::DNewbieOnline>& invitee);

  void UpdateInviteFriendInfo(float deltaTime);

 private:
  bool InviteFriend(std::int64_t accountId, std::int64_t humanId);
  void StartWait(std::int64_t roleId, InviteFriendInfo info);
  // The waits of a failed request end as if they had run out.
  void EndWaits(const std::vector<std::int64_t>& roleIds);
  void SendBountyInvite(bool isInvite);
  void OnTeamInfo(const pb::SCTeamInfo& msg);
  void RemoveMember(std::int64_t id);
  void LeaveTeam();
  void ClearTeam();
  void Changed();

  std::shared_ptr<pb::DTeamData> m_myTeamData;
  std::vector<std::shared_ptr<pb::SCTeamInvite>> m_invitationList;
  bool m_isHasInvite = false;
  std::map<std::int64_t, InviteFriendInfo> m_inviteFriendDict;
  bool m_autoReady = false;
};

}  // namespace game

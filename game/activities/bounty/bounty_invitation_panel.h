// The bounty invitations received, and the friend picker that invites players into a bounty team.
//
// BountyInvitationPanel
//   opened          the bounty invitations of TeamModule in their order; exactly one shows its dialog at once
//                   and the screen closes
//   a row pressed   its dialog 36001 (inviter, bounty) and the screen closes; OK accepts, cancel drops it
//   accepting       in the treasure hunt: 36009; in another challenge fight: 36008 (both keep it). With a
//                   team: 36007 when the inviter is in it, else dialog 36006 whose OK holds the invitation
//                   and sends CSTeamLeave; without one: CSTeamJoin {the team, isInvite}. Then it leaves the
//                   list, whatever the answer to 36006
//   held join       sent on Bounty_Leave after a bounty team, on Team_Leave after any other team (a dig team
//                   never raises Bounty_Leave); dropped with the screen
//   btnDelete       every bounty invitation dropped
//
// BountyInviteFriendPanel, opened with (bounty sn, invite flag), shows once the friend list and the online
// boot camp mates have both arrived (no friend list: it never shows)
//   rows            online friends in their order (with the boot camp mark when also a mate), then the other
//                   mates but the player; the name in its rank's colour
//   flag false      ticks and m_sendBtn: TeamModule.CreateTeam with the ticked friends and mates (36000 when
//                   none), and the screen closes
//   flag true       each row's invite button (TeamModule.InviteFriend); a teammate's mark, or the
//   invitation's
//                   seconds left rounded up while it waits, redrawn each frame
//   locked rows     a friend below the bounty's unlock stage (max_stage; a mate's passStageSn): 36005, the
//   tick
//                   taken back
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/activities/bounty/invite_candidates.h"
#include "game/shell/core/http_records.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DNewbieOnline;
class SCTeamInvite;
}  // namespace pb

namespace game {

class ConfBounty;

class BountyInvitationPanel final : public engine::Cloneable<BountyInvitationPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BountyInvitationPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* m_list = nullptr;
  engine::ui::Button* btnDelete = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BountyInvitationCtrl final : public BaseCtrl {
 public:
  using Invitation = std::shared_ptr<pb::SCTeamInvite>;

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  void OnInvitationClick(UIListItem* item);
  void OnDeleteClick();
  static void ShowInvitation(const Invitation& msg);
  static void OnInvitationOk(const Invitation& msg);
  // The accepted invitation whose join waits for the current team's end; a newer one replaces it.
  void Hold(const Invitation& msg) { m_currProcessInviteMsg = msg; }
  const Invitation& HeldInvitation() const { return m_currProcessInviteMsg; }

 private:
  void SendHeldJoin();

  BountyInvitationPanel* m_panel = nullptr;
  Invitation m_currProcessInviteMsg;
};

// An invitation row: bounty invitations and, for the treasure hunt's screen, dig invitations.
class BountyInvitationItem final : public engine::Cloneable<BountyInvitationItem, UIListItem> {
 public:
  BountyInvitationItem() = default;
  BountyInvitationItem(const BountyInvitationItem& other) : Cloneable(other) {}

  engine::ui::Button* m_btn = nullptr;
  engine::ui::Text* m_text = nullptr;

  // Takes a std::shared_ptr<pb::SCTeamInvite>.
  void UpdateData(const std::any& data) override;
  const BountyInvitationCtrl::Invitation& Data() const { return m_data; }

  // The inviter as the player knows them: a friend's own name, else the invitation's.
  static std::string InviterName(const pb::SCTeamInvite& msg);
  static std::string BountyName(const pb::SCTeamInvite& msg);

 protected:
  void RegisterEvent() override;

 private:
  void Bind();
  bool m_bound = false;
  engine::ScopedConnection m_click;
  BountyInvitationCtrl::Invitation m_data;
};

class BountyInviteFriendPanel final : public engine::Cloneable<BountyInviteFriendPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BountyInviteFriendPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Button* m_closeBtn2 = nullptr;
  UIList* m_friendList = nullptr;
  engine::ui::Button* m_sendBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BountyInviteFriendCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_recieveFriendInfo && m_recieveRoleInfo; }
  // Takes the pair (bounty sn, invite flag).
  void OnPanelShow(const std::any& data) override;
  void OnSendClick();

 private:
  BountyInviteFriendPanel* m_panel = nullptr;
  std::int32_t m_bountySn = 0;
  std::shared_ptr<const ConfBounty> m_cfgBounty;
  bool m_isInvite = false;
  bool m_recieveFriendInfo = false;
  bool m_recieveRoleInfo = false;
  std::vector<std::shared_ptr<pb::DNewbieOnline>> m_bootCampRoles;
};

class BountyFriendItem final : public engine::Cloneable<BountyFriendItem, UIListItem> {
 public:
  struct ItemData {
    InviteCandidate candidate;
    bool showInvite = false;
    std::shared_ptr<const ConfBounty> cfgBounty;
  };

  BountyFriendItem() = default;
  BountyFriendItem(const BountyFriendItem& other) : Cloneable(other) {}

  engine::ui::Text* m_nameLb = nullptr;
  engine::ui::Toggle* m_selectToggle = nullptr;
  engine::ui::Button* m_inviteBtn = nullptr;
  engine::GameObject* m_teammateGo = nullptr;
  engine::GameObject* m_inviteGo = nullptr;
  engine::ui::Text* m_inviteTimeLb = nullptr;
  engine::GameObject* goIsFriend = nullptr;
  engine::GameObject* goBootCamp = nullptr;
  engine::GameObject* goIsTown = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  void RefreshInfo();
  bool IsSelected() const;
  bool IsBountyLock() const;
  const ItemData& Data() const { return m_data; }

 protected:
  void RegisterEvent() override;
  void Update() override;

 private:
  void Bind();
  void OnInviteClick();
  void OnSelectChanged(bool isOn);

  bool m_bound = false;
  std::vector<engine::ScopedConnection> m_connections;
  ItemData m_data;
};

}  // namespace game

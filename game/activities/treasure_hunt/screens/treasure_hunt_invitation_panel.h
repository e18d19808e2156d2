// Dig-team invitations, received and sent.
//
// TreasureHuntInvitationPanel
//   shown            the dig invitations of TeamModule in arrival order; exactly one opens its dialog at
//                    once and the screen closes
//   a row pressed    its dialog, and the screen closes: 41009 for the player's latest unlocked level, else
//                    41022 (inviter, map name); OK accepts, cancel drops the invitation
//   accepting        on the dig map: 41021; in a challenge fight: 41025 (both keep it). In a team: 36007
//                    when the inviter is in it, else dialog 36006, whose OK holds the invitation and sends
//                    CSTeamLeave; without one: CSTeamJoin {the team, isInvite}. Then it leaves the list,
//                    whatever the answer to 36006
//   held join        sent on the dig play's next Team_Leave, even after the screen closed
//   btnClear         every dig invitation dropped
// TreasureHuntInviteFriendPanel shows once the friend list (Friend_InfoChange) and the online boot camp
//   mates (7114) have both come since it was asked to open (no friend list: it never shows)
//   rows             online friends in their order (the boot camp mark too when also a mate), then the
//                    other mates but the player
//   each frame       a teammate's mark, or the invitation's seconds left rounded up while it waits, else
//                    the invite button
//   invite           a person below the level's unlock stage: 41008; else TeamModule.InviteFriend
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

class ConfDig;
class RoleHeadInfo;

class TreasureHuntInvitationPanel final : public engine::Cloneable<TreasureHuntInvitationPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureHuntInvitationPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* m_list = nullptr;
  engine::ui::Button* btnClear = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TreasureHuntInvitationCtrl final : public BaseCtrl {
 public:
  using Invitation = std::shared_ptr<pb::SCTeamInvite>;

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  void OnInvitationClick(UIListItem* item);
  void OnClearClick();
  // Opens the invitation's dialog and closes the screen.
  void ProcessInvitation(const Invitation& msg);
  const Invitation& HeldInvitation() const { return m_currProcessInviteMsg; }

 private:
  void ShowInvitation(const Invitation& msg);
  void Accept(const Invitation& msg);

  TreasureHuntInvitationPanel* m_panel = nullptr;
  Invitation m_currProcessInviteMsg;
};

class TreasureHuntInviteFriendPanel final
    : public engine::Cloneable<TreasureHuntInviteFriendPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureHuntInviteFriendPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* m_list = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TreasureHuntInviteFriendCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_recieveFriendInfo && m_newbieOnlineReceived; }
  void OnPanelShow(const std::any& data) override;

 private:
  TreasureHuntInviteFriendPanel* m_panel = nullptr;
  bool m_recieveFriendInfo = false;
  bool m_newbieOnlineReceived = false;
  std::vector<std::shared_ptr<pb::DNewbieOnline>> m_newbieOnline;
};

class TreasureHuntInviteFriendItem final
    : public engine::Cloneable<TreasureHuntInviteFriendItem, UIListItem> {
 public:
  struct ItemData {
    InviteCandidate candidate;
    std::shared_ptr<const ConfDig> cfgDig;
  };

  TreasureHuntInviteFriendItem() = default;
  TreasureHuntInviteFriendItem(const TreasureHuntInviteFriendItem& other) : Cloneable(other) {}

  RoleHeadInfo* m_headInfo = nullptr;
  engine::ui::Button* m_inviteBtn = nullptr;
  engine::GameObject* m_teammateGo = nullptr;
  engine::GameObject* m_inviteGo = nullptr;
  engine::ui::Text* m_inviteTimeLb = nullptr;
  engine::GameObject* m_friendGo = nullptr;
  engine::GameObject* m_bootCampGo = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  void Refresh();
  bool IsLocked() const;
  const ItemData& Data() const { return m_data; }

 protected:
  void RegisterEvent() override;
  void Update() override;

 private:
  void Bind();
  void OnInviteClick();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  ItemData m_data;
};

}  // namespace game

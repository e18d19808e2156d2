// The hunt's screen over both maps: the own player's joystick, the team with its four heads, the next step
// of the team's procedure, the dig buttons, progress (sites dug, the task's time, the own dig, the leader's
// path) and the free digs and drop bonus badges.
//
//   shown                 the joystick on the own player; the small map button on the dig map; procedure,
//                         team, sites dug, team buttons, joystick, badges; dig buttons, dig progress and the
//                         path hidden; the task's time on the dig map; the auto-dig toggle from the module
//   Team_TeamInfoChange   (dig teams, shown) procedure, team, joystick. Team_Leave: the same when shown;
//                         then, after a leave the player confirmed, the hunt is left
//   129 task ready        procedure and team buttons; the heads' menus closed
//   130 site area         (leader) the ready-to-dig button for a site, hidden for -1. 131: hidden, joystick
//   132 hole              the start-dig button for a hole, hidden for -1
//   own dig               (the module's dig of the own player) start-dig hidden, the progress group while
//                         digging, joystick. 134: start-dig hidden, joystick. 135: joystick, sites dug.
//                         137: sites dug
//   136 pickup            (shown) each head's new weapons for 3 s: the own box's best five of quality 3,
//                         a mate's as the message lists them, by score
//   Entity_StartMove/StopMove/Destroy  the leader's (or its horse's) computed walk: the path group, the
//                         procedure buttons hidden while it lasts
//   each frame            the path left "{0}m"; the own dig's share of its 5 s; the task's time
//   close                 41000 (task map) or 41001 (dig map); OK without a team leaves the hunt (from
//                         the dig map: to the task map), in a team sends CSTeamLeave and leaves on Team_Leave
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DMemberInfo;
class DWeaponInfo;
class SCTeamDigBox;
}  // namespace pb

namespace game {

class BaseEntity;
class PlayerControl;
class RoleHeadInfo;
class TreasureHuntTeamInfoItem;

class TreasureHuntMainPanel final : public engine::Cloneable<TreasureHuntMainPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureHuntMainPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  PlayerControl* m_playCtrl = nullptr;
  engine::ui::Button* m_gotoCreateTeamBtn = nullptr;
  engine::ui::Button* m_gotoAcceptTaskBtn = nullptr;
  engine::ui::Button* m_gotoDigMapBtn = nullptr;
  engine::GameObject* m_teamGo = nullptr;
  TreasureHuntTeamInfoItem* m_teamInfoItem = nullptr;
  UIList* m_teamMemberList = nullptr;
  engine::ui::Button* m_myTeamBtn = nullptr;
  engine::ui::Toggle* m_autoReadyToggle = nullptr;
  engine::ui::Toggle* m_autoDigTgl = nullptr;
  engine::ui::Button* m_smallMapBtn = nullptr;
  engine::ui::Button* m_hideOtherPlayers = nullptr;
  engine::GameObject* m_hideOtherPlayersGo = nullptr;  // shown while the other players are visible
  engine::GameObject* m_showOtherPlayersGo = nullptr;  // shown while they are hidden
  engine::ui::Text* m_treasureBoxProgressLb = nullptr;
  engine::ui::Button* m_readyToDigBtn = nullptr;
  engine::ui::Button* m_startDigBtn = nullptr;
  engine::GameObject* m_diggingInfoGo = nullptr;
  engine::ui::Slider* m_diggingProgress = nullptr;
  engine::ui::Text* m_diggingProgressLb = nullptr;
  engine::GameObject* m_remainingGo = nullptr;
  engine::ui::Text* m_remainingDistanceLb = nullptr;
  engine::GameObject* m_totalTimeGo = nullptr;
  engine::ui::Text* m_totalTimeLb = nullptr;
  engine::ui::Button* m_digDropActivityBtn = nullptr;
  engine::ui::Text* m_digDropActivityLeftTimesLb = nullptr;
  engine::GameObject* m_digDropActivityTipsGo = nullptr;
  engine::ui::Button* m_digDropActivityTipsCloseBtn = nullptr;
  engine::ui::Button* m_freeNumBtn = nullptr;
  engine::ui::Text* m_freeNumLb = nullptr;
  engine::GameObject* m_freeNumTipsGo = nullptr;
  engine::ui::Button* m_freeNumCloseBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TreasureHuntMainCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void Update() override;

  void OnCloseClick();
  void OnAutoReadyChanged(bool on);
  void OnAutoDigChanged(bool on);
  void OnReadyToDigClick();
  void OnStartDigClick();
  void OnHideOtherPlayersClick();

  bool LeaderPathFinding() const { return m_leaderPathFinding; }
  bool WillLeave() const { return m_willLeave; }

 private:
  bool Visible() const;
  void RefreshProcedureButtons();
  void RefreshTeam();
  void RefreshTreasureBoxProgress();
  void RefreshMyTeamButtons();
  void RefreshJoystick();
  void RefreshBadges();
  void RefreshHideOtherPlayers();
  void CloseHeadMenus();
  void OnTeamChanged();
  void OnOwnDigChanged(bool digging);
  void OnPickup(const pb::SCTeamDigBox& msg);
  BaseEntity* LeaderEntity() const;
  bool IsLeaderMove(BaseEntity* entity) const;
  void OnEntityStartMove(BaseEntity* entity);
  void OnEntityStopMove(BaseEntity* entity);
  void StopPathTracking();
  void LeaveHunt();

  TreasureHuntMainPanel* m_panel = nullptr;
  int m_treasureIndex = -1;
  int m_digHoleIndex = -1;
  bool m_leaderPathFinding = false;
  BaseEntity* m_pathFindingEntity = nullptr;  // compared only, never followed
  bool m_willLeave = false;
  bool m_ownDigging = false;
};

class TreasureHuntTeamMemberHeadItem final
    : public engine::Cloneable<TreasureHuntTeamMemberHeadItem, UIListItem> {
 public:
  TreasureHuntTeamMemberHeadItem() = default;
  TreasureHuntTeamMemberHeadItem(const TreasureHuntTeamMemberHeadItem& other)
      : Cloneable(other), m_showDropTime(other.m_showDropTime) {}

  engine::GameObject* m_emptyGo = nullptr;
  engine::GameObject* m_memberGo = nullptr;
  RoleHeadInfo* m_headInfo = nullptr;
  engine::GameObject* m_leaderGo = nullptr;
  engine::GameObject* m_readyGo = nullptr;
  engine::GameObject* m_digGo = nullptr;
  engine::GameObject* m_offlineGo = nullptr;
  engine::GameObject* m_rewardTimesGo = nullptr;
  engine::ui::Text* m_rewardTimesLb = nullptr;
  engine::ui::Button* m_headBtn = nullptr;
  engine::ui::Button* m_closeMenuBtn = nullptr;
  engine::GameObject* m_menuGo = nullptr;
  engine::ui::Button* m_inviteFriendBtn = nullptr;
  engine::GameObject* m_dropListGo = nullptr;
  UIList* m_dropList = nullptr;
  float m_showDropTime = 3;

  // Takes a std::shared_ptr<pb::DMemberInfo>, null for an empty slot.
  void UpdateData(const std::any& data) override;
  void ShowMenu(bool show);
  void RefreshDigStatus();
  void RefreshHead();
  void ShowDrops(const std::vector<std::shared_ptr<pb::DWeaponInfo>>& weapons);
  const std::shared_ptr<pb::DMemberInfo>& Info() const { return m_info; }
  float LeftShowDropTime() const { return m_leftShowDropTime; }

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;
  void Update() override;

 private:
  void Bind();
  void OnHeadClick();
  void OnInviteClick();

  bool m_bound = false;
  std::vector<engine::ScopedConnection> m_connections;
  std::shared_ptr<pb::DMemberInfo> m_info;
  float m_leftShowDropTime = 0;
};

}  // namespace game

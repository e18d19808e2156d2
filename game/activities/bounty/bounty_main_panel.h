// The bounty lobby: the player's teammates in slots 1 to 3, the open and closed empty slots with their menu,
// the member's fight count and the cost of one fight, the deploy and the leave.
//
//   shown, Team_TeamInfoChange (146)     the slots (a bounty team only): slot k of the team's flags shows the
//                                        next teammate when open, else an empty slot with its flag; the wait
//                                        hint while the team's fight runs; the left mark for the player
//   shown, Bounty_PlayerTimesChange (102) "UI_BountyMain_3" with the fights, the fill of fights over the
//                                        limit (nothing with a limit of 0), the act and gold of one fight
//   m_deployBtn        the stage before the first ";" of the first stageList entry, deploy kind bounty;
//                      the "BountyDeploy" dot gone once pressed while it showed
//   m_closeBtn         dialog 36002; OK sends CSTeamLeave
//   empty slot         its menu: invite (open slots), open or close (CSTeamBountyEnableJoin with that flag
//                      inverted; the rows change with the server's answer)
//
// Who may open a slot, kick or invite is the server's to decide: every member's request is sent.
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DMemberInfo;
}

namespace game {

class RoleHeadInfo;

class BountyMainPanel final : public engine::Cloneable<BountyMainPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BountyMainPanel";
  static constexpr const char* kDeployMark = "BountyDeploy";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::GameObject* goLeaved = nullptr;
  UIList* m_teamList = nullptr;
  engine::GameObject* m_waitBountyFightTipsGo = nullptr;
  engine::ui::Button* m_deployBtn = nullptr;
  engine::GameObject* m_deployRedGo = nullptr;
  engine::ui::Button* m_fightTimeBtn = nullptr;
  engine::ui::Text* m_fightTimeLb = nullptr;
  engine::ui::Button* m_collectAwardBtn = nullptr;
  engine::ui::Image* imgFightTime = nullptr;
  engine::GameObject* goNotFightTimeTips = nullptr;
  engine::ui::Button* btnCloseTips = nullptr;
  engine::ui::Text* m_mapNameLb = nullptr;
  engine::ui::Text* txtActCost = nullptr;
  engine::ui::Text* txtGoldCost = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BountyMainCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  void RefreshTeamInfo();
  void RefreshPlayerTimes();
  void RefreshDeployRed();
  void OnDeployClick();
  void OnLeaveClick();

 private:
  BountyMainPanel* m_panel = nullptr;
};

class BountyMainTeamItem final : public engine::Cloneable<BountyMainTeamItem, UIListItem> {
 public:
  struct ItemData {
    std::shared_ptr<pb::DMemberInfo> info;  // none for an empty slot
    bool isEnableJoin = false;
  };

  BountyMainTeamItem() = default;
  BountyMainTeamItem(const BountyMainTeamItem& other) : Cloneable(other) {}

  RoleHeadInfo* m_teammate = nullptr;
  engine::GameObject* m_waitJoinGo = nullptr;
  engine::GameObject* m_forbidJoinGo = nullptr;
  engine::GameObject* goIsLeave = nullptr;
  engine::ui::Button* m_btn = nullptr;
  engine::GameObject* m_menuGo = nullptr;
  engine::ui::Button* m_closeMenuBtn = nullptr;
  engine::ui::Button* m_inviteBtn = nullptr;
  engine::ui::Button* m_allowJoinBtn = nullptr;
  engine::ui::Text* m_allowJoinLb = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  const ItemData& Data() const { return m_data; }

 protected:
  void RegisterEvent() override;

 private:
  void Bind();
  void OnClick();
  void OnInviteClick();
  void OnAllowClick();

  bool m_bound = false;
  std::vector<engine::ScopedConnection> m_clicks;
  ItemData m_data;
};

}  // namespace game

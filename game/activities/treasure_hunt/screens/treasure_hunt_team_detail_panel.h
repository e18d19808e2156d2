// The dig team getting ready on the task map: the summary, the members as portraits, the player's costs
// and free digs, and the team's buttons.
//
//   shown / Team_TeamInfoChange (dig, shown)  summary; portraits (leader swapped first, four slots, all
//                   reversed); rename and go-to-task for the leader; ready (status none) or cancel (ready)
//                   for the others; costs red when short; the own reward times; help and auto-ready set
//                   from the record, which runs their actions as a tap would
//   Team_Leave      closes it when shown. 129 task ready: closes it and the reward-times screen
//   Player_MoneyChange  (shown) the costs again
//   ready / auto-ready / go-to-task  the cost check first: short of coins 5001, of gold 5002; go-to-task
//                   also needs every other member ready (41005) and then walks to the task giver and closes
//   auto-ready on   TeamModule.AutoReady; a failed check turns the toggle off again; else ready when the
//                   status is none
//   leave           dialog 41018, OK sends CSTeamLeave
//   a portrait      menu for a member, the invite screen for an empty slot; change leader and kick (41019
//                   with the name) only for the leader on another member; role info [account, role]
#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/scene/ui_model_preview.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DMemberInfo;
}

namespace game {

class RenderImage;
class TreasureHuntTeamInfoItem;

class TreasureHuntTeamDetailPanel final : public engine::Cloneable<TreasureHuntTeamDetailPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureHuntTeamDetailPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  TreasureHuntTeamInfoItem* m_teamInfoItem = nullptr;
  engine::ui::Button* m_renameBtn = nullptr;
  UIList* m_memberList = nullptr;
  engine::ui::Text* m_costCoinLb = nullptr;
  engine::ui::Text* m_costGoldLb = nullptr;
  engine::ui::Text* m_rewardTimesLb = nullptr;
  engine::GameObject* m_maxRewardTimesGo = nullptr;
  engine::ui::Button* m_modifyRewardTimesBtn = nullptr;
  engine::ui::Button* m_chatBtn = nullptr;
  engine::GameObject* m_freeNumGo = nullptr;
  engine::ui::Text* m_freeNumLb = nullptr;
  engine::ui::Button* m_readyBtn = nullptr;
  engine::ui::Button* m_cancelReadyBtn = nullptr;
  engine::ui::Button* m_gotoAcceptTaskBtn = nullptr;
  engine::ui::Toggle* m_helpModeToggle = nullptr;
  engine::ui::Toggle* m_autoReadyToggle = nullptr;
  engine::ui::Button* m_leaveBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TreasureHuntTeamDetailCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  void OnReadyClick();
  void OnCancelReadyClick();
  void OnGotoAcceptTaskClick();
  void OnHelpModeChanged(bool on);
  void OnAutoReadyChanged(bool on);
  void OnLeaveClick();
  void OnModifyRewardTimesClick();
  void OnChatClick();

 private:
  bool Visible() const;
  void Redraw();
  void RedrawCosts();
  // Tips the first money the player lacks; true when both suffice.
  bool CheckCost() const;

  TreasureHuntTeamDetailPanel* m_panel = nullptr;
};

class TreasureHuntTeamMemberPortraitItem final
    : public engine::Cloneable<TreasureHuntTeamMemberPortraitItem, UIListItem> {
 public:
  TreasureHuntTeamMemberPortraitItem() = default;
  TreasureHuntTeamMemberPortraitItem(const TreasureHuntTeamMemberPortraitItem& other)
      : Cloneable(other), m_animCtrlName(other.m_animCtrlName) {}

  engine::GameObject* m_emptyGo = nullptr;
  engine::GameObject* m_memberGo = nullptr;
  RenderImage* m_modelImg = nullptr;
  engine::ui::Button* m_itemBtn = nullptr;
  engine::GameObject* m_rewardTimesGo = nullptr;
  engine::ui::Text* m_rewardTimesLb = nullptr;
  engine::GameObject* m_maxRewardTimesGo = nullptr;
  engine::GameObject* m_leaderSignGo = nullptr;
  engine::ui::Text* m_nameLb = nullptr;
  engine::GameObject* m_readyGo = nullptr;
  engine::GameObject* m_menuGo = nullptr;
  engine::ui::Button* m_closeMenuBtn = nullptr;
  engine::ui::Button* m_changeLeaderBtn = nullptr;
  engine::ui::Button* m_kickOutBtn = nullptr;
  engine::ui::Button* m_memberInfoBtn = nullptr;
  std::string m_animCtrlName;

  // Takes a std::shared_ptr<pb::DMemberInfo>, null for an empty slot.
  void UpdateData(const std::any& data) override;
  void ShowMenu(bool show);
  const std::shared_ptr<pb::DMemberInfo>& MemberInfo() const { return m_memberInfo; }
  bool HasModel() const { return m_entity.entity() != nullptr; }

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;
  void OnRemove() override;
  void OnDestroy() override;

 private:
  void Bind();
  void OnItemClick();
  void OnChangeLeaderClick();
  void OnKickOutClick();
  void OnMemberInfoClick();

  bool m_bound = false;
  std::vector<engine::ScopedConnection> m_connections;
  std::shared_ptr<pb::DMemberInfo> m_memberInfo;
  UIModelPreview m_entity;
};

}  // namespace game

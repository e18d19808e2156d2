/*
 * Looks up the team detail screen's widgets, draws them from the player's dig team record and
 * turns taps into team requests. The panel holds the widgets and forwards clicks to its
 * controller, while each portrait row binds its own widgets and sends its own requests. Ready,
 * help and leave actions do not alter the drawn state themselves: they send a message, and the
 * team events registered in RegMsgAndEvents later redraw or close the screen. Redraw also sets the
 * two toggles, and their change handlers can send messages, so a redraw is not free of side
 * effects.
 */
#include "game/activities/treasure_hunt/screens/treasure_hunt_team_detail_panel.h"

#include <string>
#include <vector>

#include "game/activities/treasure_hunt/screens/hunt_screen_rules.h"
#include "game/activities/treasure_hunt/screens/hunt_screen_support.h"
#include "game/activities/treasure_hunt/screens/hunt_team_items.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_reward_times_panel.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/player/player_module.h"
#include "game/scene/interactive/scene_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/social/team/team_module.h"
#include "game/ui/loaders/render_image.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/money.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/social/chat.msg.h"

namespace game {

namespace {

constexpr int kTipMembersNotReady = 41005;
constexpr int kDialogLeave = 41018;
constexpr int kDialogKick = 41019;

// One message serves both directions: EMS_Ready makes the player ready and EMS_Null takes it back.
// No local status is changed here, so the ready and cancel buttons swap when a changed team record
// is redrawn.
void SendReady(pb::EMemberStatus status) {
  auto ready = std::make_shared<pb::CSTeamMemberReady>();
  ready->setEMemberStatus(status);
  hunt_screens::Send(ready);
}

}  // namespace

void TreasureHuntTeamDetailPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_teamInfoItem = TreasureHuntTeamInfoItem::On(FindObject("m_teamInfoItem"));
  m_renameBtn = FindWidget<engine::ui::Button>("m_renameBtn");
  m_memberList = BindList<TreasureHuntTeamMemberPortraitItem>(*this, "m_memberList");
  m_costCoinLb = FindWidget<engine::ui::Text>("m_costCoinLb");
  m_costGoldLb = FindWidget<engine::ui::Text>("m_costGoldLb");
  m_rewardTimesLb = FindWidget<engine::ui::Text>("m_rewardTimesLb");
  m_maxRewardTimesGo = FindObject("m_maxRewardTimesGo");
  m_modifyRewardTimesBtn = FindWidget<engine::ui::Button>("m_modifyRewardTimesBtn");
  m_chatBtn = FindWidget<engine::ui::Button>("m_chatBtn");
  m_freeNumGo = FindObject("m_freeNumGo");
  m_freeNumLb = FindWidget<engine::ui::Text>("m_freeNumLb");
  m_readyBtn = FindWidget<engine::ui::Button>("m_readyBtn");
  m_cancelReadyBtn = FindWidget<engine::ui::Button>("m_cancelReadyBtn");
  m_gotoAcceptTaskBtn = FindWidget<engine::ui::Button>("m_gotoAcceptTaskBtn");
  m_helpModeToggle = FindWidget<engine::ui::Toggle>("m_helpModeToggle");
  m_autoReadyToggle = FindWidget<engine::ui::Toggle>("m_autoReadyToggle");
  m_leaveBtn = FindWidget<engine::ui::Button>("m_leaveBtn");
  // The cast is unchecked, so this panel has to be paired with TreasureHuntTeamDetailCtrl. The
  // lambdas below keep this raw pointer, which is why OnDeInit drops the connections.
  auto* detail = static_cast<TreasureHuntTeamDetailCtrl*>(ctrl());
  const auto on = [this, detail](engine::ui::Button* button, void (TreasureHuntTeamDetailCtrl::*action)()) {
    m_clicks.Add(BindClick(button, this, [detail, action] { (detail->*action)(); }));
  };
  on(m_readyBtn, &TreasureHuntTeamDetailCtrl::OnReadyClick);
  on(m_cancelReadyBtn, &TreasureHuntTeamDetailCtrl::OnCancelReadyClick);
  on(m_gotoAcceptTaskBtn, &TreasureHuntTeamDetailCtrl::OnGotoAcceptTaskClick);
  on(m_leaveBtn, &TreasureHuntTeamDetailCtrl::OnLeaveClick);
  on(m_modifyRewardTimesBtn, &TreasureHuntTeamDetailCtrl::OnModifyRewardTimesClick);
  on(m_chatBtn, &TreasureHuntTeamDetailCtrl::OnChatClick);
  m_clicks.Add(BindClick(m_closeBtn, this, [detail] { detail->ClosePanel(); }));
  // The false reaches TreasureHuntTeamCreateCtrl::OnPanelShow, which takes it as renaming instead
  // of creating.
  m_clicks.Add(
      BindClick(m_renameBtn, this, [] { hunt_screens::Open("TreasureHuntTeamCreatePanel", false); }));
  // These handlers run for setIsOn calls from code as well as for taps, so they have to cope with
  // being called in the middle of Redraw.
  if (m_helpModeToggle)
    m_clicks.Add(m_helpModeToggle->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(this, [detail](bool on) { detail->OnHelpModeChanged(on); })));
  if (m_autoReadyToggle)
    m_clicks.Add(m_autoReadyToggle->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(this, [detail](bool on) { detail->OnAutoReadyChanged(on); })));
}

void TreasureHuntTeamDetailPanel::OnDeInit() {
  // Cut the handlers before the base class tears down, so that no click can reach the controller
  // during or after it.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void TreasureHuntTeamDetailCtrl::Init() {
  // Set before the base Init, so whatever that runs already finds the panel.
  m_panel = static_cast<TreasureHuntTeamDetailPanel*>(Panel);
  BaseCtrl::Init();
}

bool TreasureHuntTeamDetailCtrl::Visible() const { return m_panel && m_panel->Visible(); }

void TreasureHuntTeamDetailCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Team_TeamInfoChange, MessengerCallback<>::Bind(this, [this] {
                      // With no dig team left the old drawing stays as it is; closing the screen
                      // is left to the Team_Leave handler.
                      if (Visible() && hunt_screens::DigTeam()) Redraw();
                    }));
  // Both arguments are ignored, so leaving a team of another play closes the screen too.
  EHandler.RegEvent(GameEvent::Team_Leave,
                    MessengerCallback<pb::ETeamPlay, bool>::Bind(this, [this](pb::ETeamPlay, bool) {
                      if (Visible()) ClosePanel();
                    }));
  // No visibility check here: the reward-times screen can still be open while this one is hidden,
  // and it has to close as well.
  EHandler.RegEvent(GameEvent::TreasureHunt_TaskReady, MessengerCallback<>::Bind(this, [this] {
                      ClosePanel();
                      hunt_screens::Close(TreasureHuntRewardTimesSettingPanel::kClassName);
                    }));
  EHandler.RegEvent(GameEvent::Player_MoneyChange, MessengerCallback<>::Bind(this, [this] {
                      if (Visible()) RedrawCosts();
                    }));
}

void TreasureHuntTeamDetailCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  Redraw();
  // UpdateData closes the menu of empty slots only, so a menu left open on a member would
  // otherwise still be there when the screen is shown again.
  if (m_panel->m_memberList)
    m_panel->m_memberList->Foreach<TreasureHuntTeamMemberPortraitItem>(
        [](TreasureHuntTeamMemberPortraitItem* portrait) { portrait->ShowMenu(false); });
}

void TreasureHuntTeamDetailCtrl::Redraw() {
  const auto team = hunt_screens::DigTeam();
  const auto own = hunt_screens::OwnMember();
  // The summary, the roles and the costs need the team, its info and the own member together. If
  // one is missing, the widgets keep what they showed before.
  if (!m_panel || !team || !team->dTeamInfo() || !own) return;
  if (m_panel->m_teamInfoItem) m_panel->m_teamInfoItem->Init(*team->dTeamInfo());
  std::vector<std::any> rows;
  // Each row holds the member pointer in a std::any. UpdateData casts to
  // std::shared_ptr<pb::DMemberInfo> exactly, so a row of another type would be drawn as an empty
  // slot.
  for (const auto& member : PortraitOrder(team->dMemberInfo())) rows.emplace_back(member);
  ShowRows(m_panel->m_memberList, rows);
  const bool leads = own->isLeader();
  const pb::EMemberStatus status = own->eMemberStatus();
  SetShown(m_panel->m_renameBtn, leads);
  // Ready and cancel cover two statuses of an ordinary member. With EMS_Start or EMS_Leave both
  // buttons are hidden.
  SetShown(m_panel->m_readyBtn, !leads && status == pb::EMemberStatus::EMS_Null);
  SetShown(m_panel->m_cancelReadyBtn, !leads && status == pb::EMemberStatus::EMS_Ready);
  SetShown(m_panel->m_gotoAcceptTaskBtn, leads);
  RedrawCosts();
  const std::int32_t freeDigs =
      FreeDigsUsed(hunt_screens::DigNum(), team->dTeamInfo()->teamTimes(), hunt_screens::FreeDigsLeft());
  SetShown(m_panel->m_freeNumGo, freeDigs > 0);
  SetText(m_panel->m_freeNumLb, std::to_string(freeDigs));
  SetText(m_panel->m_rewardTimesLb, hunt_screens::TimesText(own->rewardTimes()));
  SetShown(m_panel->m_maxRewardTimesGo, own->rewardTimes() == hunt_screens::MaxTimes());
  // Set from the record: a change runs the toggle's action as a tap would.
  if (m_panel->m_helpModeToggle) m_panel->m_helpModeToggle->setIsOn(own->isHelp());
  // This value is kept by TeamModule, not by the team record. If it turns the toggle on,
  // OnAutoReadyChanged checks the costs and may send ready without a tap.
  if (m_panel->m_autoReadyToggle) m_panel->m_autoReadyToggle->setIsOn(TeamModule::Instance().AutoReady());
}

// Kept apart from Redraw, so a money change rewrites two labels and leaves the toggles, whose
// handlers send messages, alone.
void TreasureHuntTeamDetailCtrl::RedrawCosts() {
  if (!m_panel) return;
  const TreasureHuntModule& hunt = TreasureHuntModule::Instance();
  SetText(m_panel->m_costCoinLb, hunt_screens::CostText(hunt.GetCostCoin(), pb::EMoney::Coin));
  SetText(m_panel->m_costGoldLb, hunt_screens::CostText(hunt.GetCostGold(), pb::EMoney::Gold));
}

bool TreasureHuntTeamDetailCtrl::CheckCost() const {
  const TreasureHuntModule& hunt = TreasureHuntModule::Instance();
  // One tip is shown even when both moneys are short, and coins come first. With 0 coins and 0
  // gold against costs of 40 and 80, the result is Shortage::Coin and the gold is not mentioned.
  switch (FirstShortage(CommonUtils::GetMoney(pb::EMoney::Coin), hunt.GetCostCoin(),
                        CommonUtils::GetMoney(pb::EMoney::Gold), hunt.GetCostGold())) {
    case Shortage::Coin:
      CommonUtils::ShowMoneyNotEnough(pb::EMoney::Coin);
      return false;
    case Shortage::Gold:
      CommonUtils::ShowMoneyNotEnough(pb::EMoney::Gold);
      return false;
    case Shortage::None:
      break;
  }
  return true;
}

void TreasureHuntTeamDetailCtrl::OnReadyClick() {
  if (CheckCost()) SendReady(pb::EMemberStatus::EMS_Ready);
}

// Taking ready back has no cost check, so a player who has since run out of money can still
// cancel.
void TreasureHuntTeamDetailCtrl::OnCancelReadyClick() { SendReady(pb::EMemberStatus::EMS_Null); }

void TreasureHuntTeamDetailCtrl::OnGotoAcceptTaskClick() {
  const auto team = hunt_screens::DigTeam();
  if (!team) return;
  // The members are checked before the money, so a leader who fails on both sees the members tip.
  // The screen stays open after either failure.
  if (!OthersReady(team->dMemberInfo())) {
    PopupManager::ShowTips(kTipMembersNotReady);
    return;
  }
  if (!CheckCost()) return;
  TreasureHuntModule::Instance().MoveToSceneItem(SceneItemType::TreasureHuntTask);
  ClosePanel();
}

// Runs for the player's tap and also when Redraw copies the record's help flag into the toggle, so
// a record with help mode on is reported back to the server once the toggle flips.
void TreasureHuntTeamDetailCtrl::OnHelpModeChanged(bool on) {
  auto help = std::make_shared<pb::CSTeamMemberHelp>();
  help->setIsHelp(on);
  hunt_screens::Send(help);
}

void TreasureHuntTeamDetailCtrl::OnAutoReadyChanged(bool on) {
  // Stored before the cost check. The failure path below depends on the nested call for false to
  // store the value again, and that call ends at the next line.
  TeamModule::Instance().setAutoReady(on);
  if (!on) return;
  if (!CheckCost()) {
    // Turning the toggle off runs this again and switches AutoReady off with it.
    if (m_panel->m_autoReadyToggle) m_panel->m_autoReadyToggle->setIsOn(false);
    return;
  }
  const auto own = hunt_screens::OwnMember();
  // Ready is sent from EMS_Null alone, so a member who is already ready does not send it a second
  // time.
  if (own && own->eMemberStatus() == pb::EMemberStatus::EMS_Null) SendReady(pb::EMemberStatus::EMS_Ready);
}

void TreasureHuntTeamDetailCtrl::OnLeaveClick() {
  // The request goes out from the dialog's confirm callback. The screen is not closed here; that
  // happens when Team_Leave arrives.
  PopupManager::ShowDialog(kDialogLeave, [] { hunt_screens::Send(std::make_shared<pb::CSTeamLeave>()); },
                           nullptr, {});
}

void TreasureHuntTeamDetailCtrl::OnModifyRewardTimesClick() {
  const pb::DTeamInfo* info = hunt_screens::DigTeamInfo();
  const auto own = hunt_screens::OwnMember();
  // Team times come first and the player's own times second. Both are plain numbers, so a swap
  // would go unnoticed; a missing record opens the screen with 0.
  hunt_screens::Open(TreasureHuntRewardTimesSettingPanel::kClassName,
                     TreasureHuntRewardTimesSettingCtrl::Opening{info ? info->teamTimes() : 0,
                                                                 own ? own->rewardTimes() : 0});
}

void TreasureHuntTeamDetailCtrl::OnChatClick() {
  widgets::OpenScreen("ChatBoxPanel", ChatNotifyItemData{static_cast<std::int32_t>(pb::EChannel::ChannelTeam),
                                                         PlayerModule::Instance().HumanId()});
}

// ---- a member's portrait --------------------------------------------------------------------------------

void TreasureHuntTeamMemberPortraitItem::Bind() {
  // Both RegisterEvent and UpdateData call this. Whichever runs first does the lookups, and
  // m_bound makes later calls return at once.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_emptyGo = FindNamed(root, "m_emptyGo");
  m_memberGo = FindNamed(root, "m_memberGo");
  m_modelImg = FindNamedWidget<RenderImage>(root, "m_modelImg");
  m_itemBtn = FindNamedWidget<engine::ui::Button>(root, "m_itemBtn");
  m_rewardTimesGo = FindNamed(root, "m_rewardTimesGo");
  m_rewardTimesLb = FindNamedWidget<engine::ui::Text>(root, "m_rewardTimesLb");
  m_maxRewardTimesGo = FindNamed(root, "m_maxRewardTimesGo");
  m_leaderSignGo = FindNamed(root, "m_leaderSignGo");
  m_nameLb = FindNamedWidget<engine::ui::Text>(root, "m_nameLb");
  m_readyGo = FindNamed(root, "m_readyGo");
  m_menuGo = FindNamed(root, "m_menuGo");
  m_closeMenuBtn = FindNamedWidget<engine::ui::Button>(root, "m_closeMenuBtn");
  m_changeLeaderBtn = FindNamedWidget<engine::ui::Button>(root, "m_changeLeaderBtn");
  m_kickOutBtn = FindNamedWidget<engine::ui::Button>(root, "m_kickOutBtn");
  m_memberInfoBtn = FindNamedWidget<engine::ui::Button>(root, "m_memberInfoBtn");
  // The template names the animator controller by the only child of m_animCtrlName.
  if (engine::GameObject* name = FindNamed(root, "m_animCtrlName"); name && m_animCtrlName.empty()) {
    // The copy constructor hands m_animCtrlName on to clones, so this lookup is for an item whose
    // name is still empty. Without a child the name stays empty and is passed to the preview like
    // that.
    const auto children = name->transform()->children();
    if (!children.empty()) m_animCtrlName = children.front()->gameObject()->name();
  }
}

void TreasureHuntTeamMemberPortraitItem::RegisterEvent() {
  Bind();
  // Clearing first drops the old scoped connections, so registering twice does not make one tap
  // run its action twice.
  m_connections.clear();
  m_connections.emplace_back(BindClick(m_itemBtn, this, [this] { OnItemClick(); }));
  m_connections.emplace_back(BindClick(m_closeMenuBtn, this, [this] { ShowMenu(false); }));
  m_connections.emplace_back(BindClick(m_changeLeaderBtn, this, [this] { OnChangeLeaderClick(); }));
  m_connections.emplace_back(BindClick(m_kickOutBtn, this, [this] { OnKickOutClick(); }));
  m_connections.emplace_back(BindClick(m_memberInfoBtn, this, [this] { OnMemberInfoClick(); }));
}

void TreasureHuntTeamMemberPortraitItem::UnRegisterEvent() {
  m_connections.clear();
  UIListItem::UnRegisterEvent();
}

void TreasureHuntTeamMemberPortraitItem::OnRemove() { m_entity.Release(true); }

void TreasureHuntTeamMemberPortraitItem::OnDestroy() {
  m_entity.Release(true);
  UIListItem::OnDestroy();
}

void TreasureHuntTeamMemberPortraitItem::UpdateData(const std::any& data) {
  Bind();
  // Released before the new data is read, so a slot that turns empty does not keep the former
  // member's model.
  m_entity.Release(true);
  const auto* member = std::any_cast<std::shared_ptr<pb::DMemberInfo>>(&data);
  // A null pointer and data of another type both end up as an empty slot.
  m_memberInfo = member ? *member : nullptr;
  SetShown(m_emptyGo, m_memberInfo == nullptr);
  SetShown(m_memberGo, m_memberInfo != nullptr);
  if (!m_memberInfo) {
    ShowMenu(false);
    return;
  }
  const auto& base = m_memberInfo->dHumanBase();
  // A member without base data still gets a preview, with 0 as its player number and an empty
  // name.
  m_entity.Show(m_memberInfo->dModel(), base ? base->playerSn() : 0, m_modelImg, m_animCtrlName, nullptr);
  const std::int32_t times = m_memberInfo->rewardTimes();
  SetShown(m_rewardTimesGo, times > 0);
  SetText(m_rewardTimesLb, hunt_screens::TimesText(times));
  SetShown(m_maxRewardTimesGo, hunt_screens::MaxTimes() == times + 1);
  SetShown(m_leaderSignGo, m_memberInfo->isLeader());
  SetText(m_nameLb, base ? base->name() : std::string());
  SetShown(m_readyGo, m_memberInfo->eMemberStatus() == pb::EMemberStatus::EMS_Ready);
  const TeamModule& team = TeamModule::Instance();
  // Management needs the player to lead and the portrait to be someone else's. A team has one
  // leader, so testing that this member is not the leader also rules out the player's own
  // portrait.
  const bool manage = team.HasTeam() && team.SelfIsLeader() && !m_memberInfo->isLeader();
  SetShown(m_changeLeaderBtn, manage);
  SetShown(m_kickOutBtn, manage);
}

void TreasureHuntTeamMemberPortraitItem::ShowMenu(bool show) { SetShown(m_menuGo, show); }

// The same button serves both kinds of slot: a member opens the menu, an empty slot opens the
// invite screen.
void TreasureHuntTeamMemberPortraitItem::OnItemClick() {
  if (m_memberInfo) {
    ShowMenu(true);
  } else {
    hunt_screens::Open("TreasureHuntInviteFriendPanel");
  }
}

void TreasureHuntTeamMemberPortraitItem::OnChangeLeaderClick() {
  ShowMenu(false);
  if (!m_memberInfo || !m_memberInfo->dHumanBase()) return;
  // Unlike a kick, handing over the lead is sent at once, without a dialog.
  auto change = std::make_shared<pb::CSTeamLeaderChange>();
  change->setHumanId(m_memberInfo->dHumanBase()->humanId());
  hunt_screens::Send(change);
}

void TreasureHuntTeamMemberPortraitItem::OnKickOutClick() {
  ShowMenu(false);
  if (!m_memberInfo || !m_memberInfo->dHumanBase()) return;
  // The id is copied for the dialog's callback, because UpdateData may put another member into
  // this slot while the dialog is open.
  const std::int64_t id = m_memberInfo->dHumanBase()->humanId();
  PopupManager::ShowDialog(kDialogKick,
                           [id] {
                             auto kick = std::make_shared<pb::CSTeamKickout>();
                             kick->setHumanId(id);
                             hunt_screens::Send(kick);
                           },
                           nullptr, {m_memberInfo->dHumanBase()->name()});
}

void TreasureHuntTeamMemberPortraitItem::OnMemberInfoClick() {
  ShowMenu(false);
  if (!m_memberInfo || !m_memberInfo->dHumanBase()) return;
  const auto& base = *m_memberInfo->dHumanBase();
  // Both ids have the same type, so swapping their order would still compile.
  hunt_screens::Open("RoleInfoPanel", std::vector<std::int64_t>{base.accountId(), base.humanId()});
}

}  // namespace game

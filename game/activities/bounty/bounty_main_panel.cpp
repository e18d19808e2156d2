/*
 * Draws the lobby and turns its clicks into requests. The panel finds the widgets and routes the
 * buttons, the controller redraws the lobby, and each row item draws one teammate slot and runs
 * its menu. The refresh methods hold no copy of the game state: they read TeamModule,
 * BountyModule, BountyRules and the preferences afresh, so an event handler needs only to call
 * them again. Menu presses queue a packet and leave the slot flags alone; the rows follow when a
 * team change event arrives.
 */
#include "game/activities/bounty/bounty_main_panel.h"

#include <string>
#include <vector>

#include "engine/preferences.h"
#include "game/activities/bounty/bounty_module.h"
#include "game/activities/bounty/bounty_rules.h"
#include "game/battle/battle_deploy_module.h"
#include "game/battle/battle_module.h"
#include "game/config/conf_bounty.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/scene/role_head_info.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/social/team/team_module.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/fight/bounty.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"

namespace game {

namespace {

constexpr int kLeaveDialog = 36002;
// The menu label names what a press will do, not the present state: a closed slot gets 36003 and
// an open one 36004.
constexpr int kOpenSlotText = 36003;
constexpr int kCloseSlotText = 36004;
// Counts the teammate rows without the player's own slot 0, so the last flag read is the one at
// index 3.
constexpr std::size_t kShownSlots = 3;

// A member without a dHumanBase does not count as the player and is listed among the teammates.
bool IsSelf(const pb::DMemberInfo& member) {
  return member.dHumanBase() && member.dHumanBase()->humanId() == PlayerModule::Instance().HumanId();
}

// The fight stage of a bounty: the number before the first ";" of its first stage entry.
std::optional<std::int32_t> FightStage(const ConfBounty& bounty) {
  if (bounty.stageList().empty()) return std::nullopt;
  const std::string& entry = bounty.stageList().front();
  try {
    // Without a ";" find gives npos and substr keeps the whole entry, so "12;3" and "12" both
    // yield 12.
    return std::stoi(entry.substr(0, entry.find(';')));
  } catch (const std::exception&) {
    // stoi throws on text with no leading number and on one too large for an int; both end as no
    // stage.
    return std::nullopt;
  }
}

}  // namespace

void BountyMainPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Desktop);
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  goLeaved = FindObject("goLeaved");
  m_teamList = BindList<BountyMainTeamItem>(*this, "m_teamList");
  m_waitBountyFightTipsGo = FindObject("m_waitBountyFightTipsGo");
  m_deployBtn = FindWidget<engine::ui::Button>("m_deployBtn");
  m_deployRedGo = FindObject("m_deployRedGo");
  m_fightTimeBtn = FindWidget<engine::ui::Button>("m_fightTimeBtn");
  m_fightTimeLb = FindWidget<engine::ui::Text>("m_fightTimeLb");
  m_collectAwardBtn = FindWidget<engine::ui::Button>("m_collectAwardBtn");
  imgFightTime = FindWidget<engine::ui::Image>("imgFightTime");
  goNotFightTimeTips = FindObject("goNotFightTimeTips");
  btnCloseTips = FindWidget<engine::ui::Button>("btnCloseTips");
  m_mapNameLb = FindWidget<engine::ui::Text>("m_mapNameLb");
  txtActCost = FindWidget<engine::ui::Text>("txtActCost");
  txtGoldCost = FindWidget<engine::ui::Text>("txtGoldCost");
  // The click handlers keep this raw pointer, so the controller has to be set before OnInit runs
  // and OnDeInit has to clear the handlers. The cast is unchecked: this panel must be paired with
  // BountyMainCtrl.
  auto* main = static_cast<BountyMainCtrl*>(ctrl());
  m_clicks.Add(BindClick(m_closeBtn, this, [main] { main->OnLeaveClick(); }));
  m_clicks.Add(BindClick(m_deployBtn, this, [main] { main->OnDeployClick(); }));
  m_clicks.Add(BindClick(m_fightTimeBtn, this,
                         [] { PanelManager::Instance().Open(PanelRegistry::Find("BountySettingPanel")); }));
  m_clicks.Add(BindClick(m_collectAwardBtn, this,
                         [] { PanelManager::Instance().Open(PanelRegistry::Find("BountyAwardPanel")); }));
  m_clicks.Add(BindClick(btnCloseTips, this, [this] { SetShown(goNotFightTimeTips, false); }));
}

void BountyMainPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BountyMainCtrl::Init() {
  m_panel = static_cast<BountyMainPanel*>(Panel);
  BaseCtrl::Init();
}

void BountyMainCtrl::RegMsgAndEvents() {
  // Also while hidden: the lobby stays current under the deploy screen.
  EHandler.RegEvent(GameEvent::Team_TeamInfoChange,
                    MessengerCallback<>::Bind(this, [this] { RefreshTeamInfo(); }));
  EHandler.RegEvent(GameEvent::Bounty_PlayerTimesChange,
                    MessengerCallback<>::Bind(this, [this] { RefreshPlayerTimes(); }));
}

// Runs the three refreshes at once, because the events report only later changes. The map name is
// written here alone; no refresh touches it.
void BountyMainCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  RefreshTeamInfo();
  RefreshPlayerTimes();
  RefreshDeployRed();
  if (const auto bounty = BountyRules::CurrentBounty()) SetText(m_panel->m_mapNameLb, bounty->name());
}

void BountyMainCtrl::RefreshTeamInfo() {
  TeamModule& teams = TeamModule::Instance();
  const auto& team = teams.MyTeamData();
  // The event covers teams of other kinds too; for those the lobby keeps its rows as they are.
  if (!m_panel || !team || teams.TeamPlay() != pb::ETeamPlay::ETP_Bounty) return;
  SetShown(m_panel->m_waitBountyFightTipsGo, BattleModule::Instance().IsWaitBountyFight());
  std::vector<std::shared_ptr<pb::DMemberInfo>> teammates;
  for (const auto& member : team->dMemberInfo()) {
    if (!member) continue;
    if (IsSelf(*member)) {
      // The left mark and the close button exclude each other: a player who has left is not
      // offered the leave again.
      const bool left = member->eMemberStatus() == pb::EMemberStatus::EMS_Leave;
      SetShown(m_panel->goLeaved, left);
      SetShown(m_panel->m_closeBtn, !left);
    } else {
      teammates.push_back(member);
    }
  }
  // Slot 0 is the player's own place; a teammate takes only an open slot.
  const std::vector<bool>& flags = team->isEnableJoin();
  std::vector<std::any> rows;
  auto next = teammates.begin();
  // Stops at slot 3 or at the end of a shorter flag list, so two flags give one row. A closed slot
  // uses up no teammate: flags {true, true, false, true} with two teammates give the first, a
  // closed slot, then the second.
  for (std::size_t slot = 1; slot <= kShownSlots && slot < flags.size(); ++slot) {
    if (flags[slot] && next != teammates.end()) {
      rows.emplace_back(BountyMainTeamItem::ItemData{*next++, true});
    } else {
      rows.emplace_back(BountyMainTeamItem::ItemData{nullptr, flags[slot]});
    }
  }
  ShowRows(m_panel->m_teamList, rows);
}

void BountyMainCtrl::RefreshPlayerTimes() {
  if (!m_panel) return;
  std::int32_t fight = 0, reward = 0;
  // Of the two results, fight feeds the text, the tip and the fill, while reward only enters the
  // cost below.
  BountyModule::Instance().GetPlayerFightTimes(fight, reward);
  SetText(m_panel->m_fightTimeLb, LocText::GetLocString("UI_BountyMain_3", fight));
  // Decided anew on each refresh, so a tip closed by hand returns with the next one while the
  // count is still 0.
  SetShown(m_panel->goNotFightTimeTips, fight == 0);
  const auto bounty = BountyRules::CurrentBounty();
  // The count and the tip need no bounty and are set by now; the fill and the costs keep their
  // last values.
  if (!bounty) return;
  // The limit divides the fill below, where both numbers become float first: 2 of 3 gives 0.667,
  // while whole numbers would give 0.
  const std::int32_t limit = BountyRules::MaxFightTimes(*bounty);
  // A limit of 0 has no share to show.
  if (m_panel->imgFightTime && limit > 0)
    m_panel->imgFightTime->setFillAmount(static_cast<float>(fight) / static_cast<float>(limit));
  const BountyCost perFight = BountyRules::CostOf(*bounty, 1, reward);
  SetText(m_panel->txtActCost, std::to_string(perFight.act));
  SetText(m_panel->txtGoldCost, std::to_string(perFight.gold));
}

// The default of 0 makes a mark that was never stored count as not yet deployed, so the dot shows
// until OnDeployClick writes 1.
void BountyMainCtrl::RefreshDeployRed() {
  if (m_panel)
    SetShown(m_panel->m_deployRedGo,
             engine::Preferences::Instance().GetInt(BountyMainPanel::kDeployMark, 0) == 0);
}

void BountyMainCtrl::OnDeployClick() {
  const auto bounty = BountyRules::CurrentBounty();
  // A missing bounty and an unreadable stage both end as nullopt, and the press then neither
  // starts a deploy nor stores the mark.
  const auto stage = bounty ? FightStage(*bounty) : std::nullopt;
  if (!stage) return;
  BattleDeployModule::Instance().Start(*stage, pb::ECardDeploy::bounty, -1);
  // The preference is written only while the dot shows, so later presses do not store it again.
  if (m_panel && m_panel->m_deployRedGo && m_panel->m_deployRedGo->activeSelf()) {
    engine::Preferences::Instance().SetInt(BountyMainPanel::kDeployMark, 1);
    RefreshDeployRed();
  }
}

// The packet is queued from the dialog's callback, which captures nothing and so does not depend
// on this controller still existing when the player answers.
void BountyMainCtrl::OnLeaveClick() {
  PopupManager::ShowDialog(kLeaveDialog, std::nullopt,
                           [] { ConnectAPI::QueuePacket(std::make_shared<pb::CSTeamLeave>()); });
}

// RegisterEvent and UpdateData both call this, so the lookups are done once whichever comes first.
// A copied row starts with m_bound false, since the copy constructor takes over none of this
// class's own members, and so finds the widgets under its own transform.
void BountyMainTeamItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_teammate = FindNamedWidget<RoleHeadInfo>(root, "m_teammate");
  m_waitJoinGo = FindNamed(root, "m_waitJoinGo");
  m_forbidJoinGo = FindNamed(root, "m_forbidJoinGo");
  goIsLeave = FindNamed(root, "goIsLeave");
  m_btn = FindNamedWidget<engine::ui::Button>(root, "m_btn");
  m_menuGo = FindNamed(root, "m_menuGo");
  m_closeMenuBtn = FindNamedWidget<engine::ui::Button>(root, "m_closeMenuBtn");
  m_inviteBtn = FindNamedWidget<engine::ui::Button>(root, "m_inviteBtn");
  m_allowJoinBtn = FindNamedWidget<engine::ui::Button>(root, "m_allowJoinBtn");
  m_allowJoinLb = FindNamedWidget<engine::ui::Text>(root, "m_allowJoinLb");
}

void BountyMainTeamItem::RegisterEvent() {
  Bind();
  // Dropping the old connections first keeps a repeated call from running each handler twice.
  m_clicks.clear();
  m_clicks.emplace_back(BindClick(m_btn, this, [this] { OnClick(); }));
  m_clicks.emplace_back(BindClick(m_inviteBtn, this, [this] { OnInviteClick(); }));
  m_clicks.emplace_back(BindClick(m_allowJoinBtn, this, [this] { OnAllowClick(); }));
  m_clicks.emplace_back(BindClick(m_closeMenuBtn, this, [this] { SetShown(m_menuGo, false); }));
}

void BountyMainTeamItem::UpdateData(const std::any& data) {
  Bind();
  const auto* item = std::any_cast<ItemData>(&data);
  // Data of another type falls back to the default ItemData, which draws as a closed, empty slot.
  m_data = item ? *item : ItemData{};
  const bool teammate = m_data.info != nullptr;
  SetShown(m_teammate, teammate);
  if (m_btn) m_btn->setInteractable(!teammate);
  // Cleared for both branches, because a reused row may still carry the mark of the teammate it
  // showed before.
  SetShown(goIsLeave, false);
  if (teammate) {
    if (m_teammate) m_teammate->ShowInfo(*m_data.info);
    SetShown(m_waitJoinGo, false);
    SetShown(m_forbidJoinGo, false);
    SetShown(goIsLeave, m_data.info->eMemberStatus() == pb::EMemberStatus::EMS_Leave);
  } else {
    SetShown(m_waitJoinGo, m_data.isEnableJoin);
    SetShown(m_forbidJoinGo, !m_data.isEnableJoin);
  }
  // New data closes the menu, whose label and invite button were set for the flag the slot had
  // when it was opened.
  SetShown(m_menuGo, false);
}

void BountyMainTeamItem::OnClick() {
  if (m_data.info) return;
  SetShown(m_menuGo, true);
  SetShown(m_inviteBtn, m_data.isEnableJoin);
  SetText(m_allowJoinLb,
          SysMsgManager::Instance().GetMsg(m_data.isEnableJoin ? kCloseSlotText : kOpenSlotText));
}

void BountyMainTeamItem::OnInviteClick() {
  const auto& team = TeamModule::Instance().MyTeamData();
  const auto& info = team ? team->dTeamInfo() : nullptr;
  // Falls back to 0 when the team, its info or its dTeam is missing.
  const std::int32_t bountySn = info && info->dTeam() ? info->dTeam()->teamPlaySN() : 0;
  // The true asks for the picker's invite mode; the map detail panel passes false for the same
  // argument.
  PanelManager::Instance().Open(PanelRegistry::Find("BountyInviteFriendPanel"),
                                std::make_pair(bountySn, true));
  SetShown(m_menuGo, false);
}

void BountyMainTeamItem::OnAllowClick() {
  const auto& team = TeamModule::Instance().MyTeamData();
  auto msg = std::make_shared<pb::CSTeamBountyEnableJoin>();
  // The flags are copied into the message and inverted there, so the team's own list stays as the
  // server last confirmed it.
  if (team) msg->isEnableJoin() = team->isEnableJoin();
  // A slot beyond the list changes nothing: the list goes as it is.
  const std::size_t slot = static_cast<std::size_t>(idx) + 1;
  if (slot < msg->isEnableJoin().size()) msg->isEnableJoin()[slot] = !msg->isEnableJoin()[slot];
  ConnectAPI::QueuePacket(msg);
  SetShown(m_menuGo, false);
}

}  // namespace game

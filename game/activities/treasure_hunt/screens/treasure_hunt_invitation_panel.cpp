/*
 * Runs the two dig-invitation screens: one turns received team invitations into dialogs, the other
 * lists people who can be asked to join. On the first, a lone invitation or a pressed row goes
 * through ProcessInvitation and ShowInvitation, and the dialog's OK ends in Accept. That answer
 * can come after the screen closed, so the callbacks look the controller up again, and an
 * invitation that must wait for the old team's leave stays in m_currProcessInviteMsg. On the
 * second, RequestPanelData clears two arrival flags before asking for data, and OnPanelShow builds
 * the rows from both replies.
 */
#include "game/activities/treasure_hunt/screens/treasure_hunt_invitation_panel.h"

#include <string>
#include <utility>

#include "game/activities/bounty/bounty_invitation_panel.h"
#include "game/activities/bounty/invite_candidates.h"
#include "game/activities/bounty/team_invitation.h"
#include "game/activities/treasure_hunt/screens/hunt_screen_rules.h"
#include "game/activities/treasure_hunt/screens/hunt_screen_support.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/battle/battle_module.h"
#include "game/config/conf_dig.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/role_head_info.h"
#include "game/shell/core/game_event.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/friends/friend_module.h"
#include "game/social/team/team_module.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr int kLatestLevelInvitation = 41009;
constexpr int kOtherLevelInvitation = 41022;
constexpr int kOnDigMap = 41021;
constexpr int kInChallenge = 41025;
constexpr int kLocked = 41008;

// An invitation without a team record counts as not dig. ShowInvitation relies on this check when
// it later reads dTeam() without testing it.
bool IsDig(const pb::SCTeamInvite& msg) {
  return msg.dTeam() && msg.dTeam()->eTeamPlay() == pb::ETeamPlay::ETP_Dig;
}

// The controller while its screen exists: a dialog's answer may come after it is gone.
TreasureHuntInvitationCtrl* LiveCtrl() {
  BasePanel* view = PanelManager::Instance().FindPanel(PanelRegistry::Of<TreasureHuntInvitationPanel>());
  // Null when no panel is found or its controller has another type; both callers then do nothing.
  return view ? dynamic_cast<TreasureHuntInvitationCtrl*>(view->ctrl()) : nullptr;
}

}  // namespace

void TreasureHuntInvitationPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_list = BindList<BountyInvitationItem>(*this, "m_list");
  btnClear = FindWidget<engine::ui::Button>("btnClear");
  auto* invitations = static_cast<TreasureHuntInvitationCtrl*>(ctrl());
  // The handler holds a raw controller pointer and is not part of m_clicks, which is why OnDeInit
  // has to reset it by hand.
  if (m_list) m_list->onItemClick = [invitations](UIListItem* item) { invitations->OnInvitationClick(item); };
  m_clicks.Add(BindClick(m_closeBtn, this, [invitations] { invitations->ClosePanel(); }));
  m_clicks.Add(BindClick(btnClear, this, [invitations] { invitations->OnClearClick(); }));
}

void TreasureHuntInvitationPanel::OnDeInit() {
  m_clicks.Clear();
  if (m_list) m_list->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

void TreasureHuntInvitationCtrl::Init() {
  m_panel = static_cast<TreasureHuntInvitationPanel*>(Panel);
  BaseCtrl::Init();
}

void TreasureHuntInvitationCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Team_Leave,
                    MessengerCallback<pb::ETeamPlay, bool>::Bind(this, [this](pb::ETeamPlay play, bool) {
                      // The leave of another play's team must not send the held join, and with
                      // nothing held there is nothing to send.
                      if (play != pb::ETeamPlay::ETP_Dig || !m_currProcessInviteMsg) return;
                      // The exchange empties the holder before the join is sent, so a second
                      // Team_Leave cannot join twice. The returned pointer keeps the message alive
                      // until the call ends.
                      JoinInvitedTeam(*std::exchange(m_currProcessInviteMsg, nullptr));
                    }));
}

void TreasureHuntInvitationCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  std::vector<Invitation> digs;
  for (const auto& invitation : TeamModule::Instance().InvitationList()) {
    if (invitation && IsDig(*invitation)) digs.push_back(invitation);
  }
  ShowRows(m_panel->m_list, std::vector<std::any>(digs.begin(), digs.end()));
  // Only dig invitations are counted: one dig and one bounty invitation still open the dialog at
  // once.
  if (digs.size() == 1) ProcessInvitation(digs.front());
}

void TreasureHuntInvitationCtrl::OnInvitationClick(UIListItem* item) {
  auto* row = dynamic_cast<BountyInvitationItem*>(item);
  if (row && row->Data()) ProcessInvitation(row->Data());
}

void TreasureHuntInvitationCtrl::OnClearClick() {
  TeamModule::Instance().ClearInvitation(pb::ETeamPlay::ETP_Dig);
  // The rows on screen are a copy made in OnPanelShow, so they are emptied separately from the
  // module's list.
  ShowRows(m_panel->m_list, {});
}

void TreasureHuntInvitationCtrl::ProcessInvitation(const Invitation& msg) {
  // The dialog comes first because msg may refer to data held by a row: ShowInvitation copies the
  // pointer into its callbacks before the screen is closed.
  ShowInvitation(msg);
  ClosePanel();
}

void TreasureHuntInvitationCtrl::ShowInvitation(const Invitation& msg) {
  if (!msg || !IsDig(*msg)) return;
  const std::int32_t sn = msg->dTeam()->teamPlaySN();
  // The level may be absent from the table; the dialog then opens with an empty map name.
  const auto dig = ConfDig::Get(sn);
  std::vector<DigLevel> levels;
  for (const auto& row : ConfDig::array()) levels.push_back({row->sn(), row->unlockStageSn()});
  // The level is judged against the whole table and the player's stage. With the fixture's level 1
  // (unlock stage 0) and level 2 (unlock stage 3), an invitation to 1 gives 41009 and one to 2
  // gives 41022.
  const bool latest = IsLatestDigLevel(levels, sn, PlayerModule::Instance().CurAwardRepSn());
  PopupManager::ShowDialog(
      latest ? kLatestLevelInvitation : kOtherLevelInvitation,
      [msg] {
        // The dialog may outlive the screen: the live controller holds a join that waits for a leave.
        if (TreasureHuntInvitationCtrl* live = LiveCtrl()) live->Accept(msg);
      },
      [msg] { TeamModule::Instance().RemoveInvitation(msg); },
      {BountyInvitationItem::InviterName(*msg), dig ? dig->mapName() : std::string()});
}

void TreasureHuntInvitationCtrl::Accept(const Invitation& msg) {
  const TreasureHuntModule& hunt = TreasureHuntModule::Instance();
  // Being in the hunt but off its task map means the dig map. Both refusals return before
  // AcceptTeamInvitation, so the invitation stays in the list and can be accepted later.
  if (hunt.IsEnterHunt() && !hunt.IsInTaskMap()) return PopupManager::ShowTips(kOnDigMap);
  if (BattleModule::Instance().IsChallenge()) return PopupManager::ShowTips(kInChallenge);
  // The callback stores the invitation for the Team_Leave handler, which sends the join once the
  // old team is left.
  AcceptTeamInvitation(msg, [](const Invitation& accepted) {
    if (TreasureHuntInvitationCtrl* live = LiveCtrl()) live->m_currProcessInviteMsg = accepted;
  });
}

// ---- inviting friends -----------------------------------------------------------------------------------

void TreasureHuntInviteFriendPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_list = BindList<TreasureHuntInviteFriendItem>(*this, "m_list");
  auto* invite = static_cast<TreasureHuntInviteFriendCtrl*>(ctrl());
  m_clicks.Add(BindClick(m_closeBtn, this, [invite] { invite->ClosePanel(); }));
}

void TreasureHuntInviteFriendPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void TreasureHuntInviteFriendCtrl::Init() {
  m_panel = static_cast<TreasureHuntInviteFriendPanel*>(Panel);
  BaseCtrl::Init();
}

void TreasureHuntInviteFriendCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Friend_InfoChange,
                    MessengerCallback<>::Bind(this, [this] { m_recieveFriendInfo = true; }));
  // Arrival has its own flag because the reply may carry no mates; testing the list for emptiness
  // would then keep the screen closed.
  EHandler.RegMsg(pb::MsgDef::SCNewbieOnline, On<pb::SCNewbieOnline>(this, [this](const auto& msg) {
                    m_newbieOnline = msg->dNewbieOnline();
                    m_newbieOnlineReceived = true;
                  }));
}

bool TreasureHuntInviteFriendCtrl::RequestPanelData(const std::any&) {
  // The reset comes before both requests, so replies to an earlier opening do not count and an
  // answer to these requests is not wiped.
  m_recieveFriendInfo = false;
  m_newbieOnlineReceived = false;
  m_newbieOnline.clear();
  FriendModule::Instance().RefreshData();
  hunt_screens::Send(std::make_shared<pb::CSNewbieOnline>());
  return true;
}

void TreasureHuntInviteFriendCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto dig = hunt_screens::CurrentDig();
  std::vector<std::any> rows;
  for (InviteCandidate& candidate :
       InviteCandidates(FriendModule::Instance().GetFriends(FriendItemType::Friend), m_newbieOnline,
                        PlayerModule::Instance().HumanId())) {
    // Every row shares the same level record, which may be null; IsLocked handles that case.
    rows.emplace_back(TreasureHuntInviteFriendItem::ItemData{std::move(candidate), dig});
  }
  ShowRows(m_panel->m_list, rows);
}

void TreasureHuntInviteFriendItem::Bind() {
  // RegisterEvent and UpdateData both call this, so either may come first. The copy constructor
  // passes on only the base, so a cloned row starts unbound and finds its own widgets instead of
  // keeping the template's.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_headInfo = FindNamedWidget<RoleHeadInfo>(root, "m_headInfo");
  m_inviteBtn = FindNamedWidget<engine::ui::Button>(root, "m_inviteBtn");
  m_teammateGo = FindNamed(root, "m_teammateGo");
  m_inviteGo = FindNamed(root, "m_inviteGo");
  m_inviteTimeLb = FindNamedWidget<engine::ui::Text>(root, "m_inviteTimeLb");
  m_friendGo = FindNamed(root, "m_friendGo");
  m_bootCampGo = FindNamed(root, "m_bootCampGo");
}

void TreasureHuntInviteFriendItem::RegisterEvent() {
  Bind();
  m_click = BindClick(m_inviteBtn, this, [this] { OnInviteClick(); });
}

void TreasureHuntInviteFriendItem::UpdateData(const std::any& data) {
  Bind();
  const auto* item = std::any_cast<ItemData>(&data);
  // Data of another type leaves the row as it was.
  if (!item) return;
  m_data = *item;
  if (m_headInfo) {
    const InviteCandidate& who = m_data.candidate;
    // The friend record wins for somebody who is both friend and mate, though both marks are shown
    // below.
    if (who.friendInfo) {
      m_headInfo->ShowInfo(*who.friendInfo);
    } else if (who.mate && who.mate->dHumanBase()) {
      m_headInfo->ShowInfo(*who.mate->dHumanBase());
    }
  }
  SetShown(m_friendGo, m_data.candidate.friendInfo.has_value());
  SetShown(m_bootCampGo, m_data.candidate.mate != nullptr);
  Refresh();
}

// The wait for an answer runs down with time, so the state is read again each frame.
void TreasureHuntInviteFriendItem::Update() { Refresh(); }

void TreasureHuntInviteFriendItem::Refresh() {
  ShowInviteState(m_data.candidate.RoleId(), m_teammateGo, m_inviteGo, m_inviteTimeLb, m_inviteBtn);
}

bool TreasureHuntInviteFriendItem::IsLocked() const {
  // Without a level record the required stage is 0. In the tests Rex, at stage 1, is locked for a
  // level that unlocks at 2.
  return m_data.candidate.IsLockedBelow(m_data.cfgDig ? m_data.cfgDig->unlockStageSn() : 0);
}

void TreasureHuntInviteFriendItem::OnInviteClick() {
  if (IsLocked()) {
    PopupManager::ShowTips(kLocked);
    return;
  }
  m_data.candidate.Invite();
  // Shows the new state at once instead of on the next frame.
  Refresh();
}

}  // namespace game

/*
 * Shows the bounty invitations a player has received and lets the player invite others. An
 * invitation goes from TeamModule's list to a row or straight to a dialog, then through the
 * acceptance checks to a join, which is sent at once or held until the current team has ended. The
 * dialogs outlive the screen that raised them, so their callbacks carry the message and look the
 * controller up again when they need it. The friend picker waits for two separate answers before
 * it shows, then either gathers ticks for a new team or invites row by row.
 */
#include "game/activities/bounty/bounty_invitation_panel.h"

#include <string>

#include "engine/hook_call.h"
#include "game/activities/bounty/invite_candidates.h"
#include "game/activities/bounty/team_invitation.h"
#include "game/battle/battle_module.h"
#include "game/battle/stage_types.h"
#include "game/config/conf_bounty.h"
#include "game/config/conf_dig.h"
#include "game/config/loc_text.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/sys_msg_manager.h"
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

constexpr int kNoPlayerChosen = 36000;
// Used for both the dialog and the row's text, so both must pass the inviter first and the bounty
// second.
constexpr int kBountyInvitation = 36001;
constexpr int kLocked = 36005;
constexpr int kInAnotherFight = 36008;
constexpr int kInTreasureHunt = 36009;
constexpr int kDigInvitation = 41009;

// The invitation screen's controller while the screen exists: a dialog's answer may come after it is gone.
BountyInvitationCtrl* LiveCtrl() {
  // The screen has usually closed by the time its dialog is answered; a closed screen that still
  // exists is found here, and null means it is gone.
  BasePanel* view = PanelManager::Instance().FindPanel(PanelRegistry::Of<BountyInvitationPanel>());
  return view ? dynamic_cast<BountyInvitationCtrl*>(view->ctrl()) : nullptr;
}

// An invitation without a team counts as ETP_Null, so it matches neither bounty nor dig and the
// callers pass over it.
pb::ETeamPlay PlayOf(const pb::SCTeamInvite& msg) {
  return msg.dTeam() ? msg.dTeam()->eTeamPlay() : pb::ETeamPlay::ETP_Null;
}

// Fills the system message's placeholders with the parameters in their order.
std::string Msg(int sn, const std::vector<std::string>& pars) {
  std::vector<Quillon::FormatArg> args(pars.begin(), pars.end());
  return LocText::FormatText(SysMsgManager::Instance().GetMsg(sn), args);
}

}  // namespace

std::string BountyInvitationItem::InviterName(const pb::SCTeamInvite& msg) {
  const auto known = FriendModule::Instance().getFriend(FriendItemType::Friend, msg.humanId());
  return known ? known->friend_name : msg.name();
}

// Empty when the message has no team or the bounty has no config row, so the text is still built,
// with a gap for the name.
std::string BountyInvitationItem::BountyName(const pb::SCTeamInvite& msg) {
  const auto bounty = msg.dTeam() ? ConfBounty::Get(msg.dTeam()->teamPlaySN()) : nullptr;
  return bounty ? bounty->name() : std::string();
}

void BountyInvitationPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_list = BindList<BountyInvitationItem>(*this, "m_list");
  btnDelete = FindWidget<engine::ui::Button>("btnDelete");
  // The cast relies on the panel being registered together with BountyInvitationCtrl.
  auto* invitations = static_cast<BountyInvitationCtrl*>(ctrl());
  if (m_list) m_list->onItemClick = [invitations](UIListItem* item) { invitations->OnInvitationClick(item); };
  m_clicks.Add(BindClick(m_closeBtn, this, [invitations] { invitations->ClosePanel(); }));
  m_clicks.Add(BindClick(btnDelete, this, [invitations] { invitations->OnDeleteClick(); }));
}

void BountyInvitationPanel::OnDeInit() {
  // The handlers hold a plain pointer to the controller, so they are removed before the base class
  // takes the panel down.
  m_clicks.Clear();
  if (m_list) m_list->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

void BountyInvitationCtrl::Init() {
  m_panel = static_cast<BountyInvitationPanel*>(Panel);
  BaseCtrl::Init();
}

void BountyInvitationCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Bounty_Leave, MessengerCallback<>::Bind(this, [this] { SendHeldJoin(); }));
  // Leaving a team of another play raises no Bounty_Leave: its own end lets the held join go.
  EHandler.RegEvent(GameEvent::Team_Leave,
                    MessengerCallback<pb::ETeamPlay, bool>::Bind(this, [this](pb::ETeamPlay play, bool) {
                      // A bounty team's own Team_Leave is passed over, because its join waits for
                      // Bounty_Leave. Should both events reach SendHeldJoin, the second finds
                      // nothing held.
                      if (play != pb::ETeamPlay::ETP_Bounty) SendHeldJoin();
                    }));
}

void BountyInvitationCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  std::vector<Invitation> bounties;
  for (const auto& invitation : TeamModule::Instance().InvitationList()) {
    // Invitations to other plays are only left out of the view; they stay in TeamModule's list.
    if (invitation && PlayOf(*invitation) == pb::ETeamPlay::ETP_Bounty) bounties.push_back(invitation);
  }
  ShowRows(m_panel->m_list, std::vector<std::any>(bounties.begin(), bounties.end()));
  if (bounties.size() == 1) {
    ShowInvitation(bounties.front());
    // Closing right after raising the dialog is fine, since the dialog's callbacks hold the
    // message and not this controller.
    ClosePanel();
  }
}

void BountyInvitationCtrl::OnInvitationClick(UIListItem* item) {
  auto* row = dynamic_cast<BountyInvitationItem*>(item);
  // A row has no data until UpdateData has given it an invitation.
  if (!row || !row->Data()) return;
  ShowInvitation(row->Data());
  ClosePanel();
}

void BountyInvitationCtrl::OnDeleteClick() {
  TeamModule::Instance().ClearInvitation(pb::ETeamPlay::ETP_Bounty);
  // The screen stays open with an empty list, as TeamModule's list is not watched here.
  ShowRows(m_panel->m_list, {});
}

void BountyInvitationCtrl::ShowInvitation(const Invitation& msg) {
  if (!msg || PlayOf(*msg) != pb::ETeamPlay::ETP_Bounty) return;
  // Both callbacks copy the shared pointer, which keeps the message alive until the player
  // answers, even if it leaves TeamModule's list before then.
  PopupManager::ShowDialog(
      kBountyInvitation, [msg] { OnInvitationOk(msg); },
      [msg] { TeamModule::Instance().RemoveInvitation(msg); },
      {BountyInvitationItem::InviterName(*msg), BountyInvitationItem::BountyName(*msg)});
}

// The checks run when OK is pressed and not when the dialog opens, because the player may have
// entered a hunt or a fight in between. Each refusal returns before AcceptTeamInvitation, so the
// invitation stays in the list and can be answered again.
void BountyInvitationCtrl::OnInvitationOk(const Invitation& msg) {
  // A hook that is not set counts as not being in the hunt.
  if (engine::AskHook(PlayerHooks::Get().treasureHunt.isEnter)) {
    PopupManager::ShowTips(kInTreasureHunt);
    return;
  }
  const BattleModule& battle = BattleModule::Instance();
  // A bounty's own fight is a challenge too, so its stage type is excepted; otherwise a bounty
  // player could not accept from within the fight.
  if (battle.IsChallenge() && !IsStageType(battle.StageType(), pb::EStageType::STBounty)) {
    PopupManager::ShowTips(kInAnotherFight);
    return;
  }
  AcceptTeamInvitation(msg, [](const Invitation& accepted) {
    // Held by the screen; a screen gone by then drops the join.
    if (BountyInvitationCtrl* live = LiveCtrl()) live->Hold(accepted);
  });
}

void BountyInvitationCtrl::SendHeldJoin() {
  if (!m_currProcessInviteMsg) return;
  // The slot is emptied before the join goes out, so a further leave event cannot send it twice.
  // The local pointer keeps the message alive during the call.
  const Invitation held = std::move(m_currProcessInviteMsg);
  m_currProcessInviteMsg = nullptr;
  JoinInvitedTeam(*held);
}

void BountyInvitationItem::Bind() {
  // RegisterEvent and UpdateData both call this, so the widgets are there whichever runs first. A
  // cloned row starts unbound, since the copy constructor passes only the base on, and finds its
  // own widgets instead of keeping the template's.
  if (m_bound) return;
  m_bound = true;
  m_btn = FindNamedWidget<engine::ui::Button>(transform(), "m_btn");
  m_text = FindNamedWidget<engine::ui::Text>(transform(), "m_text");
}

void BountyInvitationItem::RegisterEvent() {
  Bind();
  // The press reaches OnInvitationClick by way of the list's onItemClick. Assigning m_click drops
  // an earlier connection, so registering again does not double the press.
  m_click = BindClick(m_btn, this, [this] { onClick.Invoke(this); });
}

void BountyInvitationItem::UpdateData(const std::any& data) {
  Bind();
  const auto* msg = std::any_cast<BountyInvitationCtrl::Invitation>(&data);
  // Data of another type or a null invitation leaves the row as it was.
  if (!msg || !*msg) return;
  m_data = *msg;
  const pb::SCTeamInvite& invitation = **msg;
  if (PlayOf(invitation) == pb::ETeamPlay::ETP_Dig) {
    // dTeam() cannot be null here: PlayOf answers ETP_Dig only from a team. A dig without a config
    // row gets an empty map name.
    const auto dig = ConfDig::Get(invitation.dTeam()->teamPlaySN());
    SetText(m_text, Msg(kDigInvitation, {InviterName(invitation), dig ? dig->mapName() : std::string()}));
  } else if (PlayOf(invitation) == pb::ETeamPlay::ETP_Bounty) {
    SetText(m_text, Msg(kBountyInvitation, {InviterName(invitation), BountyName(invitation)}));
  }
}

void BountyInviteFriendPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_closeBtn2 = FindWidget<engine::ui::Button>("m_closeBtn2");
  m_friendList = BindList<BountyFriendItem>(*this, "m_friendList");
  m_sendBtn = FindWidget<engine::ui::Button>("m_sendBtn");
  auto* picker = static_cast<BountyInviteFriendCtrl*>(ctrl());
  m_clicks.Add(BindClick(m_closeBtn, this, [picker] { picker->ClosePanel(); }));
  m_clicks.Add(BindClick(m_closeBtn2, this, [picker] { picker->ClosePanel(); }));
  m_clicks.Add(BindClick(m_sendBtn, this, [picker] { picker->OnSendClick(); }));
}

void BountyInviteFriendPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BountyInviteFriendCtrl::Init() {
  m_panel = static_cast<BountyInviteFriendPanel*>(Panel);
  BaseCtrl::Init();
}

void BountyInviteFriendCtrl::RegMsgAndEvents() {
  // Only notes that the list has come; the friends themselves are read from FriendModule in
  // OnPanelShow.
  EHandler.RegEvent(GameEvent::Friend_InfoChange,
                    MessengerCallback<>::Bind(this, [this] { m_recieveFriendInfo = true; }));
  EHandler.RegMsg(pb::MsgDef::SCNewbieOnline, On<pb::SCNewbieOnline>(this, [this](const auto& msg) {
                    // The mates are kept here until the rows are built.
                    m_bootCampRoles = msg->dNewbieOnline();
                    m_recieveRoleInfo = true;
                  }));
}

bool BountyInviteFriendCtrl::RequestPanelData(const std::any&) {
  // Both flags are cleared before the requests go out. Left set from an earlier opening, they
  // would let the screen show with old data; cleared afterwards, they could wipe out an answer
  // that came at once.
  m_recieveFriendInfo = false;
  m_recieveRoleInfo = false;
  FriendModule::Instance().RefreshData();
  ConnectAPI::QueuePacket(std::make_shared<pb::CSNewbieOnline>());
  return true;
}

void BountyInviteFriendCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // any_cast needs exactly this pair type. Anything else gives bounty 0 and the ticking mode.
  const auto* pair = std::any_cast<std::pair<std::int32_t, bool>>(&data);
  m_bountySn = pair ? pair->first : 0;
  m_isInvite = pair && pair->second;
  m_cfgBounty = ConfBounty::Get(m_bountySn);
  std::vector<std::any> rows;
  for (InviteCandidate& candidate :
       InviteCandidates(FriendModule::Instance().GetFriends(FriendItemType::Friend), m_bootCampRoles,
                        PlayerModule::Instance().HumanId())) {
    // Each row carries the flag and the bounty's config itself, so it can test the lock without
    // asking the controller.
    rows.emplace_back(BountyFriendItem::ItemData{std::move(candidate), m_isInvite, m_cfgBounty});
  }
  ShowRows(m_panel->m_friendList, rows);
  SetShown(m_panel->m_sendBtn, !m_isInvite);
}

void BountyInviteFriendCtrl::OnSendClick() {
  std::vector<retFriend> friends;
  std::vector<std::shared_ptr<pb::DNewbieOnline>> mates;
  m_panel->m_friendList->Foreach<BountyFriendItem>([&](BountyFriendItem* row) {
    // Hidden rows are not part of the current list and may still hold an old tick, so they are not
    // counted.
    if (!row->gameObject()->activeSelf() || !row->IsSelected()) return;
    // Someone who is both friend and mate goes into the friends only, and so is asked once.
    if (row->Data().candidate.friendInfo) {
      friends.push_back(*row->Data().candidate.friendInfo);
    } else if (row->Data().candidate.mate) {
      mates.push_back(row->Data().candidate.mate);
    }
  });
  if (friends.empty() && mates.empty()) {
    PopupManager::ShowTips(kNoPlayerChosen);
    return;
  }
  TeamModule::Instance().CreateTeam(m_bountySn, friends, mates);
  // Closes straight after the request, without looking at how it turned out.
  ClosePanel();
}

void BountyFriendItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_nameLb = FindNamedWidget<engine::ui::Text>(root, "m_nameLb");
  m_selectToggle = FindNamedWidget<engine::ui::Toggle>(root, "m_selectToggle");
  m_inviteBtn = FindNamedWidget<engine::ui::Button>(root, "m_inviteBtn");
  m_teammateGo = FindNamed(root, "m_teammateGo");
  m_inviteGo = FindNamed(root, "m_inviteGo");
  m_inviteTimeLb = FindNamedWidget<engine::ui::Text>(root, "m_inviteTimeLb");
  goIsFriend = FindNamed(root, "goIsFriend");
  goBootCamp = FindNamed(root, "goBootCamp");
  goIsTown = FindNamed(root, "goIsTown");
}

void BountyFriendItem::RegisterEvent() {
  Bind();
  // Old connections are dropped first, so registering again does not run a handler twice.
  m_connections.clear();
  m_connections.emplace_back(BindClick(m_inviteBtn, this, [this] { OnInviteClick(); }));
  if (m_selectToggle)
    m_connections.emplace_back(m_selectToggle->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(this, [this](bool on) { OnSelectChanged(on); })));
}

void BountyFriendItem::Update() {
  // Only invite rows change with time, by their countdown; ticking rows need no work per frame.
  if (m_data.showInvite) RefreshInfo();
}

void BountyFriendItem::UpdateData(const std::any& data) {
  Bind();
  const auto* item = std::any_cast<ItemData>(&data);
  if (!item) return;
  m_data = *item;
  const auto& friendInfo = m_data.candidate.friendInfo;
  const auto& base = m_data.candidate.mate ? m_data.candidate.mate->dHumanBase() : nullptr;
  // The friend's record goes before the mate's, here and for the colour; with neither, the name is
  // empty and the colour that of 0.
  SetText(m_nameLb, friendInfo ? friendInfo->friend_name : base ? base->name() : std::string());
  if (m_nameLb)
    m_nameLb->setColor(CommonUtils::GetNameColorByLvSn(friendInfo ? friendInfo->honour_promote
                                                       : base     ? base->honourAdvLv()
                                                                  : 0));
  SetShown(m_selectToggle, !m_data.showInvite);
  // Takes off a tick left from the row's earlier use. OnSelectChanged ignores a tick going off, so
  // no message appears.
  if (m_selectToggle) m_selectToggle->setIsOn(false);
  SetShown(m_inviteBtn, m_data.showInvite);
  SetShown(goIsFriend, friendInfo.has_value());
  SetShown(goBootCamp, m_data.candidate.mate != nullptr);
  SetShown(goIsTown, false);
  RefreshInfo();
}

void BountyFriendItem::RefreshInfo() {
  if (!m_data.showInvite) {
    SetShown(m_inviteGo, false);
    SetShown(m_teammateGo, false);
    return;
  }
  // Redraws mark, countdown and button together from the role's present state, so the button
  // returns by itself when the wait is over.
  ShowInviteState(m_data.candidate.RoleId(), m_teammateGo, m_inviteGo, m_inviteTimeLb, m_inviteBtn);
}

bool BountyFriendItem::IsSelected() const { return m_selectToggle && m_selectToggle->isOn(); }

bool BountyFriendItem::IsBountyLock() const {
  // Without a config row the stage asked for is 0.
  return m_data.candidate.IsLockedBelow(m_data.cfgBounty ? m_data.cfgBounty->unlockStageSn() : 0);
}

void BountyFriendItem::OnInviteClick() {
  // Locked rows keep their button, so the lock is tested on the press and explained by a tip.
  if (IsBountyLock()) {
    PopupManager::ShowTips(kLocked);
    return;
  }
  m_data.candidate.Invite();
}

void BountyFriendItem::OnSelectChanged(bool isOn) {
  if (!isOn || !IsBountyLock()) return;
  PopupManager::ShowTips(kLocked);
  // If taking the tick back raises the event again, isOn is false and the first line returns, so
  // this does not loop.
  if (m_selectToggle) m_selectToggle->setIsOn(false);
}

}  // namespace game

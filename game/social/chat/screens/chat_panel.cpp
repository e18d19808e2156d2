/*
 * Drives the desktop chat bar: buttons with unread dots, short-lived message bubbles, invitation
 * and fight buttons, and a column of notices for the remaining channels. Events reach ChatCtrl,
 * which reads the modules' current state again and either shows a bubble or replaces an entry in
 * m_lstChatNotifies. A change to that list appears once ShowNotifies turns its tail into rows. A
 * row shares its ChatNotice with the controller by pointer, so the marks a row sets on it survive
 * redraws. Bubbles and notices end by polling in the Update methods, not by timers.
 */
#include "game/social/chat/screens/chat_panel.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/time.h"
#include "game/battle/battle_module.h"
#include "game/config/loc_text.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/http_records.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/social/chat/chat_module.h"
#include "game/social/chat/screens/chat_text.h"
#include "game/social/friends/friend_module.h"
#include "game/social/team/team_module.h"
#include "game/ui/panels/panel_layer.h"
#include "game/ui/panels/ui_services.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"

namespace game {

namespace {

using pb::EChannel;

// Message id that ShowOnline looks up through SysMsgManager for the bubble text.
constexpr int kOnlineMsg = 32505;

// Bubble and notice stamps must come from this clock, as they are compared with it later. The age
// of a chat line is measured separately, against server time.
float RealNow() { return engine::Time::realtimeSinceStartup(); }

// Gives 0 while the player's record or its base is absent, so callers can compare ids without a
// null check.
std::int64_t ChatPanelOwnId() {
  const auto& human = PlayerModule::Instance().humanInfo();
  return human && human->dHumanBase() ? human->dHumanBase()->humanId() : 0;
}

// Null both without a partner record and with one that has no base; callers test the pointer.
std::shared_ptr<pb::DHumanBase> Partner() {
  const auto& bro = PlayerModule::Instance().BroInfo();
  return bro ? bro->dHumanBase() : nullptr;
}

// The number is written even at 0, when the dot is hidden, so no old count is left in the label.
void SetDot(engine::GameObject* dot, engine::ui::Text* text, std::int32_t count) {
  SetShown(dot, count > 0);
  SetText(text, std::to_string(count));
}

// Widget names are built from one stem: "Town" gives goTownBubble, txtTownName, txtTownMsg and
// imgTownEmoji. The braces fill Bubble by position, and the two labels have the same type, so
// swapping them would still compile.
ChatPanel::Bubble FindBubble(const BasePanel& panel, const std::string& name) {
  return {panel.FindObject("go" + name + "Bubble"), panel.FindWidget<engine::ui::Text>("txt" + name + "Name"),
          panel.FindWidget<engine::ui::Text>("txt" + name + "Msg"),
          panel.FindWidget<engine::ui::Image>("img" + name + "Emoji")};
}

// An invitation without a team record gives the enum's zero value instead of dereferencing null.
pb::ETeamPlay PlayOf(const pb::SCTeamInvite& invitation) {
  return invitation.dTeam() ? invitation.dTeam()->eTeamPlay() : pb::ETeamPlay{};
}

}  // namespace

void ChatPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Desktop);
  btnChat = FindWidget<engine::ui::Button>("btnChat");
  goChatDot = FindObject("goChatDot");
  txtChatDot = FindWidget<engine::ui::Text>("txtChatDot");
  townBubble = FindBubble(*this, "Town");
  btnUnion = FindWidget<engine::ui::Button>("btnUnion");
  goUnionDot = FindObject("goUnionDot");
  txtUnionDot = FindWidget<engine::ui::Text>("txtUnionDot");
  unionBubble = FindBubble(*this, "Union");
  btnFriendManager = FindWidget<engine::ui::Button>("btnFriendManager");
  txtFriendManagerNum = FindWidget<engine::ui::Text>("txtFriendManagerNum");
  friendBubble = FindBubble(*this, "Friend");
  btnTeamInvite = FindWidget<engine::ui::Button>("btnTeamInvite");
  headTeamInvite = FindWidget<RoleHeadInfo>("headTeamInvite");
  btnDigInvite = FindWidget<engine::ui::Button>("btnDigInvite");
  headDigInvite = FindWidget<RoleHeadInfo>("headDigInvite");
  btnFight = FindWidget<engine::ui::Button>("btnFight");
  lstNotifies = BindList<ChatNotifyItem>(*this, "lstNotifies");

  m_clicks.Add(BindClick(btnChat, this, [this] {
    widgets::OpenScreen("ChatBoxPanel", ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelTown),
                                                           ChatPanelOwnId()});
    // Hidden at once, without waiting for the timeout in ChatCtrl::Update.
    SetShown(townBubble.go, false);
  }));
  m_clicks.Add(BindClick(btnUnion, this, [this] {
    widgets::OpenScreen("ChatBoxPanel", ChatNotifyItemData{static_cast<std::int32_t>(EChannel::ChannelUnion),
                                                           ChatPanelOwnId()});
    SetShown(unionBubble.go, false);
  }));
  m_clicks.Add(BindClick(btnFriendManager, this, [this] {
    // The argument has to stay a bool: std::any matches the stored type exactly, so an int 1 would
    // not be found by a cast to bool.
    widgets::OpenScreen("ChatBoxPanel", true);
    SetShown(friendBubble.go, false);
  }));
  m_clicks.Add(BindClick(btnTeamInvite, this, [] { widgets::OpenScreen("BountyInvitationPanel"); }));
  m_clicks.Add(BindClick(btnDigInvite, this, [] { widgets::OpenScreen("TreasureHuntInvitationPanel"); }));
  m_clicks.Add(BindClick(btnFight, this, [] {
    const auto& fights = BattleModule::Instance().FightInfoDict();
    // Offers the dictionary's first entry, however many there are. Emptiness is tested again here
    // because the button's visibility is recomputed on events, not at the click.
    if (!fights.empty()) BattleModule::Instance().ShowFightInfo(fights.begin()->second, {});
  }));
}

void ChatPanel::OnDeInit() {
  // The click handlers capture this panel, so they are dropped before the base tears down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void ChatCtrl::Init() {
  // Set before the base Init, so an override reached from there can already use m_panel. The cast
  // relies on this controller being paired with a ChatPanel.
  m_panel = static_cast<ChatPanel*>(Panel);
  BaseCtrl::Init();
}

bool ChatCtrl::Visible() const { return m_panel->Visible(); }

void ChatCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Chat_TypeChange, MessengerCallback<EChannel>::Bind(
                                                    this, [this](EChannel type) { OnChatTypeChange(type); }));
  EHandler.RegEvent(
      GameEvent::Chat_FriendChange,
      MessengerCallback<std::int64_t>::Bind(this, [this](std::int64_t id) { OnChatFriendChange(id); }));
  EHandler.RegEvent(GameEvent::Friend_InfoChange, MessengerCallback<>::Bind(this, [this] {
                      // Skipping this while hidden leaves the friend button as it was; OnPanelShow
                      // refreshes it on the next showing.
                      if (!Visible()) return;
                      SetRedNum();
                      RefreshFriendManagerBtn(false);
                    }));
  EHandler.RegEvent(GameEvent::Chat_TypeUnReadClear,
                    MessengerCallback<EChannel>::Bind(this, [this](EChannel) { SetRedNum(); }));
  EHandler.RegEvent(GameEvent::Player_BroOnlineChange, MessengerCallback<>::Bind(this, [this] {
                      const auto partner = Partner();
                      // The event also fires for a partner going offline, which shows nothing.
                      if (partner && partner->isOnline()) ShowOnline(partner->name());
                    }));
  EHandler.RegEvent(GameEvent::Friend_OnlineChange,
                    MessengerCallback<retFriend>::Bind(this, [this](retFriend record) {
                      if (record.is_online == 1) ShowOnline(record.friend_name);
                    }));
  EHandler.RegEvent(
      GameEvent::Chat_ShowInfo,
      MessengerCallback<std::string, std::string>::Bind(this, [this](std::string name, std::string text) {
        // The last argument is the friend bubble's own stamp, so it expires independently of the
        // town and union bubbles.
        ShowBubble(m_panel->friendBubble, name, text, m_showFriendManagerLastMsgTime);
      }));
  EHandler.RegEvent(GameEvent::Team_InvitationChange,
                    MessengerCallback<>::Bind(this, [this] { OnInvitationChange(); }));
  // The three events share one handler because the fight button is worked out from current state,
  // not from what happened.
  for (GameEvent fight :
       {GameEvent::Battle_FightInfoChange, GameEvent::Battle_FightEnter, GameEvent::Battle_FightFinish})
    EHandler.RegEvent(fight, MessengerCallback<>::Bind(this, [this] { OnFightInfoChange(); }));
  EHandler.RegEvent(GameEvent::Union_InfoChange, MessengerCallback<>::Bind(this, [this] {
                      if (Visible()) RefreshUnionBtn();
                    }));
  EHandler.RegEvent(GameEvent::Team_Leave,
                    MessengerCallback<pb::ETeamPlay, bool>::Bind(this, [this](pb::ETeamPlay, bool) {
                      if (!Visible()) return;
                      RemoveNotices(EChannel::ChannelTeam);
                      ShowNotifies();
                    }));
  EHandler.RegEvent(GameEvent::Player_BroChange, MessengerCallback<>::Bind(this, [this] {
                      if (!Visible()) return;
                      RemoveNotices(EChannel::ChannelCPBro);
                      // The partner has a channel of their own, so a notice left from when the new
                      // partner was an ordinary friend goes too. Partner() gives whoever is
                      // partner once the event arrives.
                      if (const auto partner = Partner())
                        RemoveNotices(EChannel::ChannelFriend, partner->humanId());
                      ShowNotifies();
                    }));
  EHandler.RegEvent(GameEvent::Player_NewbieIdChange, MessengerCallback<>::Bind(this, [this] {
                      if (!Visible()) return;
                      RemoveNotices(EChannel::ChannelNewbie);
                      ShowNotifies();
                    }));
}

void ChatCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The reloaded friends arrive later through Friend_InfoChange; until then the friend button
  // below is drawn from the records already held.
  FriendModule::Instance().RefreshData();
  SetShown(m_panel->townBubble.go, false);
  // Both dots are cleared first because SetRedNum is reached below through the unread channels;
  // with none unread, nothing else in this method would remove a dot left from the last showing.
  SetShown(m_panel->goChatDot, false);
  SetShown(m_panel->goUnionDot, false);
  // Unread channels go through the same path as live lines, so old ones can still give a notice,
  // while the age test holds back their bubble.
  for (EChannel type : ChatModule::Instance().UnReadTypes()) OnChatTypeChange(type);
  OnInvitationChange();
  OnFightInfoChange();
  ShowNotifies();
  RefreshUnionBtn();
  RefreshFriendManagerBtn(true);
}

void ChatCtrl::SetRedNum() {
  ChatModule& chat = ChatModule::Instance();
  SetDot(m_panel->goChatDot, m_panel->txtChatDot, chat.GetUnReadCount(EChannel::ChannelTown));
  SetDot(m_panel->goUnionDot, m_panel->txtUnionDot, chat.GetUnReadCount(EChannel::ChannelUnion));
}

// Stamp is the caller's timer for this bubble. A second message while the bubble is up replaces
// the text and restarts the wait. The name is escaped here, so callers pass it raw.
void ChatCtrl::ShowBubble(const ChatPanel::Bubble& bubble, const std::string& name, const std::string& text,
                          float& stamp) {
  SetShown(bubble.go, true);
  SetText(bubble.txtName, Ui::EscapeRichText(name));
  chat_text::ShowBubbleText(text, bubble.txtMsg, bubble.imgEmoji);
  stamp = RealNow();
}

// The event carries just the channel, so the newest stored line is taken as the news. The dots are
// refreshed before the early returns, since counts can change even when there is no line to
// announce.
void ChatCtrl::OnChatTypeChange(EChannel type) {
  SetRedNum();
  ChatModule& chat = ChatModule::Instance();
  const ChatModule::Lines& lines = chat.GetChatByType(type);
  if (lines.empty() || !lines.back()) return;
  const pb::DChat& line = *lines.back();
  const auto& sender = line.dHumanBase();
  // The player's own line gives neither bubble nor notice. A line without a sender passes on and
  // can become a notice with id 0 and an empty name.
  if (sender && sender->humanId() == ChatPanelOwnId()) return;
  // The age is in milliseconds and the test is strict: server time 500000 and line time 498000
  // give an age of 2000, fresh only if kFreshLineMs is larger.
  const bool showMsg = sender && TimeManager::Instance().ServerTime() - line.time() < kFreshLineMs;
  const std::string content = chat_text::Shown(line);
  if (type == EChannel::ChannelTown) {
    if (showMsg) ShowBubble(m_panel->townBubble, sender->name(), content, m_ShowTime);
  } else if (type == EChannel::ChannelUnion) {
    if (showMsg) ShowBubble(m_panel->unionBubble, sender->name(), content, m_showUnionLastMsgTime);
  } else {
    AddChatNotify(type, sender ? sender->humanId() : 0, sender ? sender->name() : std::string(), content,
                  chat.GetUnReadCount(type), showMsg);
    ShowNotifies();
  }
}

void ChatCtrl::OnChatFriendChange(std::int64_t friendId) {
  ChatModule& chat = ChatModule::Instance();
  const ChatModule::FriendLines& lines = chat.GetFriendChats(friendId);
  if (lines.empty()) return;
  const FriendChatLine& line = lines.back();
  // Ends without a notice for the player's own lines and for those whose sender is the line's
  // gm_account_role_id.
  if (line.sender_id == line.gm_account_role_id || line.sender_id == ChatPanelOwnId()) return;
  const auto record = FriendModule::Instance().getFriend(FriendItemType::Friend, friendId);
  if (!record) return;
  SetRedNum();
  // The bubble flag is set without an age test, unlike in OnChatTypeChange.
  AddChatNotify(EChannel::ChannelFriend, friendId, record->friend_name, chat_text::Shown(line),
                chat.GetUnReadCount(EChannel::ChannelFriend), true);
  ShowNotifies();
}

void ChatCtrl::AddChatNotify(EChannel channel, std::int64_t friendId, const std::string& friend_name,
                             const std::string& content, std::int32_t unReadCount, bool showMsg) {
  const auto& shown = ChatModule::Instance().curChatItemData;
  const bool friendChannel = channel == EChannel::ChannelFriend;
  // No notice for a conversation the chat window is showing now. A friend's notice must match by
  // id as well, since all friends share one channel type.
  if (shown && shown->type == channel && (!friendChannel || shown->humanId == friendId)) return;
  const auto same = std::find_if(m_lstChatNotifies.begin(), m_lstChatNotifies.end(), [&](const auto& notice) {
    return notice->type == channel && (!friendChannel || notice->humanId == friendId);
  });
  // Erasing and appending keeps one notice per channel, or per friend, with the newest last. With
  // team, friend 7, friend 9 in the list, a line from friend 7 leaves team, friend 9, friend 7.
  if (same != m_lstChatNotifies.end()) m_lstChatNotifies.erase(same);
  // The name is stored already escaped, so rows write it as it is. The empty last field means not
  // yet drawn; the expiry time starts at the first drawing.
  m_lstChatNotifies.push_back(std::make_shared<ChatNotice>(ChatNotice{
      channel, friendId, unReadCount, Ui::EscapeRichText(friend_name), content, showMsg, std::nullopt}));
}

// Removes at most one notice. That is enough because AddChatNotify keeps one per channel; for the
// friend channel the id is needed to pick the right one.
void ChatCtrl::RemoveNotices(EChannel type, std::optional<std::int64_t> humanId) {
  const auto same = std::find_if(m_lstChatNotifies.begin(), m_lstChatNotifies.end(), [&](const auto& notice) {
    return notice->type == type && (!humanId || notice->humanId == *humanId);
  });
  if (same != m_lstChatNotifies.end()) m_lstChatNotifies.erase(same);
}

void ChatCtrl::ShowNotifies() {
  // Draws the last kDrawn notices. If kDrawn were 3, five notices would give first = 2 and rows 2,
  // 3 and 4. Comparing before subtracting keeps the unsigned difference from wrapping. Older
  // notices stay listed and move into view as newer ones leave.
  const std::size_t first = m_lstChatNotifies.size() > kDrawn ? m_lstChatNotifies.size() - kDrawn : 0;
  std::vector<std::any> rows;
  for (std::size_t i = first; i < m_lstChatNotifies.size(); ++i)
    rows.emplace_back(ChatNotifyItem::Row{m_lstChatNotifies[i], this});
  ShowRows(m_panel->lstNotifies, rows);
}

// Serves both a click and an expiry, which ChatNotifyItem::Update marks with an unread count of
// -1. A clicked notice stays, with its dot cleared, unless the list is longer than kDrawn. The -1
// must be tested before the count is reset. The item is used after the erase, so callers pass
// their own shared_ptr, not a reference into the list.
void ChatCtrl::OnChatItemClick(const std::shared_ptr<ChatNotice>& item) {
  if (m_lstChatNotifies.size() > kDrawn || item->unReadCount == -1) std::erase(m_lstChatNotifies, item);
  item->unReadCount = 0;
  ShowNotifies();
}

void ChatCtrl::ShowOnline(const std::string& name) {
  // Partner and friends alike use the town bubble, replacing any town message there and restarting
  // its time.
  ShowBubble(m_panel->townBubble, name, SysMsgManager::Instance().GetMsg(kOnlineMsg), m_ShowTime);
}

void ChatCtrl::OnInvitationChange() {
  const auto& invitations = TeamModule::Instance().InvitationList();
  auto show = [&invitations](engine::ui::Button* button, RoleHeadInfo* head, pb::ETeamPlay play) {
    std::shared_ptr<pb::SCTeamInvite> newest;
    for (const auto& invitation : invitations) {
      // The last match wins, which takes the list as running from oldest to newest. Null entries
      // are skipped.
      if (invitation && PlayOf(*invitation) == play) newest = invitation;
    }
    SetShown(button, newest != nullptr);
    if (!newest || !head) return;
    if (const auto sender = FriendModule::Instance().getFriend(FriendItemType::Friend, newest->humanId()))
      head->ShowInfo(*sender);
  };
  show(m_panel->btnTeamInvite, m_panel->headTeamInvite, pb::ETeamPlay::ETP_Bounty);
  show(m_panel->btnDigInvite, m_panel->headDigInvite, pb::ETeamPlay::ETP_Dig);
}

void ChatCtrl::OnFightInfoChange() {
  const PlayerHooks& hooks = PlayerHooks::Get();
  // An unset hook counts as not being in a hunt.
  const bool inHunt = hooks.treasureHunt.isEnter && hooks.treasureHunt.isEnter();
  BattleModule& battle = BattleModule::Instance();
  SetShown(m_panel->btnFight, !battle.FightInfoDict().empty() && !TeamModule::Instance().HasTeam() &&
                                  !battle.IsChallenge() && !inHunt);
}

void ChatCtrl::RefreshUnionBtn() {
  const auto& unionId = PlayerHooks::Get().faction.unionId;
  // An unset hook and a union id of 0 both mean no union, and the button is hidden.
  SetShown(m_panel->btnUnion, unionId && unionId() != 0);
  SetShown(m_panel->unionBubble.go, false);
}

void ChatCtrl::RefreshFriendManagerBtn(bool hideLastMsg) {
  const std::size_t requests = FriendModule::Instance().GetFriends(FriendItemType::Notify).size();
  SetShown(m_panel->btnFriendManager, requests > 0);
  SetText(m_panel->txtFriendManagerNum, std::to_string(requests));
  // True when the panel is shown, to drop an old bubble; false on a friend change, so that a
  // bubble on screen runs out its time.
  if (hideLastMsg) SetShown(m_panel->friendBubble.go, false);
}

void ChatCtrl::Update() {
  const float now = RealNow();
  auto expire = [now](const ChatPanel::Bubble& bubble, float shownAt) {
    if (bubble.go && bubble.go->activeSelf() && now - shownAt > AutoCloseMsgTipsTime)
      SetShown(bubble.go, false);
  };
  expire(m_panel->townBubble, m_ShowTime);
  expire(m_panel->unionBubble, m_showUnionLastMsgTime);
  expire(m_panel->friendBubble, m_showFriendManagerLastMsgTime);
}

void ChatNotifyItem::Bind() {
  m_bound = true;
  goBubble = FindNamed(transform(), "goBubble");
  txtBubble = FindNamedWidget<engine::ui::Text>(transform(), "txtBubble");
  imgBubbleEmoji = FindNamedWidget<engine::ui::Image>(transform(), "imgBubbleEmoji");
  goRed = FindNamed(transform(), "goRed");
  txtRed = FindNamedWidget<engine::ui::Text>(transform(), "txtRed");
  txtName1 = FindNamedWidget<engine::ui::Text>(transform(), "txtName1");
  txtName2 = FindNamedWidget<engine::ui::Text>(transform(), "txtName2");
  txtContent = FindNamedWidget<engine::ui::Text>(transform(), "txtContent");
  txtSprite = FindNamedWidget<engine::ui::Text>(transform(), "txtSprite");
  imgIcon = FindNamedWidget<engine::ui::Image>(transform(), "imgIcon");
  imgEmoji = FindNamedWidget<engine::ui::Image>(transform(), "imgEmoji");
  headInfo = FindNamedWidget<RoleHeadInfo>(transform(), "headInfo");
  btnItem = FindNamedWidget<engine::ui::Button>(transform(), "btnItem");
  // The handler reads m_row at the time of the click, not of binding, because UpdateData can give
  // this row another notice.
  m_click = BindClick(btnItem, this, [this] {
    if (!m_row.notice || !m_row.bar) return;
    // Copied first because OnChatItemClick redraws the list, which can overwrite m_row, and may
    // erase the notice; the local pointer keeps it alive.
    const auto notice = m_row.notice;
    ChatCtrl* bar = m_row.bar;
    widgets::OpenScreen("ChatBoxPanel",
                        ChatNotifyItemData{static_cast<std::int32_t>(notice->type), notice->humanId});
    bar->OnChatItemClick(notice);
  });
}

void ChatNotifyItem::UpdateData(const std::any& data) {
  if (!m_bound) Bind();
  const auto* row = std::any_cast<Row>(&data);
  if (!row || !row->notice) {
    // Without a notice the row is emptied, which turns its click handler and Update into no-ops;
    // the widgets keep their last look.
    m_row = {};
    return;
  }
  m_row = *row;
  ChatNotice& notice = *m_row.notice;
  // Set once and kept in the shared notice, so neither a redraw nor a move to another row prolongs
  // its life. A new message brings a new notice and a new start.
  if (!notice.firstShown) notice.firstShown = RealNow();
  SetShown(goBubble, notice.showMsg);
  if (notice.showMsg) {
    chat_text::ShowBubbleText(notice.content, txtBubble, imgBubbleEmoji);
    m_bubbleShown = RealNow();
    // The bubble is announced once. A later redraw of the same notice finds the flag cleared and
    // hides the bubble.
    notice.showMsg = false;
  }
  // Hides the dot for 0 and for the expiry mark -1 alike.
  SetShown(goRed, notice.unReadCount > 0);
  SetText(txtRed, std::to_string(notice.unReadCount));
  SetText(txtName1, notice.name);
  SetText(txtName2, notice.name);
  chat_text::ShowText(notice.content, txtContent, txtSprite, imgEmoji);
  const bool person = notice.type == EChannel::ChannelCPBro || notice.type == EChannel::ChannelFriend;
  SetShown(headInfo, person);
  SetShown(imgIcon, notice.type == EChannel::ChannelTeam || notice.type == EChannel::ChannelNewbie);
  if (notice.type == EChannel::ChannelCPBro) {
    if (headInfo && PlayerModule::Instance().BroInfo())
      headInfo->ShowInfo(*PlayerModule::Instance().BroInfo());
  } else if (notice.type == EChannel::ChannelFriend) {
    // The friend is looked up at each drawing, so the head shows the current record; if the friend
    // is gone, it is not refilled.
    if (auto record = FriendModule::Instance().getFriend(FriendItemType::Friend, notice.humanId);
        record && headInfo)
      headInfo->ShowInfo(*record);
  } else if (notice.type == EChannel::ChannelTeam) {
    widgets::LoadSpriteAsync(imgIcon, "chat_img_0001");
  } else if (notice.type == EChannel::ChannelNewbie) {
    widgets::LoadSpriteAsync(imgIcon, "common_img_0080");
  }
  // Picture rows name the sender in the first label; person rows and the others use the second.
  const bool picture = notice.type == EChannel::ChannelTeam || notice.type == EChannel::ChannelNewbie;
  SetShown(txtName1, picture);
  SetShown(txtName2, !picture);
}

void ChatNotifyItem::Update() {
  if (!m_row.notice || !m_row.bar) return;
  const float now = RealNow();
  if (goBubble && goBubble->activeSelf() && now - m_bubbleShown > ChatCtrl::AutoCloseMsgTipsTime)
    SetShown(goBubble, false);
  // Counts from the first drawing, so a notice that has not yet been among the drawn rows does not
  // age.
  if (m_row.notice->firstShown && now - *m_row.notice->firstShown > kExpirySeconds) {
    const auto notice = m_row.notice;
    ChatCtrl* bar = m_row.bar;
    // Cleared before the call below, whose redraw may put another notice in this row; clearing
    // afterwards would wipe that one. If the row is not refilled, the empty m_row keeps the expiry
    // from firing again.
    m_row = {};
    notice->unReadCount = -1;
    bar->OnChatItemClick(notice);
  }
}

}  // namespace game

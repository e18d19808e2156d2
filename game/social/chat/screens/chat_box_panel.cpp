/*
 * Runs the chat window, which shows one of three views: the channel list, one conversation, or the
 * friend manager. The controller builds the list rows from the player, team and friend modules;
 * opening a row copies it into m_ChannelData and tells ChatModule through curChatItemData, and the
 * two are set and reset together. A sent line goes to the game connection or, for a friend, to the
 * account centre. It is not added to the view here: the view is refilled when the chat store
 * raises a change event. List rows also listen to the store themselves, so their unread dots
 * change without a rebuild.
 */
#include "game/social/chat/screens/chat_box_panel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/anim/tween.h"
#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/hook_call.h"
#include "engine/preferences.h"
#include "engine/ui/rect_transform.h"
#include "framework/input/touch_input.h"
#include "game/config/conf_chat_emoji.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/outside/game_setting_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/chat/centre_call.h"
#include "game/social/chat/chat_module.h"
#include "game/social/chat/screens/chat_text.h"
#include "game/social/friends/add_friend_panel.h"
#include "game/social/friends/friend_module.h"
#include "game/social/friends/friend_request_items.h"
#include "game/social/team/team_module.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"

namespace game {

namespace {

using pb::EChannel;

// The tip for a text over the limit, used both while typing and when sending.
constexpr int kTooLong = 17503;
// The code for which sending to a friend and deleting one each name a text of their own.
constexpr int kFriendGone = 5213;
// Seconds from filling the rows to the jump to the end.
constexpr float kScrollDelay = 0.08f;
constexpr float kLiftScrollDelay = 0.05f;
// Scroll position 0 is the end of the list, so the last hundredth of the range still counts as
// being there.
constexpr float kAtEnd = 0.01f;
// Shared by all friend rows: it puts them after the channels, which use 1 to 6, and leaves their
// own order to the online rule in RowBefore.
constexpr std::int32_t kFriendRowOrder = 99;

std::int32_t LengthMax() { return ParamConfig::GetValue<std::int32_t>(ParamKey::chatLengthMax); }

// 0 without a partner and negative for a computer partner, so callers test for > 0 when they need
// a real player.
std::int64_t PartnerId() {
  const auto& bro = PlayerModule::Instance().BroInfo();
  return bro && bro->dHumanBase() ? bro->dHumanBase()->humanId() : 0;
}

// 0 while the player data is not there yet.
std::int64_t OwnId() {
  const auto& human = PlayerModule::Instance().humanInfo();
  return human && human->dHumanBase() ? human->dHumanBase()->humanId() : 0;
}

std::string Loc(const char* key) { return LocText::GetLocString(key); }

void Tip(const char* key) { PopupManager::ShowLocTips(key, {}); }

// Ties: the online friend first, then by channel.
bool RowBefore(const ChatChannelItemData& a, const ChatChannelItemData& b) {
  if (a.order != b.order) return a.order < b.order;
  if (a.friendInfo && b.friendInfo && a.friendInfo->is_online != b.friendInfo->is_online)
    return a.friendInfo->is_online == 1;
  // Two friends with the same online state compare equal here, and the stable sort then keeps them
  // in the friend module's order.
  return static_cast<int>(a.type) < static_cast<int>(b.type);
}

// ShowChannel asks this for channels that show a title instead of a head, so the partner and
// friend channels have no case.
const char* TitleKey(EChannel type) {
  switch (type) {
    case EChannel::ChannelSystem:
      return "UI_ChatChannelItem_6";
    case EChannel::ChannelTeam:
      return "UI_ChatBox_12";
    case EChannel::ChannelTown:
      return "UI_ChatBox_11";
    case EChannel::ChannelNewbie:
      return "Code_ChatBox_13";
    case EChannel::ChannelUnion:
      return "UI_ChatChannelItem_7";
    default:
      return "";
  }
}

// Decides, in the window and in the list row alike, between a player's head and a channel's title
// or icon.
bool IsPerson(EChannel type) { return type == EChannel::ChannelCPBro || type == EChannel::ChannelFriend; }

}  // namespace

// The cast is unchecked: this panel must be paired with a ChatBoxCtrl.
ChatBoxCtrl* ChatBoxPanel::Ctrl() const { return static_cast<ChatBoxCtrl*>(ctrl()); }

// Looks the widgets up by name, so the names must match the panel's layout. The connections made
// here are collected in m_clicks, which OnDeInit clears.
void ChatBoxPanel::OnInit() {
  BasePanel::OnInit();
  goFrame = FindObject("goFrame");
  goList = FindObject("goList");
  lstChannels = BindList<ChatChannelItem>(*this, "lstChannels");
  goMessages = FindObject("goMessages");
  scrMessages = FindWidget<engine::ui::ScrollRect>("scrMessages");
  lstMessages = BindList<ChatItem>(*this, "lstMessages");
  txtTitle = FindWidget<engine::ui::Text>("txtTitle");
  headPerson = FindWidget<RoleHeadInfo>("headPerson");
  goInput = FindObject("goInput");
  ifMsg = FindWidget<engine::ui::InputField>("ifMsg");
  btnSend = FindWidget<engine::ui::Button>("btnSend");
  btnEmojiOpen = FindWidget<engine::ui::Button>("btnEmojiOpen");
  btnEmojiClose = FindWidget<engine::ui::Button>("btnEmojiClose");
  goEmoji = FindObject("goEmoji");
  tglAutoClose = FindWidget<engine::ui::Toggle>("tglAutoClose");
  btnBack = FindWidget<engine::ui::Button>("btnBack");
  goManager = FindObject("goManager");
  btnManagerBack = FindWidget<engine::ui::Button>("btnManagerBack");
  goRequests = FindObject("goRequests");
  lstRequests = BindList<RequestItem>(*this, "lstRequests");
  goNotifies = FindObject("goNotifies");
  lstNotifies = BindList<NotifyItem>(*this, "lstNotifies");
  btnManager = FindWidget<engine::ui::Button>("btnManager");
  goManagerDot = FindObject("goManagerDot");
  txtManagerDot = FindWidget<engine::ui::Text>("txtManagerDot");
  btnAddFriend = FindWidget<engine::ui::Button>("btnAddFriend");

  // The handlers ask for Ctrl() when they fire, not while they are being bound.
  m_clicks.Add(BindClick(btnBack, this, [this] { Ctrl()->OnBackClick(); }));
  m_clicks.Add(BindClick(btnManagerBack, this, [this] { Ctrl()->OnBackClick(); }));
  m_clicks.Add(BindClick(btnSend, this, [this] { Ctrl()->OnSendClick(); }));
  m_clicks.Add(BindClick(btnManager, this, [this] { Ctrl()->OnManagerClick(); }));
  m_clicks.Add(BindClick(btnAddFriend, this, [] { widgets::OpenScreen(AddFriendPanel::kClassName); }));
  m_clicks.Add(BindClick(btnEmojiOpen, this, [this] { SetShown(goEmoji, true); }));
  m_clicks.Add(BindClick(btnEmojiClose, this, [this] { SetShown(goEmoji, false); }));
  FillEmojiPicker();
  if (ifMsg) {
    m_clicks.Add(ifMsg->onValueChanged.Add(engine::Callback<void(const std::string&)>::Bind(
        this, [this](const std::string& text) { Ctrl()->onMsgChanged(text); })));
    m_clicks.Add(ifMsg->onEndEdit.Add(engine::Callback<void(const std::string&)>::Bind(
        this, [this](const std::string& text) { Ctrl()->onEndEdit(text); })));
  }
  if (tglAutoClose) {
    m_clicks.Add(tglAutoClose->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(this, [this](bool isOn) { Ctrl()->OnAutoCloseChange(isOn); })));
  }
}

// One button per emoji of the table, its id the link id that the sent line names; the picker's grid scrolls
// when they fill more than its page.
void ChatBoxPanel::FillEmojiPicker() {
  engine::GameObject* grid = FindObject("lstEmoji");
  // The template is found by name like the grid, and without either of them the picker stays
  // empty.
  engine::GameObject* templ = FindObject("Emoji");
  if (!grid || !templ) return;
  for (const auto& emoji : ConfChatEmoji::array()) {
    if (!emoji) continue;
    engine::GameObject* button = engine::Object::Instantiate(templ, grid->transform());
    const std::string id = std::to_string(emoji->sn());
    button->setName("emoji_" + id);
    // A clone takes over the template's active state, so it is switched on in case the template is
    // hidden.
    button->SetActive(true);
    widgets::LoadSpriteAsync(FindNamedWidget<engine::ui::Image>(button->transform(), "imgEmoji"),
                             emoji->emoRes());
    // The id is captured by value because the loop's string is gone by the time of the click.
    m_clicks.Add(BindClick(button->GetComponent<engine::ui::Button>(), this,
                           [this, id] { Ctrl()->OnEmojiSelected(id); }));
  }
}

void ChatBoxPanel::OnDeInit() {
  // Disconnected before the base class tears down, so no click reaches the controller during it.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void ChatBoxCtrl::Init() {
  m_panel = static_cast<ChatBoxPanel*>(Panel);
  m_isAutoClose = engine::Preferences::Instance().GetInt(ChatBoxPanel::kAutoCloseKey, 0) == 1;
  // The frame's resting place, taken once before anything moves it. Each lift is computed from it
  // and RestoreFrame returns to it; taken while the frame is lifted, it would make the offset
  // permanent.
  if (const auto* rect = engine::ui::RectTransform::Of(m_panel->goFrame))
    m_oriPosition = rect->anchoredPosition();
  BaseCtrl::Init();
}

void ChatBoxCtrl::DeInit() {
  m_swipes.clear();
  BaseCtrl::DeInit();
}

void ChatBoxCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Chat_TypeChange, MessengerCallback<EChannel>::Bind(
                                                    this, [this](EChannel type) { OnChatTypeChange(type); }));
  EHandler.RegEvent(
      GameEvent::Chat_FriendChange,
      MessengerCallback<std::int64_t>::Bind(this, [this](std::int64_t id) { OnChatFriendChange(id); }));
  EHandler.RegEvent(GameEvent::Friend_InfoChange,
                    MessengerCallback<>::Bind(this, [this] { OnFriendChange(); }));
  // System lines live in a list of their own and are announced by this event, so a window showing
  // that channel refills here.
  EHandler.RegEvent(GameEvent::Chat_NoticeUpdate, MessengerCallback<>::Bind(this, [this] {
                      if (m_ChannelData && m_ChannelData->type == EChannel::ChannelSystem) FillMessages();
                    }));
  // Leaving the team closes the window just when it shows the team channel; other conversations
  // stay open.
  EHandler.RegEvent(GameEvent::Team_Leave,
                    MessengerCallback<pb::ETeamPlay, bool>::Bind(this, [this](pb::ETeamPlay, bool) {
                      if (m_ChannelData && m_ChannelData->type == EChannel::ChannelTeam) ClosePanel();
                    }));
}

// Opening waits for the friend list: the refresh started here ends in Friend_InfoChange, and
// OnFriendChange then builds the rows and marks the data ready. OnPanelShow relies on those rows
// to find its target.
bool ChatBoxCtrl::RequestPanelData(const std::any&) {
  m_IsPanelDataReady = false;
  FriendModule::Instance().RefreshData();
  return true;
}

// Rebuilds the list, the requests and the notices from scratch, at opening and again at any later
// friend change. With everything present the order is partner, union, newbie, town, team, system,
// then the friends, those online first.
void ChatBoxCtrl::OnFriendChange() {
  m_IsPanelDataReady = true;
  m_lstChannels.clear();
  auto add = [this](EChannel type, std::int32_t order, std::int64_t humanId = 0,
                    std::optional<retFriend> record = std::nullopt) {
    // The row carries this controller, through which its buttons call ShowChannel and
    // DeleteFriend.
    m_lstChannels.push_back({type, humanId, std::move(record), this, order});
  };
  add(EChannel::ChannelSystem, 6);
  // A computer partner has a negative id and no channel.
  const std::int64_t partner = PartnerId();
  if (partner > 0) add(EChannel::ChannelCPBro, 1, partner);
  const PlayerHooks& hooks = PlayerHooks::Get();
  // The hook may be unset, which counts as being in no union.
  if (hooks.faction.unionId && hooks.faction.unionId() != 0) add(EChannel::ChannelUnion, 2);
  if (engine::AskHook(hooks.bootCamp.isActive)) add(EChannel::ChannelNewbie, 3);
  const auto& human = PlayerModule::Instance().humanInfo();
  if (human && human->townId() > 0) add(EChannel::ChannelTown, 4);
  if (TeamModule::Instance().HasTeam()) add(EChannel::ChannelTeam, 5);
  for (const retFriend& record : FriendModule::Instance().GetFriends(FriendItemType::Friend)) {
    // A partner who is also a friend appears once, in the partner's row.
    if (partner != 0 && record.friend_role_id == partner) continue;
    add(EChannel::ChannelFriend, kFriendRowOrder, record.friend_role_id, record);
  }
  std::stable_sort(m_lstChannels.begin(), m_lstChannels.end(), RowBefore);

  ShowRows(m_panel->lstChannels, std::vector<std::any>(m_lstChannels.begin(), m_lstChannels.end()));
  const std::vector<retFriend> requests = FriendModule::Instance().GetFriends(FriendItemType::Request);
  const std::vector<retFriend> notifies = FriendModule::Instance().GetFriends(FriendItemType::Notify);
  ShowRows(m_panel->lstRequests, std::vector<std::any>(requests.begin(), requests.end()));
  ShowRows(m_panel->lstNotifies, std::vector<std::any>(notifies.begin(), notifies.end()));
  SetShown(m_panel->goRequests, !requests.empty());
  SetShown(m_panel->goNotifies, !notifies.empty());
  // The dot counts the notices alone; waiting requests do not light it.
  SetShown(m_panel->goManagerDot, !notifies.empty());
  SetText(m_panel->txtManagerDot, std::to_string(notifies.size()));
}

void ChatBoxCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The height at opening, against which KeyboardLift later measures how much the screen has
  // shrunk.
  m_SceneHeight = static_cast<float>(engine::Device::Facts().screenHeight);
  RestoreFrame();
  ShowView(View::List);
  // If this raises onValueChanged, the handler just stores the same value again.
  if (m_panel->tglAutoClose) m_panel->tglAutoClose->setIsOn(m_isAutoClose);
  using Quillon::TouchInput;
  using SwipeCallback = engine::Callback<void(int, engine::Vector2, engine::Vector2, TouchInput::SwipeType,
                                              float, engine::Vector2)>;
  // Dropped before adding, so that a second show without a hide does not handle each swipe twice.
  m_swipes.clear();
  m_swipes.emplace_back(TouchInput::OnSwipeStart.Add(
      SwipeCallback::Bind(this, [this](int, engine::Vector2, engine::Vector2, TouchInput::SwipeType, float,
                                       engine::Vector2) { m_isSwiping = true; })));
  m_swipes.emplace_back(TouchInput::OnSwipeEnd.Add(
      SwipeCallback::Bind(this, [this](int, engine::Vector2 start, engine::Vector2 end, TouchInput::SwipeType,
                                       float, engine::Vector2) { OnSwipeEnd(start, end); })));
  // The argument picks the first view: a notice opens its channel, true opens the friend manager,
  // and anything else leaves the list.
  if (const auto* target = std::any_cast<ChatNotifyItemData>(&data)) {
    const auto found = std::find_if(m_lstChannels.begin(), m_lstChannels.end(), [target](const auto& row) {
      // All friends share one channel type, so a friend also has to match by role id; for other
      // channels the type is enough. A target without a row, such as the team channel after
      // leaving the team, leaves the list showing.
      return static_cast<std::int32_t>(row.type) == target->type &&
             (row.type != EChannel::ChannelFriend || row.humanId == target->humanId);
    });
    if (found != m_lstChannels.end()) ShowChannel(*found, true);
  } else if (const auto* manager = std::any_cast<bool>(&data); manager && *manager) {
    OnManagerClick();
  }
  SetShown(m_panel->goEmoji, false);
}

// Forgets the shown conversation in both places, so that later lines neither refill a hidden
// window nor clear their unread counts through it.
void ChatBoxCtrl::OnPanelHide() {
  m_ChannelData.reset();
  ChatModule::Instance().curChatItemData.reset();
  m_swipes.clear();
  // Without this, a swipe begun before hiding could be completed after the next opening.
  m_isSwiping = false;
  BaseCtrl::OnPanelHide();
}

// Goes back one level at a time: from a conversation or the manager to the list, and from the list
// out of the window.
void ChatBoxCtrl::CancelPanel() {
  if (m_view == View::List) {
    ClosePanel();
  } else {
    OnBackClick();
  }
}

void ChatBoxCtrl::ShowView(View view) {
  m_view = view;
  SetShown(m_panel->goList, view == View::List);
  SetShown(m_panel->goMessages, view == View::Messages);
  SetShown(m_panel->goManager, view == View::Manager);
}

// Opens a conversation, and also redraws the open one when its lines change. In that case data
// refers to m_ChannelData's own content, so nothing here may reset that before the last use of
// data.
void ChatBoxCtrl::ShowChannel(const ChatChannelItemData& data, bool needGoDown) {
  m_ChannelData = data;
  ChatModule& chat = ChatModule::Instance();
  chat.curChatItemData = ShownChannel{data.type, data.humanId};
  ShowView(View::Messages);
  SetShown(m_panel->goInput, data.type != EChannel::ChannelSystem);
  const bool person = IsPerson(data.type);
  SetShown(m_panel->headPerson, person);
  SetShown(m_panel->txtTitle, !person);
  if (m_panel->headPerson) {
    // The partner's head comes from the current player data, a friend's from the record copied
    // into the row.
    if (data.type == EChannel::ChannelCPBro && PlayerModule::Instance().BroInfo()) {
      m_panel->headPerson->ShowInfo(*PlayerModule::Instance().BroInfo());
    } else if (data.friendInfo) {
      m_panel->headPerson->ShowInfo(*data.friendInfo);
    }
  }
  if (!person) SetText(m_panel->txtTitle, Loc(TitleKey(data.type)));
  // Asked before the rows are refilled, because new rows move the scroll position. A reader at the
  // end follows new lines, while one who has scrolled up is left in place.
  const bool goDown = needGoDown || AtEnd();
  FillMessages();
  if (goDown) ScrollToEndLater(kScrollDelay);
  // What is on screen counts as read. A friend is cleared by role id, so the other friends keep
  // their counts.
  if (data.type == EChannel::ChannelFriend) {
    chat.ClearFriendUnRead(data.humanId);
  } else {
    chat.ClearUnRead(data.type);
  }
}

// Refills the whole list from the store, so it can be called again at any change. Game lines are
// passed on as shared pointers, friend lines as copies.
void ChatBoxCtrl::FillMessages() {
  if (!m_ChannelData) return;
  ChatModule& chat = ChatModule::Instance();
  const std::int64_t now = TimeManager::Instance().ServerTime();
  std::vector<std::any> rows;
  std::string lastTime;
  auto add = [&](auto line, std::int64_t timeMs) {
    std::string time = ChatModule::ShowTime(now - timeMs);
    // A time is shown where its wording differs from that of the line above: ages of 5, 5 and 2
    // minutes give shown, hidden, shown.
    const bool showTime = rows.empty() || time != lastTime;
    lastTime = std::move(time);
    rows.emplace_back(ChatLineRow{std::move(line), showTime});
  };
  if (m_ChannelData->type == EChannel::ChannelFriend) {
    // Friend lines carry seconds and game lines milliseconds, hence the factor: 1'700'000'000
    // becomes 1'700'000'000'000.
    for (const FriendChatLine& line : chat.GetFriendChats(m_ChannelData->humanId))
      add(line, line.send_time * 1000);
  } else {
    // The system channel reads the local system list, not the per-channel store.
    const ChatModule::Lines& lines = m_ChannelData->type == EChannel::ChannelSystem
                                         ? chat.AllSysMsg()
                                         : chat.GetChatByType(m_ChannelData->type);
    for (const ChatModule::Line& line : lines) {
      // Null entries are dropped here, and ChatItem relies on that when it dereferences the line.
      if (line) add(line, line->time());
    }
  }
  ShowRows(m_panel->lstMessages, rows);
}

bool ChatBoxCtrl::AtEnd() const {
  return m_panel->scrMessages && m_panel->scrMessages->normalizedPosition().y <= kAtEnd;
}

// At most one scroll is pending, and calls made meanwhile are ignored. Update can therefore call
// this on each frame without pushing the jump further away.
void ChatBoxCtrl::ScrollToEndLater(float seconds) {
  if (!m_panel->scrMessages || m_pendingScroll != 0) return;
  engine::TweenSettings settings;
  // A tween of no length: just the delay and the completion are used, as a timer.
  settings.seconds = 0;
  settings.delay = seconds;
  // The widget may be gone when the delay ends, so it is held weakly and checked again.
  settings.onComplete = [this, scroll = engine::WeakRef<engine::ui::ScrollRect>(m_panel->scrMessages)] {
    // Frees the slot, so that the next request can start a new timer.
    m_pendingScroll = 0;
    if (engine::ui::ScrollRect* alive = scroll.Get())
      alive->setNormalizedPosition(engine::Vector2(alive->normalizedPosition().x, 0));
  };
  m_pendingScroll = engine::Tweens::Start(std::move(settings));
}

void ChatBoxCtrl::OnChatTypeChange(EChannel type) {
  if (!m_ChannelData || m_ChannelData->type != type) return;
  // Passing false keeps the place of a reader who has scrolled up. The redraw also clears the
  // count that the new line has just raised.
  ShowChannel(*m_ChannelData, false);
}

void ChatBoxCtrl::OnChatFriendChange(std::int64_t) {
  // Whichever friend wrote: the friend channel's total is cleared while any conversation is open; each
  // other friend's own count stays for their row.
  if (!m_ChannelData || m_ChannelData->type != EChannel::ChannelFriend) return;
  ShowChannel(*m_ChannelData, false);
  ChatModule::Instance().ClearUnRead(EChannel::ChannelFriend);
}

// Once both are reset, new lines no longer clear their unread count, because the change handlers
// return early without a shown channel.
void ChatBoxCtrl::OnBackClick() {
  m_ChannelData.reset();
  ChatModule::Instance().curChatItemData.reset();
  ShowView(View::List);
}

void ChatBoxCtrl::OnManagerClick() {
  m_ChannelData.reset();
  ChatModule::Instance().curChatItemData.reset();
  ShowView(View::Manager);
}

// A swipe to the left closes the window from any view; one to the right goes back to the list, or
// closes the window when the list is already showing.
void ChatBoxCtrl::OnSwipeEnd(engine::Vector2 start, engine::Vector2 end) {
  // An end without a start seen since the window opened is ignored.
  if (!m_isSwiping) return;
  m_isSwiping = false;
  const float dx = std::abs(start.x - end.x);
  const float dy = std::abs(start.y - end.y);
  // Mostly vertical movement is scrolling, and short movement is a tap. From (500,300) to
  // (200,320), dx is 300 and dy 20, so the swipe counts if 300 is above kSwipeDistance.
  if (dx < dy || dx <= kSwipeDistance) return;
  if (start.x > end.x || m_view == View::List) {
    ClosePanel();
  } else {
    OnBackClick();
  }
}

void ChatBoxCtrl::onMsgChanged(const std::string& strMsg) {
  if (chat_text::CountOf(strMsg) < LengthMax()) return;
  PopupManager::ShowTips(kTooLong);
  if (m_panel->ifMsg) m_panel->ifMsg->setText(chat_text::CutLastCharacter(strMsg));
}

void ChatBoxCtrl::OnSendClick() {
  const std::string content = TextOf(m_panel->ifMsg);
  // Sending nothing just puts the frame back.
  if (content.empty()) {
    RestoreFrame();
    return;
  }
  // Checked again at sending, because a long paste may still be over the limit after onMsgChanged
  // has cut it.
  if (chat_text::CountOf(content) > LengthMax()) {
    PopupManager::ShowTips(kTooLong);
    return;
  }
  if (!m_ChannelData) return;
  // Emptied before sending: the end of editing and the send button both lead here, and the second
  // call then finds no text and sends nothing twice.
  if (m_panel->ifMsg) m_panel->ifMsg->setText("");
  SendContent(content);
}

void ChatBoxCtrl::onEndEdit(const std::string&) {
  // Decided before OnSendClick empties the field. On an iPhone a field with text is activated
  // again, so the player can go on typing; otherwise the frame returns to its place.
  const bool iPhone = engine::Device::Facts().platform == engine::RuntimePlatform::IPhonePlayer;
  if (iPhone && !TextOf(m_panel->ifMsg).empty()) {
    m_panel->ifMsg->ActivateInputField();
  } else {
    RestoreFrame();
  }
  // Leaving the field therefore sends what it holds.
  OnSendClick();
}

// An emoji goes out at once as a line of its own, and text already typed stays in the field.
void ChatBoxCtrl::OnEmojiSelected(const std::string& content) {
  SetShown(m_panel->goEmoji, false);
  if (!m_ChannelData) return;
  SendContent(chat_text::EmojiLine(content));
}

void ChatBoxCtrl::OnAutoCloseChange(bool isOn) {
  m_isAutoClose = isOn;
  engine::Preferences::Instance().SetInt(ChatBoxPanel::kAutoCloseKey, isOn ? 1 : 0);
}

// Sends without touching the list. A friend's line goes to the centre and comes back with the
// refresh that follows a success; lines for other channels are queued on the game connection.
void ChatBoxCtrl::SendContent(const std::string& content) {
  if (!m_ChannelData) return;
  if (m_ChannelData->type == EChannel::ChannelFriend) {
    const retFriend record = m_ChannelData->friendInfo.value_or(retFriend{});
    // The reply may arrive after auto close has shut the window, so the callback captures nothing
    // of the panel and works on the chat store alone.
    PostToCentre("Friend/addChat",
                 {{"friendAid", static_cast<std::int64_t>(record.friend_account_id)},
                  {"friendRid", m_ChannelData->humanId},
                  {"content", content}},
                 {"UI_ChatBox_17", {{kFriendGone, "UI_ChatBox_18"}}, "UI_ChatBox_19", ""},
                 [](const std::string&) { ChatModule::Instance().RefreshFriendChat(); });
  } else {
    auto line = std::make_shared<pb::CSChat>();
    line->setType(m_ChannelData->type);
    line->setContent(content);
    ConnectAPI::QueuePacket(std::move(line));
  }
  // Closes as soon as the line is handed over, without waiting for an answer.
  if (m_isAutoClose) {
    RestoreFrame();
    Tip("UI_ChatBox_40");
    ClosePanel();
  }
}

// Asks first and deletes on confirmation. The record is captured by value because the row it came
// from may be rebuilt while the dialog is open.
void ChatBoxCtrl::DeleteFriend(const retFriend& record) {
  PopupManager::ShowDialog(
      std::string(), Loc("UI_ChatChannelItem_3"), Loc("UI_ChatChannelItem_4"), Loc("UI_ChatChannelItem_5"),
      [record] {
        // After a success the friend list is fetched again, which leads to OnFriendChange and a
        // list without this friend.
        PostToCentre("Friend/cancelRequest",
                     {{"friendAid", static_cast<std::int64_t>(record.friend_account_id)},
                      {"friendRid", record.friend_role_id},
                      {"type", static_cast<std::int64_t>(pb::EFriend::FriendDel)}},
                     {"UI_ChatBox_20", {{kFriendGone, "UI_ChatBox_22"}}, "UI_ChatBox_23", "UI_ChatBox_21"},
                     [](const std::string&) { FriendModule::Instance().RefreshData(); });
      },
      {});
}

// How far the frame moves while the text field has the focus, kept between 0 and the screen
// height.
float ChatBoxCtrl::KeyboardLift() const {
  const engine::DeviceFacts facts = engine::Device::Facts();
  const float screenHeight = static_cast<float>(facts.screenHeight);
  const GameSettingManager& settings = GameSettingManager::Instance();
  float lift = 0;
  // The visible display is the whole screen here and neither platform window is drawn over it.
  if (facts.platform == engine::RuntimePlatform::Android) {
    const float visible = screenHeight;
    const float inputWindow = 0;
    // At least 1, so the division below cannot be by zero.
    const float origin = static_cast<float>(std::max(1, settings.OriginScreenHeight()));
    // Grows with the height lost since opening: from 2400 down to 2000, with an origin of 2000 and
    // a scale of 1, it is 400 * 2000 / 2000 = 400. With an unchanged height it is 0.
    lift = (m_SceneHeight - visible + inputWindow) * screenHeight / origin * settings.ScreenScale();
  } else if (facts.platform == engine::RuntimePlatform::IPhonePlayer) {
    const float keyboardArea = 0;
    lift = keyboardArea * settings.ScreenScale();
  } else if (screenHeight > 0) {
    // A height of 1000 gives 750. A height of 500 gives 1500, which the clamp below cuts to 500.
    lift = 750'000 / screenHeight;
  }
  return std::clamp(lift, 0.0f, screenHeight);
}

// Runs while the field has the focus. The position is computed from the resting place and not from
// the current one, so repeated frames do not add up.
void ChatBoxCtrl::Update() {
  if (!m_panel->ifMsg || !m_panel->ifMsg->isFocused()) return;
  if (auto* rect = engine::ui::RectTransform::Of(m_panel->goFrame)) {
    rect->setAnchoredPosition(engine::Vector2(m_oriPosition.x, m_oriPosition.y - KeyboardLift()));
  }
  // Repeats while typing, which brings the list back to its newest line about every 0.05 seconds.
  ScrollToEndLater(kLiftScrollDelay);
}

void ChatBoxCtrl::RestoreFrame() {
  if (auto* rect = engine::ui::RectTransform::Of(m_panel->goFrame)) rect->setAnchoredPosition(m_oriPosition);
}

// Rows.

void ChatChannelItem::Bind() {
  // UpdateData binds a row once and may then give it other data, so the handlers below read m_data
  // when they fire and do not capture it.
  m_bound = true;
  goPerson = FindNamed(transform(), "goPerson");
  headInfo = FindNamedWidget<RoleHeadInfo>(transform(), "headInfo");
  goChannel = FindNamed(transform(), "goChannel");
  imgChannel = FindNamedWidget<engine::ui::Image>(transform(), "imgChannel");
  txtName = FindNamedWidget<engine::ui::Text>(transform(), "txtChannelName");
  txtStatus = FindNamedWidget<engine::ui::Text>(transform(), "txtStatus");
  goRed = FindNamed(transform(), "goRed");
  txtRed = FindNamedWidget<engine::ui::Text>(transform(), "txtRed");
  btnDelete = FindNamedWidget<engine::ui::Button>(transform(), "btnDelete");
  btnRow = FindNamedWidget<engine::ui::Button>(transform(), "btnRow");
  m_connections.emplace_back(BindClick(btnRow, this, [this] {
    if (m_data && m_data->parentCtrl) m_data->parentCtrl->ShowChannel(*m_data, true);
  }));
  m_connections.emplace_back(BindClick(btnDelete, this, [this] {
    if (m_data && m_data->parentCtrl && m_data->friendInfo)
      m_data->parentCtrl->DeleteFriend(*m_data->friendInfo);
  }));
  // A new line in this row's channel changes its count, so the row is drawn again.
  m_connections.emplace_back(Messenger::AddListener(
      GameEvent::Chat_TypeChange, MessengerCallback<EChannel>::Bind(this, [this](EChannel type) {
        if (m_data && m_data->type == type) Draw();
      })));
  m_connections.emplace_back(Messenger::AddListener(
      GameEvent::Chat_TypeUnReadClear, MessengerCallback<EChannel>::Bind(this, [this](EChannel type) {
        // The friend channel is left out: its total may be cleared while single friends still have
        // unread lines, and those rows follow the event for their own friend below.
        if (m_data && m_data->type == type && type != EChannel::ChannelFriend) SetRed(0);
      })));
  m_connections.emplace_back(
      Messenger::AddListener(GameEvent::Chat_FriendUnReadChange,
                             MessengerCallback<std::int64_t>::Bind(this, [this](std::int64_t id) {
                               if (m_data && m_data->type == EChannel::ChannelFriend && m_data->humanId == id)
                                 SetRed(ChatModule::Instance().GetFriendUnRead(id));
                             })));
}

// Keeps its own copy of the row. Data of another type empties m_data, after which clicks and
// events do nothing.
void ChatChannelItem::UpdateData(const std::any& data) {
  if (!m_bound) Bind();
  const auto* row = std::any_cast<ChatChannelItemData>(&data);
  m_data = row ? std::optional(*row) : std::nullopt;
  if (m_data) Draw();
}

void ChatChannelItem::SetRed(std::int32_t count) {
  SetShown(goRed, count > 0);
  SetText(txtRed, std::to_string(count));
}

// Needs m_data to be set, which its callers check.
void ChatChannelItem::Draw() {
  struct Channel {
    EChannel type;
    const char* sprite;
    const char* name;
  };
  // Has an entry for each channel that OnFriendChange adds without a person. A new one needs an
  // entry here and a case in TitleKey.
  static constexpr Channel kChannels[] = {
      {EChannel::ChannelUnion, "faction_chat", "UI_ChatChannelItem_7"},
      {EChannel::ChannelTown, "town", "UI_ChatChannelItem_1"},
      {EChannel::ChannelTeam, "team", "UI_ChatChannelItem_2"},
      {EChannel::ChannelSystem, "notic", "UI_ChatChannelItem_6"},
      {EChannel::ChannelNewbie, "common_img_0080", "Code_ChatChannelItem_6"}};
  const bool person = IsPerson(m_data->type);
  SetShown(goPerson, person);
  SetShown(goChannel, !person);
  SetShown(btnDelete, m_data->type == EChannel::ChannelFriend);
  SetShown(txtStatus, person);
  ChatModule& chat = ChatModule::Instance();
  if (person) {
    bool online = false;
    // The partner's online state is read live, a friend's from the record in the row, which is as
    // old as the last rebuild of the list.
    if (m_data->type == EChannel::ChannelCPBro) {
      const auto& bro = PlayerModule::Instance().BroInfo();
      if (bro && headInfo) headInfo->ShowInfo(*bro);
      online = bro && bro->dHumanBase() && bro->dHumanBase()->isOnline();
    } else if (m_data->friendInfo) {
      if (headInfo) headInfo->ShowInfo(*m_data->friendInfo);
      online = m_data->friendInfo->is_online == 1;
    }
    SetText(txtStatus,
            online ? Loc("UI_ChatBox_9") : "<color=#896D51FF>" + Loc("UI_ChatBox_10") + "</color>");
  } else {
    for (const Channel& channel : kChannels) {
      if (channel.type != m_data->type) continue;
      widgets::LoadSpriteAsync(imgChannel, channel.sprite);
      SetText(txtName, Loc(channel.name));
    }
  }
  // A friend row shows that friend's own count, since the channel's total covers all friends
  // together.
  SetRed(m_data->type == EChannel::ChannelFriend ? chat.GetFriendUnRead(m_data->humanId)
                                                 : chat.GetUnReadCount(m_data->type));
}

void ChatItem::Bind() {
  m_bound = true;
  goSystem = FindNamed(transform(), "goSystem");
  txtSystem = FindNamedWidget<engine::ui::Text>(transform(), "txtSystem");
  goLeft = FindNamed(transform(), "goLeft");
  goRight = FindNamed(transform(), "goRight");
  txtTime = FindNamedWidget<engine::ui::Text>(transform(), "txtTime");
}

// Shows one of the two sides and looks the text widgets up inside it, because both sides contain
// children with the same names.
void ChatItem::ShowSide(bool own, const std::string& text) {
  SetShown(goSystem, false);
  SetShown(goLeft, !own);
  SetShown(goRight, own);
  engine::GameObject* side = own ? goRight : goLeft;
  if (!side) return;
  chat_text::ShowText(text, FindNamedWidget<engine::ui::Text>(side->transform(), "txtContent"),
                      FindNamedWidget<engine::ui::Text>(side->transform(), "txtSprite"),
                      FindNamedWidget<engine::ui::Image>(side->transform(), "imgEmoji"));
}

// Draws one line in one of three places: system lines in the middle, the player's own on the
// right, the others on the left. FillMessages decides whether the time shows, but its wording is
// made here from the current server time.
void ChatItem::UpdateData(const std::any& data) {
  if (!m_bound) Bind();
  const auto* row = std::any_cast<ChatLineRow>(&data);
  if (!row) return;
  const std::int64_t now = TimeManager::Instance().ServerTime();
  SetShown(txtTime, row->showTime);
  if (const auto* dchat = std::get_if<std::shared_ptr<pb::DChat>>(&row->line)) {
    // Not null, as FillMessages skips empty entries.
    const pb::DChat& line = **dchat;
    SetText(txtTime, ChatModule::ShowTime(now - line.time()));
    if (line.isSystem()) {
      SetShown(goSystem, true);
      SetShown(goLeft, false);
      SetShown(goRight, false);
      SetText(txtSystem, chat_text::Shown(line));
      return;
    }
    // A line without a sender is not the player's own and goes to the left.
    const bool own = line.dHumanBase() && line.dHumanBase()->humanId() == OwnId();
    ShowSide(own, chat_text::Shown(line));
    engine::GameObject* side = own ? goRight : goLeft;
    if (auto* head = side ? FindNamedWidget<RoleHeadInfo>(side->transform(), "headInfo") : nullptr) {
      // The player's own head shows the current player data, while another sender's is drawn from
      // what the line carries.
      if (own && PlayerModule::Instance().humanInfo()) {
        head->ShowInfo(*PlayerModule::Instance().humanInfo());
      } else {
        head->ShowInfo(line);
      }
    }
    return;
  }
  // Whatever is not a game line must be a friend line: std::get throws for any other kind.
  const FriendChatLine& line = std::get<FriendChatLine>(row->line);
  // Seconds to milliseconds, as in FillMessages.
  SetText(txtTime, ChatModule::ShowTime(now - line.send_time * 1000));
  if (line.is_sys == 1) {
    SetShown(goSystem, true);
    SetShown(goLeft, false);
    SetShown(goRight, false);
    SetText(txtSystem, chat_text::Shown(line));
    return;
  }
  // The side follows from the sender. friend_role_id names the friend of the conversation in lines
  // of both directions, so it serves to look up the head but not to choose the side.
  const bool own = line.sender_id == OwnId();
  ShowSide(own, chat_text::Shown(line));
  engine::GameObject* side = own ? goRight : goLeft;
  auto* head = side ? FindNamedWidget<RoleHeadInfo>(side->transform(), "headInfo") : nullptr;
  if (!head) return;
  if (own) {
    if (PlayerModule::Instance().humanInfo()) head->ShowInfo(*PlayerModule::Instance().humanInfo());
  } else if (auto record = FriendModule::Instance().getFriend(FriendItemType::Friend, line.friend_role_id)) {
    head->ShowInfo(*record);
  }
}

}  // namespace game

// The chat window (ChatBoxPanel): the list of the player's channels and friend conversations, the message
// view of one channel with its input line, emoji picker and auto-close option, and the friend manager with
// the requests made and received. Opened with a ChatNotifyItemData (that channel; for the friend channel
// that friend), with true (the friend manager), or with nothing (the list).
//
//   opening              the friends reloaded; the window shows once they arrive (Friend_InfoChange)
//   Friend_InfoChange    the channel list rebuilt: partner (1, a partner with a positive id), union (2), boot
//                        camp (3), town (4), team (5), system (6), each friend but the partner (99, online
//                        first); the request lists and the manager's dot
//   a channel shown      its lines (the system channel: the store's local system lines only), a time text
//                        only where it differs from the row above, scrolled to the end when asked or when
//                        the view was there already; the channel marked read; the store's curChatItemData
//   send                 empty: nothing; above "chatLengthMax": tip 17503, nothing sent; the friend channel
//                        "Friend/addChat" (tips UI_ChatBox_17, _18 for 5213, _19 with the code; success
//                        fetches the friend lines), any other CSChat; then with auto-close tip
//                        UI_ChatBox_40 and the window closes. An emoji is sent as its line, unchecked
//   typing               a change that reaches "chatLengthMax" shows tip 17503 and loses its last character
//   a swipe              wider than tall and more than 230 px: to the left, or on the list, closes; to the
//                        right goes back to the list
//   a friend's delete    dialog UI_ChatChannelItem_3; "Friend/cancelRequest" type 2 (tips UI_ChatBox_20 to
//                        _23), success reloads the friends
//
// Players' words are shown with their markup as written (chat_text.h).
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "engine/value_types.h"
#include "game/shell/core/http_records.h"
#include "game/social/chat/chat_history.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/chat.msg.h"

namespace game {

class ChatBoxCtrl;
class RoleHeadInfo;

struct ChatChannelItemData {
  pb::EChannel type = pb::EChannel::ChannelSystem;
  std::int64_t humanId = 0;  // the partner's for the partner channel, the friend's role id for a friend
  std::optional<retFriend> friendInfo;
  ChatBoxCtrl* parentCtrl = nullptr;
  std::int32_t order = 0;
};

class ChatBoxPanel final : public engine::Cloneable<ChatBoxPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "ChatBoxPanel";
  static constexpr const char* kAutoCloseKey = "AutoCloseChatBoxPanel";

  engine::GameObject* goFrame = nullptr;
  engine::GameObject* goList = nullptr;
  UIList* lstChannels = nullptr;
  engine::GameObject* goMessages = nullptr;
  engine::ui::ScrollRect* scrMessages = nullptr;
  UIList* lstMessages = nullptr;
  engine::ui::Text* txtTitle = nullptr;
  RoleHeadInfo* headPerson = nullptr;
  engine::GameObject* goInput = nullptr;
  engine::ui::InputField* ifMsg = nullptr;
  engine::ui::Button* btnSend = nullptr;
  engine::ui::Button* btnEmojiOpen = nullptr;
  engine::ui::Button* btnEmojiClose = nullptr;
  engine::GameObject* goEmoji = nullptr;
  engine::ui::Toggle* tglAutoClose = nullptr;
  engine::ui::Button* btnBack = nullptr;
  engine::GameObject* goManager = nullptr;
  engine::ui::Button* btnManagerBack = nullptr;
  engine::GameObject* goRequests = nullptr;
  UIList* lstRequests = nullptr;
  engine::GameObject* goNotifies = nullptr;
  UIList* lstNotifies = nullptr;
  engine::ui::Button* btnManager = nullptr;
  engine::GameObject* goManagerDot = nullptr;
  engine::ui::Text* txtManagerDot = nullptr;
  engine::ui::Button* btnAddFriend = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  ChatBoxCtrl* Ctrl() const;
  void FillEmojiPicker();
  PanelConnections m_clicks;
};

class ChatBoxCtrl final : public BaseCtrl {
 public:
  // A swipe must be wider than this, and at least as wide as tall, to leave.
  static constexpr float kSwipeDistance = 230;

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_IsPanelDataReady; }
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void CancelPanel() override;
  void Update() override;

  void OnFriendChange();
  void ShowChannel(const ChatChannelItemData& data, bool needGoDown);
  void OnBackClick();
  void OnManagerClick();
  void OnSendClick();
  void onMsgChanged(const std::string& strMsg);
  void onEndEdit(const std::string& strMsg);
  void OnEmojiSelected(const std::string& content);
  void OnAutoCloseChange(bool isOn);
  void SendContent(const std::string& content);
  void DeleteFriend(const retFriend& record);

  const std::vector<ChatChannelItemData>& channels() const { return m_lstChannels; }
  const std::optional<ChatChannelItemData>& shownChannel() const { return m_ChannelData; }
  bool isAutoClose() const { return m_isAutoClose; }

 private:
  enum class View { List, Messages, Manager };

  void ShowView(View view);
  void OnChatTypeChange(pb::EChannel type);
  void OnChatFriendChange(std::int64_t friendId);
  void OnSwipeStart(int, engine::Vector2, engine::Vector2, int, float, engine::Vector2);
  void OnSwipeEnd(engine::Vector2 start, engine::Vector2 end);
  void FillMessages();
  bool AtEnd() const;
  void ScrollToEndLater(float seconds);
  void RestoreFrame();
  float KeyboardLift() const;

  ChatBoxPanel* m_panel = nullptr;
  std::optional<ChatChannelItemData> m_ChannelData;
  View m_view = View::List;
  float m_SceneHeight = 0;
  bool m_isSwiping = false;
  engine::Vector2 m_oriPosition{0, 0};  // the background frame at rest
  bool m_IsPanelDataReady = false;
  std::vector<ChatChannelItemData> m_lstChannels;
  bool m_isAutoClose = false;
  int m_pendingScroll = 0;
  std::vector<engine::ScopedConnection> m_swipes;
};

// One row of the channel list.
class ChatChannelItem final : public engine::Cloneable<ChatChannelItem, UIListItem> {
 public:
  ChatChannelItem() = default;
  ChatChannelItem(const ChatChannelItem& other) : Cloneable(other) {}

  void UpdateData(const std::any& data) override;
  const std::optional<ChatChannelItemData>& data() const { return m_data; }

 private:
  void Bind();
  void Draw();
  void SetRed(std::int32_t count);

  bool m_bound = false;
  std::optional<ChatChannelItemData> m_data;
  engine::GameObject* goPerson = nullptr;
  RoleHeadInfo* headInfo = nullptr;
  engine::GameObject* goChannel = nullptr;
  engine::ui::Image* imgChannel = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtStatus = nullptr;
  engine::GameObject* goRed = nullptr;
  engine::ui::Text* txtRed = nullptr;
  engine::ui::Button* btnDelete = nullptr;
  engine::ui::Button* btnRow = nullptr;
  std::vector<engine::ScopedConnection> m_connections;
};

// One line of the message view: a channel line or a friend line, with its time text or without.
struct ChatLineRow {
  std::variant<std::shared_ptr<pb::DChat>, FriendChatLine> line;
  bool showTime = true;
};

class ChatItem final : public engine::Cloneable<ChatItem, UIListItem> {
 public:
  ChatItem() = default;
  ChatItem(const ChatItem& other) : Cloneable(other) {}

  void UpdateData(const std::any& data) override;

 private:
  void Bind();
  void ShowSide(bool own, const std::string& text);

  bool m_bound = false;
  engine::GameObject* goSystem = nullptr;
  engine::ui::Text* txtSystem = nullptr;
  engine::GameObject* goLeft = nullptr;
  engine::GameObject* goRight = nullptr;
  engine::ui::Text* txtTime = nullptr;
};

}  // namespace game

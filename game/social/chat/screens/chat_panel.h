// The main screen's chat bar (ChatPanel, on the desktop layer): the chat button with the newest town line
// and the town's unread count, the union button with its own, the friend manager's button with the incoming
// requests and a bubble for friend news, the invitation buttons, the button to join the partner's fight, and
// the notices, one per channel or friend conversation that got lines.
//
//   a channel's newest line    not the player's own: town and union show it in their bubble when it is
//                              under 10 s old (by the server clock); every other channel raises its
//                              notice, with a bubble only then
//   a friend's newest line     from a known friend, not the player's own: the friend's notice
//   a notice                   none for what the chat window shows; a newer one of the same channel or
//                              friend replaces it; the last two are drawn; a tap opens the window there and
//                              removes the notice only when more than two exist; one drawn for 300 s
//                              expires and goes
//   bubbles                    hidden after 8 s of real time (the notices' as well)
//   invitations                the bounty and dig buttons by the invitations' plays, with the newest
//                              sender's head when that sender is a friend
//   fight button               a running partner fight, no team, no challenge, not in the treasure hunt
//   leaving a team, a partner change, a boot-camp change: that channel's notices go
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/chat.msg.h"

namespace game {

class RoleHeadInfo;

class ChatPanel final : public engine::Cloneable<ChatPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "ChatPanel";

  // A bubble with a name and a text, or an emoji's picture in place of the text.
  struct Bubble {
    engine::GameObject* go = nullptr;
    engine::ui::Text* txtName = nullptr;
    engine::ui::Text* txtMsg = nullptr;
    engine::ui::Image* imgEmoji = nullptr;
  };

  engine::ui::Button* btnChat = nullptr;
  engine::GameObject* goChatDot = nullptr;
  engine::ui::Text* txtChatDot = nullptr;
  Bubble townBubble;  // "goTownBubble" with "txtTownName", "txtTownMsg", "imgTownEmoji"
  engine::ui::Button* btnUnion = nullptr;
  engine::GameObject* goUnionDot = nullptr;
  engine::ui::Text* txtUnionDot = nullptr;
  Bubble unionBubble;
  engine::ui::Button* btnFriendManager = nullptr;
  engine::ui::Text* txtFriendManagerNum = nullptr;
  Bubble friendBubble;
  engine::ui::Button* btnTeamInvite = nullptr;
  RoleHeadInfo* headTeamInvite = nullptr;
  engine::ui::Button* btnDigInvite = nullptr;
  RoleHeadInfo* headDigInvite = nullptr;
  engine::ui::Button* btnFight = nullptr;
  UIList* lstNotifies = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

// One notice of the bar (ChatNotifyItem.ItemData).
struct ChatNotice {
  pb::EChannel type = pb::EChannel::ChannelSystem;
  std::int64_t humanId = 0;      // the friend's role id; the sender's human id (or 0) on other channels
  std::int32_t unReadCount = 0;  // -1: expired
  std::string name;
  std::string content;
  bool showMsg = true;  // the bubble shows when the notice is next drawn
  // Real seconds since start-up when it was first drawn: its life does not start again when it moves to
  // another row.
  std::optional<float> firstShown;
};

class ChatCtrl final : public BaseCtrl {
 public:
  static constexpr float AutoCloseMsgTipsTime = 8;
  static constexpr std::int64_t kFreshLineMs = 10'000;
  static constexpr std::size_t kDrawn = 2;

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;

  void OnChatTypeChange(pb::EChannel type);
  void OnChatFriendChange(std::int64_t friendId);
  void AddChatNotify(pb::EChannel channel, std::int64_t friendId, const std::string& friend_name,
                     const std::string& content, std::int32_t unReadCount, bool showMsg);
  void OnChatItemClick(const std::shared_ptr<ChatNotice>& item);
  void ShowNotifies();
  void ShowOnline(const std::string& name);
  void OnInvitationChange();
  void OnFightInfoChange();
  void RefreshUnionBtn();
  void RefreshFriendManagerBtn(bool hideLastMsg);

  const std::vector<std::shared_ptr<ChatNotice>>& notifies() const { return m_lstChatNotifies; }

 private:
  void SetRedNum();
  void ShowBubble(const ChatPanel::Bubble& bubble, const std::string& name, const std::string& text,
                  float& stamp);
  void RemoveNotices(pb::EChannel type, std::optional<std::int64_t> humanId = std::nullopt);
  bool Visible() const;

  ChatPanel* m_panel = nullptr;
  std::vector<std::shared_ptr<ChatNotice>> m_lstChatNotifies;
  float m_ShowTime = 0;
  float m_showUnionLastMsgTime = 0;
  float m_showFriendManagerLastMsgTime = 0;
};

class ChatNotifyItem final : public engine::Cloneable<ChatNotifyItem, UIListItem> {
 public:
  static constexpr float kExpirySeconds = 300;

  ChatNotifyItem() = default;
  ChatNotifyItem(const ChatNotifyItem& other) : Cloneable(other) {}

  // The bar a row reports its taps and its expiry to.
  struct Row {
    std::shared_ptr<ChatNotice> notice;
    ChatCtrl* bar = nullptr;
  };
  void UpdateData(const std::any& data) override;

 protected:
  void Update() override;

 private:
  void Bind();

  bool m_bound = false;
  Row m_row;
  float m_bubbleShown = 0;
  engine::GameObject* goBubble = nullptr;
  engine::ui::Text* txtBubble = nullptr;
  engine::ui::Image* imgBubbleEmoji = nullptr;
  engine::GameObject* goRed = nullptr;
  engine::ui::Text* txtRed = nullptr;
  engine::ui::Text* txtName1 = nullptr;
  engine::ui::Text* txtName2 = nullptr;
  engine::ui::Text* txtContent = nullptr;
  engine::ui::Text* txtSprite = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgEmoji = nullptr;
  RoleHeadInfo* headInfo = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::ScopedConnection m_click;
};

}  // namespace game

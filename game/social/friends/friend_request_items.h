// The two request rows of the friend manager, each on a retFriend: the person's head, the request's age
// (ChatModule::ShowTime of now minus request_time) and its text (request_content for a friend request,
// UI_RoleInfo_20 for a partner request).
//
//   RequestItem btnCancel   partner request: ProcessBro(FriendCancelBro); friend request:
//   "Friend/cancelRequest"
//                           type 7, tips UI_ChatBox_32 to _35
//   NotifyItem btnRefuse    partner request: ProcessBro(FriendRejectBro); friend request:
//   "Friend/cancelRequest"
//                           type 4, tips UI_ChatBox_24 to _27
//   NotifyItem btnAgree     partner request: ProcessBro(FriendAgreeBro); friend request:
//   "Friend/agreeRequest",
//                           tips UI_ChatBox_28 to _31
//
// Every call first clears the person's unread friend lines; a success reloads the friends.
#pragma once

#include <any>
#include <optional>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/shell/core/http_records.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class RoleHeadInfo;

// What both rows show.
class FriendRequestRow : public engine::Cloneable<FriendRequestRow, UIListItem> {
 public:
  FriendRequestRow() = default;
  // A clone finds its own widgets and hears no one yet.
  FriendRequestRow(const FriendRequestRow& other) : Cloneable(other) {}

  engine::ui::Text* txtTime = nullptr;
  engine::ui::Text* txtContent = nullptr;
  RoleHeadInfo* headInfo = nullptr;

  void UpdateData(const std::any& data) override;
  const std::optional<retFriend>& record() const { return m_record; }

 protected:
  virtual void Bind() {}
  std::optional<retFriend> m_record;

 private:
  bool m_bound = false;
};

class RequestItem final : public engine::Cloneable<RequestItem, FriendRequestRow> {
 public:
  RequestItem() = default;
  RequestItem(const RequestItem& other) : Cloneable(other) {}

  engine::ui::Button* btnCancel = nullptr;

 private:
  void Bind() override;
  engine::ScopedConnection m_click;
};

class NotifyItem final : public engine::Cloneable<NotifyItem, FriendRequestRow> {
 public:
  NotifyItem() = default;
  NotifyItem(const NotifyItem& other) : Cloneable(other) {}

  engine::ui::Button* btnRefuse = nullptr;
  engine::ui::Button* btnAgree = nullptr;

 private:
  void Bind() override;
  engine::ScopedConnection m_refuse, m_agree;
};

}  // namespace game

/*
 * Fills a request row from its record and turns the row's buttons into calls. On its first call
 * UpdateData looks up the widgets and connects the buttons through the virtual Bind; after that it
 * only replaces the copy in m_record and redraws. The button handlers read m_record when pressed,
 * so a row given new data acts on what it now holds. Decide then splits by request kind: partner
 * requests go to FriendModule, the others go out through PostToCentre.
 */
#include "game/social/friends/friend_request_items.h"

#include <string>

#include "game/config/loc_text.h"
#include "game/scene/role_head_info.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/chat/centre_call.h"
#include "game/social/chat/chat_module.h"
#include "game/social/friends/friend_module.h"
#include "game/ui/panels/ui_services.h"

namespace game {

namespace {

constexpr std::int32_t kFriendRequestItemsErrorData = 5213;
constexpr std::int32_t kPartnerRequest = 2;

// A friend request's call, tipped with four keys of one run ("UI_ChatBox_" first .. first + 3).
void FriendRequestCall(const retFriend& request, const char* path, std::optional<pb::EFriend> type,
                       int first) {
  ChatModule::Instance().ClearFriendUnRead(request.friend_role_id);
  CentreFields fields = {{"friendAid", std::int64_t{request.friend_account_id}},
                         {"friendRid", request.friend_role_id}};
  // Left out of the fields when the caller gives no type, as btnAgree does.
  if (type) fields.emplace_back("type", std::int64_t{static_cast<std::int32_t>(*type)});
  const auto key = [first](int offset) { return "UI_ChatBox_" + std::to_string(first + offset); };
  // The keys are not passed in number order: with first = 32 they go in as 32, then 34 for error
  // 5213, then 35, then 33.
  PostToCentre(path, fields, {key(0), {{kFriendRequestItemsErrorData, key(2)}}, key(3), key(1)},
               [](const std::string&) { FriendModule::Instance().RefreshData(); });
}

// The partner decision or the friend request's call, by the request's kind.
void Decide(const std::optional<retFriend>& request, pb::EFriend broType, const char* path,
            std::optional<pb::EFriend> type, int first) {
  // Empty when the row's last data was not a retFriend; the press then does nothing.
  if (!request) return;
  if (request->request_type == kPartnerRequest) {
    FriendModule::Instance().ProcessBro(*request, broType);
  } else {
    FriendRequestCall(*request, path, type, first);
  }
}

}  // namespace

void FriendRequestRow::UpdateData(const std::any& data) {
  if (!m_bound) {
    m_bound = true;
    txtTime = FindNamedWidget<engine::ui::Text>(transform(), "txtTime");
    txtContent = FindNamedWidget<engine::ui::Text>(transform(), "txtContent");
    headInfo = FindNamedWidget<RoleHeadInfo>(transform(), "RoleHeadInfo");
    Bind();
  }
  // The pointer form of any_cast gives null for another type instead of throwing.
  const auto* record = std::any_cast<retFriend>(&data);
  m_record = record ? std::optional<retFriend>(*record) : std::nullopt;
  if (!m_record) return;
  if (headInfo) headInfo->ShowInfo(*m_record);
  // request_time is scaled by 1000 to the unit of ServerTime: 1,700,000,060,000 minus
  // 1,700,000,000 * 1000 leaves an age of 60,000.
  SetText(txtTime,
          ChatModule::ShowTime(TimeManager::Instance().ServerTime() - m_record->request_time * 1000));
  // A friend request's words are the applicant's own: shown as written, not as markup.
  SetText(txtContent, m_record->request_type == 1 ? Ui::EscapeRichText(m_record->request_content)
                                                  : LocText::GetLocString("UI_RoleInfo_20"));
}

void RequestItem::Bind() {
  btnCancel = FindNamedWidget<engine::ui::Button>(transform(), "btnCancel");
  m_click = BindClick(btnCancel, this, [this] {
    Decide(m_record, pb::EFriend::FriendCancelBro, "Friend/cancelRequest", pb::EFriend::FriendCancel, 32);
  });
}

void NotifyItem::Bind() {
  btnRefuse = FindNamedWidget<engine::ui::Button>(transform(), "btnRefuse");
  btnAgree = FindNamedWidget<engine::ui::Button>(transform(), "btnAgree");
  m_refuse = BindClick(btnRefuse, this, [this] {
    Decide(m_record, pb::EFriend::FriendRejectBro, "Friend/cancelRequest", pb::EFriend::FriendReject, 24);
  });
  m_agree = BindClick(btnAgree, this, [this] {
    Decide(m_record, pb::EFriend::FriendAgreeBro, "Friend/agreeRequest", std::nullopt, 28);
  });
}

}  // namespace game

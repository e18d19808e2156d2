// The player's friends and open requests, kept at the account centre and fetched over HTTP into three lists
// (FriendItemType), the game server's friend pushes, and the decisions on partner requests.
//
//   RefreshData()        "Friend" (aid, rid): the lists replaced in the centre's order (a partner request
//   also
//                        in the Friend list); a request made to the player that a FriendApply push named is
//                        announced once (Chat_ShowInfo); each request's unread friend lines cleared;
//                        Friend_InfoChange. "ERROR": tip UI_FriendModule_1; a refusal: UI_FriendModule_2
//   SCFriendStatus 3402  on/off line: the friend's flag, Friend_OnlineChange(record); the request and
//                        relation kinds: Chat_ShowInfo(name, text) for a known person, unread cleared, a
//                        reload; FriendChat: the chat store fetches; every push ends with Friend_InfoChange
//   ProcessBro(r, type)  "Friend/processBro": tips UI_ChatBox_36 to _39, a reload on success
//
// Reset (relogin) empties the lists. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "game/shell/core/http_records.h"
#include "protocol/social/friend.msg.h"

namespace game {

enum class FriendItemType : std::int32_t { Friend = 0, Request = 1, Notify = 2 };

class FriendModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "FriendModule";
  static FriendModule& Instance() { return engine::Singleton<FriendModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  void RefreshData();
  // A copy of the list (empty when there is none).
  std::vector<retFriend> GetFriends(FriendItemType type) const;
  std::optional<retFriend> getFriend(FriendItemType type, std::int64_t friendId) const;
  // The pair's stage: the lower challenge stage of the friend and the friend's partner.
  static std::int32_t GetTeamStage(const retFriend& record);
  // Stage sn -> the friends (one entry a pair) to show there.
  std::map<std::int32_t, std::vector<retFriend>> GetFriends4Stage(
      bool includeSelf, const std::optional<std::vector<retFriend>>& extFriends = std::nullopt) const;
  // type: FriendCancelBro, FriendAgreeBro or FriendRejectBro.
  void ProcessBro(const retFriend& request, pb::EFriend type);

  void OnSCFriendStatus(const pb::SCFriendStatus& status);
  // requesters: each record's request_id read whole (the record's member is 32-bit; role ids are not);
  // a record without one takes its own member.
  void InitData(const std::vector<retFriend>& friends, const std::vector<std::int64_t>& requesters = {});
  std::int64_t newNotifyFriendId() const { return m_newNotifyFriendId; }

 private:
  void OnFriends(const std::string& reply);
  retFriend* Find(FriendItemType type, std::int64_t friendId);

  std::map<FriendItemType, std::vector<retFriend>> m_DictFriends;
  std::int64_t m_newNotifyFriendId = 0;
};

}  // namespace game

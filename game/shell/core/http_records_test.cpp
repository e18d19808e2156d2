/*
 * Feeds small JSON texts to ParseRecord and checks what arrives in the records. The first test
 * walks one reply with nested records and shows that a value of the wrong kind leaves that one
 * field at its default while the rest of the reply is still read. The next two look at lists and
 * at ids wider than 32 bits, and the last one at texts that give no record at all.
 */
#include "game/shell/core/http_records.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(HttpRecords, MembersAreReadByNameAndTheRestKeepTheirDefaults) {
  const auto reply = ParseRecord<retGetServer>(R"({
      "retcode": 0, "desc": "", "unknown": [1, 2],
      "server": {"sn": 3, "connIP": "127.0.0.1", "connPort": 7001, "name": 5},
      "role": {"gm_account_role_id": 90071992547409930, "gm_account_id": 11, "name": "Kay",
               "bro_role_id": -5, "level": 2.5, "db_id": 4294967296},
      "matchInfo": null})");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->retcode, 0);
  ASSERT_TRUE(reply->server);
  EXPECT_EQ(reply->server->sn, 3);
  EXPECT_EQ(reply->server->connIP, "127.0.0.1");
  EXPECT_EQ(reply->server->connPort, 7001);
  EXPECT_EQ(reply->server->name, "");  // a number where a text belongs
  ASSERT_TRUE(reply->role);
  // The number lies above 2^53, where a double holds only multiples of 16 at this size. Read
  // through a double it would come back as 90071992547409936, so the exact match shows that the
  // integer is kept as an integer.
  EXPECT_EQ(reply->role->gm_account_role_id, 90071992547409930);
  EXPECT_EQ(reply->role->bro_role_id, -5);
  EXPECT_EQ(reply->role->level, 0);  // not a whole number
  EXPECT_EQ(reply->role->db_id, 0);  // beyond 32 bits
  EXPECT_FALSE(reply->matchInfo);
}

TEST(HttpRecords, ListsSkipElementsThatAreNotRecords) {
  const auto account = ParseRecord<retGetAccount>(
      R"({"retcode": 0, "aid": 7, "roleList": [{"name": "A"}, 3, {"name": "B", "area": 2}]})");
  ASSERT_TRUE(account);
  // Three elements go in and the bare 3 is dropped without leaving a gap, so "B" moves up from
  // index 2 to index 1.
  ASSERT_EQ(account->roleList.size(), 2u);
  EXPECT_EQ(account->roleList[1].name, "B");
  EXPECT_EQ(account->roleList[1].area, 2);
  const auto chats = ParseRecord<retGetFriendChats>(R"({"chats": [{"is_unRead": true, "send_time": 17}]})");
  ASSERT_TRUE(chats);
  EXPECT_TRUE(chats->chats.at(0).is_unRead);
  EXPECT_EQ(chats->chats.at(0).send_time, 17);
}

TEST(HttpRecords, FriendAndChatIdsKeepTheirSixtyFourBits) {
  const auto friends = ParseRecord<retGetFriend>(
      R"({"friends": [{"gm_account_id": 4294967297, "friend_account_id": 2147483648,
                       "friend_role_id": 8589934593, "gm_account_role_friends_id": 3000000000}]})");
  ASSERT_TRUE(friends);
  // 4294967297 is 2^32 + 1 and would shrink to 1 in 32 bits.
  EXPECT_EQ(friends->friends.at(0).gm_account_id, 4294967297);
  // 2147483648 is one more than the largest signed 32-bit value, so a signed 32-bit field could
  // not hold it.
  EXPECT_EQ(friends->friends.at(0).friend_account_id, 2147483648);
  EXPECT_EQ(friends->friends.at(0).friend_role_id, 8589934593);
  EXPECT_EQ(friends->friends.at(0).gm_account_role_friends_id, 3000000000);
  const auto chats = ParseRecord<retGetFriendChats>(
      R"({"chats": [{"sender_id": 4294967297, "friend_role_id": 2147483648, "gm_account_role_id": 8589934593}]})");
  ASSERT_TRUE(chats);
  EXPECT_EQ(chats->chats.at(0).sender_id, 4294967297);
  EXPECT_EQ(chats->chats.at(0).friend_role_id, 2147483648);
  EXPECT_EQ(chats->chats.at(0).gm_account_role_id, 8589934593);
}

TEST(HttpRecords, TextThatIsNotOneBoundedObjectIsRefused) {
  for (const std::string& text : {std::string("ERROR"), std::string("[1]"), std::string("{\"retcode\":"),
                                  std::string(""), std::string(20, '[') + std::string(20, ']'),
                                  "{\"a\":" + std::string(40, '[') + std::string(40, ']') + "}"}) {
    // Names the text in the failure message, since the cases share one expectation.
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseRecord<retGetServer>(text));
  }
  EXPECT_FALSE(ParseRecord<LangueDesc>(std::string(HttpRecordLimits::kMaxBytes + 1, ' ')));
  // The same record type does parse from a small object, so the refusal above comes from the text
  // and not from the type.
  EXPECT_TRUE(ParseRecord<LangueDesc>(R"({"zhCN": "a", "enUS": "b"})"));
}

}  // namespace
}  // namespace game

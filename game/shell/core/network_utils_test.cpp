/*
 * Tests the request queue against a recording account centre, and the masking and language helpers
 * directly. The queue tests post several requests, pump frames until the expected number of
 * replies is in, and then compare replies, recorded requests and log text. Because callbacks
 * append to one shared list, its order is the order in which the requests were answered. Several
 * tests run a few more frames at the end to catch a callback that comes twice or too late.
 */
#include "game/shell/core/network_utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "framework/app/application_mgr.h"
#include "game/testing/game_test.h"
#include "game/testing/recording_account_centre.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class NetWorkUtilsTest : public testing::GameTest {
 protected:
  // The account centre answers "/ok", "/fail" with status 500, and "/hang" once released when held.
  NetWorkUtilsTest() {
    // postNext starts its routine on the application object; without one it would log an error and
    // send nothing.
    engine::GameObject::Create("App")->AddComponent<Quillon::ApplicationMgr>();
    centre.Reply("/ok", R"({"retcode":0,"name":"Alice"})");
    centre.Reply("/fail", {testing::RecordingAccountCentre::Answer{500, "{\"retcode\":1}"}});
    centre.Reply("/hang", "late");
  }

  // Makes a callback that records the reply under a name, so one list shows who was answered, with
  // what and in which order. It holds this, so it must not run after the fixture is gone.
  PostData::CallBack Into(const std::string& name) {
    return [this, name](const std::string& reply) { replies.push_back(name + ":" + reply); };
  }

  testing::RecordingAccountCentre centre;
  std::vector<std::string> replies;
};

TEST_F(NetWorkUtilsTest, SendsOneRequestAtATimeInOrderWithTheExactFormBodies) {
  const std::string url = centre.Url("/ok");
  // Each request is sent only once the previous callback has run.
  NetWorkUtils::postUrl(url, {"MAC", "IMEI", "ver", "resVer"},
                        {std::string("a-b"), std::string(""), std::string("0.6.0"), std::int64_t{12}},
                        [&](const std::string& reply) {
                          // Two more requests are already queued at this point, yet the centre has
                          // seen one.
                          EXPECT_EQ(centre.Requests().size(), 1u);
                          replies.push_back("first:" + reply.substr(0, 12));
                        });
  // An absent value is left out, and the next pair starts without "&"; reserved characters are encoded.
  NetWorkUtils::postUrl(url, {"skipped", "rid", std::nullopt, "text"},
                        {PostData::Value{}, std::int64_t{-9007199254740993}, std::string("x"),
                         std::string("a b&c=d/\xe4\xb8\xad")},
                        [&](const std::string& reply) {
                          EXPECT_EQ(centre.Requests().size(), 2u);
                          replies.push_back("second:" + reply.substr(0, 12));
                        });
  NetWorkUtils::postUrl(url, {}, {}, Into("third"));
  // Counts the request in flight together with the two behind it.
  EXPECT_EQ(NetWorkUtils::Pending(), 3u);

  ASSERT_TRUE(PumpUntil([&] { return replies.size() == 3; }));
  EXPECT_THAT(replies, ElementsAre("first:{\"retcode\":0", "second:{\"retcode\":0",
                                   R"(third:{"retcode":0,"name":"Alice"})"));
  const auto seen = centre.Requests();
  ASSERT_EQ(seen.size(), 3u);
  // An empty text is still a value and gives "IMEI=", unlike an absent one, which drops the pair.
  EXPECT_EQ(seen[0].body, "MAC=a-b&IMEI=&ver=0.6.0&resVer=12");
  // The number is -(2^53 + 1), which a double cannot hold exactly, so a detour through floating
  // point would change its last digit. The three bytes of the last character become three escapes.
  EXPECT_EQ(seen[1].body, "rid=-9007199254740993&text=a%20b%26c%3Dd%2F%E4%B8%AD");
  EXPECT_EQ(seen[2].body, "");
  for (const auto& request : seen) EXPECT_EQ(request.contentType, NetWorkUtils::kContentType);
  // The third callback runs before its request is removed, but the routine does not wait in
  // between, so the queue is already empty here.
  EXPECT_EQ(NetWorkUtils::Pending(), 0u);
}

// Covers a bad status, a transport failure, an address that is not http(s) and a callback that
// throws, each followed by a request that must still be sent.
TEST_F(NetWorkUtilsTest, EveryFailureAnswersErrorOnceAndTheQueueGoesOn) {
  NetWorkUtils::postUrl(centre.Url("/fail"), {"a"}, {std::int64_t{1}}, Into("status500"));
  NetWorkUtils::postUrl("http://127.0.0.1:1/refused", {}, {}, Into("refused"));
  NetWorkUtils::postUrl("file:///etc/passwd", {}, {}, Into("file"));
  NetWorkUtils::postUrl(centre.Url("/ok"), {}, {},
                        [&](const std::string&) { throw std::runtime_error("the screen failed"); });
  NetWorkUtils::postUrl(centre.Url("/ok"), {"k"}, {std::string("v")}, Into("after"));

  // Five requests give four entries, since the throwing callback records nothing.
  ASSERT_TRUE(PumpUntil([&] { return replies.size() == 4; }));
  EXPECT_EQ(replies[0], "status500:ERROR");
  EXPECT_EQ(replies[1], "refused:ERROR");
  EXPECT_EQ(replies[2], "file:ERROR");
  EXPECT_THAT(replies[3], HasSubstr("after:{\"retcode\":0"));
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "postUrl error.500"));
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "the screen failed"));
  // Extra frames in which a second answer to any of the requests would show up.
  RunFrames(3, 0);
  EXPECT_EQ(replies.size(), 4u);
}

TEST_F(NetWorkUtilsTest, AHungRequestTimesOutWithErrorAndTheNextOneIsSent) {
  centre.Hold("/hang");
  NetWorkUtils::postUrl(centre.Url("/hang"), {}, {}, Into("hung"));
  NetWorkUtils::postUrl(centre.Url("/ok"), {}, {}, Into("next"));
  // Waits until the request has reached the centre, so its deadline is set before the clock is
  // moved.
  ASSERT_TRUE(PumpUntil([&] { return centre.Requests().size() == 1; }));
  // Moves the clock to 29 s, one short of the limit, where no answer may come yet; the next step
  // adds 2 s and passes it.
  RunFrames(1, NetWorkUtils::kTimeoutSeconds - 1);
  EXPECT_TRUE(replies.empty());
  RunFrames(1, 2);
  ASSERT_TRUE(PumpUntil([&] { return replies.size() == 2; }));
  EXPECT_EQ(replies[0], "hung:ERROR");
  EXPECT_THAT(replies[1], HasSubstr("next:{\"retcode\":0"));
  // The held answer is let go after the timeout was reported; it must not cause a second callback.
  centre.Release();
  RunFrames(3, 0);
  EXPECT_EQ(replies.size(), 2u);
}

// Drops one request in flight and one still queued, the two cases DropPending has to handle.
TEST_F(NetWorkUtilsTest, RequestsOfAnEarlierLoginAreDroppedWithoutTheirCallbacks) {
  centre.Hold("/hang");
  NetWorkUtils::postUrl(centre.Url("/hang"), {}, {}, Into("inFlight"));
  NetWorkUtils::postUrl(centre.Url("/ok"), {}, {}, Into("queued"));
  ASSERT_TRUE(PumpUntil([&] { return centre.Requests().size() == 1; }));
  NetWorkUtils::DropPending();
  EXPECT_EQ(NetWorkUtils::Pending(), 0u);
  // The queue is empty after the drop, so this one starts at once although the old request is
  // still held at the centre.
  NetWorkUtils::postUrl(centre.Url("/ok"), {}, {}, Into("fresh"));
  centre.Release();
  ASSERT_TRUE(PumpUntil([&] { return !replies.empty(); }));
  RunFrames(5, 0);
  // One entry, and it is the fresh one: neither the released request nor the queued one ran its
  // callback.
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_THAT(replies[0], HasSubstr("fresh:"));
}

TEST_F(NetWorkUtilsTest, TheLogNeverShowsSecretsOrNames) {
  NetWorkUtils::postUrl(
      centre.Url("/ok"),
      {"code", "pwd", "token", "name", "IDCard", "accessToken", "FCMToken", "teamPWD", "sn", "ver"},
      {std::string("player1"), std::string("hunter2"), std::string("tok123"), std::string("Bob"),
       std::string("110101"), std::string("acc456"), std::string("fcm789"), std::string("team000"),
       std::int64_t{424242}, std::string("0.6.0")},
      Into("signIn"));
  ASSERT_TRUE(PumpUntil([&] { return replies.size() == 1; }));
  const std::string text = log().Text();
  // Field names stay readable and in order, and so do the values of "sn" and "ver", which no rule
  // masks.
  EXPECT_THAT(text, HasSubstr("pars:code=***&pwd=***&token=***&name=***&IDCard=***&accessToken=***&"
                              "FCMToken=***&teamPWD=***&sn=424242&ver=0.6.0"));
  EXPECT_THAT(text, HasSubstr("postUrl url:"));
  // One of these texts comes from the canned reply and the others from the form, so both the
  // request line and the reply line of the log are checked.
  for (const char* secret :
       {"player1", "hunter2", "tok123", "Alice", "110101", "acc456", "fcm789", "team000"}) {
    SCOPED_TRACE(secret);
    EXPECT_THAT(text, Not(HasSubstr(secret)));
  }
}

TEST(NetWorkUtilsMasking, RepliesAreMaskedByMemberOrShownByLength) {
  // "role" and "roleList" are not sensitive, so masking goes down into the object and the list.
  // Members come out sorted by name because nlohmann::json keeps objects in an ordered map, hence
  // "level" before "name".
  EXPECT_EQ(NetWorkUtils::MaskedReply(
                R"({"retcode":0,"role":{"name":"A","level":3},"roleList":[{"bro_name":"B"}]})"),
            R"({"retcode":0,"role":{"level":3,"name":"***"},"roleList":[{"bro_name":"***"}]})");
  // The value of "desc" is a text that contains JSON; it is masked inside and stays a text.
  EXPECT_EQ(NetWorkUtils::MaskedReply(R"({"desc":"{\"zhCN\":\"x\",\"name\":\"N\"}"})"),
            R"({"desc":"{\"name\":\"***\",\"zhCN\":\"x\"}"})");
  EXPECT_EQ(NetWorkUtils::MaskedReply("Alice"), "(5 bytes, not JSON)");
}

TEST(NetWorkUtilsMasking, SecretMembersAreMaskedIgnoringCaseWhateverTheirValue) {
  struct Row {
    const char* reply;
    const char* logged;
  };
  // The rows put lists, records, texts, numbers and null under secret names, and each value
  // becomes the same "***". Expected members are in byte order, so capitals come before small
  // letters.
  for (const Row& row : {
           Row{R"({"token":["t1","t2"]})", R"({"token":"***"})"},
           Row{R"({"pwd":{"v":"hunter2"}})", R"({"pwd":"***"})"},
           Row{R"({"password":"hunter2"})", R"({"password":"***"})"},
           Row{R"({"Token":"tok"})", R"({"Token":"***"})"},
           Row{R"({"access_token":"tok"})", R"({"access_token":"***"})"},
           Row{R"({"session":12345})", R"({"session":"***"})"},
           Row{R"({"sign":"abcdef"})", R"({"sign":"***"})"},
           Row{R"({"PWD":null,"MAC":"aa:bb"})", R"({"MAC":"***","PWD":"***"})"},
           // By a word of the name, however a service spells it; a number or a record masked alike.
           Row{R"({"accessToken":"acc"})", R"({"accessToken":"***"})"},
           Row{R"({"FCMToken":"fcm"})", R"({"FCMToken":"***"})"},
           Row{R"({"teamPWD":"0000"})", R"({"teamPWD":"***"})"},
           Row{R"({"team":{"teamPWD":1234,"teamName":"T"}})", R"({"team":{"teamName":"T","teamPWD":"***"}})"},
           Row{R"({"apiKey":7,"sign_key":"k","clientSecret":{"a":1},"pwd2":"p"})",
               R"({"apiKey":"***","clientSecret":"***","pwd2":"***","sign_key":"***"})"},
           // A secret word inside another word is no secret.
           Row{R"({"retcode":0,"level":3,"tokens_left":2,"monkey":1,"design":"d"})",
               R"({"design":"d","level":3,"monkey":1,"retcode":0,"tokens_left":2})"},
       }) {
    // All rows share one assertion, so the trace tells which reply failed.
    SCOPED_TRACE(row.reply);
    EXPECT_EQ(NetWorkUtils::MaskedReply(row.reply), row.logged);
  }
  // Form fields follow the same rule: the name matches in any case but is written as it was given.
  EXPECT_EQ(NetWorkUtils::FormBody({"Password", "Sign", "ver"},
                                   {std::string("hunter2"), std::string("abc"), std::string("1")}, true),
            "Password=***&Sign=***&ver=1");
}

TEST(HttpLangue, GivesTheLocalesTextOrAPlainTextAsItIs) {
  const std::string desc = R"({"zhCN":"维护中","zhTW":"維護中","enUS":"Maintenance"})";
  EXPECT_EQ(HttpLangue::GetDesc(desc, "zhCN"), "维护中");
  EXPECT_EQ(HttpLangue::GetDesc(desc, "zhTW"), "維護中");
  // A locale without a text of its own falls back to enUS.
  EXPECT_EQ(HttpLangue::GetDesc(desc, "enGB"), "Maintenance");
  // Text that is not a JSON record comes back unchanged.
  EXPECT_EQ(HttpLangue::GetDesc("Back at 10:00", "enUS"), "Back at 10:00");
}

}  // namespace
}  // namespace game

/*
 * Tests the path from script text to sent messages and route replies, using the shipped message
 * schema and a clock that moves only when told to. Each test builds a Harness, installs a script
 * or handlers in it, asks, and then reads what was sent, logged or left in the state. The refusal
 * tables separate what parsing rejects from what only installation can find. The last test covers
 * the registry's handling of throwing handlers, on which the scripted handlers rely when encoding
 * fails.
 */
#include "tools/devpeer/scripted_answers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "protocol/core/clothing.msg.h"
#include "protocol/msg_def.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer_script.h"
#include "tools/devpeer/message_schema.h"
#include "tools/devpeer/outbox.h"
#include "tools/devpeer/peer_clock.h"
#include "tools/devpeer/player_state.h"

namespace devpeer {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// A whole number of seconds, so dividing by 1000 loses nothing and the "s" expectations are exact.
constexpr std::int64_t kNewYearMs = 1'767'225'600'000;

// A registry with the peer's parts, whose sends are kept as (id, body).
struct Harness {
  // The order of the members matters: outbox is built from clock, and peer from script, state,
  // clock and outbox, so each must be declared before its user. Two of the callbacks capture this,
  // so a Harness must stay where it was built and not be copied or moved.
  DevPeerScript script;
  PlayerState state{Json{{"clothing", {{"sn", 7}, {"level", 1}}}}};
  // Rate 0 stops the clock from running by itself; only Advance moves it, so times can be compared
  // exactly.
  PeerClock clock{{.startMs = kNewYearMs, .rate = 0}};
  std::vector<std::pair<std::int32_t, std::string>> sent;
  Outbox outbox{clock,
                [this](std::int32_t msgId, const std::string& body) { sent.emplace_back(msgId, body); }};
  std::vector<std::string> logged;
  PeerContext peer{script,
                   state,
                   clock,
                   outbox,
                   [this](const std::string& line) { logged.push_back(line); },
                   "127.0.0.1",
                   [] { return 0; }};
  AnswerRegistry answers;

  // Gives parse and install errors alike as one result. The parsed script dies on return, so later
  // calls to Ask also show that the handlers keep their own copy of the answers.
  engine::Result<> Install(const std::string& text) {
    auto parsed = ParseFeatureScript(text);
    if (!parsed) return engine::Error{parsed.error()};
    return InstallFeatureScript(parsed.value(), *MessageSchema::Shipped().value(), answers, peer);
  }
  // Passes no message body, which the handlers used here never read.
  void Ask(std::int32_t msgId) { answers.Answer(GameRequest{1, 1, msgId, nullptr}, peer); }
};

// Follows one value, /clothing/level, through its changes: 1 in the harness, 4 from the feature's
// state, 5 from the answer's state, and 9 set by hand before the push is due. The level seen in a
// message tells when it was written.
TEST(ScriptedAnswers, RepliesAndPushesWithTheStateAsItIsWhenAsked) {
  Harness harness;
  ASSERT_TRUE(MessageSchema::Shipped()) << MessageSchema::Shipped().error();
  const auto installed = harness.Install(R"({
    "state": {"clothing": {"level": 4}, "offer": {"ends": {"$clock": "ms", "plus": 1000}}},
    "answers": {"CSClothingAddLv": {
      "state": {"clothing": {"level": 5}},
      "replies": [{"message": "SCClothingAddLv",
                   "members": {"sn": {"$state": "/clothing/sn"},
                               "dClothingCrit": [{"addLv": {"$state": "/clothing/level"}}]}}],
      "pushes": [{"message": "SCClothingBaseInfo", "afterSeconds": 60,
                  "members": {"dClothingInfo": [{"sn": 7, "level": {"$state": "/clothing/level"}}]}}]}}})");
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(harness.state.Get("/clothing/level"), 4);              // the feature's state, merged in
  EXPECT_EQ(harness.state.Get("/offer/ends"), kNewYearMs + 1000);  // its times from the peer's start
  // The handlers marked Last and First are registered after the script and in the reverse of their
  // running order, so the sequence checked below can come only from Order, not from registration.
  harness.answers.OnMessage(
      pb::MsgDef::CSClothingAddLv,
      [](const GameRequest&, PeerContext& peer) { peer.outbox.SendBody(1, "last"); },
      AnswerRegistry::Order::Last);
  harness.answers.OnMessage(
      pb::MsgDef::CSClothingAddLv,
      [](const GameRequest&, PeerContext& peer) { peer.outbox.SendBody(2, "first"); },
      AnswerRegistry::Order::First);

  harness.Ask(pb::MsgDef::CSClothingAddLv);
  // Three sends and not four: the push is still waiting in the outbox.
  ASSERT_EQ(harness.sent.size(), 3u);
  EXPECT_EQ(harness.sent[0].first, 2);
  EXPECT_EQ(harness.sent[2].first, 1);
  ASSERT_EQ(harness.sent[1].first, pb::MsgDef::SCClothingAddLv);
  pb::SCClothingAddLv reply;
  ASSERT_TRUE(reply.Decode(harness.sent[1].second).ok());
  EXPECT_EQ(reply.sn(), 7);
  ASSERT_EQ(reply.dClothingCrit().size(), 1u);
  EXPECT_EQ(reply.dClothingCrit()[0]->addLv(), 5);  // the answer's own change, read by its reply

  // One second short of the 60, so SendDue must send nothing yet.
  harness.clock.Advance(std::chrono::seconds(59));
  harness.outbox.SendDue();
  EXPECT_EQ(harness.sent.size(), 3u);
  // Changed while the push waits: had the push been encoded when due, it would carry 9.
  harness.state.Set("/clothing/level", 9);
  harness.clock.Advance(std::chrono::seconds(1));
  harness.outbox.SendDue();
  ASSERT_EQ(harness.sent.size(), 4u);
  pb::SCClothingBaseInfo pushed;
  ASSERT_TRUE(pushed.Decode(harness.sent[3].second).ok());
  ASSERT_EQ(pushed.dClothingInfo().size(), 1u);
  EXPECT_EQ(pushed.dClothingInfo()[0]->level(), 5);  // written when asked, sent when due
  EXPECT_TRUE(harness.logged.empty());
}

// Covers the three shapes of a route: data with a state change, an empty object, and an error over
// a route that already has a handler.
TEST(ScriptedAnswers, RoutesReplyWithDataOrTheirScriptedError) {
  Harness harness;
  // Registered before the script on purpose. An error-only route must install beside this handler,
  // and the handler must answer again once the failure is cleared.
  harness.answers.OnRoute("/server", [](const RouteRequest&, PeerContext&) { return Json{{"aid", 11}}; });
  const auto installed = harness.Install(R"({"routes": {
      "/Friend/getChats": {"reply": {"chats": [], "at": {"$clock": "s"}, "ends": {"$clock": "s", "plus": 60}},
                           "state": {"chats": {"read": true}}},
      "/Friend": {},
      "/server": {"error": {"retcode": 5001, "desc": "closed for the night"}}}})");
  ASSERT_TRUE(installed) << installed.error();
  // The script gives no retcode; the registry adds the 0 to a reply that lacks one. The clock
  // stands still, so "ends" is exactly 60 above "at".
  EXPECT_EQ(harness.answers.Route({"/Friend/getChats", {}, {}}, harness.peer),
            (Json{{"retcode", 0},
                  {"chats", Json::array()},
                  {"at", kNewYearMs / 1000},
                  {"ends", kNewYearMs / 1000 + 60}}));
  EXPECT_EQ(harness.state.Get("/chats/read"), true);
  EXPECT_EQ(harness.answers.Route({"/Friend", {}, {}}, harness.peer), (Json{{"retcode", 0}}));
  EXPECT_EQ(harness.answers.Route({"/server", {}, {}}, harness.peer),
            (Json{{"retcode", 5001}, {"desc", "closed for the night"}}));
  harness.answers.ClearRouteFailure("/server");
  EXPECT_EQ(harness.answers.Route({"/server", {}, {}}, harness.peer), (Json{{"retcode", 0}, {"aid", 11}}));
  // A path without a handler yields null, unlike "/Friend", whose empty script entry still answers
  // with retcode 0.
  EXPECT_TRUE(harness.answers.Route({"/Team", {}, {}}, harness.peer).is_null());
}

TEST(ScriptedAnswers, RefusesDataItCannotAnswerWith) {
  struct Row {
    const char* text;
    const char* error;
  };
  // These rows fail in ParseFeatureScript alone, so no peer or schema is needed. Each pairs a text
  // with a part of its expected error, which also guards against a refusal for some other reason.
  for (
      const Row& row : {
          // The delay rows lie on both sides of the allowed range: -1 is below 0, and 1e9 seconds
          // is above the limit of 31,622,400.
          Row{"[]", "not a JSON object"},
          Row{R"({"answer": {}})", "member \"answer\" it does not know"},
          Row{R"({"answers": {"CSLogin": []}})", "answers.CSLogin is not an object"},
          Row{R"({"answers": {"CSLogin": {"replies": {}}}})", "answers.CSLogin.replies is not a list"},
          Row{R"({"answers": {"CSLogin": {"replies": [{"members": {}}]}}})",
              "replies[0].message is not a name"},
          Row{R"({"answers": {"CSLogin": {"replies": [{"message": "SCLogout", "afterSeconds": 1}]}}})",
              "only a push waits"},
          Row{R"({"answers": {"CSLogin": {"pushes": [{"message": "SCLogout", "afterSeconds": -1}]}}})",
              "afterSeconds is not a number of seconds"},
          Row{R"({"answers": {"CSLogin": {"pushes": [{"message": "SCLogout", "afterSeconds": 1e9}]}}})",
              "afterSeconds is not a number of seconds"},
          Row{R"({"answers": {"CSLogin": {"replies": [{"message": "SCLogout", "members": {"type": {"$state": "x"}}}]}}})",
              "$state is not a pointer"},
          Row{R"({"routes": {"/a": {"reply": {"t": {"$clock": "h"}}}}})", "$clock is neither"},
          Row{R"({"state": {"offer": {"ends": {"$clock": "h"}}}})", "state: $clock is neither"},
          Row{R"({"routes": {"/a": {"reply": {"t": {"$clock": "s", "plus": "1d"}}}}})",
              "plus is not a whole"},
          Row{R"({"routes": {"Friend": {}}})", "a route is a path"},
          Row{R"({"routes": {"/a": {"error": {"retcode": 0}}}})",
              "retcode is not a whole number other than 0"},
          Row{R"({"routes": {"/a": {"error": {"retcode": 3, "desc": 4}}}})", "desc is not a text"},
      }) {
    SCOPED_TRACE(row.text);
    const auto script = ParseFeatureScript(row.text);
    ASSERT_FALSE(script);
    EXPECT_THAT(script.error(), HasSubstr(row.error));
  }
  // Well formed, but not what the catalogue or the other features allow: refused at start-up.
  for (
      const Row& row : {
          // These rows pass the parser and fail against the schema or the registry: an unknown
          // request, a type that is no message, an unknown member, a wrong type, a missing
          // required field and a path already taken.
          Row{R"({"answers": {"CSNothing": {}}})", "\"CSNothing\" is not a message"},
          Row{R"({"answers": {"CSLogin": {"replies": [{"message": "DHumanBase"}]}}})",
              "\"DHumanBase\" is not a message"},
          Row{R"({"answers": {"CSLogin": {"replies": [{"message": "SCClothingAddLv", "members": {"colour": 1}}]}}})",
              "colour"},
          Row{R"({"answers": {"CSLogin": {"replies": [{"message": "SCClothingAddLv", "members": {"sn": "seven"}}]}}})",
              "SCClothingAddLv"},
          Row{R"({"answers": {"CSLogin": {"pushes": [{"message": "SCSysMsg"}]}}})",
              "SCSysMsg: missing field sysMsgId"},
          Row{R"({"routes": {"/server": {"reply": {}}}})", "routes./server: the route has a handler already"},
      }) {
    SCOPED_TRACE(row.text);
    // A new harness for each row, because a refused installation keeps the state and handlers it
    // had already added.
    Harness harness;
    // Occupies the path that the last row tries to answer with data; the other rows do not touch
    // it.
    harness.answers.OnRoute("/server", [](const RouteRequest&, PeerContext&) { return Json::object(); });
    const auto installed = harness.Install(row.text);
    ASSERT_FALSE(installed);
    EXPECT_THAT(installed.error(), HasSubstr(row.error));
  }
}

// Both handlers answer message 5 and the first one throws. The second must still send, since one
// message may be served by several handlers.
TEST(AnswerRegistry, AHandlersFailureIsLoggedAndTheOthersStillAnswer) {
  Harness harness;
  harness.answers.OnMessage(5,
                            [](const GameRequest&, PeerContext&) { throw std::runtime_error("no stock"); });
  harness.answers.OnMessage(5, [](const GameRequest&, PeerContext& peer) { peer.outbox.SendBody(6, ""); });
  harness.answers.OnRoute(
      "/shop", [](const RouteRequest&, PeerContext&) -> Json { throw std::runtime_error("shut"); });
  harness.Ask(5);
  EXPECT_THAT(harness.sent, ElementsAre(std::pair{6, std::string()}));
  // A throwing route must still give its caller a reply, here with retcode -1, while the reason
  // goes to the log.
  EXPECT_EQ(harness.answers.Route({"/shop", {}, {}}, harness.peer)["retcode"], -1);
  EXPECT_THAT(harness.logged,
              ElementsAre(HasSubstr("message 5 failed: no stock"), HasSubstr("/shop failed: shut")));
  // A path holds one handler, and a second registration throws. This is why InstallFeatureScript
  // asks HasRoute before it registers a data reply.
  EXPECT_THROW(harness.answers.OnRoute("/shop", {}), std::logic_error);
}

}  // namespace
}  // namespace devpeer

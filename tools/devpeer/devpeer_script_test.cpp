/*
 * Checks the script parser from both sides: the shipped script must load with the values other
 * code expects of it, and a table of faulty texts must each be refused with its own message. No
 * peer is started.
 */
#include "tools/devpeer/devpeer_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/testing/build_paths.h"

namespace devpeer {
namespace {

using ::testing::HasSubstr;

// Pins values of the shipped data file, so changing its ids, level or list sizes means changing
// this test too.
TEST(DevPeerScript, ReadsTheShippedScript) {
  std::ifstream in(build_paths::kDevpeerScript);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto script = ParseDevPeerScript(text);
  ASSERT_TRUE(script) << script.error();
  EXPECT_EQ(script.value().humanId, 1001);
  EXPECT_EQ(script.value().level, 1);
  EXPECT_EQ(script.value().role["gm_account_role_id"], 1001);
  EXPECT_TRUE(script.value().server.is_object());
  EXPECT_EQ(script.value().moreRoles.size(), 2u);
  EXPECT_EQ(script.value().areas.size(), 2u);
}

TEST(DevPeerScript, RefusesScriptsItCannotAnswerFrom) {
  // The three required objects without braces or player, so that each row can add just the part it
  // gets wrong.
  const std::string good = R"("account":{},"role":{},"server":{})";
  struct Row {
    std::string text;
    const char* error;
  };
  for (const Row& row :
       {Row{"[]", "not a JSON object"}, Row{"{" + good + "}", "player is not an object"},
        Row{R"({"account":1,"role":{},"server":{},"player":{}})", "account is not an object"},
        Row{"{" + good + R"(,"player":{"level":2.5}})", "player.level is not a whole number"},
        Row{"{" + good + R"(,"player":{"level":4294967296}})", "player.level is out of range"},
        Row{"{" + good + R"(,"player":{"name":3}})", "player.name is not a text"},
        Row{"{" + good + R"(,"player":{},"moreRoles":{}})", "moreRoles is not a list"},
        Row{"{" + good + R"(,"player":{},"areas":[{},3]})", "areas holds a value that is not an object"},
        Row{R"({"account":)" + std::string(40, '[') + std::string(40, ']') + "}", "nests deeper"},
        Row{std::string(DevPeerScript::kMaxBytes + 1, ' '), "longer than"}}) {
    // Cut to 80 characters because the last row is longer than kMaxBytes.
    SCOPED_TRACE(row.text.substr(0, 80));
    const auto script = ParseDevPeerScript(row.text);
    ASSERT_FALSE(script);
    EXPECT_THAT(script.error(), HasSubstr(row.error));
  }
  // The counterpart: the same fragment with a valid player passes, negative id included, so the
  // refusals above come from the rows' own faults.
  EXPECT_TRUE(ParseDevPeerScript("{" + good + R"(,"player":{"humanId":-3,"name":"A"}})"));
}

}  // namespace
}  // namespace devpeer

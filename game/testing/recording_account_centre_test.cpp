/*
 * Posts forms over HTTP to the loopback centre and checks both directions: what a path answers,
 * and what was recorded of the request as raw body, content type and decoded fields.
 */
#include "game/testing/recording_account_centre.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using ::testing::ElementsAre;

// One form POST, as the client's account-centre queue sends it: "status body".
std::string Post(const testing::RecordingAccountCentre& centre, const std::string& path,
                 const std::string& body) {
  // Each post returns only once it is answered, so the order of the calls is the order of the
  // records.
  httplib::Client client(centre.Url(""));
  const auto result = client.Post(path, body, "application/x-www-form-urlencoded");
  // An empty body still leaves the space after the status, hence "500 " in the rows below.
  return result ? std::to_string(result->status) + " " + result->body : "no answer";
}

TEST(RecordingAccountCentreTest, RepliesInOrderKeepTheLastAndRecordEveryForm) {
  testing::RecordingAccountCentre centre({500, ""});
  centre.Reply("/server",
               std::vector<testing::RecordingAccountCentre::Answer>{{200, "first"}, {200, "last"}});
  // An empty list is not the same as no Reply: it gives 500 by its own branch, whatever the unset
  // answer is.
  centre.Reply("/failing", std::vector<testing::RecordingAccountCentre::Answer>{});
  struct Row {
    const char* path;
    const char* answer;
  };
  for (const Row& row : {Row{"/server", "200 first"}, Row{"/server", "200 last"}, Row{"/server", "200 last"},
                         Row{"/failing", "500 "}, Row{"/unset", "500 "}}) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(Post(centre, row.path, "code=a%20b&mac=&isLogin=0"), row.answer);
  }
  const auto requests = centre.Requests();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_THAT(requests[0].Keys(), ElementsAre("code", "mac", "isLogin"));
  EXPECT_EQ(requests[0]["code"], "a b");
  EXPECT_EQ(requests[0]["mac"], "");
  EXPECT_EQ(requests[0]["token"], "<none>");
  EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
  // Seen keeps the body as sent, so %20 stays here while the decoded field above holds a space.
  EXPECT_EQ(centre.Seen()[4], "/unset?code=a%20b&mac=&isLogin=0");
}

TEST(RecordingAccountCentreTest, AnUnsetPathAnswersAnEmptyObjectByDefault) {
  testing::RecordingAccountCentre centre;
  EXPECT_EQ(Post(centre, "/role", ""), "200 {}");
  EXPECT_THAT(centre.Seen(), ElementsAre("/role?"));
  EXPECT_TRUE(centre.Requests()[0].fields.empty());
}

}  // namespace
}  // namespace game

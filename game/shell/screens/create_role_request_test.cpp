/*
 * Checks both directions of the role-creation exchange without a network: the request as the exact
 * form body it encodes to, and the reply as a table of raw texts with the outcome expected for
 * each. The body is compared as text because the pairing of keys and values by position shows only
 * once they are joined.
 */
#include "game/shell/screens/create_role_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/game_test.h"

namespace game {
namespace {

class CreateRoleRequestTest : public testing::GameTest {};

TEST_F(CreateRoleRequestTest, SendsTheLookInItsOrderAndTheServerOnlyWhenPicked) {
  CreateRoleRequest request;
  request.mac = "device-1";
  request.version = "0.6.0";
  request.aid = 11;
  request.name = "Li Mei";
  request.isMale = false;
  request.skinSn = 3;
  request.hairSn = 21;
  request.bodySn = 41;
  request.legSn = 61;
  request.icon = 7;
  request.areaId = 2;
  // The cap and foot were not set and go out as 0 rather than being left out. The empty
  // identifiers keep their keys, the space in the name becomes %20, and a female role gives 2 for
  // both sex and playerSn.
  EXPECT_EQ(
      NetWorkUtils::FormBody(request.Keys(), request.Vals()),
      "MAC=device-1&IMEI=&IDFA=&ver=0.6.0&aid=11&name=Li%20Mei&sex=2&playerSn=2&skinSn=3&hairSn=21&bodySn=41"
      "&capSn=0&legSn=61&footSn=0&icon=7&areaId=2");
  request.isMale = true;
  request.selectServer = 5;
  const std::string body = NetWorkUtils::FormBody(request.Keys(), request.Vals());
  // The ampersands on both sides make this match whole pairs, so a value such as 12 could not pass
  // for 1.
  EXPECT_NE(body.find("&sex=1&playerSn=1&"), std::string::npos) << body;
  // Matching the end of the body proves that the server follows areaId and that nothing comes
  // after it.
  EXPECT_TRUE(body.ends_with("&areaId=2&select_server=5")) << body;
}

TEST_F(CreateRoleRequestTest, EveryReplyHasItsOutcome) {
  using Kind = CreateRoleReply::Kind;
  struct Case {
    std::string reply;
    Kind kind;
    std::int32_t msgSn;
    std::string suffix;
  };
  // The checks after the loop pick rows 1 and 4 by index, so new rows belong at the end. The codes
  // 5201 and -3 stand for those without a branch of their own, and "[1]" shows that valid JSON
  // which is not an object counts as unreadable.
  const std::vector<Case> cases = {
      {"ERROR", Kind::Tip, 12004, ""},
      {R"({"retcode": 0, "role": {"gm_account_role_id": 7, "name": "Mei"}})", Kind::Login, 0, ""},
      {R"({"retcode": 0})", Kind::Tip, 12008, "the reply has no role"},
      {R"({"retcode": 5203})", Kind::Tip, 12001, ""},
      {R"({"retcode": 5206, "desc": "down for an hour"})", Kind::Maintain, 0, ""},
      {R"({"retcode": 5208})", Kind::Tip, 12005, ""},
      {R"({"retcode": 5201})", Kind::Tip, 12007, "5201"},
      {R"({"retcode": -3})", Kind::Tip, 12007, "-3"},
      {"<html>", Kind::Tip, 12008, "the reply is not a readable JSON object"},
      {"[1]", Kind::Tip, 12008, "the reply is not a readable JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    const CreateRoleReply read = ReadCreateRoleReply(c.reply);
    EXPECT_EQ(read.kind, c.kind);
    EXPECT_EQ(read.msgSn, c.msgSn);
    EXPECT_EQ(read.suffix, c.suffix);
    // A role may accompany a login only; any other outcome has to leave it empty.
    EXPECT_EQ(read.role.has_value(), c.kind == Kind::Login);
  }
  const CreateRoleReply login = ReadCreateRoleReply(cases[1].reply);
  EXPECT_EQ(login.role->gm_account_role_id, 7);
  EXPECT_EQ(ReadCreateRoleReply(cases[4].reply).desc, "down for an hour");
}

}  // namespace
}  // namespace game

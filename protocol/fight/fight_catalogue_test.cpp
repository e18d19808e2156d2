// The fight blocks in the catalogue: their ids in MsgDef, MsgParser and MsgFactory, the ids that parse
// as the generic message, and their classes beside protoc's (which the catalogue-wide cross-check of
// protocol/core then compares round by round).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "protocol/catalogue_cases.h"
#include "protocol/core/msgbase_reader.h"
#include "protocol/core/test_bytes.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/msg_ack.h"
#include "protocol/msg_def.h"
#include "protocol/msg_factory.h"
#include "protocol/msg_parser.h"

namespace pb {
namespace {

// The class names of the fight schema, from protoc's classes of it.
std::set<std::string> FightClassNames() {
  return test::SchemaClassNames({"fight/fight.proto", "fight/arena.proto", "fight/fight_summary.proto",
                                 "fight/team_records.proto", "fight/team.proto", "fight/dig.proto",
                                 "fight/bounty.proto", "fight/instance.proto", "fight/stage.proto",
                                 "fight/town.proto"});
}

TEST(FightCatalogue, EveryClassIsOursAndProtocs) {
  const auto names = FightClassNames();
  EXPECT_EQ(names.size(), 188u);
  test::ExpectOursAndProtocs(names);
}

TEST(FightCatalogue, BlocksHoldTheirIdsAndEachServerIdParsesAnEmptyBodyIntoItsClass) {
  const test::BlockIds counted = test::ExpectServerIdsParseEmptyBodies(FightClassNames());
  EXPECT_EQ(counted.ids, 144);
  EXPECT_EQ(counted.serverToClient, 83);

  // The ends of each block.
  EXPECT_EQ(MsgDef::SCDebugClient, 1200);
  EXPECT_EQ(MsgDef::SCStageNPCDisappear, 1230);
  EXPECT_EQ(MsgDef::SCInstEnterEnd, 2202);
  EXPECT_EQ(MsgDef::SCCpBuyStagePlaceEarnings, 2220);
  EXPECT_EQ(MsgDef::CSTeamInfo, 5201);
  EXPECT_EQ(MsgDef::SCTeamMemberHelp, 5272);
  EXPECT_EQ(MsgDef::CSTeamBountyTimes, 5301);
  EXPECT_EQ(MsgDef::SCTeamBountyAward, 5314);
  EXPECT_EQ(MsgDef::CSTeamDigSync, 5401);
  EXPECT_EQ(MsgDef::CSUnfollowDigStatus, 5453);
  EXPECT_EQ(MsgDef::CSEnterNPCFight, 6601);
  EXPECT_EQ(MsgDef::SCOnlineTownRole, 6608);
  EXPECT_EQ(MsgDef::CSArenaInfo, 7201);
  EXPECT_EQ(MsgDef::SCArenaFightEnter, 7254);
  EXPECT_EQ(MsgDef::CSFightEnter, 9101);
  EXPECT_EQ(MsgDef::SCFightStageEntry, 9162);
}

TEST(FightCatalogue, IdsWithoutAServerClassParseAsTheGenericMessage) {
  const std::string body = test::Bytes("08 05");
  // 9144 to 9148 lie inside the fight block without a class; the others are client requests and ids
  // that the blocks leave out.
  for (std::int32_t id : {9144, 9145, 9146, 9147, 9148, 9101, 9112, 1209, 5306, 5410, 5453, 7217}) {
    SCOPED_TRACE(id);
    const ParseResult parsed = MsgParser::Parse(id, body);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    auto reader = parsed.As<MsgbaseReader>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->ReadInt(1), 5);
  }
  EXPECT_EQ(MsgFactory::Create(9144), nullptr);
  EXPECT_NE(MsgParser::Parse(MsgDef::SCFightEnd, body).As<SCFightEnd>(), nullptr);
}

TEST(FightCatalogue, EveryReceivedIdIsAcknowledgedButTheAckThePongAndTheFightBlock) {
  for (std::int32_t id : {102, 1000, 9101, 9102, 9138, 9144, 9162, 9199}) {
    EXPECT_FALSE(IsAcknowledged(id)) << id;
  }
  for (std::int32_t id : {0, 101, 103, 999, 1001, 1202, 5202, 5402, 9100, 9200, -1}) {
    EXPECT_TRUE(IsAcknowledged(id)) << id;
  }
  // Every server message outside the fight block, the team, dig and bounty blocks included.
  for (const MsgInfo& info : MsgFactory::Messages()) {
    if (!info.serverToClient) continue;
    const bool fight = info.msgid >= 9101 && info.msgid <= 9199;
    EXPECT_EQ(IsAcknowledged(info.msgid), !fight && info.msgid != 102 && info.msgid != 1000) << info.name;
  }
}

}  // namespace
}  // namespace pb

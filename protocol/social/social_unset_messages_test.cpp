// What the social classes read while a member is unset or absent from a body: first declared
// enumeration values, skipped field numbers, empty bodies under every server id of the blocks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/core/message_cases.h"
#include "protocol/core/msgbase_reader.h"
#include "protocol/core/test_bytes.h"
#include "protocol/msg_def.h"
#include "protocol/msg_factory.h"
#include "protocol/msg_parser.h"
#include "protocol/social/chat.msg.h"
#include "protocol/social/contest_rank.msg.h"
#include "protocol/social/friend.msg.h"
#include "protocol/social/mail.msg.h"
#include "protocol/social/notice.msg.h"
#include "protocol/social/rank.msg.h"
#include "protocol/social/union.msg.h"
#include "protocol/social/union_boss.msg.h"
#include "protocol/social/union_boss_loot.msg.h"
#include "protocol/social/union_contest.msg.h"

namespace pb {
namespace {

using test::Bytes;
using test::GapCase;
using test::Hex;
using test::UnsetEnum;
using test::UnsetEnumCase;

TEST(SocialUnsetMessages, UnsetEnumerationReadsItsFirstDeclaredValue) {
  // Each row gives the getter, the two functions of the presence flag, the value read while unset,
  // and the field's bytes with that value. The first declared value is not 0 everywhere:
  // RecruitTeam, zhCN and CPApply are 1, so the posted recruit kind has 30 01 and not 30 00.
  const std::vector<UnsetEnumCase> cases = {
      UnsetEnum("posted recruit kind", &CSChat::eRecruit, &CSChat::eRecruitSpecified,
                &CSChat::setERecruitSpecified, ERecruit::RecruitTeam, "30 01"),
      UnsetEnum("delivered recruit kind", &DChat::eRecruit, &DChat::eRecruitSpecified,
                &DChat::setERecruitSpecified, ERecruit::RecruitTeam, "48 01"),
      UnsetEnum("posted channel", &CSChat::type, &CSChat::typeSpecified, &CSChat::setTypeSpecified,
                EChannel::ChannelSystem, "08 00"),
      UnsetEnum("notice set language", &SCNoticeInfo::language, &SCNoticeInfo::languageSpecified,
                &SCNoticeInfo::setLanguageSpecified, ELanguage::zhCN, "18 01"),
      UnsetEnum("friend event", &SCFriendStatus::eFriendType, &SCFriendStatus::eFriendTypeSpecified,
                &SCFriendStatus::setEFriendTypeSpecified, EFriend::Friend, "08 00"),
      UnsetEnum("pairing step asked", &CSFriendCP::efriendCpType, &CSFriendCP::efriendCpTypeSpecified,
                &CSFriendCP::setEfriendCpTypeSpecified, EFriendCP::CPApply, "08 01"),
      UnsetEnum("pairing step taken", &SCFriendCP::efriendCpType, &SCFriendCP::efriendCpTypeSpecified,
                &SCFriendCP::setEfriendCpTypeSpecified, EFriendCP::CPApply, "08 01"),
      UnsetEnum("partner screen", &SCBroUIType::eUIType, &SCBroUIType::eUITypeSpecified,
                &SCBroUIType::setEUITypeSpecified, EUIType::UIOther, "08 00"),
      UnsetEnum("member post", &DUnionMember::eUnionPost, &DUnionMember::eUnionPostSpecified,
                &DUnionMember::setEUnionPostSpecified, EUnionPost::Post_Normal, "10 00"),
      UnsetEnum("boss door member post", &DUnionBossDoorMember::eUnionPost,
                &DUnionBossDoorMember::eUnionPostSpecified, &DUnionBossDoorMember::setEUnionPostSpecified,
                EUnionPost::Post_Normal, "10 00"),
      UnsetEnum("ranking group asked", &CSRankContestFinalHuman::eContest,
                &CSRankContestFinalHuman::eContestSpecified, &CSRankContestFinalHuman::setEContestSpecified,
                EContest::ECNone, "28 00"),
      UnsetEnum("ranked player's post", &DContestFinalHuman::eUnionPost,
                &DContestFinalHuman::eUnionPostSpecified, &DContestFinalHuman::setEUnionPostSpecified,
                EUnionPost::Post_Normal, "40 00"),
  };
  test::ExpectUnsetEnums(cases);
}

TEST(SocialUnsetMessages, AbsentRecordsTextsAndListsReadEmpty) {
  DChat line;
  ASSERT_TRUE(line.Decode(Bytes("12 01 78")).ok());
  EXPECT_EQ(line.dHumanBase(), nullptr) << "a line without field 3 has no sender";

  SCChat chat;
  ASSERT_TRUE(chat.Decode("").ok());
  EXPECT_TRUE(chat.chat().empty());

  DAllocationLog log;
  ASSERT_TRUE(log.Decode(Bytes("08 01")).ok());
  // An absent text reads as an empty string, so the value alone cannot tell absent from sent
  // empty; the presence flag can.
  EXPECT_EQ(log.operatorName(), "");
  EXPECT_FALSE(log.operatorNameSpecified());
  // Marking the member as set without giving a value makes it go out as 22 00, an empty text.
  // Clearing the flag takes the field out again and leaves field 1 as it was.
  log.setOperatorNameSpecified(true);
  EXPECT_EQ(Hex(log.Serialize()), "08 01 22 00");
  log.setOperatorNameSpecified(false);
  EXPECT_EQ(Hex(log.Serialize()), "08 01");

  SCReadMail read;
  ASSERT_TRUE(read.Decode(Bytes("0A 01 61")).ok());
  // success reads false both when absent and when sent as false, so a caller that cares has to ask
  // successSpecified.
  EXPECT_FALSE(read.successSpecified());
  EXPECT_FALSE(read.success());

  SCRankCombat combat;
  ASSERT_TRUE(combat.Decode(Bytes("10 01 18 04")).ok());
  // The page numbers arrive even when the own row is missing, so the list can still be paged;
  // selfRank has to be checked for null before use.
  EXPECT_EQ(combat.selfRank(), nullptr);
  EXPECT_EQ(combat.rankPage(), 1);
  EXPECT_EQ(combat.maxPage(), 4);

  SCRankContestFinal finalPage;
  ASSERT_TRUE(finalPage.Decode(Bytes("08 01")).ok());
  EXPECT_EQ(finalPage.myData(), nullptr) << "no row of the own union, not an error";

  DContestFinal scores;
  ASSERT_TRUE(scores.Decode(Bytes("40 05")).ok());
  EXPECT_EQ(scores.scores(), std::vector<std::int32_t>{5});

  SCUnionContestFinalConfInfo schedule;
  // An empty body is a valid message, and dInfo then reads null rather than a blank record.
  ASSERT_TRUE(schedule.Decode("").ok());
  EXPECT_EQ(schedule.dInfo(), nullptr);

  SCUnionBossFightResult result;
  ASSERT_TRUE(result.Decode(Bytes("08 05")).ok());
  // The same class answers fights and exchanges. A body with money alone leaves the flag unset,
  // which reads as false.
  EXPECT_FALSE(result.isExchangeSpecified());
  EXPECT_FALSE(result.isExchange()) << "a fight result, not an exchange";
  EXPECT_EQ(result.addHurt(), 0.0f);

  DUnionBossDoorClothing clothing;
  ASSERT_TRUE(clothing.Decode(Bytes("10 03")).ok());
  // An absent index and door 0 read the same, while the whole boss is -1. Code that places
  // clothing needs idxSpecified to tell the first two apart.
  EXPECT_FALSE(clothing.idxSpecified());
  EXPECT_EQ(clothing.idx(), 0) << "an unset idx reads the first door";

  SCUnionBossInfo boss;
  ASSERT_TRUE(boss.Decode("").ok());
  EXPECT_FALSE(boss.myTimesSpecified());
  EXPECT_EQ(boss.preMaxRoleCount(), 0);
  EXPECT_TRUE(boss.dUnionBossDoor().empty());

  DUnionMonsterPos monster;
  ASSERT_TRUE(monster.Decode("").ok());
  EXPECT_EQ(monster.dMonsterPos(), nullptr);
  EXPECT_TRUE(monster.dPropValue().empty());
}

// A number that the class skips is no member: it lands in the extension holder and is written again
// after the declared fields.
TEST(SocialUnsetMessages, SkippedFieldNumbersGoToTheExtensionHolder) {
  // Each row gives a factory, the body, the skipped number and the bytes written back. In the
  // first, 50 03 is field 10 and comes ahead of 58 07, the id in field 11; written again, the
  // declared id goes first and field 10 after it. The last row uses fixed 32 bits, so the holder
  // must keep more than varints.
  const std::vector<GapCase> cases = {
      {"notice field 10", [] { return std::make_unique<DNotice>(); }, "50 03 58 07", 10, "58 07 50 03"},
      {"union member field 6", [] { return std::make_unique<DUnionMember>(); }, "30 01 28 08", 6,
       "28 08 30 01"},
      {"boss door member field 4", [] { return std::make_unique<DUnionBossDoorMember>(); }, "20 01 18 08", 4,
       "18 08 20 01"},
      {"stage rank field 2", [] { return std::make_unique<DStageRank>(); }, "10 05 18 03", 2, "18 03 10 05"},
      {"chapter progress reply field 2", [] { return std::make_unique<SCRankChapterProgress>(); }, "12 01 61",
       2, "12 01 61"},
      {"final stage field 1", [] { return std::make_unique<DFinalInfo>(); }, "08 09 10 01", 1, "10 01 08 09"},
      {"contest member list field 1", [] { return std::make_unique<SCDUnionContestMemberInfo>(); },
       "08 01 10 04", 1, "10 04 08 01"},
      {"contest ranking request field 2", [] { return std::make_unique<CSRankContestNormal>(); },
       "08 01 10 02 18 07", 2, "08 01 18 07 10 02"},
      {"final player ranking reply beyond its fields",
       [] { return std::make_unique<SCRankContestFinalHuman>(); }, "40 01", 8, "40 01"},
      {"member-less request", [] { return std::make_unique<CSUnionContestChange>(); }, "0D 00 00 A0 3F", 1,
       "0D 00 00 A0 3F"},
  };
  test::ExpectGaps(cases);
}

// A range of message ids with both ends included. `ids` counts the numbers in it that carry a
// message and can be below the width of the range: 1762 to 1776 spans 15 numbers but holds 13, as
// 1763 and 1773 are unassigned. `serverToClient` is how many of those the server sends.
struct Block {
  std::int32_t first;
  std::int32_t last;
  int ids;
  int serverToClient;
};

// The blocks of the social messages, with how many ids each holds.
constexpr Block kSocialBlocks[] = {
    {1501, 1502, 2, 1},    // chat
    {1701, 1722, 22, 11},  // union
    {1751, 1761, 11, 6},   // union boss
    {1762, 1776, 13, 7},   // union boss loot
    {2301, 2306, 3, 3},    // notices
    {3101, 3109, 9, 4},    // mail
    {3401, 3404, 3, 2},    // friend events
    {3501, 3518, 10, 5},   // rankings
    {3601, 3626, 9, 5},    // partner
    {4401, 4434, 20, 14},  // union contest
    {4501, 4508, 8, 4},    // contest rankings
};

TEST(SocialUnsetMessages, BlocksHoldTheirIdsAndEachServerIdParsesAnEmptyBodyIntoItsClass) {
  for (const Block& block : kSocialBlocks) {
    SCOPED_TRACE(block.first);
    // Counted anew for each block over the whole message table, so an id added to or lost from a
    // range fails the totals after the inner loop.
    int ids = 0;
    int serverToClient = 0;
    for (const MsgInfo& info : MsgFactory::Messages()) {
      if (info.msgid < block.first || info.msgid > block.last) continue;
      ++ids;
      SCOPED_TRACE(info.name);
      const ParseResult parsed = MsgParser::Parse(info.msgid, std::string_view());
      ASSERT_TRUE(parsed.ok()) << parsed.error();
      if (!info.serverToClient) {
        // A client request comes back as the generic reader, not as a class of its own, so the
        // checks below apply to server messages alone.
        EXPECT_NE(parsed.As<MsgbaseReader>(), nullptr);
        continue;
      }
      ++serverToClient;
      EXPECT_EQ(parsed.message()->_msgid(), info.msgid);
      // Not being the generic reader shows that the id led to a class of its own; writing nothing
      // back shows that no member counts as set after an empty body.
      EXPECT_EQ(parsed.As<MsgbaseReader>(), nullptr);
      EXPECT_EQ(parsed.message()->Serialize(), "");
    }
    EXPECT_EQ(ids, block.ids);
    EXPECT_EQ(serverToClient, block.serverToClient);
  }
  // The server messages with an odd id, and ids that carry no message.
  EXPECT_EQ(MsgDef::SCUnionBossFightResult, 1761);
  EXPECT_EQ(MsgDef::SCUnionBossMyClothing, 1771);
  // 1750 and 4509 lie just outside a block, the others inside one. A block's first number need not
  // be an id: 2301, 3401, 3601 and 4401 are in this list.
  for (std::int32_t unassigned :
       {1750, 1763, 1773, 2301, 2303, 3401, 3503, 3510, 3601, 3624, 4401, 4419, 4509}) {
    SCOPED_TRACE(unassigned);
    EXPECT_EQ(MsgFactory::Create(unassigned), nullptr);
    // An unknown id is no dead end: the factory yields null, while the parser still hands the body
    // over in the generic reader.
    EXPECT_NE(MsgParser::Parse(unassigned, Bytes("08 01")).As<MsgbaseReader>(), nullptr);
  }
}

}  // namespace
}  // namespace pb

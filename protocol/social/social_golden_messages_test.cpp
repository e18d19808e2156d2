// The fixed byte forms of the chat, notice, mail, friend, partner, union, ranking, union boss, loot
// and contest classes, both ways: what a filled object writes, and that decoding those bytes gives
// members that write them again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/core/message_cases.h"
#include "protocol/core/test_bytes.h"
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
using test::Golden;
using test::GoldenCase;
using test::Hex;

// A case for a message whose body is empty: the filler sets nothing and no bytes are expected. T
// appears in no parameter, so each call has to name it.
template <class T>
GoldenCase Empty(std::string name) {
  return Golden<T>(
      std::move(name), [](T&) {}, "");
}

TEST(SocialGoldenMessages, EncodeToTheirFixedBytesAndDecodeBack) {
  // GoldenCase does not depend on the class, so cases for many classes fit one list. In the
  // expected bytes a key is the field number times 8 plus the wire type: 08 is field 1 as a
  // varint, 12 is field 2 with a length, 25 is field 4 as fixed 32 bits.
  const std::vector<GoldenCase> cases = {
      // Chat.
      Golden<CSChat>(
          "system channel is written once set, the other four members are not",
          [](auto& m) {
            // The channel's value is 0, yet 08 00 is written: being set decides what goes out, not
            // differing from the default.
            m.setType(EChannel::ChannelSystem);
            m.setContent("hi");
          },
          "08 00 12 02 68 69"),
      Golden<CSChat>(
          "union line", [](auto& m) { m.setType(EChannel::ChannelUnion); }, "08 09"),
      Golden<DChat>(
          "parameters, one field each",
          [](auto& m) {
            // Each string has its own 2A key and length, in list order; nothing joins them into
            // one field.
            m.parameter() = {"a", "b"};
          },
          "2A 01 61 2A 01 62"),
      Golden<DChat>(
          "local system line",
          [](auto& m) {
            m.setContent("x");
            // Set before isSystem but written after it, because fields go out by number: isSystem
            // is field 6 (30), time is field 10 (50). 1000 takes two varint bytes, low seven bits
            // first: E8 07.
            m.setTime(1000);
            m.setIsSystem(true);
          },
          "12 01 78 30 01 50 E8 07"),
      Golden<SCChat>(
          "one line with a sender",
          [](auto& m) {
            auto line = std::make_shared<DChat>();
            // The sender's record needs four bytes, 1A 02 18 07, and the uuid two more, which
            // makes the outer length 06.
            line->setDHumanBase(std::make_shared<DHumanBase>());
            line->dHumanBase()->setHumanId(7);
            line->setUuid(3);
            m.chat().push_back(line);
          },
          "0A 06 1A 02 18 07 58 03"),
      // Notices.
      Golden<DNotice>(
          "a window, in field 15",
          [](auto& m) {
            m.setSn(1);
            // 7A is field 15 with a length, the highest field number whose key still fits one
            // byte. Its five bytes are 08 E8 07 for 1000 and 10 3C for 60.
            auto window = std::make_shared<DNoticeTimeInfo>();
            window->setTimestamp(1000);
            window->setIntervalTimeSec(60);
            m.timeInfo().push_back(window);
          },
          "08 01 7A 05 08 E8 07 10 3C"),
      Golden<DNotice>(
          "operator notice withdrawn: id in field 11, empty content written",
          [](auto& m) {
            // Empty but set, so it is written as 12 00. An id with an empty content is a form that
            // WithdrawsOnly accepts.
            m.setContent("");
            m.setId(7);
            m.setNowTime(12);
          },
          "12 00 58 07 60 0C"),
      Golden<DNotice>(
          "repeat without end", [](auto& m) { m.setEndTime(0); }, "70 00"),
      Golden<SCNoticeMsg>(
          "trigger with two parameters",
          [](auto& m) {
            // 50006 is 86 + 6 * 128 + 3 * 16384, so its groups are 56, 06 and 03 in hex; the first
            // two carry the continuation bit and become D6 and 86.
            m.setSn(50006);
            m.parameter() = {"1", "2"};
          },
          "08 D6 86 03 12 01 31 12 01 32"),
      Golden<SCNoticeInfo>(
          "language", [](auto& m) { m.setLanguage(ELanguage::enUS); }, "18 02"),
      Golden<DNoticeConf>(
          "unused record", [](auto& m) { m.setIntervalTimeSec(5); }, "10 05"),
      // Mail.
      Golden<CSDeleteMail>(
          "delete every mail: the empty id is still written", [](auto& m) { m.setId(""); }, "0A 00"),
      Golden<CSDeleteMail>(
          "required id never set is not written", [](auto&) {}, ""),
      Golden<CSReadMail>(
          "read one", [](auto& m) { m.setId("m1"); }, "0A 02 6D 31"),
      Golden<SCReadMail>(
          "marked unread",
          [](auto& m) {
            m.setId("m1");
            // False is written as 10 00 once set, which keeps a mail marked unread apart from a
            // reply that says nothing about success.
            m.setSuccess(false);
          },
          "0A 02 6D 31 10 00"),
      Golden<SCPickupItemMailResult>(
          "two ids",
          [](auto& m) {
            m.id() = {"a", "b"};
          },
          "0A 01 61 0A 01 62"),
      Golden<SCMailNewRemind>(
          "a new mail with an attachment",
          [](auto& m) {
            m.setMail(std::make_shared<DMail>());
            // The message holds the same record that was passed in, so filling it through mail()
            // afterwards still reaches the bytes. The same goes for the list entry below.
            m.mail()->setId("a");
            m.mail()->produces().push_back(std::make_shared<DProduce>());
            m.mail()->produces()[0]->setSn(2);
          },
          "0A 07 0A 01 61 5A 02 08 02"),
      Golden<CSSendMail>(
          "addressee", [](auto& m) { m.setHumanId(300); }, "18 AC 02"),
      Empty<CSOpenMailList>("mail list request"),
      // Friends and the partner.
      Golden<SCFriendStatus>(
          "friend request from role 42",
          [](auto& m) {
            m.setEFriendType(EFriend::FriendApply);
            m.setFriendId(42);
          },
          "08 01 10 2A"),
      Golden<CSFriendCP>(
          "withdraw a pairing", [](auto& m) { m.setEfriendCpType(EFriendCP::CPCancel); }, "08 02"),
      Golden<SCMatchBro>(
          "negative 32-bit partner id takes ten bytes", [](auto& m) { m.setHumanIdBro(-1); },
          "08 FF FF FF FF FF FF FF FF FF 01"),
      Golden<CSSelfUIType>(
          "place fight screen", [](auto& m) { m.setEUIType(EUIType::UIPlace); }, "08 02"),
      Golden<SCShowLeaveBroCPOk>(
          "pairing end already told", [](auto& m) { m.setIsCPRelieve(false); }, "08 00"),
      Empty<CSLeaveBro>("leave the partner"),
      Empty<CSBroCPOk>("pairing shown"),
      Empty<CSShowLeaveBroCPOk>("pairing end shown"),
      // Unions.
      Golden<CSUnionJoin>(
          "quick join writes union 0", [](auto& m) { m.setUnionId(0); }, "08 00"),
      Golden<CSCreateUnion>(
          "empty minimum box: fields 1 to 3 only",
          [](auto& m) {
            m.setName("a");
            m.setProclaim("b");
            // joinType is a plain 32-bit member, so the enumeration needs a cast. The minimum is
            // left unset here and adds no bytes, unlike in the edit case below, where it is set to
            // 0.
            m.setJoinType(static_cast<std::int32_t>(EUnionJoinType::Join_Auditing));
          },
          "0A 01 61 12 01 62 18 01"),
      Golden<CSUnionEdit>(
          "empty minimum box writes 0",
          [](auto& m) {
            m.setProclaim("p");
            m.setJoinType(0);
            // Setting 0 writes 18 00, so the empty box travels as an explicit zero.
            m.setMinCombat(0);
          },
          "0A 01 70 10 00 18 00"),
      Golden<CSUnionAuditing>(
          "rejection writes false",
          [](auto& m) {
            m.setHumanId(5);
            // A rejection has to be set: leaving the member out would write 08 05 alone, with no
            // decision in it.
            m.setIsAccept(false);
          },
          "08 05 10 00"),
      Golden<CSUnionPosition>(
          "ordinary member post written as 0",
          [](auto& m) {
            m.setHumanId(9);
            m.setEUnionPost(static_cast<std::int32_t>(EUnionPost::Post_Normal));
          },
          "08 09 10 00"),
      Golden<CSUnionQuery>(
          "ranking: empty name", [](auto& m) { m.setName(""); }, "12 00"),
      Golden<DUnionMember>(
          "clothing owned, one field each, after the skipped field 6",
          [](auto& m) {
            m.setBroHumanId(8);
            // A number list is written unpacked, 40 05 and then 40 07, rather than as one field
            // with a length. A packed form would begin with 42.
            m.clothingSn() = {5, 7};
          },
          "28 08 40 05 40 07"),
      Golden<SCUnionInfo>(
          "union id known, no record", [](auto& m) { m.setMyUnionId(12); }, "08 0C"),
      Empty<CSUnionInfo>("union state request"),
      Empty<CSUnionDismiss>("dismissal"),
      // Rankings.
      Golden<CSRankStageProgress>(
          "fields 1 and 3, never 2",
          [](auto& m) {
            m.setRankPage(1);
            m.setStageSn(1001);
          },
          "08 01 18 E9 07"),
      Golden<DStageRank>(
          "two heads, stage in field 3",
          [](auto& m) {
            // Two records with nothing set still take 0A 00 each, so the number of heads survives.
            m.dHumanBase() = {std::make_shared<DHumanBase>(), std::make_shared<DHumanBase>()};
            m.setStageSn(3);
            m.setRank(1);
          },
          "0A 00 0A 00 18 03 20 01"),
      Golden<SCRankChapterProgress>(
          "failure, progress in field 3",
          [](auto& m) {
            m.setResultCode(4);
            m.dChapterProgress().push_back(std::make_shared<DChapterProgress>());
          },
          "08 04 1A 00"),
      Golden<SCRankStageProgressRate>(
          "a quarter", [](auto& m) { m.setRate(2500); }, "10 C4 13"),
      Golden<CSRankChapterProgress>(
          "no stage above the small ones: nothing written", [](auto&) {}, ""),
      Golden<CSRankChapterProgress>(
          "two stages, not packed",
          [](auto& m) {
            m.stageSnList() = {101, 102};
          },
          "08 65 08 66"),
      Empty<CSRankStageProgressRate>("standing request"),
      // Union boss.
      Golden<CSUnionBossFight>(
          "first door is written as 0, not as an empty body", [](auto& m) { m.setDoorIdx(0); }, "08 00"),
      Golden<CSUnionBossFight>(
          "third door", [](auto& m) { m.setDoorIdx(2); }, "08 02"),
      Golden<SCUnionBossFightResult>(
          "hurt as fixed 32 bits", [](auto& m) { m.setAddHurt(1.25f); }, "25 00 00 A0 3F"),
      Golden<SCUnionBossFightResult>(
          "exchange with a drop",
          [](auto& m) {
            m.setAddMoney(3);
            m.setIsExchange(true);
            m.drops().push_back(std::make_shared<DProduce>());
            m.drops()[0]->setSn(11);
          },
          "08 03 18 01 2A 02 08 0B"),
      Golden<DUnionBossDoorClothing>(
          "clothing of the boss as a whole: idx -1 takes ten bytes",
          [](auto& m) {
            // A negative varint is extended to 64 bits before it is cut into groups of seven: nine
            // full groups, FF each, and a tenth holding the one remaining bit, 01.
            m.setIdx(-1);
            m.clothingSn() = {3, 4};
          },
          "08 FF FF FF FF FF FF FF FF FF 01 10 03 10 04"),
      Golden<SCUnionBossInfo>(
          "a door with one wave of one monster, in field 10",
          [](auto& m) {
            m.setMyTimes(3);
            // Built from the outside in, but the lengths add up from the inside: the six bytes of
            // the monster's position give 0A 06, the eight of the monster 12 08, the twelve of the
            // wave 1A 0C and the eighteen of the door 52 12. A position value that needs one more
            // byte changes all four lengths.
            auto door = std::make_shared<DUnionBossDoor>();
            door->setIdx(0);
            door->setStageSn(7);
            auto wave = std::make_shared<DUnionMonsters>();
            wave->setNum(1);
            auto monster = std::make_shared<DUnionMonsterPos>();
            monster->setDMonsterPos(std::make_shared<DMonsterPos>());
            monster->dMonsterPos()->setSn(5);
            monster->dMonsterPos()->setHpMax(100);
            monster->dMonsterPos()->setHpCur(40);
            wave->dUnionMonsterPos().push_back(monster);
            door->dUnionMonsters().push_back(wave);
            m.dUnionBossDoor().push_back(door);
          },
          "28 03 52 12 08 00 10 07 1A 0C 08 01 12 08 0A 06 08 05 18 64 20 28"),
      Golden<SCPreUnionBossInfo>(
          "yesterday's clothing before its doors",
          [](auto& m) {
            m.setRoleCount(12);
            m.dUnionBossDoorClothing().push_back(std::make_shared<DUnionBossDoorClothing>());
            // The -1 makes this entry eleven bytes, one for the key and ten for the value, hence
            // 2A 0B. The door added next has nothing set and is written as 32 00.
            m.dUnionBossDoorClothing()[0]->setIdx(-1);
            m.dUnionBossDoor().push_back(std::make_shared<DUnionBossDoor>());
          },
          "18 0C 2A 0B 08 FF FF FF FF FF FF FF FF FF 01 32 00"),
      Golden<SCUnionBossBuyTimes>(
          "a fight bought",
          [](auto& m) {
            m.setResultCode(0);
            m.setOverplusTimes(2);
            m.setBuyTimes(1);
            m.setMyTimes(1);
          },
          "08 00 10 02 18 01 20 01"),
      Golden<DUnionBossDoorMember>(
          "after the skipped field 4",
          [](auto& m) {
            m.setBroHumanId(8);
            m.setDModel(std::make_shared<DModel>());
            // Above the 32-bit range, so the member must be 64 bits wide. The value takes five
            // varint bytes, 80 E4 97 D0 12, where 80 is a low group of zero with the continuation
            // bit.
            m.setBossHP(5'000'000'000);
            m.setIsFighting(true);
            m.setDoorIdx(2);
          },
          "18 08 2A 00 30 80 E4 97 D0 12 40 01 48 02"),
      Golden<DUnionMonsterPos>(
          "attribute values",
          [](auto& m) {
            m.dPropValue().push_back(std::make_shared<DPropValue>());
            m.dPropValue()[0]->setType(EProp::Atk);
            m.dPropValue()[0]->setValue(9);
          },
          "12 04 08 02 10 09"),
      Empty<CSUnionBossInfo>("today's boss request"),
      Empty<CSPreUnionBossInfo>("yesterday's boss request"),
      Empty<CSUnionBossExchange>("exchange request"),
      Empty<CSUnionBossBuyTimes>("buy one fight"),
      // Union boss loot.
      Golden<SCUnionBossClothing>(
          "pool of two pieces of 5 and one of 7, never packed",
          [](auto& m) {
            // Repeats and order are both kept: the two pieces of 5 are two separate fields, so the
            // number of each piece can be counted from the list.
            m.clothingSn() = {5, 5, 7};
          },
          "08 05 08 05 08 07"),
      Golden<DAllocationLog>(
          "operator name present but empty", [](auto& m) { m.setOperatorName(""); }, "22 00"),
      Golden<CSUnionBossAllocation>(
          "piece for a member",
          [](auto& m) {
            m.setClothingSn(7);
            m.setMemberHumanId(5'000'000'000);
          },
          "08 07 10 80 E4 97 D0 12"),
      Empty<CSUnionBossAllocationLog>("allocation log request"),
      Empty<CSUnionBossClothing>("pool request"),
      // Union contest.
      Golden<CSUnionContestEnter>(
          "regular contest: field 1 alone", [](auto& m) { m.setContestSn(3); }, "08 03"),
      Golden<CSUnionContestEnter>(
          "second stage of the final",
          [](auto& m) {
            m.setContestSn(9);
            m.setContestIdx(2);
          },
          "08 09 10 02"),
      Golden<SCUnionContestFinalChallenge>(
          "stage flags, not packed",
          [](auto& m) {
            // False entries are written too. Dropping them would shift the flags after them, since
            // a flag is known by its place in the list alone.
            m.challenge() = {true, false};
          },
          "08 01 08 00"),
      Golden<SCDUnionContestMemberInfo>(
          "contest in field 2", [](auto& m) { m.setContestSn(4); }, "10 04"),
      Golden<DFinalInfo>(
          "stage from field 2", [](auto& m) { m.setStageSn(1); }, "10 01"),
      Golden<SCUnionContestFightEnd>(
          "a new best",
          [](auto& m) {
            m.setContestSn(1);
            // 300 is 44 + 2 * 128, so AC 02. It is written twice because hurtNow and hurtMax are
            // separate fields, 3 and 4.
            m.setHurtNow(300);
            m.setHurtMax(300);
            m.setContestIdx(1);
          },
          "10 01 18 AC 02 20 AC 02 28 01"),
      Empty<CSUnionContestChange>("contest change"),
      // Contest rankings.
      Golden<CSRankContestNormal>(
          "page 3 of regular contest 7: no field 2",
          [](auto& m) {
            m.setRankPage(3);
            m.setContestSn(7);
          },
          "08 03 18 07"),
      Golden<CSRankContestFinalHuman>(
          "captains of stage 1 before the final's schedule",
          [](auto& m) {
            m.setRankPage(1);
            // Before there is a schedule the contest number is 0, and it goes out as 18 00 instead
            // of being left out.
            m.setContestSn(0);
            m.setContestIdx(1);
            m.setEContest(EContest::ECScoreCaptain);
          },
          "08 01 18 00 20 01 28 03"),
      Golden<DContestFinal>(
          "scores of two stages",
          [](auto& m) {
            // A stage score of 0 is written as 40 00, so the list keeps its two entries.
            m.scores() = {10, 0};
          },
          "40 0A 40 00"),
      Golden<DContestFinalHuman>(
          "elite post", [](auto& m) { m.setEUnionPost(EUnionPost::Post_Elite); }, "40 01"),
      Empty<CSRankContestNormalRank>("own union's ranks"),
  };
  test::ExpectGolden(cases);
}

TEST(SocialGoldenMessages, DecodedValuesReadAsSent) {
  // The golden cases compare bytes, so a value read wrongly but written back alike would pass
  // them. Here the members themselves are compared with what was sent.
  SCMatchBro match;
  ASSERT_TRUE(match.Decode(Bytes("08 FF FF FF FF FF FF FF FF FF 01 10 05")).ok());
  EXPECT_EQ(match.humanIdBro(), -1);
  EXPECT_EQ(match.serverId(), 5);

  SCUnionBossClothing pool;
  ASSERT_TRUE(pool.Decode(Bytes("08 05 08 05 08 07")).ok());
  EXPECT_EQ(pool.clothingSn(), (std::vector<std::int32_t>{5, 5, 7}));

  DNotice notice;
  ASSERT_TRUE(notice.Decode(Bytes("08 01 7A 05 08 E8 07 10 3C")).ok());
  ASSERT_EQ(notice.timeInfo().size(), 1u);
  EXPECT_EQ(notice.timeInfo()[0]->timestamp(), 1000);
  EXPECT_EQ(notice.timeInfo()[0]->intervalTimeSec(), 60);

  SCChat chat;
  ASSERT_TRUE(chat.Decode(Bytes("0A 06 1A 02 18 07 58 03")).ok());
  ASSERT_EQ(chat.chat().size(), 1u);
  ASSERT_NE(chat.chat()[0]->dHumanBase(), nullptr);
  EXPECT_EQ(chat.chat()[0]->dHumanBase()->humanId(), 7);
  EXPECT_EQ(chat.chat()[0]->uuid(), 3);

  SCUnionBossFightResult result;
  ASSERT_TRUE(result.Decode(Bytes("25 00 00 A0 3F")).ok());
  // Compared exactly: 1.25 has an exact binary form, 3FA00000, sent low byte first.
  EXPECT_EQ(result.addHurt(), 1.25f);

  DUnionBossDoorClothing wholeBoss;
  ASSERT_TRUE(wholeBoss.Decode(Bytes("08 FF FF FF FF FF FF FF FF FF 01")).ok());
  EXPECT_EQ(wholeBoss.idx(), -1);

  SCRankStageProgressRate rate;
  ASSERT_TRUE(rate.Decode(Bytes("10 90 4E")).ok());
  // 90 4E is 16 + 78 * 128 = 10000, the full rate against the 2500 sent for a quarter.
  EXPECT_EQ(rate.rate(), 10000);
}

// Text from other players and from the server is data: bytes that are not UTF-8 decode and are written
// back unchanged; they are checked where they are shown.
TEST(SocialGoldenMessages, TextThatIsNotUtf8StillDecodes) {
  // `blank` builds a fresh object of the row's class behind the base pointer, so one loop can
  // decode and write different classes.
  struct TextCase {
    const char* name;
    std::function<std::unique_ptr<msg_base>()> blank;
    std::string hex;
  };
  // None of these texts is valid UTF-8: FF and FE never occur in it, E2 28 breaks off a three-byte
  // sequence, 80 is a continuation byte with no lead, and ED A0 begins a surrogate.
  const TextCase cases[] = {
      {"chat line", [] { return std::make_unique<DChat>(); }, "12 03 FF FE 41"},
      {"chat parameter", [] { return std::make_unique<DChat>(); }, "2A 01 C0"},
      {"mail body", [] { return std::make_unique<DMail>(); }, "32 02 E2 28"},
      {"union proclamation", [] { return std::make_unique<DUnion>(); }, "22 01 80"},
      {"allocation log name", [] { return std::make_unique<DAllocationLog>(); }, "3A 01 FF"},
      {"contest union name", [] { return std::make_unique<DContestNormal>(); }, "22 02 ED A0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = c.blank();
    ASSERT_TRUE(m->Decode(Bytes(c.hex)).ok());
    // No extension object means the declared member took the text. Without this check, bytes set
    // aside as an unknown field would also be written back unchanged and pass.
    EXPECT_EQ(m->extensionObject(), nullptr);
    EXPECT_EQ(Hex(m->Serialize()), c.hex);
  }
  DChat line;
  ASSERT_TRUE(line.Decode(Bytes("12 03 FF FE 41")).ok());
  EXPECT_EQ(line.content(), Bytes("FF FE 41"));
}

}  // namespace
}  // namespace pb

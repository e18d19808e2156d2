// The fixed byte forms of the fight, arena, team, dig, bounty, instance place, public-scene stage and town
// classes, both ways: what a filled object writes, and that decoding those bytes gives members that write
// them again.
#include <gtest/gtest.h>

#include "protocol/core/card_records.msg.h"
#include "protocol/core/message_cases.h"
#include "protocol/core/reward.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/core/test_bytes.h"
#include "protocol/core/weapon_records.msg.h"
#include "protocol/fight/arena.msg.h"
#include "protocol/fight/bounty.msg.h"
#include "protocol/fight/dig.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/fight_summary.msg.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/fight/stage.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/fight/town.msg.h"

namespace pb {
namespace {

using test::Bytes;
using test::Golden;

// The caller names T, and the filling lambda's type is deduced, so a lambda taking auto& gets the
// right record type. The lambda runs before Make returns, which is why it may capture locals by
// reference.
template <class T, class Fill>
std::shared_ptr<T> Make(Fill fill) {
  auto record = std::make_shared<T>();
  fill(*record);
  return record;
}

// Leaving y out differs from passing 0: Vector(100) writes 08 64, while Vector(100, 0) writes 08
// 64 10 00.
std::shared_ptr<DVector2> Vector(std::int32_t x, std::optional<std::int32_t> y = std::nullopt) {
  return Make<DVector2>([&](auto& v) {
    v.setX(x);
    if (y) v.setY(*y);
  });
}

// Each case gives a label, a function that fills the object, and the expected bytes. A tag is the
// field number times 8 plus the wire type, 0 for a varint and 2 for a length followed by content,
// so 08 is field 1 as a number and 12 is field 2 with a length. Fields appear in the order of
// their numbers, whatever the order of the setters.
TEST(FightGoldenMessages, EncodeToTheirFixedBytesAndDecodeBack) {
  test::ExpectGolden({
      // Fight entry and flow.
      Golden<CSFightEnter>(
          "challenge of stage 305",
          [](auto& m) {
            m.setReturnSelf(true);
            // 305 is 2 * 128 + 49. The low seven bits go first with the continuation bit set,
            // giving B1, and the rest follows as 02.
            m.setStageSn(305);
            m.setType(EStageMonsterType::SMChallenge);
          },
          "08 01 10 B1 02 18 02"),
      Golden<CSFightEnter>(
          "required returnSelf written while never set", [](auto&) {}, "08 00"),
      Golden<SCFightEnter>(
          "entry walking to wave 3",
          [](auto& m) {
            // A value that was set is written even when it is zero or false, so this gives 08 00
            // and isStart gives 38 00. The type is not set here, and the bytes go from field 3
            // straight to field 5.
            m.setResultCode(0);
            m.setBattleKey("bk");
            m.setStageSn(305);
            m.dHumanPos().push_back(Make<DHumanPos>([](auto& p) { p.setId(7); }));
            // The lengths nest: the monster position is the three bytes 08 B9 17, and the wave
            // around it is 08 01 plus those with their tag and length, 2 + 5 = 7 bytes.
            m.dMonsters().push_back(Make<DMonsters>([](auto& w) {
              w.setNum(1);
              w.dMonsterPos().push_back(Make<DMonsterPos>([](auto& p) { p.setSn(3001); }));
            }));
            m.setIsStart(false);
            m.setNumCur(2);
            m.setTmRemain(90000);
            m.setPoint(4);
            m.setESpeedGear(ESpeedGear::ESG_G1);
          },
          "08 00 12 02 62 6B 18 B1 02 2A 02 08 07 32 07 08 01 12 03 08 B9 17 38 00 40 02 50 90 BF 05 60 04 "
          "68 01"),
      Golden<SCFightStart>(
          "wave start at a millisecond time stamp", [](auto& m) { m.setTmStart(1'700'000'000'000); },
          "08 00 10 80 D0 95 FF BC 31"),
      Golden<DHumanPos>(
          "player hp in 32 bits, a negative one sign-extended",
          [](auto& m) {
            m.setId(7);
            m.setEPosType(EPosType::Pos11);
            m.setHpMax(1000);
            // A negative 32-bit value is widened to 64 bits before it is written, so -1 takes ten
            // bytes, nine FF and one 01. Writing only its 32 bits would give five bytes and fail
            // here.
            m.setHpCur(-1);
            m.setDCardFightInfo(Make<DCardFightInfo>([](auto& c) {
              c.setWeaponSn(2001);
              c.cardInfo().push_back(Make<DCardBaseInfo>([](auto& card) {
                card.setCardSn(11);
                card.setCardStarLv(3);
              }));
              // A repeated flag is written as one tagged field per element, here 18 01, and not as
              // a packed block with a length.
              c.isAutoSkillAnger() = {true};
            }));
            m.setNpcSN(4);
          },
          "08 07 10 0B 18 E8 07 20 FF FF FF FF FF FF FF FF FF 01 2A 0B 08 D1 0F 12 04 08 0B 10 03 18 01 30 "
          "04"),
      Golden<DMonsterPos>(
          "monster hp beyond 32 bits",
          [](auto& m) {
            m.setSn(3001);
            m.setEPosType(EPosType::Pos12);
            // This needs more than 32 bits and takes five bytes, 80 E4 97 D0 12. A member of 32
            // bits would lose the upper part.
            m.setHpMax(5'000'000'000);
            m.setHpCur(0);
          },
          "08 B9 17 10 0C 18 80 E4 97 D0 12 20 00"),
      Golden<SCFightEnd>(
          "lost wave, star flags one field each",
          [](auto& m) {
            m.setEFightEnd(EFightEnd::EndLose);
            m.setTmEnd(1'700'000'090'000);
            m.setNumCur(1);
            // Each element gets its own tag, so the false one is still written: 20 01 20 00.
            // Dropping it would lose the place of a star that was not won.
            m.stars() = {true, false};
            m.setTimes(61500);
          },
          "08 02 10 90 8F 9B FF BC 31 18 01 20 01 20 00 28 BC E0 03"),
      Golden<CSFightSpeed>(
          "gear 2 in a team bounty",
          [](auto& m) {
            m.setBattleKey("k");
            // The enum goes out as its number in a varint: AD 02 is 2 * 128 + 45 = 301.
            m.setEStageType(EStageType::STBounty);
            m.setESpeedGear(ESpeedGear::ESG_G2);
          },
          "0A 01 6B 10 AD 02 18 02"),
      Golden<CSFightStart>(
          "first wave request", [](auto&) {}, ""),
      // The running wave and the walk.
      Golden<SCBattlePos>(
          "stored position at a reached battle zone, field 1 skipped",
          [](auto& m) {
            m.setDBattlePos(Make<DBattlePos>([](auto& p) {
              p.setPoint(3);
              p.setPosPct(100);
            }));
          },
          "12 04 08 03 10 64"),
      Golden<CSBattlePosUpdate>(
          "half way, field 1 skipped",
          [](auto& m) {
            m.setDBattlePos(Make<DBattlePos>([](auto& p) {
              p.setPoint(2);
              p.setPosPct(50);
            }));
            m.setBattleKey("t");
          },
          "12 04 08 02 10 32 1A 01 74"),
      Golden<SCFightSkillHurt>(
          "skill use with a critical hurt and two buffs",
          [](auto& m) {
            m.setSkillSN(9001);
            m.setEPosType(EPosType::Pos1);
            m.setDCardAnger(Make<DCardAnger>([](auto& a) {
              a.setCardSN(11);
              a.setAngerCur(50);
            }));
            m.dHurt().push_back(Make<DHurt>([](auto& h) {
              h.setEPosType(EPosType::Pos12);
              h.setIsCrit(true);
              // For -1000 the low seven bits are 24, which with the continuation bit give 98, and
              // the sign fills the rest up to ten bytes. Two such values make up most of the
              // record's 1A = 26 bytes: 2 + 2 + 11 + 11. Its field 2 is not set and leaves no
              // trace.
              h.setHurt(-1000);
              h.setHurtReal(-1000);
            }));
            m.dBuffs().push_back(Make<DBuffs>([](auto& b) {
              b.setEPosType(EPosType::Pos12);
              b.buffSN() = {7, 8};
            }));
          },
          "08 A9 46 10 01 1A 04 08 0B 10 32 22 1A 08 0C 18 01 20 98 F8 FF FF FF FF FF FF FF 01 28 98 F8 FF "
          "FF FF "
          "FF FF FF FF 01 2A 06 08 0C 10 07 10 08"),
      // Arena.
      Golden<CSArenaFightEnter>(
          "from the deploy screen: no stage index on the wire", [](auto& m) { m.setArenaSn(3); }, "08 03"),
      Golden<CSArenaFightEnter>(
          "next fight after stage 0",
          [](auto& m) {
            m.setArenaSn(3);
            // Compare the case before: a stage index that was not set leaves the field out
            // altogether, whereas a set one is written as 10 01.
            m.setStageIdx(1);
          },
          "08 03 10 01"),
      Golden<DArenaHuman>(
          "fields 2 and 3 skipped",
          [](auto& m) {
            m.setDHumanBase(Make<DHumanBase>([](auto& b) { b.setHumanId(9); }));
            m.setPassArenaSn(4);
            m.setPassArenaTime(1'700'000'000'000);
          },
          "0A 02 18 09 20 04 28 80 D0 95 FF BC 31"),
      Golden<SCArenaRank>(
          "unranked row and the own entry outside the ranked places",
          [](auto& m) {
            m.setRankPage(1);
            m.setMaxPage(3);
            // Rank 0 is set and therefore written as 10 00. Without it the row would be an empty
            // record, and a reader could not tell a rank of 0 from a missing one.
            m.dArenaRank().push_back(Make<DArenaRank>([](auto& r) { r.setRank(0); }));
            m.setSelfRank(Make<DArenaRank>([](auto& r) {
              // The own entry is 0F = 15 bytes: four for the arena record, then the tag and the
              // ten bytes of rank -1.
              r.setDArenaHuman(Make<DArenaHuman>([](auto& h) { h.setPassArenaSn(4); }));
              r.setRank(-1);
            }));
          },
          "08 01 10 03 1A 02 10 00 22 0F 0A 02 20 04 10 FF FF FF FF FF FF FF FF FF 01"),
      // Fight summary records.
      Golden<DFightHuman>(
          "as the client builds it: no field 21 or 22, the position at 20",
          [](auto& m) {
            m.setDHumanBase(Make<DHumanBase>([](auto& b) { b.setHumanId(5); }));
            // Field 20 needs a tag of two bytes: 20 * 8 + 2 = 162, written as A2 01. Field numbers
            // up to 15 fit in one byte.
            m.setDHumanPos(Make<DHumanPos>([](auto& p) { p.setId(5); }));
          },
          "0A 02 18 05 A2 01 02 08 05"),
      Golden<DPropFight>(
          "HpCur", [](auto& m) { m.setHpCur(7); }, "10 07"),
      Golden<DCombatVerify>(
          "punishment", [](auto& m) { m.setType(ERewardPunish::Punish); }, "08 02"),
      // Team records and messages.
      Golden<DTeam>(
          "dig team address",
          [](auto& m) {
            m.setTeamSrvSn(1);
            m.setTeamSrvIdx(2);
            m.setTeamID("t1");
            // 1234 is 9 * 128 + 82, hence D2 09.
            m.setTeamSN(1234);
            m.setETeamPlay(ETeamPlay::ETP_Dig);
            m.setTeamPlaySN(1);
            m.setStageSn(0);
          },
          "08 01 10 02 1A 02 74 31 20 D2 09 28 02 30 01 38 00"),
      Golden<DTeamData>(
          "place flags, then fighters and waves after the gap of 4 to 9",
          [](auto& m) {
            // Two elements of field 3, then field 10 with tag 52 and field 11 with tag 5A. The gap
            // between them costs no bytes.
            m.isEnableJoin() = {true, false};
            m.dHumanPos().push_back(Make<DHumanPos>([](auto& p) { p.setId(7); }));
            m.dMonsters().push_back(Make<DMonsters>([](auto& w) { w.setNum(1); }));
          },
          "18 01 18 00 52 02 08 07 5A 02 08 01"),
      Golden<DMemberInfo>(
          "ready leader with counts, the dig tool after the gap at 9",
          [](auto& m) {
            m.setIsLeader(true);
            m.setEMemberStatus(EMemberStatus::EMS_Ready);
            m.setRewardTimes(2);
            m.setFightTimes(3);
            // Tag 50 is field 10. Renumbering it to close the gap would give 48 and no longer
            // match the fixed bytes.
            m.setDigTool(3);
          },
          "18 01 30 01 38 02 40 03 50 03"),
      Golden<SCTeamName>(
          "open team: the password set to empty text",
          [](auto& m) {
            m.setResultCode(0);
            m.setTeamName("Crew");
            m.setTeamPWD("");
          },
          "08 00 12 04 43 72 65 77 1A 00"),
      Golden<CSTeamLeave>(
          "leave", [](auto&) {}, ""),
      // Team dig.
      Golden<DDigSite>(
          "site 0 entered",
          [](auto& m) {
            m.setSite(0);
            m.setEDigSite(EDigSite::EDS_Enter);
          },
          "08 00 10 02"),
      Golden<SCTeamDigBox>(
          "the box: own drops and a member's weapon",
          [](auto& m) {
            // Nothing is written for field 1, so the bytes start at field 2.
            m.setIsDigBox(true);
            m.setSitePos(4);
            m.setHumanId(7);
            m.setDSelfDigBox(Make<DSelfDigBox>([](auto& s) {
              s.dProduce().push_back(Make<DProduce>([](auto& p) {
                p.setSn(2);
                p.setNum(1);
              }));
            }));
            m.dTeamDigBox().push_back(Make<DTeamDigBox>([](auto& t) {
              t.setHumanId(7);
              // The weapon's number is in field 2 of its record: 10 32 is the value 50, while the
              // 32 further left is the tag of field 6.
              t.dWeaponInfo().push_back(Make<DWeaponInfo>([](auto& w) { w.setWeaponSn(50); }));
            }));
          },
          "10 01 18 04 20 07 2A 06 0A 04 08 02 10 01 32 06 08 07 12 02 10 32"),
      Golden<DDigStatus>(
          "digging a hole without the box",
          [](auto& m) {
            m.setHumanId(7);
            m.setTeamSN(12);
            m.setDigTool(2);
            m.setIsLeader(true);
            m.setIsEnterSite(true);
            m.setIsDigging(true);
            // Set to false on purpose, so 38 00 is on the wire; leaving the setter out would drop
            // the field.
            m.setIsDigBox(false);
          },
          "08 07 10 0C 18 02 20 01 28 01 30 01 38 00"),
      // Team bounty.
      Golden<CSTeamBountyTimes>(
          "multiple 2, five fights: fields 1 and 2",
          [](auto& m) {
            m.setRewardTimes(2);
            m.setFightTimes(5);
          },
          "08 02 10 05"),
      Golden<SCTeamBountyTimes>(
          "the same counts answered: fields 2 and 3",
          [](auto& m) {
            m.setResultCode(0);
            // The result code holds field 1 in the answer and moves both counts up by one, so
            // bytes of one direction must not be decoded with the class of the other.
            m.setRewardTimes(2);
            m.setFightTimes(5);
          },
          "08 00 10 02 18 05"),
      Golden<SCTeamBountyFightEnd>(
          "win set explicitly, a member's damage negative",
          [](auto& m) {
            m.setEFightEnd(EFightEnd::EndWin);
            m.dMemberHurt().push_back(Make<DMemberHurt>([](auto& h) {
              h.setId(7);
              // -300 leaves 84 in its low seven bits, hence D4, then FD and sign bytes up to ten.
              // With the tag and the id's two bytes the record is 0D = 13 bytes.
              h.setHurt(-300);
            }));
          },
          "08 01 12 0D 08 07 10 D4 FD FF FF FF FF FF FF FF 01"),
      // Instance place.
      Golden<SCInstPlaceEnd>(
          "earning time in 32 bits", [](auto& m) { m.setTime(3'600'000); }, "08 80 DD DB 01"),
      Golden<SCInstPlaceTimeEnd>(
          "full time in 64 bits", [](auto& m) { m.setTime(5'000'000'000); }, "08 80 E4 97 D0 12"),
      Golden<DCPEarnings>(
          "partner's share",
          [](auto& m) {
            m.setCpName("cp");
            m.drops().push_back(Make<DProduce>([](auto& p) {
              p.setSn(2);
              p.setNum(500);
            }));
            m.setUuid("u1");
          },
          "12 02 63 70 1A 05 08 02 10 F4 03 2A 02 75 31"),
      // Public-scene stage.
      Golden<CSStageSwitch>(
          "to the town",
          [](auto& m) {
            m.setDStageTo(Make<DStage>([](auto& s) {
              s.setEStage(EStage::StageTown);
              s.setStageSn(0);
            }));
          },
          "0A 04 08 02 10 00"),
      Golden<CSStageMove>(
          "tap-to-move target at (0.125, -0.125), no direction",
          [](auto& m) {
            m.setDStageMove(Make<DStageMove>([](auto& s) {
              // The wire holds whole numbers. The label's 0.125 appears as 12 and -0.125 as -12,
              // which fits hundredths with the remainder cut off toward zero. The negative part
              // takes ten bytes, so the vector alone is 13 bytes long.
              s.setPos(Vector(12, -12));
              s.setIsStop(true);
              s.setMoveType(2);
            }));
          },
          "0A 13 0A 0D 08 0C 10 F4 FF FF FF FF FF FF FF FF 01 18 01 20 02"),
      Golden<SCStageMove>(
          "two steps, oldest first",
          [](auto& m) {
            m.setId(7);
            // The first step sets only the x of its position, and the second adds a direction and
            // a false stop flag. The expected bytes therefore show a short record of 4 bytes
            // beside one of 13, in the order they were added.
            m.dStageMove().push_back(Make<DStageMove>([](auto& s) { s.setPos(Vector(100)); }));
            m.dStageMove().push_back(Make<DStageMove>([](auto& s) {
              s.setPos(Vector(200));
              s.setDir(Vector(100, 0));
              s.setIsStop(false);
            }));
          },
          "08 07 12 04 0A 02 08 64 12 0D 0A 03 08 C8 01 12 04 08 64 10 00 18 00"),
      Golden<SCStageHumanDisappear>(
          "ids one field each",
          [](auto& m) {
            // One tag per id: 08 01, then 08 AC 02, as 300 is 2 * 128 + 44.
            m.id() = {1, 300};
          },
          "08 01 08 AC 02"),
      Golden<SCStageNPCDisappear>(
          "NPC text ids",
          [](auto& m) {
            m.id() = {"a", "b"};
          },
          "0A 01 61 0A 01 62"),
      // Town.
      Golden<CSEnterNPCFight>(
          "town thief",
          [](auto& m) {
            m.setNpcId("n1");
            m.setActNpcSn(3);
          },
          "0A 02 6E 31 10 03"),
      Golden<CSEnterNPCFight>(
          "required text never set is not written, the required number is", [](auto&) {}, "10 00"),
      Golden<SCUpdateTownStatus>(
          "closed", [](auto& m) { m.setStatus(ETownStatus::ETownClose); }, "08 01"),
      Golden<DRole>(
          "fashion fields after the gap of 12 to 19",
          [](auto& m) {
            m.setId(7);
            m.setHonourLv(2);
            // Field 20 gives the tag A0 01 and field 24, the clothes, gives C0 01, each two bytes
            // long.
            m.setFashionShow(true);
            m.setEquipClothesSn(9);
          },
          "08 07 58 02 A0 01 01 C0 01 09"),
      Golden<DTownHuman>(
          "field 3 skipped",
          [](auto& m) {
            m.setStageSnChallenge(305);
            m.setCurHumanBroId(8);
          },
          "20 B1 02 28 08"),
  });
}

TEST(FightGoldenMessages, DecodedValuesReadAsSent) {
  SCFightEnter enter;
  // The bytes are those of the entry case in the test above, read here through the getters, so
  // that a mistake made alike in writing and reading would still show.
  ASSERT_TRUE(enter
                  .Decode(Bytes("08 00 12 02 62 6B 18 B1 02 2A 02 08 07 32 07 08 01 12 03 08 B9 17 38 00 40 "
                                "02 50 90 BF 05 60 04 68 01"))
                  .ok());
  EXPECT_EQ(enter.battleKey(), "bk");
  // With field 4 absent the getter answers with its default, SMPlace. Only typeSpecified tells
  // that apart from a type that was sent.
  EXPECT_FALSE(enter.typeSpecified());
  EXPECT_EQ(enter.type(), EStageMonsterType::SMPlace);
  ASSERT_EQ(enter.dMonsters().size(), 1u);
  ASSERT_EQ(enter.dMonsters()[0]->dMonsterPos().size(), 1u);
  EXPECT_EQ(enter.dMonsters()[0]->dMonsterPos()[0]->sn(), 3001);
  EXPECT_EQ(enter.numCur(), 2);
  EXPECT_EQ(enter.tmRemain(), 90000);
  EXPECT_EQ(enter.eSpeedGear(), ESpeedGear::ESG_G1);

  // Only the low 32 bits of a player's hp, all 64 of a monster's.
  DHumanPos player;
  ASSERT_TRUE(player.Decode(Bytes("18 80 E4 97 D0 12")).ok());
  // 5,000,000,000 - 4,294,967,296 = 705,032,704: the upper bits are dropped and decoding still
  // succeeds, without an error or a clamp to the largest value.
  EXPECT_EQ(player.hpMax(), 705'032'704);
  DMonsterPos monster;
  ASSERT_TRUE(monster.Decode(Bytes("18 80 E4 97 D0 12")).ok());
  EXPECT_EQ(monster.hpMax(), 5'000'000'000);

  // The same bytes give the bounty counts their own numbers in each direction.
  CSTeamBountyTimes request;
  ASSERT_TRUE(request.Decode(Bytes("10 02 18 05")).ok());
  // Field 1 is absent, so the reward count reads as 0, and field 2 carries the fight count here.
  // Field 3 does not belong to the request, but it is kept in the extension object and does not
  // make decoding fail.
  EXPECT_EQ(request.rewardTimes(), 0);
  EXPECT_EQ(request.fightTimes(), 2);
  ASSERT_NE(request.extensionObject(), nullptr) << "field 3 is no member of the request";
  SCTeamBountyTimes answer;
  ASSERT_TRUE(answer.Decode(Bytes("10 02 18 05")).ok());
  EXPECT_EQ(answer.rewardTimes(), 2);
  EXPECT_EQ(answer.fightTimes(), 5);

  SCTeamDigBox box;
  ASSERT_TRUE(box.Decode(Bytes("10 01 18 04 20 07 2A 06 0A 04 08 02 10 01 32 06 08 07 12 02 10 32")).ok());
  ASSERT_NE(box.dSelfDigBox(), nullptr);
  EXPECT_EQ(box.dSelfDigBox()->dProduce()[0]->num(), 1);
  EXPECT_EQ(box.dTeamDigBox()[0]->dWeaponInfo()[0]->weaponSn(), 50);

  CSStageMove move;
  ASSERT_TRUE(move.Decode(Bytes("0A 13 0A 0D 08 0C 10 F4 FF FF FF FF FF FF FF FF 01 18 01 20 02")).ok());
  ASSERT_NE(move.dStageMove(), nullptr);
  // All ten bytes of the varint are needed to get the sign back. The direction was not sent, so it
  // reads as null and not as a vector of zeros.
  EXPECT_EQ(move.dStageMove()->pos()->y(), -12);
  EXPECT_EQ(move.dStageMove()->dir(), nullptr);
  EXPECT_EQ(move.dStageMove()->moveType(), 2);
}

}  // namespace
}  // namespace pb

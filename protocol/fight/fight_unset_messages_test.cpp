// What the fight, arena, team, dig, bounty, instance place, stage and town classes read while a member is
// unset or absent from a body: unset values that are not zero, field numbers the classes skip, absent
// records.
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include "protocol/core/message_cases.h"
#include "protocol/core/test_bytes.h"
#include "protocol/fight/arena.msg.h"
#include "protocol/fight/bounty.msg.h"
#include "protocol/fight/dig.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/fight_summary.msg.h"
#include "protocol/fight/stage.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/fight/town.msg.h"

namespace pb {
namespace {

using test::Bytes;
using test::Gap;
using test::Hex;
using test::UnsetEnum;

TEST(FightUnsetMessages, UnsetEnumerationReadsItsFirstDeclaredValue) {
  // Each row gives the getter, the flag's getter and setter, the value read while unset and the
  // expected bytes. In 20 01 the tag 20 is field 4 as a varint and 01 the value; in 10 65 the
  // value is hex 65, or 101. For the entry kind the required flag's zero stands in front, as 08 00
  // before 18 01.
  test::ExpectUnsetEnums({
      // Not zero.
      UnsetEnum("team status", &DTeamInfo::eTeamStatus, &DTeamInfo::eTeamStatusSpecified,
                &DTeamInfo::setETeamStatusSpecified, ETeamStatus::ETS_Ready, "20 01"),
      UnsetEnum("dig site state", &DDigSite::eDigSite, &DDigSite::eDigSiteSpecified,
                &DDigSite::setEDigSiteSpecified, EDigSite::EDS_Null, "10 01"),
      UnsetEnum("bounty fight end", &SCTeamBountyFightEnd::eFightEnd,
                &SCTeamBountyFightEnd::eFightEndSpecified, &SCTeamBountyFightEnd::setEFightEndSpecified,
                EFightEnd::EndWin, "08 01"),
      UnsetEnum("speed request's stage type: 101 beside the required key", &CSFightSpeed::eStageType,
                &CSFightSpeed::eStageTypeSpecified, &CSFightSpeed::setEStageTypeSpecified,
                EStageType::STSmall, "10 65"),
      UnsetEnum("entry kind beside the required flag", &CSFightEnter::type, &CSFightEnter::typeSpecified,
                &CSFightEnter::setTypeSpecified, EStageMonsterType::SMPlace, "08 00 18 01"),
      UnsetEnum("fighter state", &SCFightStateChange::eStateType, &SCFightStateChange::eStateTypeSpecified,
                &SCFightStateChange::setEStateTypeSpecified, EStateType::StateStun, "10 01"),
      UnsetEnum("combat adjustment", &DCombatVerify::type, &DCombatVerify::typeSpecified,
                &DCombatVerify::setTypeSpecified, ERewardPunish::Reward, "08 01"),
      // Zero.
      UnsetEnum("member state", &DMemberInfo::eMemberStatus, &DMemberInfo::eMemberStatusSpecified,
                &DMemberInfo::setEMemberStatusSpecified, EMemberStatus::EMS_Null, "30 00"),
      UnsetEnum("team activity", &DTeam::eTeamPlay, &DTeam::eTeamPlaySpecified, &DTeam::setETeamPlaySpecified,
                ETeamPlay::ETP_Null, "28 00"),
      UnsetEnum("speed gear", &SCFightSpeed::eSpeedGear, &SCFightSpeed::eSpeedGearSpecified,
                &SCFightSpeed::setESpeedGearSpecified, ESpeedGear::ESG_G0, "08 00 10 00"),
      UnsetEnum("stage fight kind", &SCFightStageEntry::eStageFightType,
                &SCFightStageEntry::eStageFightTypeSpecified, &SCFightStageEntry::setEStageFightTypeSpecified,
                EStageFightType::StageFightNone, "08 00"),
      UnsetEnum("stage kind", &DStage::eStage, &DStage::eStageSpecified, &DStage::setEStageSpecified,
                EStage::StageNone, "08 00"),
      UnsetEnum("leave state", &SCTeamLeave::eMemberStatus, &SCTeamLeave::eMemberStatusSpecified,
                &SCTeamLeave::setEMemberStatusSpecified, EMemberStatus::EMS_Null, "18 00"),
  });

  // A required enumeration starts at number 0 even where its enumeration has none, and is always written.
  SCFightEnd end;
  // Compared as a number because no declared value of this enumeration could be named here.
  EXPECT_EQ(static_cast<int>(end.eFightEnd()), 0);
  EXPECT_EQ(Hex(end.Serialize()), "08 00");
  SCUpdateTownStatus town;
  EXPECT_EQ(town.status(), ETownStatus::ETownOpen);
  EXPECT_EQ(Hex(town.Serialize()), "08 00");

  // A decoded member with only its base record reads as a plain member.
  DMemberInfo member;
  // 0A 02 opens the base record in field 1 with two bytes, 18 07, so the member's other fields are
  // absent.
  ASSERT_TRUE(member.Decode(Bytes("0A 02 18 07")).ok());
  EXPECT_FALSE(member.isLeader());
  EXPECT_FALSE(member.isHelp());
  EXPECT_EQ(member.eMemberStatus(), EMemberStatus::EMS_Null);
  EXPECT_EQ(member.rewardTimes(), 0);
  EXPECT_EQ(member.fightTimes(), 0);
  EXPECT_EQ(member.digTool(), 0);
}

// A number inside a gap is no member: it lands in the extension holder and is written again after the
// declared fields, which keep their own numbers.
TEST(FightUnsetMessages, NumbersInsideTheGapsGoToTheExtensionHolder) {
  // Each row gives the bytes read, the number that is skipped and the bytes written back. 4A 00 52
  // 02 08 07 holds field 9 and then field 10; field 10 is declared, so it is written first and 4A
  // 00 moves to the end. From field 16 on the tag takes two bytes: A2 01 is field 20 with a
  // length, 98 01 is field 19 as a varint.
  test::ExpectGaps({
      Gap<DTeamData>("team field 4 after the place flags", "18 01 20 01", 4, "18 01 20 01"),
      Gap<DTeamData>("team field 9 before the fighters", "4A 00 52 02 08 07", 9, "52 02 08 07 4A 00"),
      Gap<DMemberInfo>("member field 5 between help and state", "20 01 28 05 30 02", 5, "20 01 30 02 28 05"),
      Gap<DMemberInfo>("member field 9 before the dig tool", "48 01 50 03", 9, "50 03 48 01"),
      Gap<DFightHuman>("fighter field 4", "22 00 A2 01 02 08 05", 4, "A2 01 02 08 05 22 00"),
      Gap<DFightHuman>("fighter field 19", "98 01 07 A2 01 00", 19, "A2 01 00 98 01 07"),
      Gap<DArenaHuman>("arena player field 2", "10 05 20 04", 2, "20 04 10 05"),
      Gap<DArenaHuman>("arena player field 3", "1A 01 61 28 01", 3, "28 01 1A 01 61"),
      Gap<DRole>("online role field 12", "60 01 A0 01 01", 12, "A0 01 01 60 01"),
      Gap<DRole>("online role field 19", "98 01 09 58 02", 19, "58 02 98 01 09"),
      Gap<SCBattlePos>("stored position field 1", "08 03 12 02 08 03", 1, "12 02 08 03 08 03"),
      Gap<CSBattlePosUpdate>("position report field 1", "0A 01 78 1A 01 74", 1, "1A 01 74 0A 01 78"),
      Gap<DTownHuman>("town role field 3", "18 01 20 05", 3, "20 05 18 01"),
  });

  // 5A is field 11, so the positions in 10 and the monsters in 11 are read from their own numbers
  // although 9 comes before them and is skipped.
  DTeamData team;
  ASSERT_TRUE(team.Decode(Bytes("4A 00 52 02 08 07 5A 02 08 02")).ok());
  ASSERT_EQ(team.dHumanPos().size(), 1u);
  EXPECT_EQ(team.dHumanPos()[0]->id(), 7);
  ASSERT_EQ(team.dMonsters().size(), 1u);
  EXPECT_EQ(team.dMonsters()[0]->num(), 2);

  DMemberInfo member;
  // Field 9 holds 1 and field 10 holds 3, so a digTool of 3 shows that the skipped number did not
  // slide into it.
  ASSERT_TRUE(member.Decode(Bytes("48 01 50 03")).ok());
  EXPECT_EQ(member.digTool(), 3);

  DFightHuman human;
  // The 7 under field 19 surfaces in neither the cards nor the weapon; the position comes from
  // field 20, whose two bytes give the id 5.
  ASSERT_TRUE(human.Decode(Bytes("98 01 07 A2 01 02 08 05")).ok());
  ASSERT_NE(human.dHumanPos(), nullptr);
  EXPECT_EQ(human.dHumanPos()->id(), 5);
  EXPECT_TRUE(human.dCardEducate().empty());
  EXPECT_EQ(human.dWeaponEducate(), nullptr);

  DRole role;
  // Field 12 carries 1 and is skipped, so honourLv stays 0, while field 20 sets fashionShow.
  ASSERT_TRUE(role.Decode(Bytes("60 01 A0 01 01")).ok());
  EXPECT_TRUE(role.fashionShow());
  EXPECT_EQ(role.honourLv(), 0);

  SCBattlePos stored;
  // The leading 08 03 is the skipped field 1. The point of 3 comes from the record in field 2,
  // which has no posPct, so that reads 0.
  ASSERT_TRUE(stored.Decode(Bytes("08 03 12 02 08 03")).ok());
  ASSERT_NE(stored.dBattlePos(), nullptr);
  EXPECT_EQ(stored.dBattlePos()->point(), 3);
  EXPECT_EQ(stored.dBattlePos()->posPct(), 0);
}

TEST(FightUnsetMessages, AnAbsentRecordStaysAbsent) {
  // No position, no direction: not the zero vector.
  DStageMove step;
  ASSERT_TRUE(step.Decode(Bytes("18 01")).ok());
  EXPECT_EQ(step.pos(), nullptr);
  EXPECT_EQ(step.dir(), nullptr);
  EXPECT_EQ(Hex(step.Serialize()), "18 01");

  // A sender that wants the zero vector sets a record without members.
  step.setPos(std::make_shared<DVector2>());
  // 0A 00 is field 1 with a length of zero: the record is there although it has no members.
  EXPECT_EQ(Hex(step.Serialize()), "0A 00 18 01");
  DStageMove zero;
  ASSERT_TRUE(zero.Decode(step.Serialize()).ok());
  ASSERT_NE(zero.pos(), nullptr);
  // The decoded record exists while its x is unset, so a reader has to test the pointer to tell an
  // absent vector from a zero one.
  EXPECT_FALSE(zero.pos()->xSpecified());

  SCStagePullTo pull;
  // An empty body is accepted and leaves the position null.
  ASSERT_TRUE(pull.Decode("").ok());
  EXPECT_EQ(pull.pos(), nullptr);
  SCStageSwitch confirmed;
  ASSERT_TRUE(confirmed.Decode(Bytes("10 05")).ok());
  EXPECT_EQ(confirmed.dStageTo(), nullptr);
  SCTeamInfo noTeam;
  ASSERT_TRUE(noTeam.Decode(Bytes("18 01")).ok());
  EXPECT_EQ(noTeam.dTeamData(), nullptr);
  EXPECT_TRUE(noTeam.isLogin());

  // Unset texts read empty and report unset; an empty text sent is set.
  DTeamInfo info;
  // 12 01 61 is field 2 with one byte, the name a; 1A 00 is field 3 with a length of zero, which
  // counts as sent.
  ASSERT_TRUE(info.Decode(Bytes("12 01 61 1A 00")).ok());
  EXPECT_EQ(info.teamName(), "a");
  EXPECT_TRUE(info.teamPWDSpecified());
  EXPECT_EQ(info.teamPWD(), "");
  EXPECT_EQ(info.dTeam(), nullptr);
}

}  // namespace
}  // namespace pb

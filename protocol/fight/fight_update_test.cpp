// The copy-merge of the team and dig records: which members each Update copies, and that a replaced list
// shares the target's element objects.
#include <gtest/gtest.h>

#include "protocol/fight/dig.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/team_records.msg.h"

namespace pb {
namespace {

// Two separate objects with nothing set: they are equal in content, so the tests below can tell
// them apart by pointer alone.
template <class T>
std::vector<std::shared_ptr<T>> Two() {
  return {std::make_shared<T>(), std::make_shared<T>()};
}

TEST(FightUpdate, TeamDataReplacesNonEmptyListsWithTheTargetsElements) {
  // The own lists are longer than the target's, two against one and four flags against one, so an
  // append or an element-wise merge would leave the wrong size. The target's monster list stays
  // empty, so the own one must survive.
  DTeamData own;
  own.setDTeamInfo(std::make_shared<DTeamInfo>());
  const auto ownInfo = own.dTeamInfo();
  own.dMemberInfo() = Two<DMemberInfo>();
  own.isEnableJoin() = {true, true, true, true};
  own.dHumanPos() = Two<DHumanPos>();
  const auto ownMonsters = Two<DMonsters>();
  own.dMonsters() = ownMonsters;

  DTeamData target;
  target.setDTeamInfo(std::make_shared<DTeamInfo>());
  target.dMemberInfo() = {std::make_shared<DMemberInfo>()};
  target.isEnableJoin() = {false};
  target.dHumanPos() = {std::make_shared<DHumanPos>()};

  own.UpdateDTeamData(target);
  EXPECT_EQ(own.dTeamInfo(), ownInfo) << "the record is not copied";
  ASSERT_EQ(own.dMemberInfo().size(), 1u);
  EXPECT_EQ(own.dMemberInfo()[0], target.dMemberInfo()[0]) << "the same object, not a copy";
  EXPECT_EQ(own.isEnableJoin(), std::vector<bool>{false});
  ASSERT_EQ(own.dHumanPos().size(), 1u);
  EXPECT_EQ(own.dHumanPos()[0], target.dHumanPos()[0]);
  EXPECT_EQ(own.dMonsters(), ownMonsters) << "an empty list cannot clear one";
}

TEST(FightUpdate, TeamInfoMemberAndMemberInfoCopyWhatIsSetButNoRecord) {
  DTeamInfo info;
  info.setDTeam(std::make_shared<DTeam>());
  const auto address = info.dTeam();
  info.setTeamName("old");
  info.setTeamPWD("1234");
  info.setETeamStatus(ETeamStatus::ETS_Start);
  info.setTeamTimes(3);
  info.dMember() = Two<DMember>();
  const auto members = info.dMember();

  DTeamInfo target;
  target.setDTeam(std::make_shared<DTeam>());
  // An empty text and a zero count as set once their setters have run, so they replace 1234 and 3.
  // The name and status are not set on the target and keep their old values.
  target.setTeamPWD("");
  target.setTeamTimes(0);
  info.UpdateDTeamInfo(target);
  EXPECT_EQ(info.dTeam(), address);
  EXPECT_EQ(info.teamName(), "old");
  EXPECT_TRUE(info.teamPWDSpecified());
  EXPECT_EQ(info.teamPWD(), "");
  EXPECT_EQ(info.eTeamStatus(), ETeamStatus::ETS_Start);
  EXPECT_EQ(info.teamTimes(), 0);
  // The target lists no members, so the two own ones stay.
  EXPECT_EQ(info.dMember(), members);

  DMemberInfo member;
  member.setDHumanBase(std::make_shared<DHumanBase>());
  const auto base = member.dHumanBase();
  member.setIsLeader(true);
  member.setRewardTimes(4);
  DMemberInfo change;
  change.setDHumanBase(std::make_shared<DHumanBase>());
  change.setDModel(std::make_shared<DModel>());
  change.setIsLeader(false);
  change.setEMemberStatus(EMemberStatus::EMS_Leave);
  change.setDigTool(2);
  member.UpdateDMemberInfo(change);
  EXPECT_EQ(member.dHumanBase(), base);
  // A record is skipped even when the member has none of its own: the change's model is not taken
  // over.
  EXPECT_EQ(member.dModel(), nullptr);
  EXPECT_FALSE(member.isLeader());
  EXPECT_EQ(member.eMemberStatus(), EMemberStatus::EMS_Leave);
  EXPECT_EQ(member.rewardTimes(), 4);
  EXPECT_EQ(member.digTool(), 2);

  DMember listed;
  listed.setIsLeader(true);
  DMember listedChange;
  listedChange.setDHumanBase(std::make_shared<DHumanBase>());
  listed.UpdateDMember(listedChange);
  // The change leaves isLeader unset, and an unset flag must not overwrite the true.
  EXPECT_TRUE(listed.isLeader());
  EXPECT_EQ(listed.dHumanBase(), nullptr);
}

TEST(FightUpdate, DigBoxLeavesTheOwnBoxAndTakesTheTeamsEntries) {
  SCTeamDigBox box;
  box.setDSelfDigBox(std::make_shared<DSelfDigBox>());
  const auto self = box.dSelfDigBox();
  box.setSitePos(1);

  // sitePos is left unset here, so the 1 in box stays, while the flag and the list are taken over.
  SCTeamDigBox target;
  target.setDSelfDigBox(std::make_shared<DSelfDigBox>());
  target.setIsDigBox(true);
  target.dTeamDigBox() = Two<DTeamDigBox>();
  box.UpdateSCTeamDigBox(target);
  EXPECT_EQ(box.dSelfDigBox(), self);
  EXPECT_TRUE(box.isDigBox());
  EXPECT_EQ(box.sitePos(), 1);
  // Vectors of shared pointers compare by address, so this holds only if the elements themselves
  // are shared.
  EXPECT_EQ(box.dTeamDigBox(), target.dTeamDigBox());
  ASSERT_EQ(box.dTeamDigBox().size(), 2u);
  EXPECT_EQ(box.dTeamDigBox()[1], target.dTeamDigBox()[1]);
}

}  // namespace
}  // namespace pb

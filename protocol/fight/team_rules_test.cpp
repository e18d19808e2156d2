// The typed team number and who is shown a team's password.
#include "protocol/fight/team_rules.h"

#include <gtest/gtest.h>

namespace pb {
namespace {

TEST(TeamRules, ATypedTeamNumberIsDecimalDigitsWithinInt32) {
  struct Case {
    const char* typed;
    std::optional<std::int32_t> sn;
  };
  // The two numbers around the int32 limit show that 2147483647 is still accepted and one more is
  // not. The twenty-digit text would overflow even int64 if the limit were checked only after the
  // last digit.
  const Case cases[] = {
      {"1234", 1234},
      {" 42 ", 42},
      {"007", 7},
      {"0", 0},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-5", std::nullopt},
      {"+5", std::nullopt},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
      {"\xEF\xBC\x91", std::nullopt},  // a full-width digit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ParseTeamSn(c.typed), c.sn);
  }
}

// Builds a member with the two things the password rule looks at, its id and its leader flag. The
// base record has to be attached first, because the id is set through it.
std::shared_ptr<DMemberInfo> Member(std::int64_t id, bool leader) {
  auto member = std::make_shared<DMemberInfo>();
  member->setDHumanBase(std::make_shared<DHumanBase>());
  member->dHumanBase()->setHumanId(id);
  member->setIsLeader(leader);
  return member;
}

TEST(TeamRules, OnlyTheLeaderIsShownThePasswordAndOtherTeamsOnlyTellWhetherTheyAreLocked) {
  DTeamData team;
  team.setDTeamInfo(std::make_shared<DTeamInfo>());
  team.dTeamInfo()->setTeamPWD("1234");
  team.dMemberInfo() = {Member(7, false), Member(8, true), Member(9, false)};
  EXPECT_EQ(TeamPasswordShownTo(team, 8), "1234");
  EXPECT_EQ(TeamPasswordShownTo(team, 7), "");
  EXPECT_EQ(TeamPasswordShownTo(team, 10), "");
  // Index 1 is member 8. Only its leader flag changes, so the empty result below comes from the
  // flag and not from the id.
  team.dMemberInfo()[1]->setIsLeader(false);
  EXPECT_EQ(TeamPasswordShownTo(team, 8), "") << "a team without a leader shows it to no one";
  EXPECT_EQ(TeamPasswordShownTo(DTeamData(), 8), "");

  // A password never set and one set to empty text must both read as unlocked.
  DTeamInfo listed;
  EXPECT_FALSE(IsTeamLocked(listed));
  listed.setTeamPWD("");
  EXPECT_FALSE(IsTeamLocked(listed));
  listed.setTeamPWD("x");
  EXPECT_TRUE(IsTeamLocked(listed));
}

}  // namespace
}  // namespace pb

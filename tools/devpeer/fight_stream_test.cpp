/*
 * Pins down the exact names, times and members that FightWave and Rescale produce, mostly with one
 * shared striker whose numbers make the arithmetic easy to follow. The cases cover the normal
 * course of a wave, an empty wave, the refusals and the beat limit, and changes of speed. Nothing
 * waits for real time, because the start and the current time are plain arguments.
 */
#include "tools/devpeer/fight_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devpeer {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// With these values beat k falls at start + k × 1000, takes up to 150 hp, and the win follows 500
// after the last beat.
const Json kStriker = {{"ePosType", 11}, {"skillSn", 1}, {"everyMs", 1000}, {"hurt", 150}, {"endMs", 500}};

// Builds a wave from pairs of slot and hp, each monster at full hp. The num is 2, so that numCur
// in the end message can be told from a default of 0 or 1.
Json Wave(std::vector<std::pair<int, int>> slotsAndHp) {
  Json monsters = Json::array();
  for (const auto& [slot, hp] : slotsAndHp)
    monsters.push_back({{"sn", 1}, {"ePosType", slot}, {"hpMax", hp}, {"hpCur", hp}});
  return {{"num", 2}, {"dMonsterPos", monsters}};
}

// Joins name and time, as in "SCFightEnd@500", so that one matcher checks order and timing
// together.
std::vector<std::string> Names(const std::vector<StreamedMessage>& stream) {
  std::vector<std::string> names;
  for (const auto& message : stream) names.push_back(message.name + "@" + std::to_string(message.atMs));
  return names;
}

TEST(FightWave, HitsEveryStandingMonsterOnEachBeatUntilAllHaveFallenThenWins) {
  // 300 falls on the second beat, 200 on the second too (its last hit takes only the 50 left), 0 is not hit.
  const auto stream = FightWave(Wave({{1, 300}, {2, 200}, {3, 0}}), kStriker, 10'000);
  ASSERT_TRUE(stream) << stream.error();
  EXPECT_THAT(Names(stream.value()), ElementsAre("SCFightSkillHurt@11000", "SCFightSkillHurt@12000",
                                                 "SCFightDead@12000", "SCFightEnd@12500"));
  const Json& first = stream.value()[0].members;
  EXPECT_EQ(first["skillSN"], 1);
  EXPECT_EQ(first["ePosType"], 11);
  EXPECT_EQ(first["dHurt"], Json::parse(R"([{"ePosType": 1, "isHit": true, "hurt": -150, "hurtReal": -150},
                                            {"ePosType": 2, "isHit": true, "hurt": -150, "hurtReal": -150}])"));
  // The second monster had 200 − 150 = 50 hp left, so the second hit really takes 50.
  EXPECT_EQ(stream.value()[1].members["dHurt"][1]["hurtReal"], -50);
  EXPECT_EQ(stream.value()[2].members["dDeadInfo"],
            Json::parse(R"([{"ePosTypeDead": 1, "ePosTypeAtk": 11, "skillSn": 1},
                            {"ePosTypeDead": 2, "ePosTypeAtk": 11, "skillSn": 1}])"));
  EXPECT_EQ(stream.value()[3].members, Json::parse(R"({"eFightEnd": 1, "numCur": 2, "tmEnd": 12500})"));
}

TEST(FightWave, DeathsComeOnTheBeatThatFellsEachMonster) {
  const auto stream = FightWave(Wave({{1, 100}, {2, 600}}), kStriker, 0);
  ASSERT_TRUE(stream);
  EXPECT_THAT(
      Names(stream.value()),
      ElementsAre("SCFightSkillHurt@1000", "SCFightDead@1000", "SCFightSkillHurt@2000",
                  "SCFightSkillHurt@3000", "SCFightSkillHurt@4000", "SCFightDead@4000", "SCFightEnd@4500"));
  // After the first death only the other is hit.
  EXPECT_EQ(stream.value()[2].members["dHurt"].size(), 1u);
  // Slot 2 falls on beat 4, since 600 / 150 is exactly 4 with no extra beat for a remainder.
  EXPECT_EQ(stream.value()[5].members["dDeadInfo"][0]["ePosTypeDead"], 2);
}

TEST(FightWave, AWaveWithoutStandingMonstersIsWonAfterTheEndsDelay) {
  const auto stream = FightWave(Json::object(), kStriker, 0);
  ASSERT_TRUE(stream);
  EXPECT_THAT(Names(stream.value()), ElementsAre("SCFightEnd@500"));
  // An empty object has no num either, which reads as 0.
  EXPECT_EQ(stream.value()[0].members["numCur"], 0);
}

TEST(FightWave, RefusesAStrikerThatWouldNeverEndTheWave) {
  for (const Json& striker : {Json{{"hurt", 0}, {"everyMs", 1000}}, Json{{"hurt", 10}, {"everyMs", 0}},
                              Json{{"hurt", -5}, {"everyMs", 1000}}, Json::array()}) {
    SCOPED_TRACE(striker.dump());
    const auto stream = FightWave(Wave({{1, 100}}), striker, 0);
    ASSERT_FALSE(stream);
    EXPECT_THAT(stream.error(), HasSubstr("1 or more"));
  }
  // 100 beats are the most; 101 are refused, however large the hp.
  EXPECT_TRUE(FightWave(Wave({{1, 15'000}}), kStriker, 0));
  EXPECT_THAT(FightWave(Wave({{1, 15'001}}), kStriker, 0).error(), HasSubstr("more than 100 beats"));
  // This hp is the largest signed 64-bit number, so a beat count that rounded up by adding to it
  // would overflow.
  const Json huge =
      Json::parse(R"({"num": 1, "dMonsterPos": [{"ePosType": 1, "hpCur": 9223372036854775807}]})");
  EXPECT_FALSE(FightWave(huge, kStriker, 0));
}

TEST(FightWave, ASpeedChangePlaysWhatIsStillToComeFasterOrSlower) {
  const auto stream = FightWave(Wave({{1, 300}}), kStriker, 0);  // beats at 1000 and 2000, the end at 2500
  ASSERT_TRUE(stream);
  // At 1000 the first beat has gone; at 200 % the rest comes in half the time.
  const auto faster = Rescale(stream.value(), 1000, 100, 200);
  // The wait of the second beat shrinks from 1000 to 500 and that of the end from 1500 to 750,
  // both counted from 1000.
  EXPECT_THAT(Names(faster), ElementsAre("SCFightSkillHurt@1500", "SCFightDead@1500", "SCFightEnd@1750"));
  EXPECT_EQ(faster.back().members["tmEnd"], 1750);
  // Back from 200 % to 100 %, and a speed of 0 taken as 1.
  EXPECT_THAT(Names(Rescale(faster, 1500, 200, 100)), ElementsAre("SCFightEnd@2000"));
  // The speed 0 becomes 1, so the factor is 1 / 1 and the wait of 50 stays.
  EXPECT_THAT(Names(Rescale(faster, 1700, 1, 0)), ElementsAre("SCFightEnd@1750"));
}

}  // namespace
}  // namespace devpeer

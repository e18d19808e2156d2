/*
 * Drives FactionModule with server messages and checks what it keeps, which requests go out, which
 * events it raises, which red dots light and which dialogs or tips appear. The module is a
 * singleton shared by the tests, so the fixture loads the config tables, delivers the player's
 * snapshot and runs Init before a test, and clears the module afterwards. Info, Members and Boss
 * deliver the messages the cases build on, while Union, Member and Door make the records inside
 * them.
 */
#include "game/social/union/faction_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/config/conf_param.h"
#include "game/config/conf_union_boss.h"
#include "game/config/conf_union_position.h"
#include "game/config/loc_text.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int64_t kSelf = 1001;

std::shared_ptr<pb::DUnion> Union(std::int32_t id, std::string name = "Lions") {
  auto record = std::make_shared<pb::DUnion>();
  record->setUnionId(id);
  record->setName(std::move(name));
  record->setLevel(1);
  return record;
}

// The record's own union id is fixed at 7, whatever list it is put in. A false regular makes an
// applicant rather than a member, which lights the applications dot and keeps the entry out of the
// count of clothing needed.
std::shared_ptr<pb::DUnionMember> Member(std::int64_t humanId, std::int64_t bro = 0, std::int32_t bossExp = 0,
                                         std::int32_t contestExp = 0, bool regular = true) {
  auto member = std::make_shared<pb::DUnionMember>();
  member->setDHumanBase(std::make_shared<pb::DHumanBase>());
  member->dHumanBase()->setHumanId(humanId);
  member->setBroHumanId(bro);
  member->setBossAddExp(bossExp);
  member->setContestAddExp(contestExp);
  member->setIsRegulars(regular);
  member->setUnionId(7);
  return member;
}

// A pair is a monster's full and current hit points, in that order, and the pairs form a single
// wave. An empty list still gives a door with one wave but no hit points, the 0 of 0 case of the
// progress test.
std::shared_ptr<pb::DUnionBossDoor> Door(std::vector<std::pair<std::int64_t, std::int64_t>> hps) {
  auto door = std::make_shared<pb::DUnionBossDoor>();
  auto wave = std::make_shared<pb::DUnionMonsters>();
  for (auto [max, cur] : hps) {
    auto pos = std::make_shared<pb::DUnionMonsterPos>();
    pos->setDMonsterPos(std::make_shared<pb::DMonsterPos>());
    pos->dMonsterPos()->setHpMax(max);
    pos->dMonsterPos()->setHpCur(cur);
    wave->dUnionMonsterPos().push_back(pos);
  }
  door->dUnionMonsters().push_back(wave);
  return door;
}

// Keeps the group's order, so a comparison also checks who comes first in a pair.
std::vector<std::int64_t> Ids(const FactionModule::Members& group) {
  std::vector<std::int64_t> ids;
  for (const auto& member : group) ids.push_back(member->dHumanBase()->humanId());
  return ids;
}

// Hear comes after Init and lists the events the tests want recorded. The destructor runs Reset
// before DeInit so that the union and boss state of one test does not reach the next through the
// singleton.
class FactionModuleTest : public testing::WidgetsTest, protected testing::HeardEvents {
 protected:
  FactionModuleTest() : WidgetsTest({"MainUIPanel", "RescueTownBuyFightTimesPanel"}) {
    // From purchase 1 the price is 20, from purchase 5 it is 100.
    testing::LoadTable<ConfParam>("Param", R"([{"sn": "unionBossBuyParams", "value": "1;20|5;100"}])");
    // The captain's row lacks 1 and 4, which the assistant's has, so a test can tell rights read
    // from this table from rights that merely rise with the post.
    testing::LoadTable<ConfUnionPosition>("UnionPosition", R"([
      {"sn": 0, "name": "Member", "rights": []}, {"sn": 1, "name": "Elite", "rights": [1]},
      {"sn": 2, "name": "Assistant", "rights": [1, 2, 3, 4, 5]}, {"sn": 3, "name": "Captain", "rights": [2, 3, 5]}])");
    // Two counting doors and one without a map.
    testing::LoadTable<ConfUnionBoss>("UnionBoss", R"([{"sn": 1, "seq": 2, "confUnionBosssub2": [
      {"doorMapSn": 11}, {"doorName": "Hall", "doorMapSn": 0}, {"doorMapSn": 12}]}])");
    Deliver(testing::Snapshot(kSelf, 2));
    faction.Init();
    Hear({GameEvent::Union_InfoChange, GameEvent::Union_MemberChange, GameEvent::Union_BossInfoChange,
          GameEvent::Union_BossClothingsChange, GameEvent::Union_MyClothingsChange});
  }
  ~FactionModuleTest() override {
    faction.Reset();
    faction.DeInit();
  }

  void Info(std::int32_t myUnionId, std::vector<std::shared_ptr<pb::DUnion>> unions) {
    auto msg = std::make_shared<pb::SCUnionInfo>();
    msg->setMyUnionId(myUnionId);
    msg->dUnion() = std::move(unions);
    Deliver(msg);
  }
  // The message's union id is separate from the 7 inside the records, so a list of another union
  // can be delivered too.
  void Members(std::int32_t unionId, FactionModule::Members members) {
    auto msg = std::make_shared<pb::SCUnionMember>();
    msg->setUnionId(unionId);
    msg->dUnionMember() = std::move(members);
    Deliver(msg);
  }
  // BossFight chooses by the first two numbers: with fights left it sends the request, with none
  // left but overplus above 0 it offers a purchase, and with 0 for both it shows a tip.
  void Boss(std::int64_t myTimes, std::int64_t overplus, std::int64_t bought,
            std::vector<std::shared_ptr<pb::DUnionBossDoor>> doors = {}) {
    auto msg = std::make_shared<pb::SCUnionBossInfo>();
    // Sn 1 and seq 2 name the UnionBoss row the constructor loaded, whose three doors give the map
    // numbers.
    msg->setSn(1);
    msg->setSeq(2);
    msg->setMyTimes(myTimes);
    msg->setOverplusTimes(overplus);
    msg->setBuyTimes(bought);
    msg->dUnionBossDoor() = std::move(doors);
    Deliver(msg);
  }
  // Keeps the message ids from 1700 to 1799 in sending order, so frames of other systems do not
  // disturb the expected sequence.
  std::vector<std::int32_t> UnionRequests() const {
    std::vector<std::int32_t> ids;
    for (const auto& frame : server.Frames()) {
      if (frame.msgId >= 1700 && frame.msgId < 1800) ids.push_back(frame.msgId);
    }
    return ids;
  }
  static bool Dot(RedPointType type) { return RedPointManager::Instance().IsShowRed(type); }

  FactionModule& faction = FactionModule::Instance();
};

// The first Info picks record 7 out of two and sets off five requests, whose order is part of the
// check. The second names the same id, so the count stays at 5.
TEST_F(FactionModuleTest, AUnionNamedAsksForItsMembersAndBossInOrder) {
  Info(7, {Union(7), Union(8)});
  EXPECT_EQ(faction.UnionId(), 7);
  EXPECT_EQ(faction.MyUnion()->name(), "Lions");
  Sent<pb::CSUnionBossAllocationLog>();
  EXPECT_THAT(UnionRequests(), ElementsAre(pb::MsgDef::CSUnionMember, pb::MsgDef::CSUnionBossInfo,
                                           pb::MsgDef::CSPreUnionBossInfo, pb::MsgDef::CSUnionBossClothing,
                                           pb::MsgDef::CSUnionBossAllocationLog));
  EXPECT_EQ(Sent<pb::CSUnionMember>()[0]->unionId(), 7);
  EXPECT_THAT(events, ElementsAre(GameEvent::Union_InfoChange));

  // A known id without a record keeps the union and asks for nothing.
  Info(7, {});
  EXPECT_EQ(faction.MyUnion()->name(), "Lions");
  EXPECT_EQ(UnionRequests().size(), 5u);
}

// An id of 0 means no union, and the records sent with it are then the unions applied to. Whether
// the exit dialog appears depends on the state before: 0 to 0 is silent, 7 to 0 shows it.
TEST_F(FactionModuleTest, LeavingShowsTheExitDialogAndLeavesTheUnionTab) {
  Info(0, {Union(3)});
  EXPECT_EQ(DialogText(), "");  // in no union before: only the applied-to list
  ASSERT_EQ(faction.AllApplisUnion().size(), 1u);

  Info(7, {Union(7)});
  player.setMainUIselectedIdx(3);
  Info(0, {});
  Frames(3);
  EXPECT_EQ(faction.MyUnion(), nullptr);
  EXPECT_THAT(DialogText(), ::testing::HasSubstr(LocText::GetLocString("Code_Faction_Exit")));
  ASSERT_THAT(ShownNames(), ElementsAre("MainUIPanel"));
  // The cast needs the data to hold exactly std::int32_t, as another type would throw. The value 2
  // replaces the 3 selected above.
  EXPECT_EQ(std::any_cast<std::int32_t>(testing::ShownScreens()[0].data), 2);
  EXPECT_THAT(faction.AllApplisUnion(), IsEmpty());
}

TEST_F(FactionModuleTest, MembersOfTheOwnUnionOnlyWithTheApplicationsDot) {
  Info(7, {Union(7)});
  // The record is the player's own and says union 7, so it is the message's id 8 that gets the
  // list ignored.
  Members(8, {Member(kSelf)});
  EXPECT_EQ(faction.allMembers(), nullptr);
  Members(7, {Member(kSelf), Member(2, 0, 0, 0, false)});
  ASSERT_EQ(faction.allMembers()->size(), 2u);
  EXPECT_TRUE(Dot(RedPointType::UnionApplies));
  // A new list replaces the old one as a whole: without the applicant the dot goes out.
  Members(7, {Member(kSelf)});
  EXPECT_FALSE(Dot(RedPointType::UnionApplies));
}

TEST_F(FactionModuleTest, PostsAndRightsComeFromTheOwnEntry) {
  Info(7, {Union(7)});
  // Until a list arrives the own entry is unknown, and the post falls back to the ordinary one,
  // whose row grants nothing.
  EXPECT_EQ(faction.GetMyPosition(), pb::EUnionPost::Post_Normal);  // no list yet
  EXPECT_FALSE(faction.HasRight(pb::EUnionRights::Rights_Accept));
  auto mine = Member(kSelf);
  mine->setEUnionPost(pb::EUnionPost::Post_Assistant);
  // The own entry stands second, so it has to be found by the player's id and not by its place.
  Members(7, {Member(2), mine});
  ASSERT_NE(faction.GetMyMember(), nullptr);
  EXPECT_EQ(faction.GetMyMember()->dHumanBase()->humanId(), kSelf);
  EXPECT_TRUE(faction.HasRight(pb::EUnionRights::Rights_Expel));
  // This form takes a post instead of using the player's. The captain is refused here because the
  // captain's row leaves that right out.
  EXPECT_FALSE(FactionModule::HasRight(pb::EUnionPost::Post_Captain, pb::EUnionRights::Rights_Accept));
  EXPECT_EQ(faction.PositionName(pb::EUnionPost::Post_Elite), "Elite");
}

TEST_F(FactionModuleTest, MembersGroupInPartnerPairsByTheirAddedExperience) {
  // 1 and 2 are partners (30 + 5); 3's partner is outside; 4 and 5 lead with 50 when 5 comes first.
  const FactionModule::Members members = {Member(1, 2, 10, 20), Member(3, 99, 36), Member(5, 4, 0, 10),
                                          Member(2, 1, 5), Member(4, 5, 40)};
  // A pair ranks by the boss and contest experience of both partners together: 5 and 4 make 10 +
  // 40 = 50, 3 alone has 36, 1 and 2 make 30 + 5 = 35. Ranked by its first member alone, the pair
  // led by 5 would have 10 and come last.
  const auto groups = FactionModule::SplitMembers(&members);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_THAT(Ids(groups[0]), ElementsAre(5, 4));
  EXPECT_THAT(Ids(groups[1]), ElementsAre(3));
  EXPECT_THAT(Ids(groups[2]), ElementsAre(1, 2));
  EXPECT_THAT(FactionModule::SplitMembers(nullptr), IsEmpty());
}

// Door records carry a partner id too, but the union's list decides: 1 goes with 3, and 2 stays
// alone although 1's door record names it. The groups follow the order of the door list, so 2
// comes first.
TEST_F(FactionModuleTest, DoorMembersPairByTheUnionsPartnerInListOrder) {
  Info(7, {Union(7)});
  Members(7, {Member(1, 3), Member(3, 1)});
  auto door = [](std::int64_t id, std::int64_t bro) {
    auto member = std::make_shared<pb::DUnionBossDoorMember>();
    member->setDHumanBase(std::make_shared<pb::DHumanBase>());
    member->dHumanBase()->setHumanId(id);
    member->setBroHumanId(bro);
    return member;
  };
  // The door record of 1 names 2, the union's record names 3.
  const auto groups = faction.SplitMembers(FactionModule::DoorMembers{door(2, 0), door(1, 2), door(3, 0)});
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].size(), 1u);
  ASSERT_EQ(groups[1].size(), 2u);
  EXPECT_EQ(groups[1][1]->dHumanBase()->humanId(), 3);
}

TEST_F(FactionModuleTest, DoorProgressIsTheShareOfHitPointsTaken) {
  // Door 0 has lost 75 + 25 of 200 hit points, which is 50. Door 1 has lost 40 of 50, yet its 80
  // stays out of the boss total because its config entry has no map: 50 + 100 = 150.
  Boss(1, 0, 0, {Door({{100, 25}, {100, 75}}), Door({{50, 10}}), Door({{80, 0}, {20, 0}})});
  EXPECT_FLOAT_EQ(faction.getDoorPro(0), 50.0f);
  EXPECT_FLOAT_EQ(faction.getDoorPro(2), 100.0f);  // all monsters down
  EXPECT_FLOAT_EQ(faction.getDoorPro(3), 100.0f);  // beyond the doors
  EXPECT_FLOAT_EQ(faction.getBossPro(), 150.0f);   // doors 0 and 2 count, 1 has no map
  EXPECT_EQ(faction.DoorMapSn(2), 12);
  EXPECT_EQ(faction.DoorMapSn(3), std::nullopt);

  // Yesterday's door without any hit points reads 100 like today's.
  auto pre = std::make_shared<pb::SCPreUnionBossInfo>();
  pre->dUnionBossDoor() = {Door({}), Door({{40, 10}})};
  Deliver(pre);
  EXPECT_FLOAT_EQ(faction.getPreDoorPro(0), 100.0f);
  // 30 of 40 hit points are taken.
  EXPECT_FLOAT_EQ(faction.getPreDoorPro(1), 75.0f);
}

// A step of the ladder is a first purchase number and its price, and the last step's number is
// also the purchase limit. GetBuyBossFightCost does not apply that limit: purchase 6 still costs
// 100 where the limit is 5. With "3;50", purchases 1 and 2 lie below the first step and have no
// price.
TEST_F(FactionModuleTest, FightPurchasePricesFollowTheLadder) {
  struct Case {
    const char* ladder;
    std::vector<std::optional<std::int32_t>> prices;  // purchases 1 to 6
    std::int32_t maxBuy;
  };
  const Case cases[] = {
      {"1;20|5;100", {20, 20, 20, 20, 100, 100}, 5},
      {"", {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, 0},
      {"3;50", {std::nullopt, std::nullopt, 50, 50, 50, 50}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ladder);
    testing::LoadTable<ConfParam>(
        "Param", std::string(R"([{"sn": "unionBossBuyParams", "value": ")") + c.ladder + "\"}]");
    // Init runs again so that the prices come from the table just loaded.
    faction.Init();
    std::vector<std::optional<std::int32_t>> prices;
    for (int n = 1; n <= 6; ++n) prices.push_back(faction.GetBuyBossFightCost(n));
    EXPECT_EQ(prices, c.prices);
    EXPECT_EQ(faction.unionBossMaxBuyTimes(), c.maxBuy);
  }
}

TEST_F(FactionModuleTest, BossFightSendsOrOffersAPurchase) {
  faction.BossFight();  // no boss yet: nothing
  EXPECT_THAT(Sent<pb::CSUnionBossFight>(0), IsEmpty());

  Boss(2, 0, 0);
  EXPECT_TRUE(Dot(RedPointType::UnionBossTimes));
  // The chosen door travels in the request as doorIdx.
  faction.setBossDoorIdx(1);
  faction.BossFight();
  ASSERT_EQ(Sent<pb::CSUnionBossFight>().size(), 1u);
  EXPECT_EQ(Sent<pb::CSUnionBossFight>()[0]->doorIdx(), 1);

  Boss(0, 0, 3);
  EXPECT_FALSE(Dot(RedPointType::UnionBossTimes));
  faction.BossFight();
  Frames(2);
  EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(FactionModule::kNoFightsLeftMsg));

  Boss(0, 2, 3);
  faction.BossFight();
  Frames(2);
  EXPECT_THAT(DialogText(), ::testing::HasSubstr(LocText::GetLocString("Code_Faction_FightTime")));
  // Still the one request from before: neither the tip nor the purchase offer sends a fight.
  EXPECT_EQ(Sent<pb::CSUnionBossFight>().size(), 1u);
}

// A clothing counts as a member's either because the member's record holds it, as with 1, or
// because the allocation log names the member, as with 2.
TEST_F(FactionModuleTest, ClothingHeldOrAllottedAndTheShopDot) {
  Info(7, {Union(7)});
  auto holder = Member(1);
  holder->clothingSn() = {501};
  Members(7, {holder, Member(2), Member(3, 0, 0, 0, false)});
  auto log = std::make_shared<pb::DAllocationLog>();
  log->setClothingSn(501);
  log->setMemberHumanId(2);
  auto logs = std::make_shared<pb::SCUnionBossAllocationLog>();
  logs->dAllocationLog() = {log};
  Deliver(logs);
  EXPECT_TRUE(faction.MemberHasClothing(1, 501));
  EXPECT_TRUE(faction.MemberHasClothing(2, 501));
  EXPECT_FALSE(faction.MemberHasClothing(1, 502));
  EXPECT_EQ(faction.getNeedNum(501), 0);  // the applicant needs none
  // 502 is missing from both regular members, 1 and 2.
  EXPECT_EQ(faction.getNeedNum(502), 2);

  auto pool = std::make_shared<pb::SCUnionBossClothing>();
  pool->clothingSn() = {501, 502, 503};
  Deliver(pool);
  EXPECT_FALSE(Dot(RedPointType::UnionShopClothing));  // nothing of the player's
  auto mine = std::make_shared<pb::SCUnionBossMyClothing>();
  mine->clothingSn() = {502};
  Deliver(mine);
  EXPECT_TRUE(Dot(RedPointType::UnionShopClothing));
  // The count follows the three entries of the pool, not the single one of the player's.
  EXPECT_EQ(testing::DotCount(RedPointType::UnionShopClothing), 3);
}

// The union, list, boss, clothing and door index are set first, so one of these that Reset left
// behind would show. The destructor then calls Reset once more, on state already cleared.
TEST_F(FactionModuleTest, ResetForgetsTheUnionAndTheBoss) {
  Info(7, {Union(7)});
  Members(7, {Member(kSelf)});
  Boss(1, 0, 0, {Door({{10, 5}})});
  auto mine = std::make_shared<pb::SCUnionBossMyClothing>();
  mine->clothingSn() = {502};
  Deliver(mine);
  faction.setBossDoorIdx(2);
  faction.Reset();
  EXPECT_EQ(faction.UnionId(), 0);
  EXPECT_EQ(faction.MyUnion(), nullptr);
  EXPECT_EQ(faction.allMembers(), nullptr);
  EXPECT_EQ(faction.BossInfo(), nullptr);
  EXPECT_THAT(faction.MyClothings(), IsEmpty());
  EXPECT_EQ(faction.AllocationLogs(), nullptr);
  EXPECT_EQ(faction.BossDoorIdx(), 0);
  EXPECT_FALSE(Dot(RedPointType::UnionShopClothing));
}

}  // namespace
}  // namespace game

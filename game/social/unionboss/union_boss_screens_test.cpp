// The union boss screens on the sample content's templates, pressed through the UI's input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_input.h"
#include "game/battle/battle_deploy_module.h"
#include "game/battle/battle_module.h"
#include "game/config/conf_clothing.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_param.h"
#include "game/config/conf_union_boss.h"
#include "game/config/conf_union_level.h"
#include "game/config/conf_union_position.h"
#include "game/config/testing/load_table.h"
#include "game/gear/screens/clothing_item.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/fcm_button.h"
#include "game/social/union/faction_module.h"
#include "game/social/unionboss/faction_distribution_panels.h"
#include "game/social/unionboss/rescue_town_fight_panels.h"
#include "game/social/unionboss/rescue_town_list_panels.h"
#include "game/social/unionboss/rescue_town_main_panel.h"
#include "game/social/unionboss/rescue_town_shop_panel.h"
#include "game/social/unionboss/union_boss_install.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/widgets/button_behaviours.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/stage.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using Post = pb::EUnionPost;

// The id the snapshot gives the player; Member marks this human online and the rest offline.
constexpr std::int64_t kSelf = 1001;
constexpr std::int32_t kOwn = 7;

std::shared_ptr<pb::DHumanBase> Human(std::int64_t id, bool online = true) {
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(id);
  // The account id differs from the human id, so code that mixes the two up finds the wrong
  // person. The name, P and the id, is what the row and result texts are compared with.
  base->setAccountId(id + 100);
  base->setName("P" + std::to_string(id));
  base->setIsOnline(online);
  return base;
}

// A regular member by default. Passing false for regular makes an applicant, who appears in the
// day list but does not count towards the need for a piece.
std::shared_ptr<pb::DUnionMember> Member(std::int64_t id, Post post = Post::Post_Normal, bool regular = true,
                                         std::int64_t bro = 0) {
  auto member = std::make_shared<pb::DUnionMember>();
  member->setDHumanBase(Human(id, id == kSelf));
  member->setEUnionPost(post);
  member->setIsRegulars(regular);
  member->setUnionId(kOwn);
  member->setBroHumanId(bro);
  return member;
}

// Carries the door index as well, because the screens work with real doors; the damage is in raw
// hit points.
std::shared_ptr<pb::DUnionBossDoorMember> Fighter(std::int64_t id, std::int64_t hp, int times, int door) {
  auto member = std::make_shared<pb::DUnionBossDoorMember>();
  member->setDHumanBase(Human(id));
  member->setBossHP(hp);
  member->setTimes(times);
  member->setDoorIdx(door);
  return member;
}

// A door of one monster with that much taken of its maximum.
std::shared_ptr<pb::DUnionBossDoor> Door(int idx, std::int64_t max, std::int64_t taken,
                                         FactionModule::DoorMembers fighters = {}) {
  auto door = std::make_shared<pb::DUnionBossDoor>();
  door->setIdx(idx);
  // A stage number per door lets a test see which door a fight was started for: door 1 gives stage
  // 301.
  door->setStageSn(300 + idx);
  auto wave = std::make_shared<pb::DUnionMonsters>();
  auto pos = std::make_shared<pb::DUnionMonsterPos>();
  pos->setDMonsterPos(std::make_shared<pb::DMonsterPos>());
  pos->dMonsterPos()->setHpMax(max);
  // The damage taken is what current hit points lack to the maximum: 40 taken of 100 leaves 60,
  // and the door reads 40.00%.
  pos->dMonsterPos()->setHpCur(max - taken);
  wave->dUnionMonsterPos().push_back(pos);
  door->dUnionMonsters().push_back(wave);
  door->dUnionBossDoorMember() = std::move(fighters);
  return door;
}

// Sets up the tables, the screens, the player and a level 1 union, so a test body has to deliver
// just the members and the boss it needs. Messages go in through Deliver and requests are read
// back through Sent, which lets a test play the server's side.
class UnionBossScreensTest : public testing::WidgetsTest {
 protected:
  UnionBossScreensTest()
      : WidgetsTest({"MainUIPanel", "GetBootyPanel", "NewClothesPanel", "MemberInformationPanel"}) {
    testing::LoadTable<ConfUnionPosition>("UnionPosition", R"([
      {"sn": 0, "name": "Member", "rights": []}, {"sn": 1, "name": "Elite", "rights": [1]},
      {"sn": 2, "name": "Assistant", "rights": [1, 2, 3, 4, 5]}, {"sn": 3, "name": "Captain", "rights": [1, 2, 3, 4, 5]}])");
    // The union's level names boss 1, the same sn and stage that Boss() puts into its message, so
    // the config row and the state belong together.
    testing::LoadTable<ConfUnionLevel>("UnionLevel", R"([{"sn": 1, "maxRole": 20, "bossSn": 1}])");
    // Three fight doors and a fourth group without a map, which does not count.
    testing::LoadTable<ConfUnionBoss>("UnionBoss",
                                      R"([{"sn": 1, "seq": 1, "name": "Giant", "prefabs": "RescueTownMap_1",
      "clothingDrop": [1, 2], "confUnionBosssub2": [{"doorName": "East", "doorMapSn": 5, "maxRole": 14},
      {"doorName": "West", "doorMapSn": 6, "maxRole": 14}, {"doorName": "North", "doorMapSn": 7, "maxRole": 14},
      {"doorName": "Hall", "doorMapSn": 0}]}])");
    // Pairs of a purchase count and a price. The price test below walks through them from no
    // purchase to the fifth.
    testing::LoadTable<ConfParam>("Param", R"([{"sn": "unionBossBuyParams", "value": "1;20|3;50|5;100"}])");
    testing::LoadTable<ConfClothing>("Clothing", R"([{"sn": 1, "sellNum": 16, "buyNum": 11,
      "confClothingsub": [{"name": "Cape", "icon": "icon_1"}, {"name": "Cape", "icon": "icon_1"}]}])");
    testing::LoadTable<ConfLanguages>("Languages",
                                      R"([{"sn": "Code_Faction_NoPro", "zhCN": "none", "enUS": "none"}])");
    PrefabLoader::Init();
    ClothingItem::RegisterTemplateKinds();
    FCMButton::RegisterTemplateKind();
    InstallUnionBoss();
    Deliver(testing::Snapshot(kSelf, 2));
    // Init reads the purchase ladder, so the Param table has to be loaded by now. The union info
    // that follows tells the module which of the unions is the player's own.
    faction.Init();
    auto info = std::make_shared<pb::SCUnionInfo>();
    info->setMyUnionId(kOwn);
    auto own = std::make_shared<pb::DUnion>();
    own->setUnionId(kOwn);
    own->setLevel(1);
    info->dUnion().push_back(own);
    Deliver(info);
  }
  // The modules are singletons that outlive a test. Without the resets, the door index, the
  // fight's end or the panel to open next would carry over into the following test.
  ~UnionBossScreensTest() override {
    BattleModule::Instance().DeInit();
    BattleModule::Instance().ResetSingleton();
    BattleDeployModule::Instance().ResetSingleton();
    faction.Reset();
    faction.DeInit();
  }

  // Delivers the list as a server message for the player's own union, so the module takes it in
  // the way it would in play.
  void Members(FactionModule::Members members) {
    auto msg = std::make_shared<pb::SCUnionMember>();
    msg->setUnionId(kOwn);
    msg->dUnionMember() = std::move(members);
    Deliver(msg);
  }
  // Builds the state without delivering it, so a test chooses the moment it arrives. The purchases
  // left are five less those bought: two bought leaves 3.
  std::shared_ptr<pb::SCUnionBossInfo> Boss(std::vector<std::shared_ptr<pb::DUnionBossDoor>> doors,
                                            std::int64_t bought = 0, std::int64_t myTimes = 1) {
    auto msg = std::make_shared<pb::SCUnionBossInfo>();
    msg->setSn(1);
    msg->setSeq(1);
    msg->setRoleCount(2);
    msg->setMaxRoleCount(14);
    msg->setMyTimes(myTimes);
    msg->setBuyTimes(bought);
    msg->setOverplusTimes(5 - bought);
    msg->dUnionBossDoor() = std::move(doors);
    return msg;
  }
  // A missing widget gives a marker text that fails the comparison instead of a null dereference
  // that ends the run.
  std::string TextOf(const std::string& screen, const std::string& name) {
    auto* text = Widget<engine::ui::Text>(screen, name);
    return text ? text->text() : "<none>";
  }
  template <class T>
  void Reply(int resultCode) {
    // The reply carries nothing but its result code, 0 for success; the tests use 42 for a
    // refusal. Two frames then let the screens react.
    auto msg = std::make_shared<T>();
    msg->setResultCode(resultCode);
    Deliver(msg);
    Frames(2);
  }

  FactionModule& faction = FactionModule::Instance();
};

// The first boss message makes the state known before the screen is opened. Opening must still ask
// again and stay shut until a new answer arrives, so the raid is drawn from fresh progress.
TEST_F(UnionBossScreensTest, TheRaidWaitsForAFreshBossAndSendsOpenDoorsToTheirFight) {
  Members({Member(kSelf, Post::Post_Captain)});
  Deliver(Boss({Door(0, 100, 100), Door(1, 100, 40), Door(2, 100, 100)}));
  // Requests sent so far are counted first, so the check after opening looks for exactly one more.
  const std::size_t asked = Sent<pb::CSUnionBossInfo>(0).size();
  OpenAndShow("RescueTownMainPanel");
  Sent<pb::CSUnionBossInfo>(asked + 1);
  EXPECT_FALSE(Opened("RescueTownMainPanel"));  // the boss known before is not enough
  Deliver(Boss({Door(0, 100, 100), Door(1, 100, 40), Door(2, 100, 100)}));
  Frames(4);
  ASSERT_TRUE(Opened("RescueTownMainPanel"));
  // The doors stand at 100, 40 and 100, which sum to 240. Full is 300, for the three door groups
  // with a map, and so the bar is filled to 0.8.
  EXPECT_EQ(TextOf("RescueTownMainPanel", "txtPro"), "240.00%");
  EXPECT_FLOAT_EQ(Widget<engine::ui::Image>("RescueTownMainPanel", "imgPro")->fillAmount(), 0.8f);
  EXPECT_FALSE(Showing("RescueTownMainPanel", "goExchange"));
  EXPECT_FALSE(Showing("RescueTownMainPanel", "goPassed"));
  EXPECT_FALSE(Showing("RescueTownMainPanel", "goPre"));  // no boss yesterday
  Picture("union-boss-screens", "raid");

  auto* ctrl = CtrlOf<RescueTownMainCtrl, RescueTownMainPanel>();
  ASSERT_EQ(ctrl->mapItems().size(), 2u) << m_log.Text();  // the map has two door items for three doors
  EXPECT_EQ(ctrl->mapItems()[1]->txtPro->text(), "40.00%");
  EXPECT_TRUE(ctrl->mapItems()[0]->goPassed->activeSelf());

  // A passed door shows who fought it; an open one is fought on its own map.
  ASSERT_TRUE(engine::ui::UiInput::Click(ctrl->mapItems()[0]->btnFight->gameObject()));
  Frames(4);
  EXPECT_TRUE(Opened("RescueTownTodaySmallListPanel"));
  EXPECT_FALSE(BattleDeployModule::Instance().IsActive());
  Manager().Close(PanelRegistry::Find("RescueTownTodaySmallListPanel"), false);
  // The open door ties three sources together: index 1 is kept in the module, stage 301 comes from
  // the boss state and map 6 from the config row of the same door.
  ASSERT_TRUE(engine::ui::UiInput::Click(ctrl->mapItems()[1]->btnFight->gameObject()));
  EXPECT_EQ(faction.BossDoorIdx(), 1);
  EXPECT_TRUE(BattleDeployModule::Instance().IsActive());
  EXPECT_EQ(BattleDeployModule::Instance().StageSn(), 301);
  EXPECT_EQ(BattleDeployModule::Instance().MapSn(), 6);
  EXPECT_EQ(BattleDeployModule::Instance().DeployType(), pb::ECardDeploy::unionBoss);
  m_log.Clear();  // the deploy finds no stage row here

  // Every door down: the exchange group shows and the progress text gives way to the mark.
  Deliver(Boss({Door(0, 100, 100), Door(1, 100, 100), Door(2, 100, 100)}));
  Frames(2);
  EXPECT_TRUE(Showing("RescueTownMainPanel", "goExchange"));
  EXPECT_TRUE(Showing("RescueTownMainPanel", "goPassed"));
  EXPECT_FALSE(Showing("RescueTownMainPanel", "txtPro"));
}

// The numbers pass 32 bits on purpose, so a narrowed damage value would show in the shares or in
// the order.
TEST_F(UnionBossScreensTest, TheDayListsGroupEveryMemberOnceAndTheDoorListSortsBySixtyFourBitDamage) {
  Members({Member(kSelf, Post::Post_Captain), Member(2), Member(3), Member(4, Post::Post_Normal, false)});
  // Member 2 took 30 % of door 0 and 45 % of door 1, whose hit points are far beyond 32 bits.
  constexpr std::int64_t kUnit = std::int64_t{1} << 34;
  // Member 2 gets 3000 + 4500 = 7500. Member 3 has 2^40 of 100 * 2^34, which is 64 of 100. The
  // player has 1000 from door 0 and 12 from door 1, where 2^31 + 5 is about 0.125 percent, hence
  // 10.12.
  Deliver(Boss({Door(0, 200, 200, {Fighter(2, 60, 2, 0), Fighter(kSelf, 20, 1, 0)}),
                Door(1, 100 * kUnit, 10,
                     {Fighter(2, 45 * kUnit, 3, 1), Fighter(3, std::int64_t{1} << 40, 1, 1),
                      Fighter(kSelf, (std::int64_t{1} << 31) + 5, 1, 1)})}));
  OpenAndShow("RescueTownTodayListPanel", faction.BossInfo());
  ASSERT_TRUE(Opened("RescueTownTodayListPanel")) << m_log.Text();
  // Fights are summed over both doors: 2 + 1 + 3 + 1 + 1 = 8. Door 0 has lost its 200 hit points
  // and door 1 just 10, so one door of two is down.
  EXPECT_EQ(TextOf("RescueTownTodayListPanel", "txtTimes"), "8");
  EXPECT_EQ(TextOf("RescueTownTodayListPanel", "txtDoors"), "1/2");
  BasePanel* view = Loaded("RescueTownTodayListPanel");
  std::vector<std::string> rows;
  for (RescueTownCPItem* row : view->gameObject()->GetComponentsInChildren<RescueTownCPItem>()) {
    // Rows that are switched off are not part of what the player sees, so they are passed over.
    if (!row->gameObject()->activeSelf()) continue;
    rows.push_back(row->txtRank->text() + " " + row->member->doorMember()->dHumanBase()->name() + " " +
                   row->member->txtDamage->text() + " " + row->member->txtTimes->text());
  }
  // The applicant and the member who did not fight are listed too; no one twice.
  EXPECT_THAT(rows, ElementsAre("1. P2 75.<size=22>00</size>% 5", "2. P3 64.<size=22>00</size>% 1",
                                "3. P1001 10.<size=22>12</size>% 2", "4. P4 none 0"));
  // The captain sees the remind and manage buttons of the member who did not fight, not the boss data.
  RescueTownMember* idle = view->gameObject()->GetComponentsInChildren<RescueTownCPItem>()[3]->member;
  EXPECT_TRUE(idle->btnManage == nullptr || !idle->btnManage->gameObject()->activeSelf());  // an applicant
  EXPECT_FALSE(idle->goBossData->activeSelf());

  // The door list takes its door from the module and not from an argument, so the index has to be
  // set before the screen opens.
  faction.setBossDoorIdx(1);
  OpenAndShow("RescueTownTodaySmallListPanel");
  // The order is read from the boss state itself, as the screen sorts that list in place. The
  // members were delivered as 2, 3, player; 2^40 is more than 45 * 2^34, so member 3 moves to the
  // front.
  std::vector<std::int64_t> order;
  for (const auto& member : faction.BossInfo()->dUnionBossDoor()[1]->dUnionBossDoorMember())
    order.push_back(member->dHumanBase()->humanId());
  EXPECT_THAT(order, ElementsAre(3, 2, kSelf));
  // The 3 counts this door's fighters; the role count of 2 in the boss message is not what is
  // shown.
  EXPECT_EQ(TextOf("RescueTownTodaySmallListPanel", "txtRoleCount"), "3/14");
  Picture("union-boss-screens", "door list");
  // A door the boss does not have shows nothing.
  Manager().Close(PanelRegistry::Find("RescueTownTodaySmallListPanel"), false);
  // The boss has two doors, so index 9 lies outside its list; the screen must still open.
  faction.setBossDoorIdx(9);
  OpenAndShow("RescueTownTodaySmallListPanel");
  EXPECT_TRUE(Opened("RescueTownTodaySmallListPanel"));
}

TEST_F(UnionBossScreensTest, ThePriceClimbsTheLadderAndTheButtonStopsAtTheMostPurchases) {
  faction.Init();  // reads the ladder
  // Indexed by purchases already made. The steps end at 1, 3 and 5, so counts 0 and 1 cost 20,
  // counts 2 and 3 cost 50, and counts 4 and 5 read 100.
  const char* prices[] = {"20", "20", "50", "50", "100", "100"};
  for (int bought = 0; bought <= 5; ++bought) {
    SCOPED_TRACE(bought);
    Deliver(Boss({Door(0, 100, 0)}, bought));
    OpenAndShow("RescueTownBuyFightTimesPanel");
    EXPECT_EQ(TextOf("RescueTownBuyFightTimesPanel", "txtCost"), prices[bought]);
    // At five purchases the last price still shows, but the button no longer takes a press.
    EXPECT_EQ(Widget<engine::ui::Button>("RescueTownBuyFightTimesPanel", "btnBuy")->interactable(),
              bought < 5);
    // Closing lets the next round open the screen anew with its own count.
    Manager().Close(PanelRegistry::Find("RescueTownBuyFightTimesPanel"), false);
    Frames(2);
  }
  // A purchase writes its counts into the boss state and redraws.
  Deliver(Boss({Door(0, 100, 0)}, 1, 0));
  OpenAndShow("RescueTownBuyFightTimesPanel");
  ASSERT_TRUE(Click("RescueTownBuyFightTimesPanel", "btnBuy"));
  Sent<pb::CSUnionBossBuyTimes>();
  // The result code is left at its default, which counts as success, so the three counts are taken
  // over. With two purchases made, the price moves on from 20 to 50.
  auto bought = std::make_shared<pb::SCUnionBossBuyTimes>();
  bought->setBuyTimes(2);
  bought->setMyTimes(1);
  bought->setOverplusTimes(3);
  Deliver(bought);
  Frames(2);
  EXPECT_EQ(faction.BossInfo()->myTimes(), 1);
  EXPECT_EQ(faction.BossInfo()->buyTimes(), 2);
  EXPECT_EQ(TextOf("RescueTownBuyFightTimesPanel", "txtCost"), "50");
  EXPECT_EQ(TextOf("RescueTownBuyFightTimesPanel", "txtLeft"), "3");
  // This reply's counts are unset, so a screen or module that wrote them regardless would bring
  // the purchases to 0 instead of leaving 2.
  Reply<pb::SCUnionBossBuyTimes>(42);
  EXPECT_EQ(faction.BossInfo()->buyTimes(), 2);  // a refusal changes nothing
}

// Two ways lead to the same result screen. An exchange opens it straight from the server's message
// and leaves the player in place; a fight's end goes through the drops overlay and then back to
// the hall.
TEST_F(UnionBossScreensTest, AnExchangeShowsOnlyItsGroupAndStaysWhileAWonFightReturnsToTheHallAfterItsDrops) {
  Members({Member(kSelf, Post::Post_Captain)});
  Deliver(Boss({Door(0, 100, 100)}, 0, 3));
  OpenAndShow("RescueTownExchangeRewardsPanel");
  EXPECT_EQ(TextOf("RescueTownExchangeRewardsPanel", "txtTimes"), "3");
  Picture("union-boss-screens", "exchange");
  // A fight's own result is the battle's to open.
  auto fight = std::make_shared<pb::SCUnionBossFightResult>();
  Deliver(fight);
  Frames(2);
  EXPECT_FALSE(Opened("RescueTownFightOverPanel"));

  ASSERT_TRUE(Click("RescueTownExchangeRewardsPanel", "btnExchange"));
  Sent<pb::CSUnionBossExchange>();
  Reply<pb::SCUnionBossExchange>(0);
  // One exchange uses up the whole stock of fights, from 3 to 0, although the reply itself carries
  // no count.
  EXPECT_EQ(faction.BossInfo()->myTimes(), 0);
  EXPECT_FALSE(Opened("RescueTownExchangeRewardsPanel"));
  // The rewards come in a message of their own after the reply. Its exchange flag is what makes
  // the screen open, since the unflagged result above did not.
  auto rewards = std::make_shared<pb::SCUnionBossFightResult>();
  rewards->setIsExchange(true);
  rewards->setAddMoney(40);
  Deliver(rewards);
  Frames(4);
  ASSERT_TRUE(Opened("RescueTownFightOverPanel"));
  EXPECT_FALSE(Showing("RescueTownFightOverPanel", "goWin"));
  EXPECT_FALSE(Showing("RescueTownFightOverPanel", "goFail"));
  EXPECT_TRUE(Showing("RescueTownFightOverPanel", "goExchange"));
  Picture("union-boss-screens", "exchange result");
  ASSERT_TRUE(Click("RescueTownFightOverPanel", "btnClose"));
  // The long wait gives a delayed return to the hall time to happen, so finding None afterwards
  // means something.
  Frames(30);
  EXPECT_EQ(faction.openPanelType(), FactionModule::OpenPanelType::None);  // the player stays where they are

  // A won fight with drops: the win group, the overlay first, the hall's raid screen only after it.
  BattleModule& battle = BattleModule::Instance();
  battle.Init();
  battle.setHasEnterFight(true);
  // The result message built below sets no field that tells a win from a defeat. That comes from
  // the fight's end kept by the battle module, so it has to arrive before the screen opens.
  auto end = std::make_shared<pb::SCFightEnd>();
  end->setEFightEnd(pb::EFightEnd::EndWin);
  Deliver(end);
  ASSERT_NE(battle.MsgFightEnd(), nullptr);
  auto won = std::make_shared<pb::SCUnionBossFightResult>();
  won->setAddHurt(12.5f);
  auto drop = std::make_shared<pb::DProduce>();
  drop->setSn(1);
  drop->setNum(2);
  won->drops().push_back(drop);
  faction.setBossDoorIdx(0);
  OpenAndShow("RescueTownFightOverPanel", won);
  ASSERT_TRUE(Opened("RescueTownFightOverPanel"));
  EXPECT_FALSE(Showing("RescueTownFightOverPanel", "goExchange"));
  EXPECT_FALSE(Showing("RescueTownFightOverPanel", "goFail"));
  EXPECT_TRUE(Showing("RescueTownFightOverPanel", "goWin"));
  // The added damage is already a percentage: 12.5 is shown with a plus sign and two decimals.
  EXPECT_EQ(TextOf("RescueTownFightOverPanel", "txtAddPro"), "+12.50%");
  Picture("union-boss-screens", "fight result");
  EXPECT_EQ(TextOf("RescueTownFightOverPanel", "txtPro"), "100.00%");
  // The drop in the result is what the overlay has to show. While it is up, the panel type must
  // stay None, or the hall would be asked for the raid screen too early.
  ASSERT_TRUE(Click("RescueTownFightOverPanel", "btnClose"));
  Frames(3);
  EXPECT_TRUE(Opened("GetBootyPanel"));
  EXPECT_EQ(faction.openPanelType(), FactionModule::OpenPanelType::None);
  // Plays the part of the overlay finishing; this event is what releases the return to the hall.
  Messenger::Broadcast(GameEvent::GetBooty_OnShowEnd);
  Frames(2);
  EXPECT_EQ(faction.openPanelType(), FactionModule::OpenPanelType::Boss);
}

// No boss of yesterday is delivered, just today's and the log, so the log must not depend on it.
TEST_F(UnionBossScreensTest, TheStorehouseListsTheLogEvenWithoutYesterdaysBoss) {
  Members({Member(kSelf, Post::Post_Captain), Member(2)});
  Deliver(Boss({Door(0, 100, 0)}));
  auto logs = std::make_shared<pb::SCUnionBossAllocationLog>();
  // The two ages give different relative times, so the entries fall under separate headers.
  for (const std::int64_t ago : {std::int64_t{10 * 60'000}, std::int64_t{15 * 60'000}}) {
    auto entry = std::make_shared<pb::DAllocationLog>();
    // Times are set back from the server's clock and not fixed, so the ages stay right whenever
    // the test runs.
    entry->setTime(TimeManager::Instance().ServerTime() - ago);
    entry->setOperatorHumanId(kSelf);
    entry->setClothingSn(1);
    entry->setMemberHumanId(2);
    logs->dAllocationLog().push_back(entry);
  }
  Deliver(logs);
  // Opened without waiting for it to show, because the screen first asks for the clothing pool and
  // the test has to answer that request.
  Open("RescueTownShopPanel");
  Frames(3);
  Sent<pb::CSUnionBossClothing>();
  auto pool = std::make_shared<pb::SCUnionBossClothing>();
  // The same piece twice: the pool lists copies one by one, and the screen counts them.
  pool->clothingSn() = {1, 1};
  Deliver(pool);
  Frames(4);
  ASSERT_TRUE(Opened("RescueTownShopPanel"));
  EXPECT_EQ(TextOf("RescueTownShopPanel", "txtPoolCount"), "2");
  BasePanel* view = Loaded("RescueTownShopPanel");
  int headers = 0;
  int lines = 0;
  // The search takes in inactive objects too, so those are filtered out by hand. What remains is a
  // header if its time group is on, and a log line otherwise.
  for (AllocationLogItem* line : view->gameObject()->GetComponentsInChildren<AllocationLogItem>(true)) {
    if (!line->gameObject()->activeSelf()) continue;
    (line->goTime->activeSelf() ? headers : lines) += 1;
  }
  EXPECT_EQ(headers, 2);
  EXPECT_EQ(lines, 2);
  std::vector<std::string> pieces;
  for (AllocationClothingItem* cell :
       view->gameObject()->GetComponentsInChildren<AllocationClothingItem>(true)) {
    // A cell can be switched on under a suit row that is off, so its own flag is not enough and
    // the whole chain of parents is asked.
    if (cell->gameObject()->activeInHierarchy())
      pieces.push_back(cell->txtCount->text() + "/" + cell->txtNeed->text());
  }
  // Piece 1: two in the pool, member 2 has one from the log; piece 2 has no record and shows nothing.
  EXPECT_THAT(pieces, ElementsAre("2/1", "/"));
}

TEST_F(UnionBossScreensTest, AFailedAllocationLeavesTheConfirmationOpenAndASuccessShowsTheResult) {
  Members({Member(kSelf, Post::Post_Assistant), Member(2), Member(3, Post::Post_Normal, false)});
  auto pool = std::make_shared<pb::SCUnionBossClothing>();
  pool->clothingSn() = {1};
  Deliver(pool);
  // The argument is the sn of the piece to hand out.
  OpenAndShow("FactionDistributionPanel", std::int32_t{1});
  EXPECT_EQ(TextOf("FactionDistributionPanel", "txtNeed"), "2");  // the applicant needs none
  // An assistant holds the right to allot, yet nothing is offered: selling asks for a need of 0
  // and creating a copy asks for an empty pool, while here the need is 2 and the pool holds 1.
  EXPECT_FALSE(Showing("FactionDistributionPanel", "goSell"));
  EXPECT_FALSE(Showing("FactionDistributionPanel", "goExchange"));
  BasePanel* view = Loaded("FactionDistributionPanel");
  engine::GameObject* give = view->FindObject("btnAllot");
  ASSERT_NE(give, nullptr);
  ASSERT_TRUE(engine::ui::UiInput::Click(give));
  Frames(4);
  ASSERT_TRUE(Opened("DistributionConfirmPanel"));
  Picture("union-boss-screens", "distribution confirm");
  ASSERT_TRUE(Click("DistributionConfirmPanel", "btnOK"));
  const auto sent = Sent<pb::CSUnionBossAllocation>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->clothingSn(), 1);
  // The button found by name belongs to the player's own row, so the player is the receiver in the
  // request.
  EXPECT_EQ(sent[0]->memberHumanId(), kSelf);
  // The refusal must leave the confirmation usable. The success that follows is delivered without
  // a second press and still finds it open.
  Reply<pb::SCUnionBossAllocation>(42);
  EXPECT_TRUE(Opened("DistributionConfirmPanel"));
  EXPECT_FALSE(Opened("DistributionResultPanel"));
  Reply<pb::SCUnionBossAllocation>(0);
  Frames(3);
  EXPECT_FALSE(Opened("DistributionConfirmPanel"));
  ASSERT_TRUE(Opened("DistributionResultPanel"));
  // The reply holds no more than its result code, so the receiver's name comes from what the
  // client kept of the request.
  EXPECT_EQ(TextOf("DistributionResultPanel", "txtMember"), "P1001");
  EXPECT_FALSE(Showing("DistributionResultPanel", "btnRemind"));  // the player is never reminded
  Picture("union-boss-screens", "distribution result");
}

}  // namespace
}  // namespace game

// The fight screen in real fights of the sample map: what each stage type shows, the speed toggles against
// the server's gear, quitting by mode, the union contest's counter, the star conditions, and the timeline's
// wiring to deaths, clears and anger skills.
#include "game/battle/screens/fight_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/battle/monster_entity.h"
#include "game/battle/screens/fight_condition_item.h"
#include "game/battle/screens/testing/fight_screens_test.h"
#include "game/battle/skill_info_items.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_param.h"
#include "game/config/conf_stage_buff_extract.h"
#include "game/config/conf_stage_fight_speed.h"
#include "game/player/testing/player_screens_test.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/time_manager.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/social/friend.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using P = pb::EPosType;
using Gear = pb::ESpeedGear;

// Fills the stage, buff and fight-speed tables in its constructor, then offers shorthands for
// server messages, sent requests and what the panel's widgets hold. A test normally builds an
// enter message with Challenge, passes it to EnterChallenge, and then reads or presses widgets by
// panel and widget name. Table changes a test makes itself with Rows must come before the show
// that is to use them.
class FightPanelTest : public testing::FightScreensTest {
 protected:
  FightPanelTest() {
    // Tests enter by "sn", but the screen chooses what to show by "type": stage 1 has type 101,
    // while 401 and 402 share type 401 to carry two sets of conditions. Stage 1 has a condition
    // row too, so the chapter test can prove that the type, not the presence of rows, shows the
    // list.
    Rows<ConfStage>(R"([
      {"sn": 1, "name": "The Pass", "type": 101, "mode": 1, "limitSec": 90, "mapSN": 10, "placeMapSN": 10,
       "snStageBuffExtract": 5, "confStagesub2": [{"conditionType": 2, "conditionPar2": 60,
       "conditionDesc": "Within 60 s"}]},
      {"sn": 110, "type": 110, "mapSN": 10}, {"sn": 111, "type": 111, "mapSN": 10},
      {"sn": 301, "type": 301, "mapSN": 10}, {"sn": 501, "type": 501, "mapSN": 10},
      {"sn": 401, "name": "Garden", "type": 401, "limitSec": 90, "mapSN": 10, "snStageBuffExtract": 5,
       "confStagesub2": [
         {"conditionType": 1, "conditionDesc": "Win"},
         {"conditionType": 2, "conditionPar2": 60, "conditionDesc": "Within 60 s"},
         {"conditionType": 3, "conditionPar1": 4, "conditionPar2": 3, "conditionDesc": "3 purple"}]},
      {"sn": 402, "type": 401, "limitSec": 90, "mapSN": 10, "confStagesub2": [
         {"conditionType": 4, "conditionPar1": 2, "conditionPar2": 2, "conditionDesc": "2 of race 2"},
         {"conditionType": 5, "conditionPar1": 4, "conditionPar2": 2, "conditionDesc": "At most 2 purple"},
         {"conditionType": 6, "conditionPar1": 2, "conditionPar2": 1, "conditionDesc": "At most 1 of race 2"}]},
      {"sn": 502, "type": 502, "mapSN": 10}])");
    // Stages 1 and 401 point at extract 5. No stage here names extract 8, so its texts turning up
    // in a test would mean the wrong row was taken.
    Rows<ConfStageBuffExtract>(R"([
      {"sn": 5, "seq": 1, "name": "Iron Skin", "icon": "buff_iron",
       "confStageBuffExtractsub": [{"buffDesc": "Defence +10%"}, {"buffDesc": "Hp +5%"}]},
      {"sn": 8, "seq": 3, "name": "Bloom", "icon": "buff_bloom", "confStageBuffExtractsub": [{"buffDesc": "Heal"}]}])");
    // Keyed by stage type, not by stage sn: row 101 serves stage 1. Types 111, 301, 401 and 501
    // have no row, and the toggle test relies on that gap for 111.
    Rows<ConfStageFightSpeed>(R"([{"sn": 101, "speedG1": true, "speedG2": true},
      {"sn": 110, "speedG1": false, "speedG2": true}, {"sn": 502, "speedG1": true, "speedG2": true}])");
  }

  static std::shared_ptr<pb::SCFightEnter> Challenge(std::int32_t stageSn) {
    return Enter(stageSn, pb::EStageMonsterType::SMChallenge, 1);
  }
  // Builds the server's gear message for the player's own id with result code 0. Delivering it
  // moves the toggles as the server would, without a press.
  static std::shared_ptr<pb::SCFightSpeed> ServerGear(Gear gear) {
    auto speed = std::make_shared<pb::SCFightSpeed>();
    speed->setResultCode(0);
    speed->setESpeedGear(gear);
    speed->setHumanId(kOwnId);
    return speed;
  }
  // The widget name is the array's name plus its index, so index 0 is gear 1 and index 1 is gear
  // 2.
  static engine::ui::Toggle* Toggle(int index) {
    return Widget<engine::ui::Toggle>("FightPanel", "m_speedUpToggles" + std::to_string(index));
  }
  static std::string Text(const std::string& name) {
    return Widget<engine::ui::Text>("FightPanel", name)->text();
  }
  // Returns every gear requested so far in sending order. The list keeps growing during a test, so
  // callers compare its size with an earlier one and look at the last entry.
  std::vector<Gear> SentGears() {
    std::vector<Gear> gears;
    for (const auto& speed : SentOf<pb::CSFightSpeed>(pb::MsgDef::CSFightSpeed))
      gears.push_back(speed->eSpeedGear());
    return gears;
  }
  // The condition rows shown, by description: whether each star is blue.
  static std::vector<std::pair<std::string, bool>> Stars() {
    // Pairs keep the list's row order, which lets tests pick a condition by index. The flag is
    // true when the star has the colour kBroken. Each row needs an "imgStar" image below it, as
    // the result is used unchecked.
    std::vector<std::pair<std::string, bool>> stars;
    Widget<UIList>("FightPanel", "lstConditions")->Foreach<FightConditionItem>([&](FightConditionItem* row) {
      const auto* star = FindDescendantComponent<engine::ui::Image>(row->transform(), "imgStar");
      stars.emplace_back(row->Data()->conditionDesc(), star->color() == FightConditionItem::kBroken);
    });
    return stars;
  }
};

TEST_F(FightPanelTest, AChapterChallengeShowsItsTitleBuffTogglesAndTellsTheServer) {
  auto partner = std::make_shared<pb::SCBroData>();
  partner->setDBro(std::make_shared<pb::DBro>());
  partner->dBro()->setDHumanBase(testing::HumanBase(2002, 12));
  partner->dBro()->dHumanBase()->setName("Mia");
  // The partner has to arrive before the fight is entered: the teammate's head is filled when the
  // panel shows, and the name "Mia" is checked right after that.
  Deliver(partner);
  // The folder's last part comes back at the end of the test: "fight_screen/chapter" yields a
  // picture whose path ends in "chapter/Fight.png".
  DrawScreensInto("fight_screen/chapter");
  EnterChallenge(Challenge(1));
  EXPECT_EQ(Text("txtName"), "Mia");
  ASSERT_TRUE(Opened("FightPanel"));
  EXPECT_EQ(Loaded("FightPanel")->Layer(), PanelLayer::Desktop);
  for (const char* shown : {"m_quitChallengeBtn", "m_playersGo", "m_skillTimeline", "m_teammateGo",
                            "m_titleGo", "btnBuff", "m_speedUpToggles0", "m_speedUpToggles1"}) {
    EXPECT_TRUE(Showing("FightPanel", shown)) << shown;
  }
  // lstConditions is expected hidden although stage 1 has a condition row, because the list
  // belongs to the home challenge type.
  for (const char* hidden : {"lstConditions", "m_unionContestGo", "goBuffDesc", "btnCloseInfo"})
    EXPECT_FALSE(Showing("FightPanel", hidden)) << hidden;
  EXPECT_EQ(Text("m_titleLb"), "The Pass");
  EXPECT_EQ(Text("txtBuffName"), "Iron Skin");
  EXPECT_EQ(Widget<engine::ui::Image>("FightPanel", "imgBuff")->sprite(), "buff_iron");
  const auto told = SentOf<pb::CSSelfUIType>(pb::MsgDef::CSSelfUIType);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back()->eUIType(), pb::EUIType::UIChallenge);

  // The buff button opens the description, the full-screen catcher closes it.
  ASSERT_TRUE(Press("FightPanel", "btnBuff"));
  EXPECT_TRUE(Showing("FightPanel", "goBuffDesc"));
  std::vector<std::string> lines;
  Widget<UIList>("FightPanel", "lstBuffs")->Foreach<StageBuffLine>([&](StageBuffLine* line) {
    lines.push_back(line->GetComponent<engine::ui::Text>()->text());
  });
  // The list opens with the buff's name, followed by one line per description row: one name and
  // two descriptions make three lines.
  EXPECT_THAT(lines, ElementsAre("Iron Skin", "Defence +10%", "Hp +5%"));
  ASSERT_TRUE(Press("FightPanel", "btnCloseInfo"));
  EXPECT_FALSE(Showing("FightPanel", "goBuffDesc"));
  EXPECT_THAT(Drawn(), ::testing::Contains(::testing::EndsWith("chapter/Fight.png")));
}

TEST_F(FightPanelTest, ABountyHidesQuitPlayersTimelineAndSpeedEvenAfterAnAngerSkill) {
  DrawScreensInto("fight_screen/bounty");
  Deliver(Enter(301, pb::EStageMonsterType::SMChallenge, 1));
  Run(0.5f);
  ASSERT_TRUE(Opened("FightPanel"));
  const auto hiddenAll = [] {
    for (const char* hidden :
         {"m_quitChallengeBtn", "m_playersGo", "m_skillTimeline", "m_speedUpGo", "m_titleGo"})
      EXPECT_FALSE(Showing("FightPanel", hidden)) << hidden;
  };
  hiddenAll();
  EXPECT_TRUE(Showing("FightPanel", "m_teammateGo"));
  // False reports the end of an anger skill, which brings the timeline and toggles back in a
  // chapter fight. In a bounty that same event must leave them hidden, so the handler has to
  // respect the stage type and not simply show both.
  Messenger::Broadcast(GameEvent::Battle_UsingAngerSkill, static_cast<PlayerEntity*>(nullptr), false);
  hiddenAll();
  EXPECT_THAT(Drawn(), ::testing::Contains(::testing::EndsWith("bounty/Fight.png")));
}

TEST_F(FightPanelTest, AnAngerSkillHidesTimelineAndSpeedWhileItPauses) {
  EnterChallenge(Challenge(1));
  Messenger::Broadcast(GameEvent::Battle_UsingAngerSkill, static_cast<PlayerEntity*>(nullptr), true);
  EXPECT_FALSE(Showing("FightPanel", "m_skillTimeline"));
  EXPECT_FALSE(Showing("FightPanel", "m_speedUpGo"));
  // The second event undoes the first without a new show, so the hiding must not outlast the
  // pause.
  Messenger::Broadcast(GameEvent::Battle_UsingAngerSkill, static_cast<PlayerEntity*>(nullptr), false);
  EXPECT_TRUE(Showing("FightPanel", "m_skillTimeline"));
  EXPECT_TRUE(Showing("FightPanel", "m_speedUpGo"));
}

TEST_F(FightPanelTest, TheTogglesFollowTheServersGearAndSendOnlyThePlayersChoice) {
  EnterChallenge(Challenge(1));
  struct Case {
    Gear server;
    int pressed;
    Gear sent;
  };
  // Turning the only toggle on off asks for 0; switching 1 to 2 asks for 2 once (the first toggle's off
  // event sends nothing, a toggle still being on).
  const Case cases[] = {{Gear::ESG_G0, 0, Gear::ESG_G1}, {Gear::ESG_G0, 1, Gear::ESG_G2},
                        {Gear::ESG_G1, 1, Gear::ESG_G2}, {Gear::ESG_G1, 0, Gear::ESG_G0},
                        {Gear::ESG_G2, 1, Gear::ESG_G0}, {Gear::ESG_G2, 0, Gear::ESG_G1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "server gear " << static_cast<int>(c.server) << ", toggle " << c.pressed);
    // Counted before the server's gear is delivered, not just before the press. If showing that
    // gear sent a request of its own, the total would be two higher instead of one and the size
    // check below would fail.
    const std::size_t before = SentGears().size();
    Deliver(ServerGear(c.server));
    // At most one toggle is on after the delivery; for gear 0 both checks expect off. Setting the
    // gear anew in each pass also keeps a case independent of the press made in the one before.
    EXPECT_EQ(Toggle(0)->isOn(), c.server == Gear::ESG_G1);
    EXPECT_EQ(Toggle(1)->isOn(), c.server == Gear::ESG_G2);
    ASSERT_TRUE(Press("FightPanel", "m_speedUpToggles" + std::to_string(c.pressed)));
    const auto gears = SentGears();
    ASSERT_EQ(gears.size(), before + 1);
    EXPECT_EQ(gears.back(), c.sent);
  }
  // The request also names the fight it is for: the battle key of stage 1 and the stage type that
  // its type 101 stands for.
  const auto last = SentOf<pb::CSFightSpeed>(pb::MsgDef::CSFightSpeed).back();
  EXPECT_EQ(last->battleKey(), "key-1");
  EXPECT_EQ(last->eStageType(), pb::EStageType::STSmall);
}

TEST_F(FightPanelTest, TogglesShowByTheStageTypesRecordAndTheUnlocks) {
  // The arena allows the second gear only and hides the teammate.
  EnterChallenge(Challenge(110));
  EXPECT_FALSE(Showing("FightPanel", "m_speedUpToggles0"));
  EXPECT_TRUE(Showing("FightPanel", "m_speedUpToggles1"));
  EXPECT_FALSE(Showing("FightPanel", "m_teammateGo"));
  // A type without a record shows neither.
  EnterChallenge(Challenge(111));
  // With no record for type 111 both gears count as not allowed. Entering straight from the arena
  // fight also shows that its visible second toggle is hidden again.
  EXPECT_FALSE(Showing("FightPanel", "m_speedUpToggles0"));
  EXPECT_FALSE(Showing("FightPanel", "m_speedUpToggles1"));
}

TEST_F(FightPanelTest, QuittingLeavesTheFightForTheModesScreen) {
  std::vector<std::string> went;
  auto& modes = BattleHooks::Get().modes;
  modes.showArenaHall = [&] { went.emplace_back("reward hall arena"); };
  modes.showHomeCommerce = [&] { went.emplace_back("home commerce"); };
  modes.showUnionBoss = [&] { went.emplace_back("union boss"); };
  modes.showUnionContest = [&] { went.emplace_back("union contest"); };
  // Decides which stage the place fight uses once a chapter challenge is quit, the one case below
  // that has no mode screen.
  BattleHooks::Get().player.curRepSn = [] { return 1; };  // the chapter's place stage
  struct Case {
    std::int32_t stage;
    const char* next;  // none: the place fight
  };
  const Case cases[] = {{110, "reward hall arena"},
                        {111, "home commerce"},
                        {501, "union boss"},
                        {502, "union contest"},
                        {1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    went.clear();
    EnterChallenge(Challenge(c.stage));
    // Both counts are taken after entering, so requests from earlier cases or from this entry are
    // not mistaken for the effect of quitting.
    const std::size_t left = SentOf<pb::CSFightLeave>(pb::MsgDef::CSFightLeave).size();
    const std::size_t entries = SentOf<pb::CSFightEnter>(pb::MsgDef::CSFightEnter).size();
    // Cancelling the dialog does nothing.
    ASSERT_TRUE(Press("FightPanel", "m_quitChallengeBtn"));
    // The dialog needs a moment to open before its buttons can be pressed; the same wait precedes
    // the confirm press.
    Run(0.2f);
    ASSERT_TRUE(Press("DialogPanel", "m_cancelBtn"));
    EXPECT_EQ(SentOf<pb::CSFightLeave>(pb::MsgDef::CSFightLeave).size(), left);
    ASSERT_TRUE(Press("FightPanel", "m_quitChallengeBtn"));
    Run(0.2f);
    ASSERT_TRUE(Press("DialogPanel", "m_confirmBtn"));
    const auto leaves = SentOf<pb::CSFightLeave>(pb::MsgDef::CSFightLeave);
    ASSERT_EQ(leaves.size(), left + 1);
    // The key differs per stage, for example "key-110", so this proves that the fight being left
    // is the current one and not that of an earlier case.
    EXPECT_EQ(leaves.back()->battleKey(), "key-" + std::to_string(c.stage));
    if (c.next) {
      EXPECT_THAT(went, ElementsAre(c.next));
    } else {
      // A chapter challenge has no screen to return to, so no hook may run. Instead exactly one
      // new enter request goes out, for the place fight.
      EXPECT_TRUE(went.empty());
      const auto asked = SentOf<pb::CSFightEnter>(pb::MsgDef::CSFightEnter);
      ASSERT_EQ(asked.size(), entries + 1);
      EXPECT_FALSE(asked.back()->returnSelf());
      EXPECT_EQ(asked.back()->type(), pb::EStageMonsterType::SMPlace);
    }
  }
}

TEST_F(FightPanelTest, TheContestCounterCountsWholeBarsAndTheRest) {
  // Only contest 3 counts as regular, which selects the plain "Union contest" name; the index set
  // below supplies the round number in it.
  FightScreenHooks::Get().isRegularContest = [](std::int32_t contestSn) { return contestSn == 3; };
  auto enter = Challenge(502);
  enter->setContestSn(3);
  enter->setContestIdx(2);
  DrawScreensInto("fight_screen/contest");
  EnterChallenge(enter);
  ASSERT_TRUE(Showing("FightPanel", "m_unionContestGo"));
  EXPECT_EQ(Text("m_contestNameLb"), "Union contest, round 2");
  // Without a whole bar the bar count is hidden rather than shown as 0, while the progress text
  // still reads "0/1000".
  EXPECT_FALSE(Showing("FightPanel", "m_hurtCountGo"));
  EXPECT_EQ(Text("m_hurtProgressLb"), "0/1000");
  EXPECT_EQ(Widget<engine::ui::Slider>("FightPanel", "m_hurtProgressSld")->value(), 0.0f);

  // The count runs up over a quarter of a second.
  battle.setTotalHurtToMonster(2500);
  // Two frames of 0.05 s cover 0.1 s of the 0.25 s count, so the total must lie strictly between 0
  // and 2500. The 0.3 s run afterwards is long enough to finish it.
  Frames(2, 0.05);
  const auto* fight = static_cast<const FightCtrl*>(Loaded("FightPanel")->ctrl());
  EXPECT_GT(fight->TotalHurt(), 0);
  EXPECT_LT(fight->TotalHurt(), 2500);
  Run(0.3f);
  EXPECT_TRUE(Showing("FightPanel", "m_hurtCountGo"));
  // With bars of 1000, 2500 damage gives 2500 / 1000 = 2 whole bars and a rest of 500, which fills
  // the slider to 500 / 1000 = 0.5.
  EXPECT_EQ(Text("m_hurtCountLb"), "2");
  EXPECT_EQ(Text("m_hurtProgressLb"), "500/1000");
  EXPECT_FLOAT_EQ(Widget<engine::ui::Slider>("FightPanel", "m_hurtProgressSld")->value(), 0.5f);
  EXPECT_THAT(Drawn(), ::testing::Contains(::testing::EndsWith("contest/Fight.png")));
}

TEST_F(FightPanelTest, TheFinalsNameAndABarSizeOfZeroHidingTheCounter) {
  auto enter = Challenge(502);
  enter->setContestIdx(1);
  EnterChallenge(enter);
  EXPECT_EQ(Text("m_contestNameLb"), "Union contest final, round 1");

  // The bar size is read when the counter shows, so changing the table does nothing to the open
  // panel; it has to be closed and opened again to pick up the 0.
  Rows<ConfParam>(R"([{"sn": "unionContestHurtValuePerBar", "value": "0"}])");
  Loaded("FightPanel")->Close(false);
  Run(0.2f);
  PanelManager::Instance().Open(PanelRegistry::Find("FightPanel"));
  Run(0.2f);
  EXPECT_FALSE(Showing("FightPanel", "m_unionContestGo"));
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "unionContestHurtValuePerBar"));
  battle.setTotalHurtToMonster(2500);  // no division by the bar size
  Run(0.3f);
}

TEST_F(FightPanelTest, AHomeChallengesConditionsCountTheFightsCardsAndFollowTheClock) {
  Rows<ConfCard>(R"([{"sn": 11, "race": 1}, {"sn": 12, "race": 2}, {"sn": 13, "race": 2}])");
  // Card 13 has no star row: it counts for its race, not for a quality.
  Rows<ConfCardAddStar>(R"([{"sn": 11, "star": 1, "quality": 4}, {"sn": 12, "star": 2, "quality": 4}])");
  // Deals cards to both fighters, since the conditions count over the whole fight. Race 2 occurs
  // twice, on card 12 in the first hand and 13 in the second; quality 4 occurs twice, on 11 and
  // 12, at the star levels their rows name.
  const auto withCards = [](std::int32_t stageSn) {
    auto enter = Enter(stageSn, pb::EStageMonsterType::SMChallenge, 1);
    const auto hand = [](std::initializer_list<std::pair<std::int32_t, std::int32_t>> cards) {
      auto info = std::make_shared<pb::DCardFightInfo>();
      for (const auto& [sn, star] : cards) {
        auto card = std::make_shared<pb::DCardBaseInfo>();
        card->setCardSn(sn);
        card->setCardStarLv(star);
        info->cardInfo().push_back(card);
      }
      return info;
    };
    // The {0, 0} entry matches no row in either card table, so the count must cope with a card it
    // cannot look up.
    enter->dHumanPos()[0]->setDCardFightInfo(hand({{11, 1}, {12, 2}, {0, 0}}));
    // Relies on Enter having created exactly one position: the fighter added here is addressed as
    // index 1 on the next line.
    enter->dHumanPos().push_back(Human(2002, P::Pos12));
    enter->dHumanPos()[1]->setDCardFightInfo(hand({{13, 1}}));
    return enter;
  };
  EnterChallenge(withCards(402));
  ASSERT_TRUE(Showing("FightPanel", "lstConditions"));
  EXPECT_THAT(Stars(), ElementsAre(std::pair{std::string("2 of race 2"), true},
                                   std::pair{std::string("At most 2 purple"), true},
                                   std::pair{std::string("At most 1 of race 2"), false}));

  // The home challenge's teammate is the activity partner.
  auto partner = std::make_shared<pb::DBro>();
  partner->setDHumanBase(testing::HumanBase(2002, 9));
  partner->dHumanBase()->setName("Ren");
  // The lambda holds its own shared pointer, so the partner stays alive for as long as the hook
  // does.
  BattleHooks::Get().player.activityBro = [partner] { return partner; };
  DrawScreensInto("fight_screen/home_challenge");
  EnterChallenge(withCards(401));
  EXPECT_EQ(Text("txtName"), "Ren");
  // Reads the list afresh on each call. Index 1 is the time condition of stage 401, so the lambda
  // only makes sense while that stage is shown.
  const auto within = [&] { return Stars().at(1).second == false; };
  EXPECT_THAT(Stars(),
              ElementsAre(std::pair{std::string("Win"), false}, std::pair{std::string("Within 60 s"), false},
                          std::pair{std::string("3 purple"), false}));
  // The time limit: white at 60.0 s, blue above, white again at or below.
  for (const auto& [left, held] : {std::pair{30.0f, true}, {29.9f, false}, {31.0f, true}}) {
    SCOPED_TRACE(left);
    // Time used is the stage's 90 s minus the time left: 30.0 left means 60.0 used, 29.9 means
    // 60.1 and 31.0 means 59.0. The last value shows that a broken time star is not final but
    // follows the clock back.
    battle.setLeftTime(left);
    Frames(1, 0.05);
    EXPECT_EQ(within(), held);
  }
  // The running wave's clock passes the limit.
  Deliver(WaveStart(TimeManager::Instance().ServerTime()));
  // One long frame takes the wave from its start to 61 s, past the 60 s limit.
  Frames(1, 61.0);
  EXPECT_FALSE(within());
  EXPECT_THAT(Drawn(), ::testing::Contains(::testing::EndsWith("home_challenge/Fight.png")));

  // Filled while the deploy screen is open, the time limit is not followed.
  const testing::StandInScreens deployScreen({"FightSetupPanel"});
  PanelManager::Instance().Open(PanelRegistry::Find("FightSetupPanel"));
  Run(0.2f);
  ASSERT_TRUE(Opened("FightSetupPanel"));
  // Reopening fills the rows again. More than 60 s of the wave have passed by now, so a row that
  // followed the clock would turn broken during the short run below.
  Loaded("FightPanel")->Close(false);
  PanelManager::Instance().Open(PanelRegistry::Find("FightPanel"));
  Run(0.2f);
  EXPECT_TRUE(within());
}

TEST_F(FightPanelTest, TheWinConditionBreaksOnATimeoutOrADefeat) {
  BattleHooks::Get().processFightEnd = nullptr;  // the end routines' screens are not this test's
  EnterChallenge(Challenge(401));
  for (const auto& [how, broken] : {std::pair{pb::EFightEnd::EndTimeout, true},
                                    {pb::EFightEnd::EndLose, true},
                                    {pb::EFightEnd::EndWin, false}}) {
    SCOPED_TRACE(static_cast<int>(how));
    // Each pass reopens the panel to get a fresh Win star; otherwise the break left by the timeout
    // would still be there when the defeat and the win are tried.
    Loaded("FightPanel")->Close(false);
    PanelManager::Instance().Open(PanelRegistry::Find("FightPanel"));
    Run(0.2f);
    ASSERT_FALSE(Stars().at(0).second);
    Deliver(End(how, 1));
    EXPECT_EQ(Stars().at(0).second, broken);
  }
}

TEST_F(FightPanelTest, TheTimelineDropsADeadFightersSkillsAndClearsWithTheFight) {
  EnterChallenge(Challenge(1));
  battle.AddSkillInfo(5, 0, false, 7, P::Pos1);
  battle.AddSkillInfo(6, 0, false, 7, P::Pos2);
  battle.setLeftTime(89);  // a whole second on: the timeline takes what is due in the next 11
  Frames(2, 0.05);
  const auto icons = [] {
    std::vector<P> slots;
    // The root may also hold icons that are switched off or have no entry, so only active ones
    // with an entry count as shown skills.
    for (engine::Transform* icon :
         Loaded("FightPanel")->FindObject("m_monsterSkillRootTrans")->transform()->children()) {
      const auto* item = icon->gameObject()->GetComponent<SkillInfoItem>();
      if (icon->gameObject()->activeSelf() && item && item->Entry()) slots.push_back(item->PosType());
    }
    return slots;
  };
  ASSERT_THAT(icons(), ::testing::UnorderedElementsAre(P::Pos1, P::Pos2));
  // Guards the begin() below, which must not be dereferenced on an empty dictionary; the check on
  // the found monster does the same for the call to Die.
  ASSERT_FALSE(battle.MonsterDict().empty());
  const auto& wave = battle.MonsterDict().begin()->second;
  // The monster is chosen by slot because the timeline matches skills to fighters that way:
  // killing the one in Pos1 must remove that slot's icon and leave the one for Pos2.
  const auto first =
      std::find_if(wave.begin(), wave.end(), [](const auto& m) { return m->PosType() == P::Pos1; });
  ASSERT_NE(first, wave.end());
  (*first)->Die(false);
  EXPECT_THAT(icons(), ElementsAre(P::Pos2));
  Messenger::Broadcast(GameEvent::Battle_ClearBattleInfo);
  EXPECT_TRUE(icons().empty());
}

}  // namespace
}  // namespace game

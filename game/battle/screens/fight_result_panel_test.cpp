// The fight result screen on the sample template, against the scripted game server: the drops and the
// repeated-challenge notice, the reminder, the rank, the advanced entries, the shortcuts and the closing
// chain through the reward popup, the card screen and the level-up show.
#include "game/battle/screens/fight_result_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/battle_deploy_module.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/screens/battle_screens_install.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/battle/screens/fight_result_update_mod_item.h"
#include "game/config/conf_achievement.h"
#include "game/config/conf_active_project.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_item.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_message.h"
#include "game/config/conf_param.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_target_achievement.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_hooks.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/screens/fcm_button.h"
#include "game/shell/text/common_utils.h"
#include "protocol/cards/active.msg.h"
#include "protocol/cards/card.msg.h"
#include "protocol/cards/target.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/social/rank.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = BattleModule::UpdateModType;

constexpr std::int64_t kFightResultPanelHumanId = 7001;
// The player's own stage and the fought one differ on purpose: a request carrying 5 or 12 shows
// which of them the code used.
constexpr std::int32_t kFightResultPanelPlaceStage = 5;
constexpr std::int32_t kFightResultPanelFoughtStage = 12;
constexpr std::int32_t kItemA = 101, kItemB = 102, kCard = 301, kWeapon = 61;
constexpr std::int32_t kTicket = 10020, kAssistantMoney = 14;

std::shared_ptr<pb::DProduce> Drop(pb::EDropConfType type, std::int32_t sn, std::int32_t num = 1) {
  auto drop = std::make_shared<pb::DProduce>();
  drop->setType(type);
  drop->setSn(sn);
  drop->setNum(num);
  return drop;
}
std::shared_ptr<pb::DProduce> Item(std::int32_t sn, std::int32_t num = 1) {
  return Drop(pb::EDropConfType::ConfTypeItem, sn, num);
}

// Each result names stage 12 as the fought one; a test that needs another stage overwrites it
// before showing.
std::shared_ptr<pb::SCInstEnterEnd> Result(std::vector<std::shared_ptr<pb::DProduce>> drops) {
  auto msg = std::make_shared<pb::SCInstEnterEnd>();
  msg->setStageSn(kFightResultPanelFoughtStage);
  msg->drops() = std::move(drops);
  return msg;
}

// Loads small config tables, installs hooks and delivers a player snapshot, so that each test
// starts on a chapter fight with the player's own stage at 5. Tests then show a result, act on the
// screen and look at the widgets, the panels opened and the requests sent. Hooks and modules are
// shared by the whole process, so what is set here has to be undone in the destructor.
class FightResultTest : public testing::WidgetsTest {
 protected:
  FightResultTest() {
    FCMButton::RegisterTemplateKind();
    InstallBattleScreens();
    // Item 102 has the lower order, 2 against 5, so sorting by order and sorting by sn give
    // opposite results.
    testing::LoadTable<ConfItem>("Item", R"([
      {"sn": 101, "type": 1, "order": 5, "icon": "item_A"}, {"sn": 102, "type": 1, "order": 2, "icon": "item_B"},
      {"sn": 10020, "type": 1, "order": 1, "icon": "ticket"}, {"sn": 14, "type": 0, "icon": "assistant_money"}])");
    testing::LoadTable<ConfWeaponBase>("WeaponBase", R"([{"sn": 61, "quality": 2, "icon": "weapon_61"}])");
    testing::LoadTable<ConfCardAddStar>("CardAddStar", R"([{"sn": 301, "star": 0, "quality": 2,
      "headIcon": "card_301"}])");
    // Stage 5 is a small stage (101), while 12 and 20 are chapter stages (104); the reminder test
    // depends on the difference.
    testing::LoadTable<ConfStage>("Stage", R"([{"sn": 5, "type": 101, "name": "Stage five"},
      {"sn": 12, "type": 104, "name": "Stage twelve"}, {"sn": 20, "type": 104, "name": "Stage twenty"}])");
    // The text is the same in all three languages, so the expected label does not depend on the
    // one selected.
    testing::LoadTable<ConfLanguages>("Languages", R"([{"sn": "Code_FightResult_StageDiff",
      "zhCN": "{0} stages behind", "zhTW": "{0} stages behind", "enUS": "{0} stages behind"}])");
    // The shortcut thresholds are 10 tickets and 5 assistant orders, and their links lead to 41
    // and 42. With "rankStageSn" at 3, the player's stage 5 unlocks the stage rank and stage 2
    // does not.
    testing::LoadTable<ConfParam>("Param", R"([{"sn": "gotoCardLotteryValue", "value": "10"},
      {"sn": "gotoAssistantOrderValue", "value": "5"}, {"sn": "gotoCardLotteryResourceGetSn", "value": "41"},
      {"sn": "gotoAssistantOrderResourceGetSn", "value": "42"}, {"sn": "rankStageSn", "value": "3"}])");
    // The callback captures this fixture and writes to its list, so it must not outlive the test;
    // the destructor resets the hooks.
    FightEndScreenHooks::Get().resourceGoto = [this](std::int32_t sn, std::int32_t index) {
      gone.emplace_back(sn, index);
    };
    BattleHooks::Get().player.curRepSn = [] { return kFightResultPanelPlaceStage; };
    Deliver(testing::Snapshot(kFightResultPanelHumanId, 3));
    player.setCurRepSn(kFightResultPanelPlaceStage);
    BattleModule::Instance().setStageSn(kFightResultPanelFoughtStage);
    // Type 104 keeps the next-stage button hidden by default; tests that need the button set 101.
    BattleModule::Instance().setStageType(104);
  }
  ~FightResultTest() override {
    FightEndScreenHooks::Get().Reset();
    BattleHooks::Get().Reset();
    PlayerHooks::Get().battle = {};
    BattleDeployModule::Instance().ResetSingleton();
  }

  // An open result is closed first, so that one test can show several results in turn, each with
  // its own message. The assertion inside needs a void function, and its failure ends this helper
  // but not the calling test.
  void Show(std::shared_ptr<pb::SCInstEnterEnd> msg) {
    if (Opened("FightResultPanel")) Manager().Close(Type("FightResultPanel"), false);
    OpenAndShow("FightResultPanel", std::move(msg));
    ASSERT_NE(Panel(), nullptr);
  }
  static FightResultPanel* Panel() { return Shown<FightResultPanel>(); }
  static std::string Label(const char* name) {
    return Widget<engine::ui::Text>("FightResultPanel", name)->text();
  }

  // Each drop row's picture: the card's when it shows one, else the icon's.
  static std::vector<std::string> DropIcons() {
    // Sprite names stand for the rows here, so one comparison checks both the pictures and their
    // order.
    std::vector<std::string> icons;
    Panel()->lstAllItems->Foreach<ProduceItem>([&](ProduceItem* row) {
      const bool card = row->m_cardImg->gameObject()->activeSelf();
      icons.push_back(card ? row->m_cardImg->sprite() : row->m_iconImg->sprite());
    });
    return icons;
  }
  // Collects the rows in list order. The tests call this again after another Show instead of
  // keeping the earlier pointers.
  static std::vector<FightResultUpdateModItem*> ModRows() {
    std::vector<FightResultUpdateModItem*> rows;
    Panel()->m_updateModList->Foreach<FightResultUpdateModItem>(
        [&](FightResultUpdateModItem* row) { rows.push_back(row); });
    return rows;
  }
  void CloseThroughTheButton() {
    ASSERT_TRUE(Click("FightResultPanel", "m_closeBtn"));
    Frames(2);
  }
  // The reward popup has flown its rewards.
  void RewardsFlown() {
    // Waiting for the popup to open comes first: a check for it being closed would pass at once if
    // it had not opened yet.
    ASSERT_TRUE(FramesUntil([] { return Opened("GetBootyPanel"); }, 10));
    ASSERT_TRUE(FramesUntil([] { return !Opened("GetBootyPanel"); }, 600, 0.05));
    Frames(2);
  }
  // A level-up during the challenge, held for the end of the fight.
  void LevelUpDuringTheFight() {
    // The hook is set before the level change is delivered. The closing assertion proves that
    // delivery alone opens nothing, so a level-up panel seen later must come from the closing
    // chain.
    PlayerHooks::Get().battle.stageMonsterType = [] { return 2; };
    auto level = std::make_shared<pb::SCLevelChange>();
    level->setId(kFightResultPanelHumanId);
    level->setLevel(4);
    Deliver(level);
    ASSERT_FALSE(Opened("LvUpShowPanel"));
  }
  // Requests add up over a test: a second place fight in the same test is expected as a count of
  // two.
  std::vector<std::shared_ptr<pb::CSFightEnter>> PlaceFightEntries(std::size_t count) {
    return Sent<pb::CSFightEnter>(count);
  }

  std::vector<std::pair<std::int32_t, std::int32_t>> gone;  // resource links followed
};

// The drops go in mixed as item, card, item, weapon. The types are reordered, and then item_B with
// order 2 comes ahead of item_A with order 5.
TEST_F(FightResultTest, DropsShowCardsFirstThenWeaponsThenItemsByOrder) {
  Show(Result({Item(kItemA), Drop(pb::EDropConfType::ConfTypeCard, kCard), Item(kItemB),
               Drop(pb::EDropConfType::ConfTypeWeapon, kWeapon)}));
  EXPECT_EQ(Panel()->Layer(), PanelLayer::DesktopSec);
  EXPECT_THAT(DropIcons(), ElementsAre("card_301", "weapon_61", "item_B", "item_A"));
  EXPECT_TRUE(Showing("FightResultPanel", "lstAllItems"));
  EXPECT_FALSE(Showing("FightResultPanel", "m_repeatChallengeTipsGo"));
  EXPECT_FALSE(Showing("FightResultPanel", "btnFCM"));
  Picture("fight_result", "drops");
}

TEST_F(FightResultTest, ARepeatedChallengeNamesBothStagesAndTheirDistance) {
  // The notice uses the challenge stage, 20, and not the player's current stage, 5. The expected
  // distance is 20 - 12 = 8.
  player.setCurChallengeSn(20);
  Show(Result({}));
  EXPECT_FALSE(Showing("FightResultPanel", "lstAllItems"));
  EXPECT_TRUE(Showing("FightResultPanel", "m_repeatChallengeTipsGo"));
  EXPECT_EQ(Label("txtMyChallenge"), "Stage twenty");
  EXPECT_EQ(Label("txtBroChallenge"), "Stage twelve");
  EXPECT_EQ(Label("txtDiffChallenge"), "8 stages behind");
}

// The first case meets all conditions, and each of the others breaks exactly one of them, so a
// failure points to the condition at fault. Nothing clicks the button, so no case uses up
// reminders that a later one would need.
TEST_F(FightResultTest, TheReminderIsOfferedOnlyForAnOfflinePartnerSharingAChapterStage) {
  testing::LoadTable<ConfMessage>("Message", R"([{"sn": 2, "maxTimes": 2, "CD": 60, "btnName": "Remind"}])");
  // Builds the partner message; the account id is included because the reminder is addressed by
  // it.
  auto partner = [](bool online) {
    auto base = testing::HumanBase(8001);
    base->setAccountId(90001);
    base->setIsOnline(online);
    auto bro = std::make_shared<pb::DBro>();
    bro->setDHumanBase(base);
    auto msg = std::make_shared<pb::SCBroData>();
    msg->setResultCode(0);
    msg->setDBro(bro);
    return msg;
  };
  struct Case {
    const char* name;
    bool broHasRewards, online;
    std::int32_t stageSn;
    bool shown;
  };
  for (const Case& row :
       {Case{"offline partner, chapter stage", true, false, kFightResultPanelFoughtStage, true},
        Case{"the partner is online", true, true, kFightResultPanelFoughtStage, false},
        Case{"no rewards for the partner", false, false, kFightResultPanelFoughtStage, false},
        Case{"a small stage", true, false, kFightResultPanelPlaceStage, false}}) {
    SCOPED_TRACE(row.name);
    Deliver(partner(row.online));
    BattleModule::Instance().setBroHasRewards(row.broHasRewards);
    auto msg = Result({Item(kItemA)});
    // The stage is changed in the message alone; the battle module stays on stage 12, which shows
    // that the reminder goes by the message.
    msg->setStageSn(row.stageSn);
    Show(msg);
    EXPECT_EQ(Showing("FightResultPanel", "btnFCM"), row.shown);
  }
}

TEST_F(FightResultTest, TheStageRankComesBeforeTheBootCampsInTwoDecimalsAtMost) {
  auto rate = std::make_shared<pb::SCRankStageProgressRate>();
  // The server's rate counts in ten-thousandths: 1234 is the fraction 0.1234 and is shown as
  // "12.34%".
  rate->setRate(1234);
  Deliver(rate);
  // The boot camp is active from the start, so its hidden block in the first check shows that the
  // stage rank takes precedence.
  BattleHooks::Get().fightEnd.bootCampActive = [] { return true; };
  FightEndScreenHooks::Get().progress.bootCampStageRankPct = [] { return 0.075f; };
  Show(Result({Item(kItemA)}));
  EXPECT_TRUE(Showing("FightResultPanel", "m_stageRankPassGo"));
  EXPECT_FALSE(Showing("FightResultPanel", "m_newbieRankPassGo"));
  EXPECT_EQ(Label("m_stageRankPassLb"), "12.34%");

  player.setCurRepSn(2);  // below "rankStageSn": the boot camp's standing
  Show(Result({Item(kItemA)}));
  EXPECT_FALSE(Showing("FightResultPanel", "m_stageRankPassGo"));
  EXPECT_TRUE(Showing("FightResultPanel", "m_newbieRankPassGo"));
  EXPECT_EQ(Label("m_newbieRankPassLb"), "7.5%");

  // With the stage rank still locked and the boot camp over, neither block is left.
  BattleHooks::Get().fightEnd.bootCampActive = [] { return false; };
  Show(Result({Item(kItemA)}));
  EXPECT_FALSE(Showing("FightResultPanel", "m_stageRankPassGo"));
  EXPECT_FALSE(Showing("FightResultPanel", "m_newbieRankPassGo"));
}

// Four entries go in out of order. The finished daily one comes first, then the target achievement
// and the achievement by kind; the weekly one is cut by the limit of three although it was added
// first.
TEST_F(FightResultTest, AdvancedEntriesFinishedFirstThenByKindThreeAtMost) {
  testing::LoadTable<ConfTargetAchievement>("TargetAchievement", R"([{"sn": 1, "content": "Clear stage 12",
    "progressText": "{0} to go", "progressParamType": 0, "needValue": 5}])");
  testing::LoadTable<ConfAchievement>("Achievement", R"([{"sn": 31, "name": "Climber", "needType": 1,
    "needValue": 1010}])");
  testing::LoadTable<ConfActiveProject>("ActiveProject",
                                        R"([{"sn": 51, "name": "Fight twice", "canNum": 2}])");
  auto& progress = FightEndScreenHooks::Get().progress;
  // The target record stands at 3 of the 5 needed, which gives the expected "2 to go".
  progress.targetAchievement = [](std::int32_t) {
    auto info = std::make_shared<pb::DTargetInfo>();
    info->setTargetValue(3);
    return info;
  };
  // The entry is added below with sn 7, but this record carries sn 31, and the row takes its name
  // "Climber" from there.
  progress.achievement = [](std::int32_t) {
    auto info = std::make_shared<pb::DAchievementInfo>();
    info->setSn(31);
    info->setValue(1003);
    return info;
  };
  progress.daily = [](std::int32_t) {
    auto info = std::make_shared<pb::DActiveInfo>();
    info->setNum(3);
    info->setDrawNum(1);
    return info;
  };
  BattleModule& battle = BattleModule::Instance();
  battle.AddUpdateMod(Kind::Weekly, 51, false);
  battle.AddUpdateMod(Kind::Achievement, 7, false);
  battle.AddUpdateMod(Kind::Daily, 51, true);
  battle.AddUpdateMod(Kind::TargetAchievement, 1, false);
  Show(Result({Item(kItemA)}));
  EXPECT_TRUE(Showing("FightResultPanel", "m_updateModGo"));
  const auto rows = ModRows();
  ASSERT_EQ(rows.size(), 3u);
  // A finished row wraps all three of its texts in this colour; unfinished rows show theirs plain.
  const std::string done = "<color=#92F890>";
  EXPECT_EQ(rows[0]->m_titleLb->text(), done + CommonUtils::GetLocString("Code_Fight_3") + "</color>");
  EXPECT_EQ(rows[0]->m_descLb->text(), done + "Fight twice</color>");
  EXPECT_EQ(rows[0]->m_progressLb->text(), done + "(2/2)</color>");
  EXPECT_TRUE(rows[0]->m_finishGo->activeSelf());
  EXPECT_EQ(rows[1]->m_titleLb->text(), CommonUtils::GetLocString("Code_Fight_1"));
  EXPECT_EQ(rows[1]->m_descLb->text(), "Clear stage 12");
  EXPECT_EQ(rows[1]->m_progressLb->text(), "(2 to go)");
  EXPECT_FALSE(rows[1]->m_finishGo->activeSelf());
  EXPECT_EQ(rows[2]->m_descLb->text(), "Climber");
  EXPECT_EQ(rows[2]->m_progressLb->text(), "(3/10)");  // need type 1 counts from 1000
  Picture("fight_result", "advanced");

  // A record that is missing leaves the title alone.
  progress.achievement = nullptr;
  // Adding the daily kind again replaces its finished entry with an unfinished one. It falls back
  // behind the other two, so the achievement, now without a record, moves from row 2 to row 1.
  battle.AddUpdateMod(Kind::Daily, 51, false);
  Show(Result({Item(kItemA)}));
  ASSERT_EQ(ModRows().size(), 3u);
  EXPECT_EQ(ModRows()[1]->m_titleLb->text(), CommonUtils::GetLocString("Code_Fight_2"));
  EXPECT_EQ(ModRows()[1]->m_descLb->text(), "");
  EXPECT_EQ(ModRows()[1]->m_progressLb->text(), "");
  EXPECT_FALSE(ModRows()[1]->m_finishGo->activeSelf());

  battle.Stop();  // the module forgets the fight's progress
  Show(Result({Item(kItemA)}));
  EXPECT_FALSE(Showing("FightResultPanel", "m_updateModGo"));
}

// The first two cases sit on either side of the ticket threshold: 10 tickets give the lottery even
// though 5 assistant orders would qualify too, and 9 let the assistant shortcut through. In the
// third the counts are high enough, but the waiting unlock makes both read as 0; the next-stage
// button does not depend on counts and stays.
TEST_F(FightResultTest, ShortcutsByTheirDropCountsAndTheStageType) {
  struct Case {
    const char* name;
    std::int32_t tickets, assistantMoney, stageType;
    bool unlockWaiting;
    bool lottery, assistantOrder, nextStage;
  };
  for (const Case& row :
       {Case{"tickets at the value hide the assistant shortcut", 10, 5, 104, false, true, false, false},
        Case{"too few tickets", 9, 5, 104, false, false, true, false},
        Case{"an unlock to announce counts nothing", 10, 5, 101, true, false, false, true},
        Case{"a big stage has no next stage", 0, 0, 102, false, false, false, false},
        Case{"a small stage has", 0, 0, 101, false, false, false, true}}) {
    SCOPED_TRACE(row.name);
    // The type is set on the battle module while the message keeps stage 12, so the next-stage
    // button is shown to follow the module.
    BattleModule::Instance().setStageType(row.stageType);
    // The row is captured by value, because the hook stays installed after this pass of the loop
    // has ended.
    BattleHooks::Get().modes.hasNewUnlockMod = [row] { return row.unlockWaiting; };
    Show(Result({Item(kTicket, row.tickets), Item(kAssistantMoney, row.assistantMoney)}));
    EXPECT_EQ(Showing("FightResultPanel", "m_gotoLotteryBtn"), row.lottery);
    EXPECT_EQ(Showing("FightResultPanel", "m_gotoAssistantOrderBtn"), row.assistantOrder);
    EXPECT_EQ(Showing("FightResultPanel", "m_gotoNextStageBtn"), row.nextStage);
  }
}

// Follows the longest chain, with reward popup, card screen, level-up show and place fight, and
// checks at each stop that the next step has not started early.
TEST_F(FightResultTest, ACardDropWaitsForItsScreenBeforeTheLevelUpShow) {
  LevelUpDuringTheFight();
  Show(Result({Item(kItemA), Drop(pb::EDropConfType::ConfTypeCard, kCard)}));
  CloseThroughTheButton();
  EXPECT_FALSE(Opened("FightResultPanel"));
  EXPECT_TRUE(Opened("GetBootyPanel"));
  ASSERT_THAT(ShownNames(), ElementsAre("CardMergeResultPanel"));
  // The card screen's payload is a merge message built on the client, and it has to carry the
  // dropped card's sn.
  const auto* merge = std::any_cast<std::shared_ptr<pb::SCCardMerge>>(&testing::ShownScreens()[0].data);
  ASSERT_NE(merge, nullptr);
  EXPECT_EQ((*merge)->cardSn(), kCard);

  // The popup's end must not move the chain on here: with a card among the drops, the card
  // screen's hiding is what counts.
  RewardsFlown();
  EXPECT_FALSE(Opened("LvUpShowPanel"));  // the card screen is still up
  Manager().Close(Type("CardMergeResultPanel"), false);
  Frames(4);
  EXPECT_TRUE(Opened("LvUpShowPanel"));
  // The level-up show is up, and the place fight has not been requested yet.
  EXPECT_THAT(PlaceFightEntries(0), IsEmpty());

  Manager().Close(Type("LvUpShowPanel"), false);
  Frames(2);
  const auto entries = PlaceFightEntries(1);
  ASSERT_EQ(entries.size(), 1u);
  // The request carries the player's own stage 5, not the fought stage 12, and the false passed to
  // EnterPlaceFight arrives as returnSelf.
  EXPECT_EQ(entries[0]->stageSn(), kFightResultPanelPlaceStage);
  EXPECT_FALSE(entries[0]->returnSelf());
}

TEST_F(FightResultTest, WithoutACardThePopupsEndDecidesAndWithoutDropsNothingWaits) {
  Show(Result({Item(kItemA)}));
  CloseThroughTheButton();
  EXPECT_TRUE(Opened("GetBootyPanel"));
  EXPECT_THAT(ShownNames(), IsEmpty());
  // The popup is still open at this point, so no request may have gone out.
  EXPECT_THAT(PlaceFightEntries(0), IsEmpty());
  RewardsFlown();
  EXPECT_EQ(PlaceFightEntries(1).size(), 1u);

  // No drops, and the back key: on at once.
  BattleModule::Instance().setStageSn(kFightResultPanelFoughtStage);
  BattleModule::Instance().StopFight();  // the entry request is answered
  Show(Result({}));
  // The back key arrives through CancelPanel, which takes the same path as the close button.
  engine::ui::UiInput::ReleaseKey(engine::ui::KeyCode::Escape);
  Frames(2);
  EXPECT_FALSE(Opened("GetBootyPanel"));
  // Two in total, one from each of the closes above.
  EXPECT_EQ(PlaceFightEntries(2).size(), 2u);
}

// Runs the three shortcuts one after another in one test, so each result also shows that the
// choice before it was cleared.
TEST_F(FightResultTest, EachShortcutEndsTheChainWhereItLeads) {
  Show(Result({Item(kTicket, 10)}));
  ASSERT_TRUE(Showing("FightResultPanel", "m_gotoLotteryBtn"));
  ASSERT_TRUE(Click("FightResultPanel", "m_gotoLotteryBtn"));
  RewardsFlown();
  // 41 is the lottery link from the param table, and 1 is the index the screen passes along with
  // it.
  EXPECT_THAT(gone, ElementsAre(std::pair{41, 1}));
  // Stopping the fight sends one separate request, and the assistant shortcut below adds the
  // second.
  ASSERT_EQ(Sent<pb::CSFightSeparate>().size(), 1u);

  BattleModule::Instance().setStageSn(kFightResultPanelFoughtStage);
  // Five orders reach their threshold, and with no tickets among the drops the lottery does not
  // take precedence.
  Show(Result({Item(kAssistantMoney, 5)}));
  ASSERT_TRUE(Click("FightResultPanel", "m_gotoAssistantOrderBtn"));
  RewardsFlown();
  EXPECT_THAT(gone, ElementsAre(std::pair{41, 1}, std::pair{42, 1}));
  EXPECT_EQ(Sent<pb::CSFightSeparate>(2).size(), 2u);

  BattleModule::Instance().setStageType(101);
  // Without drops there is no popup, so the click reaches the deploy staging without a wait.
  Show(Result({}));
  ASSERT_TRUE(Click("FightResultPanel", "m_gotoNextStageBtn"));
  Frames(2);
  auto& deploy = BattleDeployModule::Instance();
  EXPECT_TRUE(deploy.IsActive());
  EXPECT_EQ(deploy.StageSn(), kFightResultPanelPlaceStage);
  EXPECT_EQ(deploy.DeployType(), pb::ECardDeploy::mainChallenge);
  // None of the three shortcuts has asked for a place fight so far.
  EXPECT_THAT(PlaceFightEntries(0), IsEmpty());

  // The flags were used up: the next close is the place fight's.
  deploy.ResetSingleton();
  Show(Result({}));
  CloseThroughTheButton();
  EXPECT_EQ(PlaceFightEntries(1).size(), 1u);
  // Still the two links from before: neither the next-stage shortcut nor the plain close follows
  // one.
  EXPECT_EQ(gone.size(), 2u);
}

}  // namespace
}  // namespace game

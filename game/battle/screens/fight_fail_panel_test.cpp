// The fight fail screen on the sample template, against the scripted game server: the banners over game
// time, which links the player's state chooses and how many, where each link and the close lead.
#include "game/battle/screens/fight_fail_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/battle/battle_deploy_module.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/deploy_hooks.h"
#include "game/battle/screens/battle_screens_install.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/battle/screens/fight_fail_links.h"
#include "game/config/conf_dig.h"
#include "game/config/conf_fight_fail_link.h"
#include "game/config/conf_item.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/cards/pay.msg.h"
#include "protocol/cards/permit.msg.h"
#include "protocol/fight/arena.msg.h"
#include "protocol/fight/fight.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr std::int64_t kHumanId = 7001;
// Differs from kFoughtStage, so a test can tell a return to the place fight from a repeat of the
// lost stage.
constexpr std::int32_t kPlaceStage = 5;
constexpr std::int32_t kFoughtStage = 12;
constexpr std::int64_t kNow = 1'700'000'000'000;  // ms, a whole second

// Builds one table row as a JSON object. The content goes in unescaped, so it must hold no quotes
// or backslashes.
std::string LinkRow(int sn, int type, int minValue, int maxValue, int priority, const std::string& content,
                    int resourceGetSn = 0) {
  return "{\"sn\": " + std::to_string(sn) + ", \"type\": " + std::to_string(type) +
         ", \"minValue\": " + std::to_string(minValue) + ", \"maxValue\": " + std::to_string(maxValue) +
         ", \"priority\": " + std::to_string(priority) + ", \"content\": \"" + content +
         "\", \"resourceGetSn\": " + std::to_string(resourceGetSn) + "}";
}

// The length test is true once a row follows the opening bracket, so a comma precedes each row but
// the first, and an empty list gives "[]".
void LoadLinks(const std::vector<std::string>& rows) {
  std::string json = "[";
  for (const std::string& row : rows) json += (json.size() > 1 ? "," : "") + row;
  testing::LoadTable<ConfFightFailLink>("FightFailLink", json + "]");
}

// Puts the screen on top of a hand-set battle state. The hooks that would leave the screen are
// replaced by lambdas that record into gone and shown, so a test can check where a click leads
// without opening the target.
class FightFailTest : public testing::WidgetsTest {
 protected:
  FightFailTest() {
    InstallBattleScreens();
    testing::LoadTable<ConfStage>("Stage", R"([{"sn": 5, "type": 101}, {"sn": 12, "type": 101}])");
    auto& hooks = FightEndScreenHooks::Get();
    hooks.resourceGoto = [this](std::int32_t sn, std::int32_t index) { gone.emplace_back(sn, index); };
    DeployHooks::Get().arena.currArenaSn = [] { return 7; };
    auto& battleHooks = BattleHooks::Get();
    // The stage that EnterPlaceFight is expected to ask for; the closing test looks for it in the
    // enter packet.
    battleHooks.player.curRepSn = [] { return kPlaceStage; };
    battleHooks.modes.showHomeActivity = [this] { shown.push_back("home activity"); };
    battleHooks.modes.showArenaHall = [this] { shown.push_back("reward hall arena"); };
    Deliver(testing::Snapshot(kHumanId));
    // Fixes the server clock, against which the idle-reward minutes and the offers' close times
    // are measured.
    TimeManager::Instance().SetServerTime(kNow);
  }
  // The hook tables are singletons and some lambdas capture this fixture, so leaving them set
  // would let a later test call into a destroyed object.
  ~FightFailTest() override {
    FightEndScreenHooks::Get().Reset();
    DeployHooks::Get().Reset();
    BattleHooks::Get().Reset();
  }

  // A lost challenge of the stage type, the screen shown for it.
  void LoseChallenge(std::int32_t stageType, bool timeout = false) {
    // Stage and type are written straight into the module, with no fight entered on the server.
    // They must be set before a click, since the controller reads them only then.
    BattleModule::Instance().setStageSn(kFoughtStage);
    BattleModule::Instance().setStageType(stageType);
    Reopen(timeout);
  }
  // Closes an open screen first, so that OnPanelShow runs afresh and chooses the links from the
  // state as it is now.
  void Reopen(bool timeout = false) {
    if (Opened("FightFailPanel")) Manager().Close(Type("FightFailPanel"), false);
    OpenAndShow("FightFailPanel", timeout);
  }
  void Unlock(std::initializer_list<std::pair<pb::EMod, int>> steps) {
    Deliver(testing::UnlockAll(kHumanId, steps));
  }

  static FightFailPanel* Panel() { return Shown<FightFailPanel>(); }
  // The rows belong to the list, so they are fetched again for each check and not kept across a
  // reopen.
  static std::vector<FightFailLinkItem*> Rows() {
    std::vector<FightFailLinkItem*> rows;
    Panel()->m_linkList->Foreach<FightFailLinkItem>([&](FightFailLinkItem* row) { rows.push_back(row); });
    return rows;
  }
  // Reads the texts off the widgets, which covers the choice of rows and their way through
  // UpdateData together.
  static std::vector<std::string> Links() {
    std::vector<std::string> texts;
    for (FightFailLinkItem* row : Rows()) texts.push_back(row->m_contentLb->text());
    return texts;
  }
  // A failed ASSERT here returns from this helper only; the calling test goes on.
  static void PressLink(int index) {
    ASSERT_GT(Rows().size(), static_cast<std::size_t>(index));
    ASSERT_TRUE(engine::ui::UiInput::Click(Rows()[index]->m_itemBtn->gameObject()));
  }

  std::vector<std::pair<std::int32_t, std::int32_t>> gone;  // resource links followed
  std::vector<std::string> shown;                           // mode screens opened
};

TEST_F(FightFailTest, TimeoutBannerGivesWayToTheDefeatBannerWhileItsSloganStays) {
  // Type 21 passes in any state, so the link area has a row to show.
  LoadLinks({LinkRow(1, 21, 0, 0, 1, "Set up again")});
  LoseChallenge(101, true);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->Layer(), PanelLayer::DesktopSec);
  EXPECT_FLOAT_EQ(Panel()->m_timeoutAnimTime, 1.5f);  // the banner's tween
  EXPECT_TRUE(Showing("FightFailPanel", "m_timeoutGo"));
  EXPECT_FALSE(Showing("FightFailPanel", "m_failGo"));
  EXPECT_TRUE(Showing("FightFailPanel", "m_timeoutSloganGo"));
  EXPECT_FALSE(Showing("FightFailPanel", "m_failSloganGo"));
  EXPECT_TRUE(Showing("FightFailPanel", "m_linkGo"));
  Picture("fight_fail", "timeout");

  // Game time: at half speed the banner stays twice as long on the clock.
  engine::Time::setTimeScale(0.5f);
  // 20 frames of 0.1 s at half speed make 20 * 0.1 * 0.5 = 1.0 s, short of the banner's 1.5 s.
  Frames(20, 0.1);  // 1 s of game time
  EXPECT_TRUE(Showing("FightFailPanel", "m_timeoutGo"));
  // 12 more frames add 0.6 s, which brings game time to 1.6 s, past the 1.5 s switch.
  Frames(12, 0.1);
  EXPECT_FALSE(Showing("FightFailPanel", "m_timeoutGo"));
  EXPECT_TRUE(Showing("FightFailPanel", "m_failGo"));
  EXPECT_TRUE(Showing("FightFailPanel", "m_timeoutSloganGo"));
  EXPECT_FALSE(Showing("FightFailPanel", "m_failSloganGo"));
  // The time scale is global, so it is put back before the next part.
  engine::Time::setTimeScale(1);

  // A plain defeat shows its banner at once; hiding the screen hides both.
  Reopen(false);
  EXPECT_FALSE(Showing("FightFailPanel", "m_timeoutGo"));
  EXPECT_TRUE(Showing("FightFailPanel", "m_failGo"));
  EXPECT_FALSE(Showing("FightFailPanel", "m_timeoutSloganGo"));
  EXPECT_TRUE(Showing("FightFailPanel", "m_failSloganGo"));
  Picture("fight_fail", "defeat");
  Manager().Close(Type("FightFailPanel"), false);
  Frames(2);
  EXPECT_FALSE(Showing("FightFailPanel", "m_timeoutGo"));
  EXPECT_FALSE(Showing("FightFailPanel", "m_failGo"));
}

// All five rows are of type 21 and so pass; only priority and the limit decide. Priorities 3, 1,
// 2, 1, 5 sort to 1, 1, 2, 3, 5, and the cut after three drops "three" and "five".
TEST_F(FightFailTest, KeepsTheThreeOfSmallestPriority) {
  LoadLinks({LinkRow(1, 21, 0, 0, 3, "three"), LinkRow(2, 21, 0, 0, 1, "one a"),
             LinkRow(3, 21, 0, 0, 2, "two"), LinkRow(4, 21, 0, 0, 1, "one b"),
             LinkRow(5, 21, 0, 0, 5, "five")});
  LoseChallenge(101);
  const auto links = Links();
  ASSERT_EQ(links.size(), 3u);
  // The two rows of priority 1 may come in either order, so they are compared as a set; the third
  // place is fixed.
  EXPECT_THAT(std::vector<std::string>(links.begin(), links.begin() + 2),
              UnorderedElementsAre("one a", "one b"));
  EXPECT_EQ(links[2], "two");

  // No row passes: no link area.
  LoadLinks({LinkRow(1, 7, 0, 0, 1, "recharge, locked"), LinkRow(2, 99, 0, 0, 1, "unknown type")});
  // Type 7 fails because nothing has unlocked recharge, and type 99 has no test that could pass.
  Reopen();
  EXPECT_THAT(Links(), IsEmpty());
  EXPECT_FALSE(Showing("FightFailPanel", "m_linkGo"));
}

TEST_F(FightFailTest, IdleRewardMinutesCountOnTheServerClock) {
  LoadLinks({LinkRow(1, 10, 60, 99999, 1, "collect")});
  // The last reward lies 59 * 60 + 59 = 3599 s back, which is 59 whole minutes and one below the
  // row's minimum of 60. The field holds seconds while kNow is in milliseconds, hence the division
  // by 1000.
  PlayerModule::Instance().setPreGetRewardTime(static_cast<std::int32_t>(kNow / 1000 - 59 * 60 - 59));
  LoseChallenge(101);
  EXPECT_THAT(Links(), IsEmpty());  // 59:59
  // Ten frames of 0.1 s bring the elapsed time to 3600 s, exactly 60 minutes. This works to the
  // second because kNow has no fraction of one.
  Frames(10, 0.1);                  // one second of the device's real time
  // Links are chosen on show and do not follow the clock while the screen is open.
  Reopen();
  EXPECT_THAT(Links(), ElementsAre("collect"));  // 60:00
}

// One row of each kind tested against the player's state.
struct LinkCase {
  // Used both as the failure trace and as the row's content in the JSON, so it must hold no
  // quotes.
  const char* name;
  int type, minValue, maxValue;
  // The result expected from FightFailLinks::Passes.
  bool shown;
};

// Sets up one player state, then loads a table of a single row for each case and asks Passes
// directly, without opening the screen. Many ranges are a single number, so a measure that is off
// by one fails its case.
TEST_F(FightFailTest, EachTypeMeasuresItsOwnState) {
  // Qualities 4 and 3 lie on either side of the "above 3" test for equipment; item 10020 is the
  // one type 3 counts.
  testing::LoadTable<ConfItem>("Item", R"([
    {"sn": 10020, "type": 1, "quality": 3}, {"sn": 501, "type": 5, "quality": 4},
    {"sn": 502, "type": 5, "quality": 3}])");
  // Qualities 2 and 1 lie on either side of the "above 1" test for weapons.
  testing::LoadTable<ConfWeaponBase>("WeaponBase", R"([{"sn": 61, "quality": 2}, {"sn": 62, "quality": 1}])");
  // Dig 1 is there for the division of coins by cost, dig 2 for the cost of 0 that must not be
  // divided by.
  testing::LoadTable<ConfDig>("Dig", R"([{"sn": 1, "costCoinOnce": 40}, {"sn": 2, "costCoinOnce": 0}])");
  // 100 coins, 30 action points, 4 of money 14.
  auto data = testing::Snapshot(kHumanId);
  data->dHuman()->money()->setCoin(100);
  data->dHuman()->money()->setAct(30);
  data->dHuman()->money()->setMoney14(4);
  Deliver(data);
  // The mods for action-point buys and clothing are left out, which is why the cases of types 9
  // and 18 expect false.
  Unlock({{pb::EMod::ModStageBuyEarnings, 0},
          {pb::EMod::ModBounty, 0},
          {pb::EMod::ModCardLottery, 0},
          {pb::EMod::ModTeamDig, 0},
          {pb::EMod::ModRecharge, 0},
          {pb::EMod::ModPermit, 0},
          {pb::EMod::ModBuyCoin, 0},
          {pb::EMod::ModEquip, 0},
          {pb::EMod::ModWeaponIntensify, 0},
          {pb::EMod::ModWeaponAmmo, 0},
          {pb::EMod::ModHome, 0},
          {pb::EMod::ModHomeOrderAppoint, 0},
          {pb::EMod::ModPromote, 0},
          {pb::EMod::ModUnion, 0}});
  auto daily = std::make_shared<pb::SCDailyResetInfo>();
  // What is left is the maximum less the used value: 3 - 1 = 2 earnings buys, 2 - 1 = 1 free dig,
  // 5 - 5 = 0 coin buys. There is no entry for the appoint-order buys, and case 16 expects that to
  // read as 0.
  for (auto [type, used, max] : {std::tuple{pb::EDailyResetType::BuyStageEarningsNum, 1, 3},
                                 {pb::EDailyResetType::DigFreeNum, 1, 2},
                                 {pb::EDailyResetType::CoinBuyNum, 5, 5}}) {
    auto counter = std::make_shared<pb::DDailyResetInfo>();
    counter->setType(type);
    counter->setUseValue(used);
    counter->setMaxValue(max);
    daily->dDailyResetInfo().push_back(counter);
  }
  Deliver(daily);
  // A first-pay offer long closed, a time-limited one closed, a timed one still open but awarded.
  auto offers = std::make_shared<pb::SCOpenPayActivityInfo>();
  // Each offer is tied to one kind. The closed first-pay offer still passes kind 1, which ignores
  // time; the closed showType 2 offer fails kind 2; the open one fails kind 3 because it is
  // awarded. The first entry spells out std::tuple so that the braced ones take its type.
  for (auto [showType, payType, closeTime, award] :
       {std::tuple{1, pb::EPayType::PayFirst, kNow - 1, pb::EAward::AwardNot},
        {2, pb::EPayType::PayAmass, kNow - 1, pb::EAward::AwardNot},
        {1, pb::EPayType::PayAmass, kNow + 60'000, pb::EAward::Awarded}}) {
    auto offer = std::make_shared<pb::DConfPayActivityInfo>();
    offer->setShowType(showType);
    offer->setType(payType);
    offer->setCloseTime(closeTime);
    offer->setEAward(award);
    offers->dInfo().push_back(offer);
  }
  Deliver(offers);
  // A count of 2 sits on the lower bound of the 2 to 5 range in case 3, so it also shows that the
  // bound is inclusive.
  Hold(10020, 2);
  // Only the Honour dot is lit, so type 17 passes while type 15 fails on its dot although its mod
  // is unlocked.
  RedPointManager::Instance().UpdateStatus(RedPointType::Honour, true, 1);
  auto& links = FightEndScreenHooks::Get().links;
  links.latestUnlockDig = [] { return ConfDig::Get(1); };
  // 501 is listed twice and counts twice, as pieces and not as kinds; 502 has quality 3 and does
  // not count. The result is 2.
  links.bagEquipItemSns = [] { return std::vector<std::int32_t>{501, 502, 501}; };
  links.bagWeaponSns = [] { return std::vector<std::int32_t>{61, 62}; };
  links.weaponAmmoCanMagazineTimes = [] { return 3; };
  links.homeCanUpgrade = [] { return true; };
  // The record is marked EPSpecial, which counts as bought, so type 6 must fail even with its mod
  // unlocked.
  auto pass = std::make_shared<pb::DPermitInfo>();
  pass->setEPermit(pb::EPermit::EPSpecial);
  links.passportInfo = [pass] { return pass; };

  const LinkCase cases[] = {
      {"stage earnings: 2 buys left", 1, 2, 2, true},
      {"stage earnings: out of range", 1, 3, 9, false},
      {"action points 30", 2, 30, 30, true},
      {"lottery tickets 2", 3, 2, 5, true},
      {"digs: 1 free + 100 / 40", 4, 3, 3, true},
      {"first pay has no time test", 5, 1, 1, true},
      {"a closed time-limited offer", 5, 2, 2, false},
      {"an awarded offer", 5, 3, 3, false},
      {"an unknown offer kind", 5, 4, 4, false},
      {"the pass is bought", 6, 0, 0, false},
      {"recharge unlocked", 7, 0, 0, true},
      {"no coin buys left", 8, 1, 9, false},
      {"action-point buys, locked", 9, 0, 0, false},
      {"equipment above quality 3: two", 11, 2, 2, true},
      {"weapons above quality 1: one", 12, 1, 1, true},
      {"ammo loads 3", 13, 3, 3, true},
      {"the home can upgrade", 14, 0, 0, true},
      {"no home suite dot", 15, 0, 0, false},
      {"no appoint buys record: 0 left", 16, 0, 0, true},
      {"the honour dot", 17, 0, 0, true},
      {"clothing, locked", 18, 0, 0, false},
      {"no boss info reads 0 fights", 19, 0, 0, true},
      {"money 14 is 4", 20, 4, 4, true},
      {"money 14 below the range", 20, 5, 9, false},
  };
  for (const LinkCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Each load replaces the table, so the row under test is alone in it; the size check below
    // guards the use of front().
    LoadLinks({LinkRow(1, row.type, row.minValue, row.maxValue, 1, row.name)});
    ASSERT_EQ(ConfFightFailLink::array().size(), 1u);
    EXPECT_EQ(FightFailLinks::Passes(*ConfFightFailLink::array().front()), row.shown);
  }

  // A dig that costs nothing counts the free digs alone.
  links.latestUnlockDig = [] { return ConfDig::Get(2); };
  LoadLinks({LinkRow(1, 4, 1, 1, 1, "free digs alone")});
  // With 1 free dig and a cost of 0 the count is 1, although the player still has 100 coins.
  EXPECT_TRUE(FightFailLinks::Passes(*ConfFightFailLink::array().front()));
}

// Takes both ends of the chapter range, 101 and 104, then the arena, the home challenge, and 502
// as a stage type for which the click does nothing.
TEST_F(FightFailTest, SettingUpAgainFollowsTheStageType) {
  LoadLinks({LinkRow(1, 21, 0, 0, 1, "again")});
  struct Case {
    std::int32_t stageType;
    std::optional<pb::ECardDeploy> deploy;
    bool arenaRequest;
  };
  for (const Case& row :
       {Case{101, pb::ECardDeploy::mainChallenge, false}, Case{104, pb::ECardDeploy::mainChallenge, false},
        Case{110, std::nullopt, true}, Case{401, pb::ECardDeploy::activChallenge, false},
        Case{502, std::nullopt, false}}) {
    SCOPED_TRACE(row.stageType);
    // The deploy module is a singleton and stays active from one case to the next; without the
    // reset IsActive would report the previous case.
    BattleDeployModule::Instance().ResetSingleton();
    // Sent packets pile up over the whole loop, so each case compares with the number before its
    // own click.
    const std::size_t arenaSent = Sent<pb::CSArenaFightDeploy>(0).size();
    LoseChallenge(row.stageType);
    PressLink(0);
    Frames(2);
    auto& deploy = BattleDeployModule::Instance();
    EXPECT_EQ(deploy.IsActive(), row.deploy.has_value());
    if (row.deploy) {
      EXPECT_EQ(deploy.StageSn(), kFoughtStage);
      EXPECT_EQ(deploy.DeployType(), *row.deploy);
    }
    const auto arena = Sent<pb::CSArenaFightDeploy>(arenaSent + (row.arenaRequest ? 1 : 0));
    ASSERT_EQ(arena.size(), arenaSent + (row.arenaRequest ? 1 : 0));
    if (row.arenaRequest) {
      // 7 is what the fixture's currArenaSn hook returns.
      EXPECT_EQ(arena.back()->arenaSn(), 7);
    }
    // Setting up again neither leaves the fight nor follows a resource link.
    EXPECT_EQ(BattleModule::Instance().StageSn(), kFoughtStage);
    EXPECT_THAT(gone, IsEmpty());
  }
  // Keeps the last case's deploy state out of the tests that follow.
  BattleDeployModule::Instance().ResetSingleton();
}

TEST_F(FightFailTest, AnyOtherLinkLeavesTheFightForItsResource) {
  LoadLinks({LinkRow(1, 7, 0, 0, 1, "recharge", 33)});
  Unlock({{pb::EMod::ModRecharge, 0}});
  LoseChallenge(101);
  PressLink(0);
  // StopFight is seen from outside: it sends one CSFightSeparate and sets the stage sn to 0.
  const auto separate = Sent<pb::CSFightSeparate>();
  ASSERT_EQ(separate.size(), 1u);
  EXPECT_TRUE(separate[0]->isSeparate());
  EXPECT_EQ(BattleModule::Instance().StageSn(), 0);
  // 33 is the row's resourceGetSn, and 1 the fixed index the controller passes with it.
  EXPECT_THAT(gone, ElementsAre(std::pair{33, 1}));
}

TEST_F(FightFailTest, ClosingReturnsToTheModesScreen) {
  LoadLinks({});
  LoseChallenge(401);
  ASSERT_TRUE(Click("FightFailPanel", "m_closeBtn"));
  // The screen is still open after the first close, so this call closes it and opens it again for
  // the arena.
  LoseChallenge(110);
  // The back key reaches the same OnCloseClick as the button, through CancelPanel.
  engine::ui::UiInput::ReleaseKey(engine::ui::KeyCode::Escape);  // the back key
  Frames(2);
  EXPECT_THAT(shown, ElementsAre("home activity", "reward hall arena"));
  EXPECT_TRUE(Opened("FightFailPanel"));  // the navigation, not the button, leaves the screen

  LoseChallenge(102);
  ASSERT_TRUE(Click("FightFailPanel", "m_closeBtn"));
  // One packet in all: the home and arena closes above went through their hooks and entered no
  // fight.
  const auto enter = Sent<pb::CSFightEnter>();
  ASSERT_EQ(enter.size(), 1u);
  // The place stage from the curRepSn hook, 5, and not the lost stage 12.
  EXPECT_EQ(enter[0]->stageSn(), kPlaceStage);
  EXPECT_EQ(enter[0]->type(), pb::EStageMonsterType::SMPlace);
  EXPECT_FALSE(enter[0]->returnSelf());
}

}  // namespace
}  // namespace game

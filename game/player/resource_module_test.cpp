// Following resource links: every row of the link table (its tab, its gate, the target by name with its
// data, opened at once or when the next loading screen hides), the refusals that close nothing, the union
// list without a union, and links by key.
#include "game/player/resource_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "game/config/conf_bounty.h"
#include "game/config/conf_function.h"
#include "game/player/player_hooks.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/link/time_manager.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using pb::EMod;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ShownScreens;

constexpr std::int32_t kSelectedTab = 1;  // the town
// A fixed server time. The pay activities below close just before or after it, so which of them
// are open does not depend on the real clock.
constexpr std::int64_t kResourceModuleNow = 1'700'000'000'000;

// The functions UnlockEverything opens. It has to cover each gate in the link table test: a row
// with a gate missing here would be refused as locked instead of being followed.
const std::vector<EMod> kEveryGate = {EMod::ModEquip,
                                      EMod::ModCardFetter,
                                      EMod::ModHome,
                                      EMod::ModUnion,
                                      EMod::ModPromote,
                                      EMod::ModRecharge,
                                      EMod::ModWeaponAmmo,
                                      EMod::ModWeaponIntensify,
                                      EMod::ModClothing,
                                      EMod::ModStageBuyEarnings,
                                      EMod::ModActiveDaily,
                                      EMod::ModActiveWeek,
                                      EMod::ModAchievement,
                                      EMod::ModPermit,
                                      EMod::ModBuyCoin,
                                      EMod::ModBuyAct,
                                      EMod::ModBounty,
                                      EMod::ModHomeOrderAppoint,
                                      EMod::ModHomeOrderBusiness,
                                      EMod::ModHomeShop,
                                      EMod::ModActivHomeChallenge,
                                      EMod::ModCardLottery,
                                      EMod::ModTeamDig,
                                      EMod::ModArena};

// A shown screen's data as text: numbers, flags, id lists, a function, a pay activity's sn.
std::string Describe(const std::any& data) {
  // Empty data gives an empty text, so Shown prints the bare screen name. The casts match exact
  // types only, which makes the text check the type as well as the value.
  if (!data.has_value()) return "";
  if (const auto* number = std::any_cast<std::int32_t>(&data)) return std::to_string(*number);
  if (const auto* flag = std::any_cast<bool>(&data)) return *flag ? "true" : "false";
  if (const auto* mod = std::any_cast<EMod>(&data)) return "mod " + std::to_string(static_cast<int>(*mod));
  if (const auto* info = std::any_cast<PayActivities::Activity>(&data))
    return "activity " + std::to_string((*info)->sn());
  if (const auto* ids = std::any_cast<std::vector<std::int64_t>>(&data)) {
    std::ostringstream text;
    for (std::size_t i = 0; i < ids->size(); ++i) text << (i ? "," : "") << (*ids)[i];
    return text.str();
  }
  // Reads the first two entries and describes each in turn, so the forced main screen's data
  // becomes {4,true}. A shorter list would make at() throw.
  if (const auto* pair = std::any_cast<std::vector<std::any>>(&data)) {
    return "{" + Describe(pair->at(0)) + "," + Describe(pair->at(1)) + "}";
  }
  // Data of an unlisted type still gives a text, so the comparison fails visibly instead of
  // passing as no data.
  return "?";
}

// Runs the resource module against named screens and faked hooks. Targets opened as screens are
// found through Shown, and those handed to another module land in elsewhere.
class ResourceModuleTest : public testing::PlayerScreensTest {
 protected:
  ResourceModuleTest()
      : PlayerScreensTest({"MainUIPanel",
                           "FactionlistPanel",
                           "ChapterMapPanel",
                           "AddIdleResultPanel",
                           "PayActivityPanel",
                           "BountyMapPanel",
                           "CardLotteryPanel",
                           "Home.PropertyPanel",
                           "Home.FurnitureSutiePanel",
                           "AddAssistantOrderCurrencyPanel",
                           "AddCoinPanel",
                           "BankPanel",
                           "TreasureHuntSelectMapPanel",
                           "RescueTownMainPanel",
                           "Arena.ArenaMainPanel",
                           "AchievementPanel",
                           "CardMainPanel",
                           "EquipMainPanel",
                           "AddActPanel",
                           "WeaponIntensifyPanel",
                           "WeaponAmmoPanel",
                           "RoleInfoPanel"}) {
    module.Init();
    PlayerHooks& hooks = PlayerHooks::Get();
    // The hooks read the fixture's flags at each call, so a test switches the player's situation
    // by setting a member.
    hooks.battle.active = [this] { return inFight; };
    hooks.battle.isChallenge = [this] { return inChallenge; };
    hooks.treasureHunt.isEnter = [this] { return inTreasureHunt; };
    hooks.faction.unionId = [this] { return unionId; };
    hooks.faction.openContestPanel = [this] { elsewhere.push_back("union contest"); };
    // Records the number the module passes on, so the expected text "walk 6" checks the value of
    // SceneItem::HomeShop.
    hooks.scene.moveToSceneItem = [this](std::int32_t item) {
      elsewhere.push_back("walk " + std::to_string(item));
    };
    TimeManager::Instance().SetServerTime(kResourceModuleNow);

    auto human = testing::Snapshot(1001);
    // Account 11 and human 1001 are the ids expected in the role panel's data, for example
    // 11,1001,2.
    human->dHuman()->dHumanBase()->setAccountId(11);
    Receive(human);
    UnlockEverything();
    auto offers = std::make_shared<pb::SCOpenPayActivityInfo>();
    // Three offers of which only 9 is right for the link: 7 has another show type, 8 closed a
    // millisecond ago, and 9 has show type 2 and a minute left.
    for (const auto& [sn, showType, closeTime] :
         {std::tuple{7, 1, kResourceModuleNow + 60'000}, std::tuple{8, 2, kResourceModuleNow - 1},
          std::tuple{9, 2, kResourceModuleNow + 60'000}}) {
      auto info = std::make_shared<pb::DConfPayActivityInfo>();
      info->setSn(sn);
      info->setShowType(showType);
      info->setCloseTime(closeTime);
      offers->dInfo().push_back(info);
    }
    Receive(offers);
  }
  ~ResourceModuleTest() override { module.DeInit(); }

  // Takes the id from the message itself, so a test cannot send one under the wrong number.
  void Receive(std::shared_ptr<pb::msg_base> msg) { MsgHandler::Call(msg->_msgid(), msg); }
  void UnlockEverything() {
    auto unlocks = std::make_shared<pb::SCModUnlockAll>();
    // The same id as the snapshot's player, so the unlocks belong to the player under test.
    unlocks->setHumanId(1001);
    for (const EMod mod : kEveryGate) unlocks->snList().push_back(testing::Step(mod, 0));
    Receive(unlocks);
  }
  // The main screen open on the town tab, a window open above it.
  void OnTheMainScreen() {
    // BankPanel serves as the open window: it is gone after a followed link and still there after
    // a refused one. The selected tab is set by hand, since Goto compares the link's tab with it.
    Manager().Open(PanelRegistry::Find("MainUIPanel"));
    Manager().Open(PanelRegistry::Find("BankPanel"));
    player.setMainUIselectedIdx(kSelectedTab);
    Frames(3);
    // Cleared after the frames have run, so the screens opened for the setup do not appear among
    // those the link opens.
    ShownScreens().clear();
  }
  void WillHideLoading() {
    // Plays the end of a scene's loading, the moment at which a waiting link opens its target.
    Messenger::Broadcast(GameEvent::Scene_WillHideLoading);
    Frames(3);
  }
  static std::shared_ptr<const ConfResourceGet> Link(std::int32_t type, std::int32_t typePar) {
    // Replaces the table with this one row, under key 1,1. The returned pointer is what the tests
    // compare with cfgResource.
    testing::LoadTable<ConfResourceGet>("ResourceGet",
                                        "[{\"sn\": 1, \"index\": 1, \"type\": " + std::to_string(type) +
                                            ", \"typePar\": " + std::to_string(typePar) + "}]");
    return ConfResourceGet::Get(1, 1);
  }
  static std::vector<std::string> Shown() {
    std::vector<std::string> lines;
    for (const auto& shown : ShownScreens()) {
      const std::string data = Describe(shown.data);
      lines.push_back(data.empty() ? shown.screen : shown.screen + " " + data);
    }
    return lines;
  }

  ResourceModule& module = ResourceModule::Instance();
  bool inFight = false;
  bool inChallenge = false;
  bool inTreasureHunt = false;
  // Nonzero by default, so union links go through; the test without a union sets it to 0.
  std::int32_t unionId = 5;
  std::vector<std::string> elsewhere;  // what the hooks were asked
};

// Follows one link per row from the town tab. A row on the current tab must open its target at
// once; any other must first bring up only the main screen and open the target when loading ends.
TEST_F(ResourceModuleTest, EveryLinkSwitchesToItsTabAndOpensItsTargetThereAtOnceOrWhenTheSceneHasLoaded) {
  constexpr std::int32_t current = ResourceLink::kCurrentTab;
  struct Row {
    std::int32_t type, typePar, tab;
    std::optional<EMod> gate;
    const char* target;  // the screen with its data, or what a hook was asked; "" for nothing
  };
  // The bounty needs no stage at all, so the bounty row is not refused and its target can be
  // checked.
  testing::LoadTable<ConfBounty>("Bounty", R"([{"sn": 24, "unlockStageSn": 0}])");
  // No row names tab 1, the selected one, so each row with a tab of its own has to switch. The
  // rows with an unlisted typePar or type check the fallbacks: 1/9 still goes to tab 2, while 16/0
  // goes to tab 0.
  const std::vector<Row> rows = {
      {1, 2, 2, std::nullopt, "ChapterMapPanel"},
      {1, 3, 2, EMod::ModStageBuyEarnings, "AddIdleResultPanel"},
      {1, 4, 2, EMod::ModRecharge, "PayActivityPanel activity 9"},
      {1, 9, 2, std::nullopt, ""},
      {2, 24, 4, EMod::ModBounty, "BountyMapPanel"},
      {3, 0, 4, EMod::ModCardLottery, "CardLotteryPanel"},
      {4, 1, 0, EMod::ModHomeShop, "walk 6"},
      {4, 2, 0, EMod::ModHomeOrderAppoint, "walk 7"},
      {4, 3, 0, EMod::ModHomeOrderBusiness, "walk 8"},
      {4, 4, 0, EMod::ModActivHomeChallenge, "walk 4"},
      {4, 5, 0, EMod::ModHome, ""},
      {4, 6, 0, EMod::ModHome, "Home.PropertyPanel"},
      {4, 7, 0, EMod::ModHome, "Home.FurnitureSutiePanel false"},
      {4, 8, 0, EMod::ModHomeOrderAppoint, "AddAssistantOrderCurrencyPanel"},
      {4, 9, 0, EMod::ModHome, "walk 24"},
      {4, 10, 0, std::nullopt, ""},
      {5, 0, current, EMod::ModBuyCoin, "AddCoinPanel"},
      {6, 0, current, EMod::ModRecharge, "BankPanel"},
      {7, 0, 4, EMod::ModTeamDig, "TreasureHuntSelectMapPanel"},
      {8, 0, 3, EMod::ModUnion, "RescueTownMainPanel"},
      {8, 1, 3, EMod::ModUnion, "union contest"},
      {8, 2, 3, EMod::ModUnion, ""},
      {9, 0, 4, EMod::ModArena, "Arena.ArenaMainPanel"},
      {10, 0, 2, EMod::ModPermit, "AchievementPanel 3"},
      {10, 1, 2, EMod::ModAchievement, "AchievementPanel 0"},
      {10, 2, 2, EMod::ModActiveDaily, "AchievementPanel 1"},
      {10, 3, 2, EMod::ModActiveWeek, "AchievementPanel 2"},
      {10, 6, 2, std::nullopt, "AchievementPanel 5"},
      {11, 0, current, EMod::ModCardFetter, "CardMainPanel mod 4"},
      {12, 0, current, EMod::ModEquip, "EquipMainPanel"},
      {13, 0, current, EMod::ModBuyAct, "AddActPanel"},
      {14, 1, current, EMod::ModWeaponIntensify, "WeaponIntensifyPanel"},
      {14, 2, current, EMod::ModWeaponAmmo, "WeaponAmmoPanel"},
      {14, 3, current, std::nullopt, ""},
      {15, 1, current, EMod::ModPromote, "RoleInfoPanel 11,1001,2"},
      {15, 2, current, EMod::ModClothing, "RoleInfoPanel 11,1001,1"},
      {15, 0, current, std::nullopt, "RoleInfoPanel 11,1001,0"},
      {16, 0, 0, std::nullopt, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.type) + "/" + std::to_string(row.typePar));
    // Done for each row, because the previous link closed the window and may have left its own
    // screen open.
    OnTheMainScreen();
    elsewhere.clear();
    const auto link = Link(row.type, row.typePar);
    EXPECT_EQ(ResourceModule::GetRelatedMod(*link), row.gate);
    module.Goto(link);
    Frames(3);
    // Type 6 is left out because BankPanel is its own target and so is open again afterwards.
    EXPECT_FALSE(IsOpen("BankPanel") && row.type != 6);  // the windows closed
    std::vector<std::string> opened = Shown();
    // Joins screens and hook calls into one list, so a single comparison also catches a link that
    // opens something in both ways.
    opened.insert(opened.end(), elsewhere.begin(), elsewhere.end());
    const std::vector<std::string> target =
        *row.target ? std::vector<std::string>{row.target} : std::vector<std::string>{};
    if (row.tab == current) {  // at once, on the tab already selected
      EXPECT_EQ(opened, target);
      EXPECT_EQ(module.cfgResource(), nullptr);
      continue;
    }
    // Only the main screen may have opened so far, with the link's tab as its data; the target
    // appearing here would mean that it did not wait for the scene.
    EXPECT_THAT(opened, ElementsAre("MainUIPanel " + std::to_string(row.tab)));
    EXPECT_EQ(module.cfgResource(), link);
    // Leaves only what the loading event opens for the next comparison.
    ShownScreens().clear();
    WillHideLoading();
    opened = Shown();
    opened.insert(opened.end(), elsewhere.begin(), elsewhere.end());
    EXPECT_EQ(opened, target);
    EXPECT_EQ(module.cfgResource(), nullptr);  // forgotten whether or not anything opened
  }
}

// The selected index is set but the main screen was never opened, so Goto must open it with the
// forced form {4,true} instead of a plain tab number.
TEST_F(ResourceModuleTest, ALinkFromOffTheMainScreenOpensItOnTheLinksTabForced) {
  player.setMainUIselectedIdx(kSelectedTab);
  module.Goto(Link(3, 0));
  Frames(3);
  EXPECT_THAT(Shown(), ElementsAre("MainUIPanel {4,true}"));
  ShownScreens().clear();
  WillHideLoading();
  EXPECT_THAT(Shown(), ElementsAre("CardLotteryPanel"));
  // A link of another type leaves the bounty to point to alone.
  EXPECT_EQ(module.GuideBountySn(), 0);

  module.Goto(Link(2, 24));
  WillHideLoading();
  EXPECT_EQ(module.GuideBountySn(), 24);  // for the bounty map to point to
}

// Each refusal must show its own tip, leave the open window alone and store no link. The state is
// set anew for each row, so the order of the rows does not matter.
TEST_F(ResourceModuleTest, ALinkThatIsRefusedShowsWhyAndClosesNothing) {
  testing::LoadTable<ConfFunction>("Function",
                                   R"([{"sn": 111, "order": 0, "confFunctionsub": [{"openType": 3}]}])");
  // The bounty needs award stage 5, which the player has not reached, so the last row is refused
  // by its stage and not by its gate.
  testing::LoadTable<ConfBounty>("Bounty", R"([{"sn": 24, "unlockStageSn": 5}])");
  struct Row {
    const char* name;
    bool fight, challenge, treasureHunt, arenaLocked;
    std::int32_t type, typePar;
    const char* tip;
  };
  // The second row fails two checks at once and expects the challenge tip, which fixes the order
  // in which the refusals are asked.
  for (const Row row :
       {Row{"a challenge fight", true, true, false, false, 5, 0, "UI_ResourceModule_1"},
        Row{"a challenge, gate locked too", true, true, false, true, 9, 0, "UI_ResourceModule_1"},
        Row{"the treasure hunt", false, false, true, false, 5, 0, "msg 41024"},
        Row{"a locked function", false, false, false, true, 9, 0, "Code_UnlockDesc_3"},
        Row{"a bounty of a later stage", false, false, false, false, 2, 24, "Code_ResourceItem_1"}}) {
    SCOPED_TRACE(row.name);
    inFight = row.fight;
    inChallenge = row.challenge;
    inTreasureHunt = row.treasureHunt;
    if (row.arenaLocked) {
      // An empty unlock list takes back what earlier rows had unlocked, so the arena is locked
      // again.
      Receive(testing::UnlockAll(1001, {}));
    } else {
      UnlockEverything();
    }
    OnTheMainScreen();
    module.Goto(Link(row.type, row.typePar));
    EXPECT_EQ(Tip(), row.tip);
    // The window being open proves that the refusal came before the windows were closed.
    EXPECT_TRUE(IsOpen("BankPanel"));
    EXPECT_THAT(ShownNames(), IsEmpty());
    EXPECT_EQ(module.cfgResource(), nullptr);
  }
}

TEST_F(ResourceModuleTest, AFightThatIsNoChallengeAndABountyWithoutARowLetTheLinkThrough) {
  // inChallenge stays false, so the fight hook alone must not refuse the link.
  inFight = true;  // a place fight
  OnTheMainScreen();
  module.Goto(Link(5, 0));
  Frames(3);
  EXPECT_THAT(Shown(), ElementsAre("AddCoinPanel"));
  module.Goto(Link(2, 99));
  Frames(3);
  // The bounty link leads to tab 4 while tab 1 is selected, so its target is still waiting. A
  // stored link is the sign that it was not refused.
  EXPECT_NE(module.cfgResource(), nullptr);
}

// The union list takes the place of the main screen's tab, yet the link is not given up: its
// target follows when a loading screen next hides.
TEST_F(ResourceModuleTest, AUnionLinkWithoutAUnionOpensTheUnionListAndKeepsTheLink) {
  unionId = 0;
  OnTheMainScreen();
  const auto link = Link(8, 0);
  module.Goto(link);
  Frames(3);
  EXPECT_THAT(Shown(), ElementsAre("FactionlistPanel"));
  EXPECT_EQ(module.cfgResource(), link);
  WillHideLoading();
  // The list was not cleared in between, so it holds both screens in the order they opened.
  EXPECT_THAT(Shown(), ElementsAre("FactionlistPanel", "RescueTownMainPanel"));
}

TEST_F(ResourceModuleTest, ALinkByKeyFollowsItsRowAndAMissingRowIsRefusedAndLogged) {
  OnTheMainScreen();
  // Called only to load the row under key 1,1; the returned link is not used, because Goto looks
  // the row up itself.
  Link(13, 0);
  module.Goto(1, 1);
  Frames(3);
  EXPECT_THAT(Shown(), ElementsAre("AddActPanel"));
  EXPECT_EQ(ResourceModule::GetRelatedMod(1, 1), EMod::ModBuyAct);

  // The link just followed closed BankPanel, so the setup runs again to have a window that the
  // refused link must leave open.
  OnTheMainScreen();
  module.Goto(4, 1);
  Frames(3);
  EXPECT_TRUE(IsOpen("BankPanel"));
  EXPECT_THAT(ShownNames(), IsEmpty());
  // The player sees no sign of a missing row, so the log entry with its key is the only trace to
  // check.
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "no ResourceGet row 4,1"));
  EXPECT_EQ(ResourceModule::GetRelatedMod(4, 1), std::nullopt);
}

TEST_F(ResourceModuleTest, AnotherRoleForgetsTheLinkAndTheBountyToPointTo) {
  // Opening this target sets the bounty to 24, and the link after it is left waiting. Both values
  // are then set, so the final checks prove that each was cleared.
  module.Goto(Link(2, 24));
  WillHideLoading();
  module.Goto(Link(3, 0));
  // Stops the test if nothing is waiting, since the checks after it would then say nothing about
  // forgetting.
  ASSERT_NE(module.cfgResource(), nullptr);
  player.Reset();  // a relogin keeps both
  EXPECT_NE(module.cfgResource(), nullptr);
  // A snapshot with another human id is what makes it another role; the reset before it was not
  // enough to drop the link.
  Receive(testing::Snapshot(1002));
  EXPECT_EQ(module.cfgResource(), nullptr);
  EXPECT_EQ(module.GuideBountySn(), 0);
}

}  // namespace
}  // namespace game

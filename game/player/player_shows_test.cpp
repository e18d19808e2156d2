// What the player and card modules open on screen: the level-up show (at once, or held through a challenge
// or an unlock show), the combat popup with its pause, the card-merge result, the fetter upgrade and the
// fetter's gold popup; the honour conditions and dot; the level event of the attribution service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_fetter.h"
#include "game/config/conf_honour_level.h"
#include "game/config/conf_honour_promote.h"
#include "game/player/card_module.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/outside/attribution_object.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/item_records.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Values = std::vector<std::int32_t>;

constexpr std::int64_t kPlayerShowsOwnId = 1001;

// The data of each show of that screen that carried a T.
template <class T>
std::vector<T> DataOf(const std::string& screen) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a show of
  // the screen with other data is left out. An empty result therefore means no show with a T, not
  // that the screen stayed shut.
  std::vector<T> data;
  for (const auto& shown : testing::ShownScreens()) {
    if (shown.screen != screen) continue;
    if (const T* value = std::any_cast<T>(&shown.data)) data.push_back(*value);
  }
  return data;
}

// Feeds the player and card modules with server messages and reads back the shows they cause. The
// tests set fightType to play the battle module's answer, and levelChanges counts the level events
// heard.
class PlayerShowsTest : public testing::PlayerScreensTest {
 protected:
  PlayerShowsTest()
      : PlayerScreensTest({"LvUpShowPanel", "FightValUpPanel", "FunctionUnlockPanel", "CardMergeResultPanel",
                           "CardRelationUpgradePanel", "GetProducePanel"}) {
    // The hook reads fightType through this at each call, so a test can start or end a fight
    // midway. It must not outlive the fixture, which is why the destructor resets the hooks.
    PlayerHooks::Get().battle.stageMonsterType = [this] { return fightType; };
    cards.Init();
    PlayerModule::FillSeams();
    CardModule::FillSeams();
    AttributionService::Instance().InitSdk("dev key", "AttributionObject");
    // The starting point the expected values count from: level 9 and combat 1000. A first gain to
    // level 10 is thus shown with 9, and a first combat popup starts at 1000.
    auto snapshot = testing::Snapshot(kPlayerShowsOwnId, 9);
    snapshot->dHuman()->dHumanBase()->setCombat(1000);
    MsgHandler::Call(pb::MsgDef::SCHumanData, snapshot);
    // Connected after the snapshot has been handled, so levelChanges counts only what the tests
    // send themselves.
    levelEvents = Messenger::AddListener(GameEvent::Player_LevelChange,
                                         MessengerCallback<>::Bind(this, [this] { ++levelChanges; }));
  }
  ~PlayerShowsTest() override {
    cards.DeInit();
    PlayerHooks::Get().Reset();
  }

  // Sends the server's level message for the player's own id, then runs a few frames so that a
  // screen opened by it is there to be checked. The level is the new absolute one, not the gain.
  void Level(std::int32_t level) {
    auto msg = std::make_shared<pb::SCLevelChange>();
    msg->setId(kPlayerShowsOwnId);
    msg->setLevel(level);
    msg->setActMax(120);
    MsgHandler::Call(pb::MsgDef::SCLevelChange, msg);
    Frames(3);
  }
  // The message carries the new total, not the difference. The popup's pair of old and new combat
  // has to come from the value the player module held before.
  void Combat(std::int32_t combat) {
    auto msg = std::make_shared<pb::SCPropInfoChange>();
    msg->setCombat(combat);
    MsgHandler::Call(pb::MsgDef::SCPropInfoChange, msg);
    Frames(3);
  }
  // The level-up show closed, as its controller tells the player module when it hides.
  void LevelUpShowHides() {
    // Both calls are needed: closing the screen here does not stand in for the controller's
    // notice. StartShowFightVal is what ends the pause and lets the collected combat rise show.
    Manager().Close(Type("LvUpShow"), false);
    player.StartShowFightVal();
    Frames(3);
  }

  CardModule& cards = CardModule::Instance();
  int fightType = 0;
  int levelChanges = 0;
  // Declared after levelChanges, so it is destroyed before the counter its callback increments.
  engine::ScopedConnection levelEvents;
};

// The show carries the level before the gain, 9 for a step from 9 to 10. While it is open, the
// rises 1000 to 1200 and 1200 to 1300 are joined into one popup, {1000, 1300}, which appears once
// the show hides.
TEST_F(PlayerShowsTest, ALevelGainShowsAtOnceAndTheRisesMeanwhileMakeOneCombatPopup) {
  Level(10);
  EXPECT_EQ(DataOf<std::int32_t>("LvUpShowPanel"), Values{9});
  EXPECT_EQ(player.humanInfo()->actMax(), 120);
  Combat(1200);
  Combat(1300);
  EXPECT_THAT(DataOf<Values>("FightValUpPanel"), IsEmpty());
  EXPECT_EQ(player.humanInfo()->dHumanBase()->combat(), 1300);
  LevelUpShowHides();
  EXPECT_THAT(DataOf<Values>("FightValUpPanel"), ElementsAre(Values{1000, 1300}));

  // Out of the pause every rise shows; a fall shows nothing.
  Combat(1400);
  // The fall from 1400 to 1350 must add no entry, so the list checked next ends with {1300, 1400}.
  Combat(1350);
  EXPECT_THAT(DataOf<Values>("FightValUpPanel"), ElementsAre(Values{1000, 1300}, Values{1300, 1400}));

  // A repeated level shows nothing, yet every own level message is reported.
  Level(10);
  EXPECT_EQ(DataOf<std::int32_t>("LvUpShowPanel"), Values{9});
  // One event for the real gain to 10 and one for the repeated 10: the event follows the message,
  // not a change of the value.
  EXPECT_EQ(levelChanges, 2);
  // Both reports carry the same values, since both messages named level 10.
  const std::map<std::string, std::string> reported{{"af_level", "10"}, {"af_score", "0"}};
  std::vector<std::map<std::string, std::string>> levels;
  for (const auto& event : AttributionService::Instance().events())
    if (event.name == "af_level_achieved") levels.push_back(event.values);
  EXPECT_THAT(levels, ElementsAre(reported, reported));
}

// Each row gains two levels and checks whether the show came at once or was kept back until
// ShowLevelUp asks for it. The rows share one player, whose level climbs by two per row.
TEST_F(PlayerShowsTest, GainsInAChallengeOrUnderAnUnlockShowAreHeldForOneShow) {
  struct Row {
    const char* name;
    int fightType;
    bool unlockShowOpen;
    bool held;
  };
  // A nonzero fight type alone does not hold the show: type 1 lets it through and type 2 holds it.
  // An open unlock show holds it even without a fight.
  for (const Row& row : std::vector<Row>{
           {"no fight", 0, false, false},
           {"the idle place fight", 1, false, false},
           {"a challenge", 2, false, true},
           {"an unlock show", 0, true, true},
       }) {
    SCOPED_TRACE(row.name);
    testing::ShownScreens().clear();
    fightType = row.fightType;
    if (row.unlockShowOpen) {
      Open("FunctionUnlock");
      Frames(3);
    }
    // Read afresh because earlier rows have raised the level. The first row starts at 9, the
    // challenge row at 13 and the unlock row at 15.
    const std::int32_t start = player.humanInfo()->dHumanBase()->level();
    Level(start + 1);
    Level(start + 2);
    // Checked while the fight or the unlock show is still on. A held gain has shown nothing yet,
    // and a free one has already opened its screen.
    EXPECT_EQ(DataOf<std::int32_t>("LvUpShowPanel").empty(), row.held);
    // Both obstacles are removed before ShowLevelUp is called, so that it is free to open the held
    // show.
    fightType = 0;
    Manager().Close(Type("FunctionUnlock"), false);
    // After the fight the held show starts from the level before the first gain, once.
    EXPECT_EQ(player.ShowLevelUp(), row.held);
    // The first call used up whatever was held, so a second call finds nothing and the same gain
    // is not shown twice.
    EXPECT_FALSE(player.ShowLevelUp());
    Frames(3);
    if (row.held) {
      // Two gains give one show. In the challenge row the levels 14 and 15 arrive, and the single
      // show carries 13.
      EXPECT_EQ(DataOf<std::int32_t>("LvUpShowPanel"), Values{start});
    }
    // Closes the level-up show and ends the pause, so that the next row does not begin under this
    // row's screen.
    LevelUpShowHides();
  }
}

// Checks each kind of advance condition on both sides of its limit. Rows run in order on the same
// player, and what one arranges stays for the next unless that one overwrites it.
TEST_F(PlayerShowsTest, AdvanceConditionsByType) {
  testing::LoadTable<ConfCard>("Card", R"([{"sn": 31, "cardType": 2}, {"sn": 32, "cardType": 2}])");
  testing::LoadTable<ConfHonourPromote>("HonourPromote", R"([{"sn": 1, "confHonourPromotesub": [
    {"type": 1, "par": 5}, {"type": 2, "par": 3}, {"type": 3, "par": 2, "par2": 2}, {"type": 4, "par": 2}]},
    {"sn": 2, "confHonourPromotesub": [{"type": 9, "par": 10}]}])");
  const auto& conditions = ConfHonourPromote::Get(1)->confHonourPromotesub();
  const auto& level = *ConfHonourPromote::Get(2)->confHonourPromotesub().Get(0);
  // Only the first piece gets the lowest level and the rest get 9. With a limit of 3, equips(10,
  // 2) fails through a single piece, while equips(9, 9) fails through the count alone.
  auto equips = [](int pieces, int lowest) {
    std::vector<std::shared_ptr<pb::DItem>> worn;
    for (int i = 0; i < pieces; ++i) {
      auto piece = std::make_shared<pb::DItem>();
      piece->setDEquip(std::make_shared<pb::DEquip>());
      piece->dEquip()->setIntensifyLv(i == 0 ? lowest : 9);
      worn.push_back(piece);
    }
    return worn;
  };
  // Builds a card with exactly one passive, so its level alone decides whether the card counts.
  auto passiveCard = [](std::int32_t sn, std::int32_t passiveLv) {
    auto card = std::make_shared<pb::DCardInfo>();
    card->setDBaseInfo(std::make_shared<pb::DCardBaseInfo>());
    card->dBaseInfo()->setCardSn(sn);
    auto passive = std::make_shared<pb::DCardPassiveInfo>();
    passive->setPassiveLv(passiveLv);
    card->dCardPassiveInfo().push_back(passive);
    return card;
  };
  PlayerHooks& hooks = PlayerHooks::Get();
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::size_t condition;  // 4 is the level condition
    bool holds;
  };
  for (const Row& row : std::vector<Row>{
           {"award stage equal", [&] { player.setCurAwardRepSn(5); }, 0, true},
           {"award stage past it", [&] { player.setCurAwardRepSn(6); }, 0, false},
           {"ten pieces at 3", [&] { hooks.equip.bodyEquips = [&] { return equips(10, 3); }; }, 1, true},
           {"ten pieces, one at 2", [&] { hooks.equip.bodyEquips = [&] { return equips(10, 2); }; }, 1,
            false},
           {"nine pieces", [&] { hooks.equip.bodyEquips = [&] { return equips(9, 9); }; }, 1, false},
           {"no equipment module", [&] { hooks.equip.bodyEquips = nullptr; }, 1, false},
           {"two cards at passive 2",
            [&] {
              // The passive at 3 counts as well as the one at 2, so the limit is a minimum, unlike
              // the award stage and home level, which must be equal.
              cards.UpdateMyCard({passiveCard(31, 2), passiveCard(32, 3)});
            },
            2, true},
           {"one card at passive 2",
            [&] {
              // Sends the same two cards again with card 32 down at passive 1, which leaves card
              // 31 as the only one that counts.
              cards.UpdateMyCard({passiveCard(31, 2), passiveCard(32, 1)});
            },
            2, false},
           {"home level equal", [&] { hooks.home.homeLevel = [] { return std::optional<int>(2); }; }, 3,
            true},
           {"home level above", [&] { hooks.home.homeLevel = [] { return std::optional<int>(3); }; }, 3,
            false},
           {"no home data", [&] { hooks.home.homeLevel = [] { return std::optional<int>(); }; }, 3, false},
           {"level 9 of 10", [] {}, 4, false},
           {"level 10 of 10", [&] { player.humanInfo()->dHumanBase()->setLevel(10); }, 4, true},
       }) {
    SCOPED_TRACE(row.name);
    row.arrange();
    // Indexes 0 to 3 pick from the four conditions of row 1. Index 4 would lie past their end, so
    // it selects the level condition of row 2 instead.
    EXPECT_EQ(player.CheckPromoteCondition(row.condition < 4 ? *conditions.Get(row.condition) : level),
              row.holds);
  }
}

TEST_F(PlayerShowsTest, TheHonourDotForTheNextLevelOrTheNextAdvance) {
  testing::LoadTable<ConfHonourPromote>("HonourPromote", R"([{"sn": 1, "maxHonourLv": 5,
    "confHonourPromotesub": [{"type": 1, "par": 5}]}])");
  // Honour level 4 leads on at a cost of 7 of item 2, which is gold. Level 5 equals maxHonourLv
  // and has no cost, so there only an advance can light the dot.
  testing::LoadTable<ConfHonourLevel>("HonourLevel",
                                      R"([{"sn": 4, "promote": 1, "costItemSn": 2, "costItemNum": 7},
    {"sn": 5, "promote": 1}])");
  // Sends the honour state and reads the dot straight away, without running frames, so the dot has
  // to be refreshed within the message's handling.
  auto honour = [](std::int32_t lv, std::int32_t advLv) {
    auto msg = std::make_shared<pb::SCPromoteChange>();
    msg->setPromoteLv(lv);
    msg->setPromoteAdvLv(advLv);
    MsgHandler::Call(pb::MsgDef::SCPromoteChange, msg);
    return RedPointManager::Instance().Find(RedPointType::Honour)->m_selfShowRed;
  };
  // The next honour level costs 7 gold, which the player holds, once the function is unlocked.
  EXPECT_FALSE(honour(4, 1));
  MsgHandler::Call(pb::MsgDef::SCModUnlockAll,
                   testing::UnlockAll(kPlayerShowsOwnId, {{pb::EMod::ModPromote, 0}}));
  // No honour message was sent in between: the unlock itself has to refresh the dot.
  EXPECT_TRUE(RedPointManager::Instance().Find(RedPointType::Honour)->m_selfShowRed);
  // One gold short of the cost of 7. The field is set directly, and the honour message that
  // follows brings the dot up to date.
  player.humanInfo()->money()->setGold(6);
  EXPECT_FALSE(honour(4, 1));
  // At the top of the advance level: its conditions hold, but there is no next advance.
  player.setCurAwardRepSn(5);
  EXPECT_FALSE(honour(5, 1));
  // Adding row 2 gives the advance a next step. The same honour state (5, 1) that gave no dot
  // before now gives one.
  testing::LoadTable<ConfHonourPromote>("HonourPromote", R"([{"sn": 1, "maxHonourLv": 5,
    "confHonourPromotesub": [{"type": 1, "par": 5}]}, {"sn": 2}])");
  EXPECT_TRUE(honour(5, 1));
  // Without the level's row the dot keeps its state.
  EXPECT_TRUE(honour(6, 1));
}

TEST_F(PlayerShowsTest, CardRepliesOpenTheMergeResultTheUpgradeAndTheGoldPopup) {
  testing::LoadTable<ConfCardFetter>("CardFetter", R"([{"sn": 7, "starLv": 4, "confCardFettersub":
    [{"cardSn": 31, "gold": 50}, {"cardSn": 32, "gold": 60}]}])");
  // The player holds fetter 7 only. The test keeps the pointer to its record, because later checks
  // read the module's changes through it.
  auto fetters = std::make_shared<pb::SCCardFetterInfo>();
  auto fetter = std::make_shared<pb::DCardFetterInfo>();
  fetter->setFetterSn(7);
  fetters->dCardFetterInfo().push_back(fetter);
  MsgHandler::Call(pb::MsgDef::SCCardFetterInfo, fetters);
  int relationChanges = 0;
  engine::ScopedConnection heard = Messenger::AddListener(
      GameEvent::Card_RelationChange, MessengerCallback<>::Bind(this, [&] { ++relationChanges; }));

  auto merge = std::make_shared<pb::SCCardMerge>();
  merge->setCardSn(31);
  // The same message object is sent twice, and only the second sending has a result, so exactly
  // one show is expected.
  MsgHandler::Call(pb::MsgDef::SCCardMerge, merge);  // no result: nothing
  merge->setResult(true);
  MsgHandler::Call(pb::MsgDef::SCCardMerge, merge);
  Frames(3);
  EXPECT_THAT(DataOf<std::shared_ptr<pb::SCCardMerge>>("CardMergeResultPanel"), ElementsAre(merge));

  auto active = std::make_shared<pb::SCCardFetterActive>();
  active->setSysMsg(4100);
  MsgHandler::Call(pb::MsgDef::SCCardFetterActive, active);
  EXPECT_EQ(Tip(), "msg 4100");
  EXPECT_EQ(relationChanges, 0);
  // A fresh message, because the refused one still carries its sysMsg.
  active = std::make_shared<pb::SCCardFetterActive>();
  active->setFetterSn(7);
  active->setFetterStarLv(4);
  MsgHandler::Call(pb::MsgDef::SCCardFetterActive, active);
  active->setFetterSn(8);  // not held: nothing to upgrade, the event still comes
  MsgHandler::Call(pb::MsgDef::SCCardFetterActive, active);
  Frames(3);
  EXPECT_EQ(fetter->fetterStarLv(), 4);
  EXPECT_THAT(DataOf<std::shared_ptr<pb::DCardFetterInfo>>("CardRelationUpgradePanel"), ElementsAre(fetter));
  // Fetters 7 and 8 each raised the event, the second without opening a screen. The refused reply
  // raised none.
  EXPECT_EQ(relationChanges, 2);

  // A member's star reward: its claimed star recorded (added, then replaced) and its gold shown.
  auto drawGold = std::make_shared<pb::SCCardStarLvDrawGold>();
  drawGold->setFetterSn(7);
  drawGold->setCardSn(32);
  drawGold->setCardStarLv(4);
  MsgHandler::Call(pb::MsgDef::SCCardStarLvDrawGold, drawGold);
  // The table has gold only for star 4, so star 5 opens no popup, yet it still replaces the
  // claimed star of card 32.
  drawGold->setCardStarLv(5);  // no row at star 5: no popup
  MsgHandler::Call(pb::MsgDef::SCCardStarLvDrawGold, drawGold);
  Frames(3);
  // An assertion that stops the test, since the next lines index the first entry. One entry after
  // two claims shows that the second replaced the first.
  ASSERT_EQ(fetter->starDraw().size(), 1u);
  EXPECT_EQ(fetter->starDraw()[0]->cardSn(), 32);
  EXPECT_EQ(fetter->starDraw()[0]->drawStar(), 5);
  const auto golds = DataOf<std::vector<std::shared_ptr<pb::DProduce>>>("GetProducePanel");
  ASSERT_EQ(golds.size(), 1u);
  ASSERT_EQ(golds[0].size(), 1u);
  EXPECT_EQ(golds[0][0]->sn(), 2);
  // Card 32 has 60 gold in the table and card 31 has 50, so the amount proves that the right
  // member was looked up.
  EXPECT_EQ(golds[0][0]->num(), 60);
  EXPECT_EQ(relationChanges, 4);
}

}  // namespace
}  // namespace game

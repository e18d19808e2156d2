/*
 * Drives the player module through a scripted connection: a test delivers server messages as
 * frames, then checks the module's getters, the red dots, the events heard, the requests sent and
 * the log. The fixture loads small config tables, runs Init and installs hooks that note their
 * calls in `asked` or read switches such as `inChallenge`, so a test can change the surroundings
 * midway. The tests cover the snapshot and relogin rules, unlocks, flags, counters, prices,
 * server-kept values, the idle reward, the shell's questions and the move to a matched server.
 * Many depend on delivery order, because the module keeps state from one message to the next.
 */
#include "game/player/player_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/preferences.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_function.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_param.h"
#include "game/config/conf_stage.h"
#include "game/player/player_hooks.h"
#include "game/player/testing/player_server_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/account/session_services.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/player_data.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/card.msg.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/cards/pay.msg.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/fight/arena.msg.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/social/friend.msg.h"

namespace game {
namespace {

using testing::Dot;
using testing::DotCount;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Snapshot;
using testing::Step;
using testing::UnlockAll;

// The player module on a connection to a scripted game server: the server's messages arrive as frames, the
// module's requests leave as frames; the hooks above the module record what they are asked.
class PlayerModuleTest : public testing::PlayerServerTest {
 protected:
  // The tables have to be loaded before Init, which reads the coin and place price ladders only
  // once. A later LoadTable of Param therefore does not alter those two ladders.
  PlayerModuleTest() {
    Quillon::Localization::SetLocaleName("enUS");
    testing::LoadTable<ConfLanguages>("Languages", R"([
        {"sn": "Code_UnlockDesc_2", "enUS": "Reach level {0}"}, {"sn": "Code_UnlockDesc_3", "enUS": "Locked"},
        {"sn": "Code_FunUnlockDesc_1", "enUS": "Clear {0}"}, {"sn": "stage_5", "enUS": "Old Pier"}])");
    testing::LoadTable<ConfParam>("Param", R"([
        {"sn": "buyCoinMaxNum", "value": "8"}, {"sn": "buyCoinCostGlodNum", "value": "1;0|2;0|3;10|6;30"},
        {"sn": "stagePlaceBuyMaxNum", "value": "5"}, {"sn": "stagePlaceBuyCostGlodNum", "value": "1;0|2;0|3;20"},
        {"sn": "homeOrderBuyMoneyCost", "value": "1;0|2;0|3;50"}, {"sn": "rankStageSn", "value": "5"}])");
    // Stage 5 is the one stage row here, in chapter 2. Tests use 7 or 99 as a stage without a row.
    testing::LoadTable<ConfStage>("Stage", R"([{"sn": 5, "name": "stage_5", "stageChapterSn": 2}])");
    // Level 3 is the one level with a waiting time, 3600 seconds; a snapshot at level 4 serves as
    // the level without a row.
    testing::LoadTable<ConfLevelUp>("LevelUp", R"([{"sn": 3, "redTime": 3600}])");
    module.Init();
    // Tests compare `events` with exact lists, so adding a kind here can break expectations in
    // tests that do not mention it.
    Hear({GameEvent::Player_TeamInfoChange, GameEvent::Player_MoneyChange, GameEvent::Player_BroMatched,
          GameEvent::Player_ModUnlockChange, GameEvent::Player_StageDataChange,
          GameEvent::Player_NewbieIdChange, GameEvent::Player_IconChange, GameEvent::Player_ReceivePlayerData,
          GameEvent::Player_Logined, GameEvent::Player_DailyResetChange});
    PlayerHooks& hooks = PlayerHooks::Get();
    hooks.cardModule.updateMyCard = [this](const auto& cards) {
      asked.push_back("cards " + std::to_string(cards.size()));
    };
    // This hook, like those for the guide queue and the challenge fight, reads the fixture's field
    // when it is called, so a test can flip the value between two deliveries.
    hooks.bootCamp.isActive = [this] { return bootCampActive; };
    hooks.bootCamp.requestNewbieInfo = [this] { asked.push_back("newbie info"); };
    hooks.bootCamp.requestRealTimeRank = [this] { asked.push_back("real-time rank"); };
    hooks.bootCamp.requestYesterdayRank = [this] { asked.push_back("yesterday rank"); };
    hooks.bootCamp.requestStageProgressRate = [this] { asked.push_back("progress rate"); };
    hooks.guide.newUnlockMod = [this] { return guideQueue; };
    // The arena hook queues a real packet instead of noting a word in `asked`, so its order
    // relative to CSDailyScoreCopy can be read from the frames that were sent.
    hooks.arena.requestArenaInfo = [] { ConnectAPI::QueuePacket(std::make_shared<pb::CSArenaInfo>()); };
    hooks.battle.isChallenge = [this] { return inChallenge; };
    hooks.home.refreshShopStatus = [this] { asked.push_back("home shop dot"); };
    hooks.mail.refreshMailStatus = [this] { asked.push_back("mail dot"); };
  }

  // The weapon sn only marks the group, so a test can tell which of several groups was kept.
  static std::shared_ptr<pb::DCardDeploy> Deploy(pb::ECardDeploy kind, std::int32_t weaponSn) {
    auto deploy = std::make_shared<pb::DCardDeploy>();
    deploy->setECardDeploy(kind);
    deploy->setWeaponSn(weaponSn);
    return deploy;
  }
  // Each entry reads kind, used, maximum, with used first: {CoinBuyNum, 2, 5} means 2 of 5
  // purchases are spent.
  static std::shared_ptr<pb::SCDailyResetInfo> Counters(
      std::initializer_list<std::tuple<pb::EDailyResetType, int, int>> counters) {
    auto msg = std::make_shared<pb::SCDailyResetInfo>();
    for (const auto& [type, used, max] : counters) {
      auto counter = std::make_shared<pb::DDailyResetInfo>();
      counter->setType(type);
      counter->setUseValue(used);
      counter->setMaxValue(max);
      msg->dDailyResetInfo().push_back(counter);
    }
    return msg;
  }
  // Keys are the plain numbers of PlayerSavedData: in these tests 2 is read back as the last
  // chapter looked at, 4 as LastCardLotteryTips and 5 as ShowedPayActivitySn.
  static std::shared_ptr<pb::SCPlayerData> Saved(std::initializer_list<std::pair<int, const char*>> values) {
    auto msg = std::make_shared<pb::SCPlayerData>();
    for (const auto& [key, text] : values) {
      auto data = std::make_shared<pb::DPlayerData>();
      data->setKey(key);
      data->setStrData(text);
      msg->datas().push_back(data);
    }
    return msg;
  }

  // Hook calls in the order they came. It also collects what a test's setup deliveries cause, so a
  // test that compares the exact list may have to clear it first.
  std::vector<std::string> asked;
  FunctionUnlocks::ModList guideQueue;
  bool bootCampActive = false;
  bool inChallenge = false;
};

TEST_F(PlayerModuleTest, TheSnapshotIsTakenInItsSevenSteps) {
  auto data = Snapshot(1001);
  // mainPlace occurs twice, with weapons 1 and 3, to fix which one wins when a snapshot repeats a
  // kind.
  data->dHuman()->dCardDeploy() = {Deploy(pb::ECardDeploy::mainPlace, 1), Deploy(pb::ECardDeploy::arena1, 2),
                                   Deploy(pb::ECardDeploy::mainPlace, 3)};
  // Both elements point to the same empty card, which is enough because the card hook notes only
  // how many it receives.
  data->dHuman()->dCardInfo().resize(2, std::make_shared<pb::DCardInfo>());
  data->dHuman()->setStageSnPlace(5);
  data->dHuman()->setStageSnChallenge(9);
  data->dHuman()->setStageSnAward(4);
  // This first snapshot makes 1001 the last known role. The Reset and second snapshot below then
  // count as a relogin of the same role, and the bounty group has to survive both.
  Deliver(Snapshot(1001));
  module.SetCardDeploy(Deploy(pb::ECardDeploy::bounty, 7));  // a kind the next snapshot does not carry
  module.Reset();
  events.clear();
  asked.clear();
  bootCampActive = true;

  Deliver(data);
  ASSERT_NE(module.initData(), nullptr);
  // Both getters must lead to the same object, so a later change to the character shows through
  // either of them.
  EXPECT_EQ(module.initData()->dHuman(), module.humanInfo());
  EXPECT_EQ(module.HumanId(), 1001);
  EXPECT_EQ(module.GetCardDeploy(pb::ECardDeploy::mainPlace)->weaponSn(), 3);  // the later group wins
  EXPECT_EQ(module.GetCardDeploy(pb::ECardDeploy::arena1)->weaponSn(), 2);
  EXPECT_EQ(module.GetCardDeploy(pb::ECardDeploy::bounty)->weaponSn(), 7);
  EXPECT_EQ(module.CurRepSn(), 5);
  EXPECT_EQ(module.CurChallengeSn(), 9);
  EXPECT_EQ(module.CurAwardRepSn(), 4);
  // The award stage is 4 and the highest stage 9, so 1 <= 4 < 9 holds and an award is waiting.
  EXPECT_TRUE(module.HasRepAward());
  EXPECT_TRUE(Dot(RedPointType::Challenge));
  EXPECT_THAT(events, ElementsAre(GameEvent::Player_MoneyChange, GameEvent::Player_NewbieIdChange));
  EXPECT_THAT(asked,
              ElementsAre("cards 2", "newbie info", "real-time rank", "yesterday rank", "progress rate"));
  EXPECT_TRUE(module.IsStageRankUnlock());  // stage 5 reaches "rankStageSn"

  asked.clear();
  bootCampActive = false;
  // With the boot camp inactive only the card store is called, and it is called even for an empty
  // card list, so a snapshot without cards still reaches it.
  Deliver(Snapshot(1001));
  EXPECT_THAT(asked, ElementsAre("cards 0"));
}

TEST_F(PlayerModuleTest, TheChallengeDotShowsAWaitingAwardOrANewChapter) {
  Deliver(Snapshot(1001));
  struct Row {
    int place, challenge, award;
    const char* chapterText;  // the server-kept last chapter looked at; none: never sent (1)
    bool dot;
  };
  // Traced in order: award 4 lies in 1 to 8, so the dot shows; award 0 is below 1 and award 9 is
  // not below 9, so it does not. Stage 5 is of chapter 2, above the default 1, and shows it again;
  // stage 7 has no row and counts as no new chapter. With chapter 2 saved, 2 is not above 2.
  for (const Row row :
       {Row{0, 9, 4, nullptr, true}, Row{0, 9, 0, nullptr, false}, Row{0, 9, 9, nullptr, false},
        Row{5, 9, 9, nullptr, true}, Row{7, 9, 0, nullptr, false}, Row{5, 9, 9, "2", false}}) {
    SCOPED_TRACE(row.place * 100 + row.award);
    // The saved chapter stays once delivered, so the row that carries one has to come last; the
    // rows before it rely on the default of 1.
    if (row.chapterText) Deliver(Saved({{2, row.chapterText}}));
    auto place = std::make_shared<pb::SCInstPlace>();
    place->setStageSnPlace(row.place);
    place->setStageSnChallenge(row.challenge);
    place->setStageSnAward(row.award);
    Deliver(place);
    EXPECT_EQ(Dot(RedPointType::Challenge), row.dot);
    EXPECT_EQ(module.HasNewChapter(), row.place == 5 && !row.chapterText);
  }
  EXPECT_EQ(std::count(events.begin(), events.end(), GameEvent::Player_StageDataChange), 6);
  // Setting the chapter back to 1 must refresh the dot by itself, as no stage message follows.
  module.setCurStageChapter(1);
  EXPECT_TRUE(Dot(RedPointType::Challenge));  // stage 5 is of chapter 2
}

TEST_F(PlayerModuleTest, FunctionsUnlockAtOrBeyondTheirOrderUnlessTheTutorialHasStillToShowThem) {
  Deliver(Snapshot(1001));
  Deliver(UnlockAll(1001, {{pb::EMod::ModCard, 1}, {pb::EMod::ModEquip, 3}, {pb::EMod::ModHome, 0}}));
  // Both queued steps are of order 0: ModHome's is the very order it is unlocked at, while ModCard
  // is unlocked one order further.
  guideQueue = {Step(pb::EMod::ModHome, 0), Step(pb::EMod::ModCard, 0)};
  struct Row {
    pb::EMod mod;
    int order;
    bool checkGuide;
    bool unlocked;
  };
  // ModCard is unlocked at order 1, so asking for 2 fails, while ModEquip at 3 covers 2. With the
  // guide checked, the queued order-0 steps lock ModHome and ModCard at order 0, but ModCard at
  // order 1 still reads unlocked because no step of that order waits.
  for (const Row row : {Row{pb::EMod::ModCard, 2, false, false}, Row{pb::EMod::ModEquip, 2, false, true},
                        Row{pb::EMod::ModEquip, 0, true, true}, Row{pb::EMod::ModHome, 0, false, true},
                        Row{pb::EMod::ModHome, 0, true, false}, Row{pb::EMod::ModCard, 0, true, false},
                        Row{pb::EMod::ModCard, 1, true, true}, Row{pb::EMod::ModUnion, 0, false, false}}) {
    SCOPED_TRACE(static_cast<int>(row.mod) * 10 + row.order);
    EXPECT_EQ(module.HasFun(row.mod, row.order, row.checkGuide), row.unlocked);
  }
  EXPECT_EQ(module.GetModInfo(pb::EMod::ModEquip)->order(), 3);

  // Without a real partner the partner's slots follow the player's own unlocks, tutorial included.
  EXPECT_FALSE(module.CpHasFun(pb::EMod::ModHome));
  EXPECT_TRUE(module.CpHasFun(pb::EMod::ModEquip, 3));
  auto bro = std::make_shared<pb::SCBroData>();
  bro->setDBro(std::make_shared<pb::DBro>());
  // A positive id makes this a real partner; the test of the shell's questions uses -3 for an NPC
  // one.
  bro->dBro()->setDHumanBase(testing::HumanBase(2002));
  Deliver(bro);
  // The human id in the message decides whose list is replaced: 2002 is the partner, so
  // ModBroDeploy must not show up among the player's own unlocks.
  Deliver(UnlockAll(2002, {{pb::EMod::ModBroDeploy, 2}}));
  EXPECT_TRUE(module.CpHasFun(pb::EMod::ModBroDeploy, 2));
  EXPECT_FALSE(module.CpHasFun(pb::EMod::ModEquip));
  EXPECT_FALSE(module.HasFun(pb::EMod::ModBroDeploy));
}

TEST_F(PlayerModuleTest, TheLockedTextTellsTheConditionOfTheHighestOpenType) {
  // Order 0 has openType 2 listed second, and it still beats openType 1, giving stage 5's name.
  // Order 1 ties on openType 1, so the first value, 12, is told. Order 2 names stage 99, which has
  // no row, and order 3 has no conditions; both fall back to the plain locked text.
  testing::LoadTable<ConfFunction>("Function", R"([
      {"sn": 1, "order": 0, "confFunctionsub": [{"openType": 2, "openValue": 5}, {"openType": 1, "openValue": 9}]},
      {"sn": 1, "order": 1, "confFunctionsub": [{"openType": 1, "openValue": 12}, {"openType": 1, "openValue": 20}]},
      {"sn": 1, "order": 2, "confFunctionsub": [{"openType": 2, "openValue": 99}]},
      {"sn": 1, "order": 3}])");
  struct Row {
    int order;
    const char* text;
  };
  for (const Row row :
       {Row{0, "Clear Old Pier"}, Row{1, "Reach level 12"}, Row{2, "Locked"}, Row{3, "Locked"}}) {
    SCOPED_TRACE(row.order);
    EXPECT_EQ(PlayerModule::GetFunUnlockDesc(*ConfFunction::Get(1, row.order)), row.text);
  }
}

TEST_F(PlayerModuleTest, AFreshUnlockJoinsTheTutorialsListEachTimeAndTheUnlocksOnce) {
  Deliver(Snapshot(1001));
  auto unlock = std::make_shared<pb::SCModUnlock>();
  unlock->setHumanId(1001);
  // ModCard at order 0 comes twice: the fresh list keeps both entries and grows to 3, while the
  // unlocks take the step once and grow to 2.
  unlock->snList() = {Step(pb::EMod::ModCard, 0), Step(pb::EMod::ModCard, 0), Step(pb::EMod::ModHome, 1)};
  Deliver(unlock);
  EXPECT_EQ(module.newUnlockMod().size(), 3u);
  EXPECT_EQ(module.UnlockMod().size(), 2u);

  auto removal = std::make_shared<pb::SCModUnlock>();
  removal->setHumanId(1001);
  // ModUnion was never unlocked, so its removal has to pass without effect. Removing ModHome takes
  // it from the unlocks but leaves the fresh list at 3 until that is cleared.
  removal->delList() = {Step(pb::EMod::ModHome, 1), Step(pb::EMod::ModUnion, 0)};
  Deliver(removal);
  EXPECT_FALSE(module.HasFun(pb::EMod::ModHome));
  EXPECT_EQ(module.newUnlockMod().size(), 3u);
  module.clearNewUnlockMod();
  EXPECT_THAT(module.newUnlockMod(), IsEmpty());
  EXPECT_EQ(std::count(events.begin(), events.end(), GameEvent::Player_ModUnlockChange), 2);
}

TEST_F(PlayerModuleTest, TheOwnFullUnlockListAsksForTheArenaWhenItIsOpenThenForTheDailyScoreCopy) {
  Deliver(UnlockAll(1001, {{pb::EMod::ModArena, 0}}));  // before the snapshot: dropped
  EXPECT_THAT(module.UnlockMod(), IsEmpty());
  Deliver(Snapshot(1001));
  Deliver(UnlockAll(1001, {{pb::EMod::ModCard, 0}}));
  Deliver(UnlockAll(2002, {{pb::EMod::ModArena, 0}}));  // the partner's
  Deliver(UnlockAll(1001, {{pb::EMod::ModArena, 0}}));
  guideQueue = {Step(pb::EMod::ModArena, 0)};  // the tutorial still shows the arena
  Deliver(UnlockAll(1001, {{pb::EMod::ModArena, 0}}));
  // By delivery: the list before the snapshot sends nothing, the one with ModCard sends only the
  // score copy, and the partner's sends nothing. The own list with ModArena sends the arena
  // request and then the score copy; with the arena still queued in the tutorial, only the score
  // copy goes out.
  EXPECT_THAT(SentAmong({pb::MsgDef::CSArenaInfo, pb::MsgDef::CSDailyScoreCopy}),
              ElementsAre(pb::MsgDef::CSDailyScoreCopy, pb::MsgDef::CSArenaInfo, pb::MsgDef::CSDailyScoreCopy,
                          pb::MsgDef::CSDailyScoreCopy));
}

TEST_F(PlayerModuleTest, OnlyASetNewContentFlagIsToldToTheServerWhenItIsCleared) {
  auto flags = std::make_shared<pb::SCNewStatus>();
  for (const auto& [status, isNew] :
       {std::pair{pb::ENewStatus::NewHomeShop, true}, std::pair{pb::ENewStatus::NewMail, false},
        std::pair{pb::ENewStatus::NewActivity, true}}) {
    auto flag = std::make_shared<pb::DNewStatus>();
    flag->setENewStatus(status);
    flag->setIsNew(isNew);
    flags->dNewStatus().push_back(flag);
  }
  Deliver(flags);
  // NewActivity is set too but calls neither of these two hooks; the other two kinds refresh their
  // dots whether the flag arrives set or not.
  EXPECT_THAT(asked, ElementsAre("home shop dot", "mail dot"));
  EXPECT_TRUE(module.IsNewStatus(pb::ENewStatus::NewHomeShop));
  EXPECT_FALSE(module.IsNewStatus(pb::ENewStatus::NewPermit));  // never sent

  // Of these five calls only the first NewHomeShop and NewActivity clear a set flag. The repeated
  // NewHomeShop and NewMail are already false and NewPermit was never sent, so they add neither a
  // message nor a dot refresh.
  for (const auto status : {pb::ENewStatus::NewHomeShop, pb::ENewStatus::NewHomeShop, pb::ENewStatus::NewMail,
                            pb::ENewStatus::NewPermit, pb::ENewStatus::NewActivity})
    module.ChangeNewStatus(status);
  EXPECT_FALSE(module.IsNewStatus(pb::ENewStatus::NewHomeShop));
  EXPECT_THAT(asked, ElementsAre("home shop dot", "mail dot", "home shop dot"));
  EXPECT_THAT(SentAmong({pb::MsgDef::CSNewStatus}), ::testing::SizeIs(2));
  std::vector<pb::ENewStatus> told;
  for (const auto& frame : server.Frames(pb::MsgDef::CSNewStatus))
    told.push_back(std::static_pointer_cast<pb::CSNewStatus>(frame.message)->eNewStatus());
  EXPECT_THAT(told, ElementsAre(pb::ENewStatus::NewHomeShop, pb::ENewStatus::NewActivity));
}

TEST_F(PlayerModuleTest, PurchasesArePricedByTheNearestListedNumberAtOrBelow) {
  struct Row {
    int times;
    std::optional<int> cost;
  };
  // The ladder lists 1, 2, 3 and 6. Number 4 takes the price of entry 3, which is 10, and 20 takes
  // that of entry 6, which is 30, although at most 8 purchases are allowed: pricing does not
  // enforce the maximum. Number 0 reads as free.
  for (const Row row : {Row{4, 10}, Row{6, 30}, Row{20, 30}, Row{0, 0}, Row{1, 0}, Row{3, 10}}) {
    SCOPED_TRACE(row.times);
    EXPECT_EQ(PlayerModule::GetBuyCoinCost(row.times), row.cost);
  }
  EXPECT_EQ(PlayerModule::CoinMaxBuyTimes(), 8);
  EXPECT_EQ(PlayerModule::CoinFreeTimes(), 2);
  EXPECT_EQ(PlayerModule::PlaceMaxBuyTimes(), 5);
  EXPECT_EQ(PlayerModule::PlaceFreeTimes(), 2);
  EXPECT_EQ(PlayerModule::GetBuyPlaceCost(4), 20);

  // The free counts of the Part's lists, and lists that give no price rather than a free purchase.
  struct Ladder {
    const char* list;
    int freeTimes;
    std::optional<int> firstCost;
  };
  // The fourth list counts 3 free purchases although number 2 costs 5, because the last change
  // from free to paid comes at 4. A list with no paid entry counts 0. A list that starts at 3
  // counts 2 as free but has no price for purchase 1, so the free count and the price have to be
  // read separately.
  for (const Ladder ladder :
       {Ladder{"1;0|2;0|3;10|4;20", 2, 0}, Ladder{"1;10|5;20", 0, 10}, Ladder{"1;0|2;0", 0, 0},
        Ladder{"1;0|2;5|3;0|4;8", 3, 0}, Ladder{"", 0, std::nullopt}, Ladder{"3;10|4;20", 2, std::nullopt}}) {
    SCOPED_TRACE(ladder.list);
    const TopUpCosts costs(8, ParseCostEntries(ladder.list, "test"));
    EXPECT_EQ(costs.freeTimes(), ladder.freeTimes);
    EXPECT_EQ(costs.Cost(1), ladder.firstCost);
  }
}

TEST_F(PlayerModuleTest, TheFreeAppointmentMoneyCountIsReadUntilItIsNotZero) {
  EXPECT_EQ(module.MaxFreeGetAppointMoneyTimes(), 2);
  // Reading this list again would give 0, so the 2 expected next proves that the cached value
  // answers.
  testing::LoadTable<ConfParam>("Param", R"([{"sn": "homeOrderBuyMoneyCost", "value": "1;40"}])");
  EXPECT_EQ(module.MaxFreeGetAppointMoneyTimes(), 2);  // cached

  // The cached 2 has to be dropped here; otherwise the new list would never be read.
  module.ResetSingleton();
  EXPECT_EQ(module.MaxFreeGetAppointMoneyTimes(), 0);
  // With the bad entry left out, the first paid purchase is number 2, so 1 is free.
  testing::LoadTable<ConfParam>("Param", R"([{"sn": "homeOrderBuyMoneyCost", "value": "1;0|x|2;40"}])");
  EXPECT_EQ(module.MaxFreeGetAppointMoneyTimes(), 1);  // 0 was not kept; the bad entry is skipped
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Warning, "homeOrderBuyMoneyCost: the entry \"x\""));
}

TEST_F(PlayerModuleTest, DailyCountersAreKeptByKindAndCountWhatIsLeft) {
  Deliver(Counters({{pb::EDailyResetType::CoinBuyNum, 7, 5}, {pb::EDailyResetType::DigFreeNum, 1, 3}}));
  // This message carries only CoinBuyNum. It replaces that kind and must leave DigFreeNum at 1 of
  // 3, so a message updates counters rather than replacing the whole set.
  Deliver(Counters({{pb::EDailyResetType::CoinBuyNum, 2, 5}}));
  struct Row {
    pb::EDailyResetType type;
    int left, used;
  };
  for (const Row row :
       {Row{pb::EDailyResetType::CoinBuyNum, 3, 2}, Row{pb::EDailyResetType::DigFreeNum, 2, 1},
        Row{pb::EDailyResetType::ActBuyNum, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(row.type));
    // Starting from -1 shows that the call writes `used` even for a kind that was never sent,
    // where 0 is expected.
    std::int32_t used = -1;
    EXPECT_EQ(module.GetLeftDailyValue(row.type, used), row.left);
    EXPECT_EQ(used, row.used);
  }
  // With 7 used of 5, the used count is capped at 5 and nothing is left, so callers see neither a
  // negative rest nor a count above the maximum.
  Deliver(Counters({{pb::EDailyResetType::CoinBuyNum, 7, 5}}));
  std::int32_t used = -1;
  EXPECT_EQ(module.GetLeftDailyValue(pb::EDailyResetType::CoinBuyNum, used), 0);
  EXPECT_EQ(used, 5);
  EXPECT_EQ(module.GetDailyValue(pb::EDailyResetType::ActBuyNum), nullptr);

  // Idle-earnings purchases: free 2, at most 5.
  Deliver(Counters({{pb::EDailyResetType::BuyStageEarningsNum, 1, 5}}));
  EXPECT_TRUE(Dot(RedPointType::BuyStageEarningsNum));
  EXPECT_EQ(DotCount(RedPointType::BuyStageEarningsNum), 4);
  Deliver(Counters({{pb::EDailyResetType::BuyStageEarningsNum, 2, 5}}));
  EXPECT_FALSE(Dot(RedPointType::BuyStageEarningsNum));
  EXPECT_EQ(DotCount(RedPointType::BuyStageEarningsNum), 3);
  EXPECT_EQ(std::count(events.begin(), events.end(), GameEvent::Player_DailyResetChange), 5);
}

TEST_F(PlayerModuleTest, ServerKeptValuesAreReadInTheirTextFormsAndSavedOneAtATime) {
  using Key = PlayerSavedData;
  EXPECT_EQ(module.CurStageChapter(), 1);
  // Calls the handler directly with a message of another class; it has to be dropped without an
  // event.
  MsgHandler::Call(pb::MsgDef::SCPlayerData, std::make_shared<pb::SCNewStatus>());  // not of the id's class
  EXPECT_THAT(events, IsEmpty());
  // The text for key 5 is a cut-off list. Reading it returns the caller's default, {9}, and logs
  // an error instead of giving a partial list.
  Deliver(Saved({{2, "4"}, {5, "[3,"}, {4, "1700000000123"}}));
  EXPECT_EQ(module.CurStageChapter(), 4);
  EXPECT_EQ(module.GetPlayerData<std::int64_t>(Key::PlayerSavedData_LastCardLotteryTips, 0), 1700000000123);
  EXPECT_THAT(module.GetPlayerData<std::vector<std::int32_t>>(Key::PlayerSavedData_ShowedPayActivitySn, {9}),
              ElementsAre(9));
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error,
                             "GetPlayerData Error key:PlayerSavedData_ShowedPayActivitySn"));
  EXPECT_EQ(module.GetPlayerData<std::string>(Key::BootCampIntroduceUnchecked, "none"), "none");

  // A text that is no number reads as 0 with a warning, not as the default of 1, which is used
  // when nothing is stored. A broken list behaves differently and does give the caller's default.
  Deliver(Saved({{2, "later"}}));  // the other keys stay
  EXPECT_EQ(module.CurStageChapter(), 0);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Warning, "PlayerSavedData_CurStageChapter holds \"later\""));
  EXPECT_EQ(module.GetPlayerData<std::int64_t>(Key::PlayerSavedData_LastCardLotteryTips, 0), 1700000000123);
  EXPECT_EQ(std::count(events.begin(), events.end(), GameEvent::Player_ReceivePlayerData), 2);

  module.SavePlayerData(Key::PlayerSavedData_ShowedPayActivitySn, std::vector<std::int32_t>{4, 12});
  // Saving 0 must still send a message, even though 0 is also the default that the reads above
  // pass in.
  module.SavePlayerData(Key::PlayerSavedData_LastCardLotteryTips, std::int64_t{0});
  EXPECT_THAT(module.GetPlayerData<std::vector<std::int32_t>>(Key::PlayerSavedData_ShowedPayActivitySn, {}),
              ElementsAre(4, 12));
  ASSERT_THAT(SentAmong({pb::MsgDef::CSPlayerData}), ::testing::SizeIs(2));
  const auto sent =
      std::static_pointer_cast<pb::CSPlayerData>(server.Frames(pb::MsgDef::CSPlayerData)[0].message);
  EXPECT_EQ(sent->data()->key(), 5);
  EXPECT_EQ(sent->data()->strData(), "[4,12]");
  EXPECT_EQ(std::static_pointer_cast<pb::CSPlayerData>(server.Frames(pb::MsgDef::CSPlayerData)[1].message)
                ->data()
                ->strData(),
            "0");
}

TEST_F(PlayerModuleTest, TheIdleRewardWaitsTheLevelsTimeAndItsTimeIsKeptPerRole) {
  // Without a snapshot there is no role id to build the device key from, so nothing may be stored
  // under the key ending in 0. CanGetReward is false as well, and Reset forgets the cached time.
  module.setPreGetRewardTime(1000);  // before any snapshot: only cached
  EXPECT_FALSE(engine::Preferences::Instance().HasKey("PreGetRewardTime0"));
  EXPECT_FALSE(module.CanGetReward());
  module.Reset();
  EXPECT_EQ(module.PreGetRewardTime(), -1);

  Deliver(Snapshot(1001, 3));
  module.setPreGetRewardTime(1000);
  struct Row {
    std::int64_t serverTime;
    bool can;
  };
  // The reward was taken at second 1000 and level 3 waits 3600, so it is due at second 4600, which
  // is 4'600'000 ms. That exact moment counts as due; one millisecond earlier does not.
  for (const Row row : {Row{4'599'999, false}, Row{4'600'000, true}, Row{9'000'000, true}}) {
    SCOPED_TRACE(row.serverTime);
    TimeManager::Instance().SetServerTime(row.serverTime);
    EXPECT_EQ(module.CanGetReward(), row.can);
  }
  // The time has long passed, so the false here comes from the missing level row alone.
  Deliver(Snapshot(1001, 4));  // no level row
  EXPECT_FALSE(module.CanGetReward());

  module.Reset();
  // Written before role 1002's snapshot to show that the value is read from the device by role.
  // Role 1001 finds its own 1000 again afterwards, which also needs the cached time dropped by
  // each Reset.
  engine::Preferences::Instance().SetInt("PreGetRewardTime1002", 42);
  Deliver(Snapshot(1002));
  EXPECT_EQ(module.PreGetRewardTime(), 42);
  module.Reset();
  Deliver(Snapshot(1001));
  EXPECT_EQ(module.PreGetRewardTime(), 1000);
}

TEST_F(PlayerModuleTest, ARelogKeepsWhatTheRoleHadAndAnotherRoleStartsAfresh) {
  module.setAccountCode("Google|a@b.c");
  module.setBirthdayTime(946684800000);
  auto data = Snapshot(1001);
  data->dHuman()->dCardDeploy() = {Deploy(pb::ECardDeploy::arena1, 2)};
  data->dHuman()->setStageSnPlace(5);
  data->dHuman()->setStageSnChallenge(6);
  Deliver(data);
  Deliver(UnlockAll(1001, {{pb::EMod::ModCard, 0}}));
  auto unlock = std::make_shared<pb::SCModUnlock>();
  unlock->setHumanId(1001);
  // ModCard came with the full list and ModHome as a fresh unlock; the Reset empties the fresh
  // list but must leave the unlocks answering.
  unlock->snList() = {Step(pb::EMod::ModHome, 0)};
  Deliver(unlock);
  Deliver(Counters({{pb::EDailyResetType::CoinBuyNum, 1, 5}}));
  Deliver(Saved({{2, "3"}}));
  module.setMainUIselectedIdx(2);

  module.Reset();
  EXPECT_EQ(module.humanInfo(), nullptr);
  EXPECT_EQ(module.BroInfo(), nullptr);
  EXPECT_EQ(module.HumanId(), 0);
  EXPECT_EQ(module.MainUIselectedIdx(), -1);
  EXPECT_EQ(module.CurRepSn(), 0);
  EXPECT_EQ(module.CurChallengeSn(), 6);
  EXPECT_THAT(module.newUnlockMod(), IsEmpty());
  EXPECT_EQ(module.GetDailyValue(pb::EDailyResetType::CoinBuyNum), nullptr);
  EXPECT_EQ(module.CurStageChapter(), 1);
  EXPECT_TRUE(module.HasFun(pb::EMod::ModCard));  // answered from the last login until the new list
  EXPECT_NE(module.GetCardDeploy(pb::ECardDeploy::arena1), nullptr);
  EXPECT_EQ(module.AccountCode(), "Google|a@b.c");

  struct Row {
    std::int64_t role;
    bool kept;
  };
  // These snapshots carry no deploy groups and no unlock list follows them, so what 1001 still has
  // can only come from before the Reset. The same data must be gone for 1002. The order matters,
  // as each snapshot becomes the last known role for the next.
  for (const Row row : {Row{1001, true}, Row{1002, false}}) {
    SCOPED_TRACE(row.role);
    Deliver(Snapshot(row.role));
    EXPECT_EQ(module.HasFun(pb::EMod::ModCard), row.kept);
    EXPECT_EQ(module.GetCardDeploy(pb::ECardDeploy::arena1) != nullptr, row.kept);
    module.Reset();
  }
  // The account code and the birthday set at the top must not turn up anywhere in the log.
  EXPECT_THAT(log().Text(), ::testing::Not(::testing::HasSubstr("a@b.c")));
  EXPECT_THAT(log().Text(), ::testing::Not(::testing::HasSubstr("946684800000")));
}

TEST_F(PlayerModuleTest, WhatTheFirstRoleIsSentBeforeItsSnapshotStaysAndGoesWithTheNextRole) {
  EXPECT_EQ(module.ActRecoveryFullTime(), PlayerModule::kNoActRecovery);
  // Partner, month card and stamina time all arrive before any snapshot of that login, so the
  // snapshot has to tell whether they belong to its role.
  const auto sendEarly = [this] {
    auto partner = std::make_shared<pb::SCBroData>();
    partner->setResultCode(0);
    partner->setDBro(std::make_shared<pb::DBro>());
    partner->dBro()->setDHumanBase(std::make_shared<pb::DHumanBase>());
    partner->dBro()->dHumanBase()->setHumanId(2002);
    Deliver(partner);
    auto card = std::make_shared<pb::SCMonthCardInfo>();
    card->setMonthCardEndTime(946684800000);
    Deliver(card);
    auto stamina = std::make_shared<pb::SCActFullTimeChange>();
    stamina->setActFullTime(5000);
    Deliver(stamina);
  };
  struct Row {
    std::int64_t role;
    bool kept;
  };
  // The process's first snapshot, then the same role again, then another role.
  for (const Row row : {Row{1001, true}, Row{1001, true}, Row{1002, false}}) {
    SCOPED_TRACE(row.role);
    if (row.kept) sendEarly();
    Deliver(Snapshot(row.role));
    EXPECT_EQ(module.BroInfo() != nullptr, row.kept);
    EXPECT_EQ(module.Pay().MonthCardInfo() != nullptr, row.kept);
    EXPECT_EQ(module.ActRecoveryFullTime(), row.kept ? 5000 : PlayerModule::kNoActRecovery);
    module.Reset();
  }
}

TEST_F(PlayerModuleTest, ChangesThatNeedTheSnapshotAreIgnoredBeforeIt) {
  auto icon = std::make_shared<pb::SCICONChange>();
  icon->setId(1001);
  icon->setDICON(std::make_shared<pb::DICON>());
  icon->dICON()->setIcon(5);
  auto firstPay = std::make_shared<pb::SCFirstPayChange>();
  firstPay->setFirstPay(true);
  auto newbie = std::make_shared<pb::SCNewbieUnlock>();
  newbie->setNewbieId(3);
  auto money = std::make_shared<pb::SCMoneyInfoChange>();
  money->setMoney(std::make_shared<pb::DMoney>());
  // All four are ignored, but only the first three are logged with a warning; the money change
  // passes silently. None of the handlers may end in a logged call error.
  for (const std::shared_ptr<pb::msg_base>& msg :
       std::vector<std::shared_ptr<pb::msg_base>>{icon, firstPay, newbie, money})
    Deliver(msg);
  EXPECT_EQ(module.humanInfo(), nullptr);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_FALSE(log().Contains(Quillon::LogLevel::Error, "MsgCallError"));
  for (const char* name : {"SCICONChange", "SCFirstPayChange", "SCNewbieUnlock"})
    EXPECT_TRUE(log().Contains(Quillon::LogLevel::Warning, std::string(name) + " before the player's data"));

  Deliver(Snapshot(1001));
  events.clear();
  for (const std::shared_ptr<pb::msg_base>& msg :
       std::vector<std::shared_ptr<pb::msg_base>>{icon, firstPay, newbie})
    Deliver(msg);
  ASSERT_NE(module.humanInfo()->dHumanBase()->dICON(), nullptr);
  EXPECT_EQ(module.humanInfo()->dHumanBase()->dICON()->icon(), 5);
  EXPECT_TRUE(module.humanInfo()->firstPay());
  EXPECT_EQ(module.humanInfo()->newbieId(), 3);
  // The first-pay change alters the snapshot without an event of its own, so only two events
  // follow three messages.
  EXPECT_THAT(events, ElementsAre(GameEvent::Player_IconChange, GameEvent::Player_NewbieIdChange));
}

TEST_F(PlayerModuleTest, AnswersTheShellsQuestionsAboutThePlayer) {
  // Filled while there is no snapshot, so the answers must be worked out at each question: the
  // same functions report the role once it is delivered.
  PlayerModule::FillSeams();
  SessionServices& services = SessionServices::Get();
  EXPECT_FALSE(services.hasHumanInfo());
  EXPECT_EQ(PlayerData::Get().money(), nullptr);
  EXPECT_EQ(services.broHumanId(), std::nullopt);

  Deliver(Snapshot(1001, 9));
  auto bro = std::make_shared<pb::SCBroData>();
  bro->setDBro(std::make_shared<pb::DBro>());
  // A negative id marks an NPC partner: its id is still told to the shell, but it does not count
  // as a real partner.
  bro->dBro()->setDHumanBase(testing::HumanBase(-3));
  Deliver(bro);
  EXPECT_TRUE(services.hasHumanInfo());
  EXPECT_EQ(services.humanId(), 1001);
  EXPECT_EQ(services.level(), 9);
  EXPECT_EQ(services.broHumanId(), -3);
  EXPECT_FALSE(module.HasCp());  // an NPC partner
  ASSERT_NE(PlayerData::Get().money(), nullptr);
  EXPECT_EQ(PlayerData::Get().money()->Gold(), 7);

  // The shell also writes through these services, and the values have to arrive in the module
  // itself.
  retServerInfo info;
  info.sn = 4;
  services.setCurServerInfo(info);
  services.setIsLogin(true);
  EXPECT_EQ(module.curServerInfo()->sn, 4);
  EXPECT_TRUE(module.isLogin());
  services.setPreGetRewardTime(77);
  EXPECT_EQ(module.PreGetRewardTime(), 77);
}

TEST_F(PlayerModuleTest, AMatchMovesToItsServerOnceNoChallengeFightRuns) {
  bool migrating = false;
  SessionServices::Get().openMigratingDataPanel = [&migrating] { migrating = true; };
  PlayerModule::FillSeams();
  // The player is on server 1 and the match names server 4, so there is a server to move to.
  retServerInfo current;
  current.sn = 1;
  module.setCurServerInfo(current);
  auto match = std::make_shared<pb::SCMatchBro>();
  match->setServerId(4);
  // The match arrives during a challenge fight, so the move is held back. Update has to ask again
  // on later calls and starts the move on the first one that finds no fight running.
  inChallenge = true;
  Deliver(match);
  module.Update();
  EXPECT_FALSE(migrating);
  inChallenge = false;
  module.Update();
  EXPECT_TRUE(migrating);
  migrating = false;
  module.Update();  // once
  EXPECT_FALSE(migrating);
  // One logout over three Update calls: the pending server is used up by the move, so it does not
  // start again.
  EXPECT_THAT(SentAmong({pb::MsgDef::CSLogout}), ElementsAre(pb::MsgDef::CSLogout));
  EXPECT_THAT(events, ElementsAre(GameEvent::Player_BroMatched));
}

}  // namespace
}  // namespace game

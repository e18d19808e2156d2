// The arena module: the state and its patches with the reward dot, the run's requests and partners, and the
// countdown notices before the ranking copy on the UTC+8 clock, whatever the device's zone.
#include "game/activities/arena/arena_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/wall_clock.h"
#include "game/activities/arena/arena_hooks.h"
#include "game/activities/arena/testing/arena_test_data.h"
#include "game/battle/battle_deploy_module.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace t = testing;

// 2026-12-29 05:00 at UTC+8, the copy hour of the test tables.
constexpr std::int64_t kCopyTime = 1798491600000;

// One call of the notice hook without its server time, so expected notices can be written down
// without exact milliseconds.
struct Notice {
  std::int32_t sn;
  std::vector<std::string> parameters;
  friend bool operator==(const Notice&, const Notice&) = default;
};

// Drives the real module singleton through the message dispatcher and records its effects: sent
// packets, tips, shown panels, change events and notices. Since the module is shared by the tests,
// each fixture calls Init on it and DeInit at the end.
class ArenaModuleTest : public t::PlayerScreensTest, protected t::HeardEvents {
 protected:
  ArenaModuleTest() : PlayerScreensTest({"GetProducePanel"}) {
    t::LoadArenaTables();
    ShellSeams::Get().popupManager.showTips = [](const std::string& text) { PopupManager::ShowTips(text); };
    // The hook captures the fixture and appends to notices, which is constructed before the
    // constructor body runs.
    ArenaHooks::Get().addSystemNotice = [this](std::int32_t sn, std::int64_t,
                                               const std::vector<std::string>& p) {
      notices.push_back({sn, p});
    };
    arena.Init();
    Hear({GameEvent::Arena_InfoChange});
  }
  ~ArenaModuleTest() override { arena.DeInit(); }

  // Goes through the message registry rather than calling a handler, so the registration in
  // RegMsgAndEvents is tested as well. Two frames run before the caller checks the result.
  void Receive(std::shared_ptr<pb::msg_base> msg) {
    MsgHandler::Call(msg->_msgid(), msg);
    Frames(2);
  }
  // One countdown tick at that many seconds before the copy time.
  void TickAt(double secondsBefore) {
    // Negative values lie after the hour: 2 sets the server clock to 04:59:58 and -1 to 05:00:01,
    // both at UTC+8. The tick is called directly, so no real time has to pass.
    TimeManager::Instance().SetServerTime(kCopyTime - static_cast<std::int64_t>(secondsBefore * 1000));
    arena.UpdatePerSec();
  }

  ArenaModule& arena = ArenaModule::Instance();
  std::vector<Notice> notices;
};

TEST_F(ArenaModuleTest, TheStateIsHeldAndPatchedWithTheRewardDot) {
  Receive(t::Info(3, 37));
  ASSERT_NE(arena.ArenaInfo(), nullptr);
  EXPECT_EQ(arena.CurrArenaSn(), 3);
  EXPECT_TRUE(t::Dot(RedPointType::ArenaReward));

  auto settled = std::make_shared<pb::SCArenaSettlement>();
  settled->setTimeSettlement(99);
  settled->setIsAwarded(true);
  // A rank below 0 must be stored as sent, because it carries a meaning of its own for the ranking
  // copy.
  settled->setSelfRankCopy(t::Rank(-1));
  Receive(settled);
  EXPECT_EQ(arena.ArenaInfo()->timeSettlement(), 99);
  EXPECT_EQ(arena.ArenaInfo()->selfRankCopy()->rank(), -1);
  EXPECT_FALSE(t::Dot(RedPointType::ArenaReward));

  auto rankNow = std::make_shared<pb::SCArenaRankNow>();
  rankNow->setRankNow(12);
  Receive(rankNow);
  EXPECT_EQ(arena.ArenaInfo()->selfRank()->rank(), 12);
  arena.RenewSelfRank(t::Rank(4));
  EXPECT_EQ(arena.ArenaInfo()->selfRank()->rank(), 4);
  // One change event each for the state, the settlement, the current rank and the renewed own
  // rank.
  EXPECT_EQ(events.size(), 4u);

  // A refused state is a tip and keeps the one held.
  auto refused = t::Info(9, 1);
  refused->setResultCode(7001);
  Receive(refused);
  EXPECT_EQ(Tip(), "msg 7001");
  EXPECT_EQ(arena.CurrArenaSn(), 3);
  // Still four: a refusal must not tell listeners that something changed.
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(ArenaModuleTest, PatchesWithoutAStateChangeNothing) {
  auto rankNow = std::make_shared<pb::SCArenaRankNow>();
  rankNow->setRankNow(12);
  Receive(rankNow);
  Receive(std::make_shared<pb::SCArenaSettlement>());
  arena.RenewSelfRank(t::Rank(4));
  EXPECT_EQ(arena.ArenaInfo(), nullptr);
  EXPECT_THAT(events, IsEmpty());
  // Without a state the rank is asked for with the whole state.
  arena.RequestArenaRankNow();
  EXPECT_THAT(sent, ElementsAre(pb::MsgDef::CSArenaInfo));
  Receive(t::Info(3, 37));
  arena.RequestArenaRankNow();
  // The sent list keeps growing, so the first request is still in it; only the second call, made
  // with a state held, asks for the rank alone.
  EXPECT_THAT(sent, ElementsAre(pb::MsgDef::CSArenaInfo, pb::MsgDef::CSArenaRankNow));
}

TEST_F(ArenaModuleTest, TheRankRewardOpensItsPopupOnlyWhenGranted) {
  Receive(t::Info(3, 37));
  auto refused = std::make_shared<pb::SCArenaRankAward>();
  refused->setResultCode(7002);
  Receive(refused);
  EXPECT_EQ(Tip(), "msg 7002");
  // A refused claim leaves the reward uncollected, so the dot has to stay on for another try.
  EXPECT_TRUE(t::Dot(RedPointType::ArenaReward));
  EXPECT_THAT(ShownNames(), IsEmpty());

  auto granted = std::make_shared<pb::SCArenaRankAward>();
  auto produce = std::make_shared<pb::DProduce>();
  produce->setSn(10020);
  produce->setNum(5);
  granted->dProduce().push_back(produce);
  Receive(granted);
  EXPECT_TRUE(arena.ArenaInfo()->isAwarded());
  EXPECT_FALSE(t::Dot(RedPointType::ArenaReward));
  EXPECT_THAT(ShownNames(), ElementsAre("GetProducePanel"));
}

TEST_F(ArenaModuleTest, FightEntersStartTheRunOrGoOnFromTheHeldAnswer) {
  Receive(t::Info(3, 37));
  // Before any answer only the run's start goes out, its stage left unset.
  const auto start = arena.FightEnterRequest(true, true);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->arenaSn(), 3);
  EXPECT_FALSE(start->stageIdxSpecified());
  // Without a held answer there is no stage to continue from, so the request is null and
  // StartFight must send nothing.
  EXPECT_EQ(arena.FightEnterRequest(false, true), nullptr);
  arena.StartFight(false, true);
  EXPECT_THAT(sent, IsEmpty());

  Receive(t::Entered(3, 0));
  // A refused enter keeps the answer held before it.
  Receive(t::Entered(3, 2, 7003));
  EXPECT_EQ(Tip(), "msg 7003");
  struct Case {
    bool nextFight;
    std::int32_t stageIdx;
  };
  // Both cases start from the held stage 0. Had the refused answer with stage 2 replaced it, the
  // results would be 3 and 2 instead of 1 and 0.
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.nextFight);
    const auto next = arena.FightEnterRequest(false, c.nextFight);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->arenaSn(), 3);
    EXPECT_EQ(next->stageIdx(), c.stageIdx);
  }
}

// Builds a partner with just what the module reads: a player number and name for the naming, and
// one card with its base info for the card lookup.
std::shared_ptr<pb::DArenaNPC> Partner(std::int32_t playerSn, const std::string& name, std::int32_t cardSn) {
  auto base = std::make_shared<pb::DHumanBase>();
  base->setPlayerSn(playerSn);
  base->setName(name);
  auto bro = std::make_shared<pb::DBro>();
  bro->setDHumanBase(base);
  auto card = std::make_shared<pb::DCardInfo>();
  auto cardBase = std::make_shared<pb::DCardBaseInfo>();
  cardBase->setCardSn(cardSn);
  card->setDBaseInfo(cardBase);
  bro->dCardInfo().push_back(card);
  auto npc = std::make_shared<pb::DArenaNPC>();
  npc->setDBro(bro);
  return npc;
}

TEST_F(ArenaModuleTest, TheDeployNamesThePartnersAndStagesTheCurrentArenasFirstStage) {
  Receive(t::Info(3, 37));
  auto deploy = std::make_shared<pb::SCArenaFightDeploy>();
  deploy->setArenaSn(2);  // the current arena counts, not the message's
  deploy->dArenaNPC().push_back(Partner(900, "npc_900", 41));
  deploy->dArenaNPC().push_back(Partner(77, "Sent name", 42));
  Receive(deploy);
  // Number 900 has a row in the test's NPC table and takes its name; 77 has none and keeps the
  // name sent. Index 2 is one past the last partner.
  EXPECT_EQ(arena.GetNpc(0)->dHumanBase()->name(), "Trainer");
  EXPECT_EQ(arena.GetNpc(1)->dHumanBase()->name(), "Sent name");
  EXPECT_EQ(arena.GetNpc(2), nullptr);
  const BattleDeployModule& staging = BattleDeployModule::Instance();
  EXPECT_TRUE(staging.IsActive());
  // Stage 301 is the first stage of arena 3, the current one, although the message names arena 2.
  EXPECT_EQ(staging.StageSn(), 301);
  EXPECT_EQ(staging.DeployType(), pb::ECardDeploy::arena1);

  // The fought stage's partner gives the fight its cards.
  Receive(t::Entered(3, 1));
  // Stage index 1 selects the second partner, who holds card 42; card 41 belongs to the first
  // partner and must not be found.
  EXPECT_NE(arena.GetCurrFightNpcCardInfo(42), nullptr);
  EXPECT_EQ(arena.GetCurrFightNpcCardInfo(41), nullptr);
}

TEST_F(ArenaModuleTest, AReloginDropsTheStateButKeepsTheRunsMessages) {
  Receive(t::Info(3, 37));
  // A deploy without partners is still held, which is all this test needs of it.
  Receive(std::make_shared<pb::SCArenaFightDeploy>());
  Receive(t::Entered(3, 1));
  auto award = std::make_shared<pb::SCArenaPassAward>();
  award->setResultCode(7004);  // held whatever it says
  award->setRankTo(15);
  Receive(award);
  arena.Reset();
  EXPECT_EQ(arena.ArenaInfo(), nullptr);
  EXPECT_NE(arena.FightDeployMsg(), nullptr);
  ASSERT_NE(arena.FightEnterMsg(), nullptr);
  ASSERT_NE(arena.PassAwardMsg(), nullptr);
  EXPECT_EQ(arena.PassAwardMsg()->rankTo(), 15);
}

// The device's zone, set as the device shows it: the environment's zone and the local wall clock.
class DeviceZone {
 public:
  // A POSIX zone string counts its offset westwards, so "XST-14" means UTC+14 and goes with
  // offsetHours 14. The wall clock is set to the local time of the copy moment: 21:00 on the 28th
  // for UTC0, 11:00 on the 29th for UTC+14.
  DeviceZone(const char* zone, int offsetHours) {
    const char* kept = std::getenv("TZ");
    // The value is copied into a string because a later setenv may invalidate the pointer that
    // getenv returned.
    m_kept = kept ? std::optional<std::string>(kept) : std::nullopt;
    setenv("TZ", zone, 1);
    tzset();
    engine::WallClock::Set(kCopyTime + offsetHours * 3600LL * 1000);
  }
  // An unset TZ differs from an empty one, so the variable is removed when it was not there
  // before. tzset then makes the C library read the restored zone.
  ~DeviceZone() {
    if (m_kept) {
      setenv("TZ", m_kept->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    engine::WallClock::Reset();
  }

 private:
  std::optional<std::string> m_kept;
};

TEST_F(ArenaModuleTest, TheCountdownAnnouncesTheLastMarkCrossedBeforeTheCopyHour) {
  struct Case {
    const char* name;
    double previous, current;  // seconds before the copy hour
    std::vector<Notice> expected;
  };
  const auto left = [](int seconds) {
    // The expected text is built with the same formatter as the module's, so the cases check which
    // mark is chosen and not how a time is worded.
    return Notice{ArenaModule::kCountdownNotice, {CommonUtils::TimeToDisplay(seconds * 1000LL, true)}};
  };
  // From 700 to 250 s both 600 and 300 are passed, yet a single notice names 600. Reaching a mark
  // exactly counts, and leaving it on the next tick does not count again. At 86000 s ahead it is
  // 05:06:40 on the day before, whose own copy hour has already passed.
  const std::vector<Case> cases = {
      {"2700 to 1500 s", 2700, 1500, {left(1800)}},
      {"700 to 250 s", 700, 250, {left(600)}},
      {"601 to 600 s", 601, 600, {left(600)}},
      {"600 to 599 s", 600, 599, {}},
      {"1 to 0 s", 1, 0, {Notice{ArenaModule::kCopyNotice, {}}}},
      {"past the hour", -5, -6, {}},
      {"a day ahead", 86000, 85999, {}},
  };
  // At the copy moment the date is still the 28th in the first zone and already the 29th in the
  // second, so a day taken from the device's zone would show up as a wrong copy time.
  for (const auto& [zone, offset] : {std::pair{"UTC0", 0}, std::pair{"XST-14", 14}}) {
    const DeviceZone device(zone, offset);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(zone) + ": " + c.name);
      Receive(t::Info(3, 37));
      arena.Reset();  // no previous tick
      // Reset dropped the state along with the previous tick, and without a state the ticks would
      // return early, so it is received again.
      Receive(t::Info(3, 37));
      notices.clear();
      TickAt(c.previous);
      EXPECT_THAT(notices, IsEmpty()) << "the first tick only records the time";
      TickAt(c.current);
      EXPECT_EQ(notices, c.expected);
    }
  }
}

TEST_F(ArenaModuleTest, TheFirstTickAfterAReconnectOrWithoutAStateAnnouncesNothing) {
  TickAt(2);
  TickAt(0);  // no state: not even recorded
  Receive(t::Info(3, 37));
  // This tick is recorded, and without the reconnect the step from 2 to 0 s would announce the
  // copy. The reconnect clears it, so the tick at 0 only records again.
  TickAt(2);
  Messenger::Broadcast(GameEvent::GameCenter_IsReconnected);
  TickAt(0);
  EXPECT_THAT(notices, IsEmpty());
  // The previous tick now lies exactly on the copy hour, not before it, so the hour counts as
  // passed and is not announced late.
  TickAt(-1);
  EXPECT_THAT(notices, IsEmpty());
}

}  // namespace
}  // namespace game

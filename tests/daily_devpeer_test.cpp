// The daily tasks, achievements and season pass against the local peer in one process: the login's pushes
// fill the three modules; each claim comes back as the peer's reply and, where the state moves, its next
// state message; what the peer refuses comes back as a sysMsg and changes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "game/activities/daily/achievement_module.h"
#include "game/activities/daily/daily_module.h"
#include "game/activities/pass_and_offers/passport_module.h"
#include "game/config/conf_achievement.h"
#include "game/config/conf_active.h"
#include "game/config/conf_active_project.h"
#include "game/config/conf_permit.h"
#include "game/config/conf_permit_award.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_module.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "protocol/cards/active.msg.h"
#include "protocol/cards/permit.msg.h"
#include "protocol/msg_def.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

// Checks three reward modules by comparing what the peer answers with what the modules then hold.
// The fixture's constructor does the shared setup, so each test starts after a completed login. A
// claim goes out through one of the request helpers, which pumps the client until the reply is
// there. A reply and the state message after it are separate arrivals, so achievement and pass
// state is pumped for again before it is read. Expected numbers such as 40 points or level 4 come
// from the peer's script and the sample tables.
constexpr int kNotReady = 4001;

class DailyDevPeerTest : public testing::ConnectAPITest {
 protected:
  // The order matters: the peer has to run before the login, and the modules are initialised
  // before it because the login's pushes fill them.
  DailyDevPeerTest() : peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    testing::LoadTable<ConfActive>("Active", SampleTable("Active"));
    testing::LoadTable<ConfActiveProject>("ActiveProject", SampleTable("ActiveProject"));
    testing::LoadTable<ConfAchievement>("Achievement", SampleTable("Achievement"));
    testing::LoadTable<ConfPermit>("Permit", SampleTable("Permit"));
    testing::LoadTable<ConfPermitAward>("PermitAward", SampleTable("PermitAward"));
    player.Init();
    PlayerModule::FillSeams();
    daily.Init();
    achievements.Init();
    pass.Init();
    // Waits for the pass and all three achievements as well as the login itself, because the tests
    // read PassportInfo() and Find(1) straight away.
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [this] { return pass.PassportInfo() != nullptr && achievements.AchievementDict().size() == 3; }))
        << log().Text();
  }
  // The modules are single instances that outlive the fixture, so each is shut down here, in the
  // reverse of the Init order. The peer is a member and therefore still exists while this body
  // runs.
  ~DailyDevPeerTest() override {
    pass.DeInit();
    achievements.DeInit();
    daily.DeInit();
    player.DeInit();
  }

  template <class Reply>
  std::shared_ptr<Reply> Ask(std::shared_ptr<pb::msg_base> request, std::int32_t replyId) {
    auto reply = AskPeer<Reply>(std::move(request), replyId,
                                [this](const std::function<bool()>& done) { return PumpUntil(done); });
    // EXPECT records a missing reply without leaving the function, so the null pointer still
    // reaches the caller.
    EXPECT_NE(reply, nullptr);
    return reply;
  }
  std::shared_ptr<pb::SCActiveFinish> FinishTask(std::int32_t sn) {
    auto ask = std::make_shared<pb::CSActiveFinish>();
    ask->setSn(sn);
    return Ask<pb::SCActiveFinish>(ask, pb::MsgDef::SCActiveFinish);
  }
  std::shared_ptr<pb::SCActiveAward> ClaimBox(pb::EActiveType type, std::int32_t needValue) {
    auto ask = std::make_shared<pb::CSActiveAward>();
    ask->setType(type);
    ask->setNeedValue(needValue);
    return Ask<pb::SCActiveAward>(ask, pb::MsgDef::SCActiveAward);
  }
  std::shared_ptr<pb::SCPermitAward> ClaimLevel(bool special) {
    auto ask = std::make_shared<pb::CSPermitAward>();
    // The season's number comes from the pass the login pushed, so this works only once
    // PassportInfo() is set.
    ask->setSn(pass.PassportInfo()->sn());
    // An ordinary claim leaves the field unset instead of sending false.
    if (special) ask->setIsSpecial(true);
    return Ask<pb::SCPermitAward>(ask, pb::MsgDef::SCPermitAward);
  }
  bool PumpFor(const std::function<bool()>& done) { return PumpUntil(done); }

  devpeer::DevPeer peer;
  PlayerModule& player = PlayerModule::Instance();
  DailyModule& daily = DailyModule::Instance();
  AchievementModule& achievements = AchievementModule::Instance();
  PassportModule& pass = PassportModule::Instance();
};

TEST_F(DailyDevPeerTest, TheLoginPushesFillTheTasksAchievementsAndPass) {
  EXPECT_EQ(daily.CurrDailyActiveValue(), 40);
  EXPECT_EQ(daily.CurrWeeklyActiveValue(), 110);
  // The last daily box claimed is the one at 20, which makes 40 the next in the claiming test.
  EXPECT_EQ(daily.LastDailyActiveValue(), 20);
  EXPECT_EQ(daily.DailyInfoDict().size(), 5u);
  ASSERT_NE(achievements.Find(1), nullptr);  // need type 1: the stage achievement
  EXPECT_EQ(achievements.Find(1)->status(), pb::EStatus::EStatusFinish);
  EXPECT_EQ(pass.PassportInfo()->level(), 4);
  EXPECT_GT(pass.PassportInfo()->endTime(), 0);
}

TEST_F(DailyDevPeerTest, ATaskAndABoxAreClaimedInOrderAndTheRestRefused) {
  const auto claimed = FinishTask(101);
  ASSERT_NE(claimed, nullptr);
  EXPECT_EQ(claimed->sysMsg(), 0);
  EXPECT_EQ(claimed->drawNum(), 3);
  // The task moves the daily value from 40 to 50, and the module already shows it when the reply
  // has been handled, without more pumping.
  EXPECT_EQ(daily.CurrDailyActiveValue(), 50);
  EXPECT_EQ(FinishTask(103)->sysMsg(), kNotReady);  // its one unit is claimed

  EXPECT_EQ(ClaimBox(pb::EActiveType::EADaily, 60)->sysMsg(), kNotReady);  // 40 comes first
  const auto box = ClaimBox(pb::EActiveType::EADaily, 40);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->sysMsg(), 0);
  EXPECT_EQ(box->drops().size(), 2u);
  // The claim moves the daily mark from 20 to 40; the weekly mark is kept apart and stays at 0.
  EXPECT_EQ(daily.LastDailyActiveValue(), 40);
  EXPECT_EQ(daily.LastWeeklyActiveValue(), 0);
}

TEST_F(DailyDevPeerTest, AnAchievementAndAPassLevelAreClaimedAndTheNextStateFollows) {
  auto ask = std::make_shared<pb::CSAchievementAward>();
  ask->setSn(1);
  ASSERT_EQ(Ask<pb::SCAchievementAward>(ask, pb::MsgDef::SCAchievementAward)->sysMsg(), 0);
  // The reply only says that the claim was accepted; the status turns to Draw with a later
  // message, so the client is pumped until then.
  EXPECT_TRUE(PumpFor([this] { return achievements.Find(1)->status() == pb::EStatus::EStatusDraw; }));
  ask->setSn(2);
  EXPECT_EQ(Ask<pb::SCAchievementAward>(ask, pb::MsgDef::SCAchievementAward)->sysMsg(), kNotReady);

  const auto free = ClaimLevel(false);
  ASSERT_NE(free, nullptr);
  // The request names only the season and never a level: the peer chooses it and reports 3 here,
  // while the pass itself stands at 4.
  EXPECT_EQ(free->level(), 3);
  EXPECT_TRUE(PumpFor([this] { return pass.PassportInfo()->drawLevel() == 3; }));
  EXPECT_EQ(ClaimLevel(true)->sysMsg(), kNotReady);  // no contract

  auto buy = std::make_shared<pb::CSPermitBuy>();
  buy->setSn(1);
  EXPECT_EQ(Ask<pb::SCPermitBuy>(buy, pb::MsgDef::SCPermitBuy)->sysMsg(), 0);
  // Buying raises the pass from level 4 to 5, again seen only after the reply.
  EXPECT_TRUE(PumpFor([this] { return pass.PassportInfo()->level() == 5; }));
}

}  // namespace
}  // namespace game

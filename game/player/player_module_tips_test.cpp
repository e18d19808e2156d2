// What the player module shows on the screens' pop-ups: the tips of refused replies, the stored-group tip
// while the fight setup screen is open, and the condition of a locked function.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/config/conf_function.h"
#include "game/player/player_module.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "protocol/cards/card.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/rank.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fight setup screen stands in as a plain view.
class PlayerModuleTipsTest : public testing::PlayerScreensTest {
 protected:
  // The base class is handed the name of the panel to stand in for, and the listener counts team
  // changes for the whole life of a test, including those raised while logging in.
  PlayerModuleTipsTest() : PlayerScreensTest({"FightSetupPanel"}) {
    teamInfo = Messenger::AddListener(GameEvent::Player_TeamInfoChange,
                                      MessengerCallback<>::Bind(this, [this] { ++teamInfoChanges; }));
  }

  // The player's own data arrives first, as id 1001, then the partner's, as id 2002. The ids in
  // the deploy rows are chosen against these two.
  static void LogIn() {
    MsgHandler::Call(pb::MsgDef::SCHumanData, testing::Snapshot(1001));
    auto bro = std::make_shared<pb::SCBroData>();
    bro->setDBro(std::make_shared<pb::DBro>());
    bro->dBro()->setDHumanBase(testing::HumanBase(2002));
    MsgHandler::Call(pb::MsgDef::SCBroData, bro);
  }

  PlayerModule& module = player;
  int teamInfoChanges = 0;
  // Declared after the counter, so it is destroyed before the counter that its callback
  // increments.
  engine::ScopedConnection teamInfo;
};

// Each row sends one deploy reply for the same group and checks four results: the tip, the
// player's group, the partner's group and the number of team changes. A refused reply must store
// nothing, even though it carries a group and the player's own id.
TEST_F(PlayerModuleTipsTest, AStoredDeployGroupIsTheOwnersOrNoOnesAndTellsTheFightSetup) {
  struct Row {
    const char* name;
    int resultCode;
    std::int64_t id;
    bool fightSetupOpen;
    const char* tip;
    // Which of the two getters must return a group after the reply; both false means that the
    // group was dropped.
    bool own, partner;
  };
  const Row rows[] = {
      {"refused", 5, 1001, false, "msg 5", false, false},
      {"refused with -1", -1, 1001, false, "", false, false},
      {"own", 0, 1001, false, "", true, false},
      {"own, fight setup open", 0, 1001, true, "msg 32001", true, false},
      {"partner's", 0, 2002, true, "msg 32001", false, true},
      {"someone else's", 0, 3003, true, "", false, false},
  };
  LogIn();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Without a fresh module, the group stored by the "own" row would still be there in the
    // "partner's" row, which expects none for the player.
    module.ResetSingleton();
    module.Init();
    LogIn();
    // Zeroed after the login, so that only changes caused by the deploy reply are counted.
    teamInfoChanges = 0;
    if (row.fightSetupOpen) Open("FightSetup");
    Frames(2);
    auto deploy = std::make_shared<pb::SCCardDeploy>();
    deploy->setResultCode(row.resultCode);
    deploy->setId(row.id);
    deploy->setDCardDeploy(std::make_shared<pb::DCardDeploy>());
    deploy->dCardDeploy()->setECardDeploy(pb::ECardDeploy::arena1);
    MsgHandler::Call(pb::MsgDef::SCCardDeploy, deploy);
    // The last row expects no tip straight after a row that showed one, so a tip must not carry
    // over between rows.
    EXPECT_EQ(Tip(), row.tip);
    EXPECT_EQ(module.GetCardDeploy(pb::ECardDeploy::arena1) != nullptr, row.own);
    EXPECT_EQ(module.GetBroCardDeploy(pb::ECardDeploy::arena1) != nullptr, row.partner);
    EXPECT_EQ(teamInfoChanges, row.own || row.partner ? 1 : 0);
    Manager().Close(Type("FightSetup"), false);
  }
  // Code -1 gives an empty tip in its row; its message goes to the error log instead.
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "msg -1"));
}

// A rate of 2500 reads as 2500 / 10000 = 0.25. The refused reply carries 9000, which would read as
// 0.9 if it were applied, so the unchanged 0.25 proves that it was ignored.
TEST_F(PlayerModuleTipsTest, TheStageRankIsAShareOfTenThousandOrTheRefusalsTip) {
  auto rate = std::make_shared<pb::SCRankStageProgressRate>();
  rate->setRate(2500);
  MsgHandler::Call(pb::MsgDef::SCRankStageProgressRate, rate);
  EXPECT_FLOAT_EQ(module.StageRankPct(), 0.25f);
  auto refused = std::make_shared<pb::SCRankStageProgressRate>();
  refused->setResultCode(7);
  refused->setRate(9000);
  MsgHandler::Call(pb::MsgDef::SCRankStageProgressRate, refused);
  EXPECT_EQ(Tip(), "msg 7");
  EXPECT_FLOAT_EQ(module.StageRankPct(), 0.25f);
  // A reply with nothing set counts as a success with rate 0, and so overwrites the earlier share.
  MsgHandler::Call(pb::MsgDef::SCRankStageProgressRate, std::make_shared<pb::SCRankStageProgressRate>());
  EXPECT_FLOAT_EQ(module.StageRankPct(), 0.0f);
}

TEST_F(PlayerModuleTipsTest, ALockedFunctionShowsHowItOpens) {
  testing::LoadTable<ConfFunction>("Function",
                                   R"([{"sn": 2, "order": 0, "confFunctionsub": [{"openType": 3}]}])");
  LogIn();
  // ModEquip alone is unlocked, which leaves ModCard locked for the second check.
  MsgHandler::Call(pb::MsgDef::SCModUnlockAll, testing::UnlockAll(1001, {{pb::EMod::ModEquip, 0}}));
  EXPECT_TRUE(module.CheckHasFun(pb::EMod::ModEquip));
  // Asking about a function raises the tip itself, so the silent case has to be checked before the
  // locked one.
  EXPECT_EQ(Tip(), "");
  EXPECT_FALSE(module.CheckHasFun(pb::EMod::ModCard));
  EXPECT_EQ(Tip(), "Code_UnlockDesc_3");
}

}  // namespace
}  // namespace game

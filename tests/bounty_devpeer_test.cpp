// The team bounty against the local peer in one process, as the client composes it and a player presses it:
// the player's bounty team is made through the account centre and arrives as SCTeamInfo; the battle stages
// the bounty's stage and the lobby opens over it; the setting screen's counts go to the peer and come back
// to the lobby; an empty slot's menu opens the closed slot once the peer agrees; the leave ends the bounty,
// takes the lobby away and shows the reward hall. With a fight chosen, the player's fighter walks the
// bounty's path to the camp and asks there for the team's fight, which the peer wins; the result screen
// shows the team's shares and the award, which the award record keeps. The client's frames and the peer's
// clock move on together, 50 ms a step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "game/activities/bounty/bounty_fight_result_panel.h"
#include "game/activities/bounty/bounty_main_panel.h"
#include "game/activities/bounty/bounty_module.h"
#include "game/config/conf_bounty.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/text/common_utils.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/msg_def.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class BountyDevPeerTest : public testing::FightPeerTest {
 protected:
  BountyDevPeerTest() {
    Rows<ConfBounty>(SampleTable("Bounty"));
    peer.answers().OnMessage(
        pb::MsgDef::CSFightEnter,
        [this](const devpeer::GameRequest& request, devpeer::PeerContext&) {
          const auto asked = request.As<pb::CSFightEnter>();
          std::lock_guard lock(m_mutex);
          if (asked) m_enters.emplace_back(asked->stageSn(), asked->type());
        },
        devpeer::AnswerRegistry::Order::First);
    Start();
    PlatformModel::Instance().UsePlatform(2);
    EXPECT_TRUE(
        PlatformModel::Instance().setCenterURL("http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"));
    bounty.Init();
  }
  ~BountyDevPeerTest() override { bounty.DeInit(); }

  // The lobby's slot rows as "mate", "open" or "closed".
  static std::vector<std::string> Slots() {
    std::vector<std::string> slots;
    auto* lobby = Screen<BountyMainPanel>("BountyMainPanel");
    if (!lobby) return slots;
    lobby->m_teamList->Foreach<BountyMainTeamItem>([&slots](BountyMainTeamItem* row) {
      if (!row->gameObject()->activeSelf()) return;
      slots.push_back(row->Data().info ? "mate" : row->Data().isEnableJoin ? "open" : "closed");
    });
    return slots;
  }
  static BountyMainTeamItem* Slot(int slot) {
    BountyMainTeamItem* found = nullptr;
    Screen<BountyMainPanel>("BountyMainPanel")
        ->m_teamList->Foreach<BountyMainTeamItem>([&](BountyMainTeamItem* row) {
          if (row->idx == slot - 1) found = row;
        });
    return found;
  }
  static std::string LobbyText(const char* name) {
    return View("BountyMainPanel")->FindWidget<engine::ui::Text>(name)->text();
  }

  // The fight entries the client asked for, as (stage, kind).
  std::vector<std::pair<std::int32_t, pb::EStageMonsterType>> Enters() {
    std::lock_guard lock(m_mutex);
    return m_enters;
  }

  BountyModule& bounty = BountyModule::Instance();

 private:
  std::mutex m_mutex;
  std::vector<std::pair<std::int32_t, pb::EStageMonsterType>> m_enters;
};

TEST_F(BountyDevPeerTest, ATeamMadeAtTheCentreOpensTheLobbyWhereCountsAndSlotsGoThroughThePeer) {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight(); })) << m_log.Text();

  // The bounty's team, as the bounty detail asks for it: the centre makes it, the game server sends it.
  TeamModule& team = TeamModule::Instance();
  team.CreateTeam(1, {}, {});
  ASSERT_TRUE(PlayUntil([&team] { return team.HasTeam(); })) << m_log.Text();
  EXPECT_EQ(team.TeamPlay(), pb::ETeamPlay::ETP_Bounty);
  EXPECT_TRUE(team.SelfIsLeader());
  // The battle stages the bounty's stage as a challenge, and the lobby opens over it.
  ASSERT_TRUE(PlayUntil([] { return Showing("BountyMainPanel"); })) << m_log.Text();
  EXPECT_TRUE(battle.IsChallenge());
  EXPECT_EQ(battle.StageType(), 301);
  EXPECT_EQ(LobbyText("m_mapNameLb"), ConfBounty::Get(1)->name());
  EXPECT_THAT(Slots(), ElementsAre("open", "open", "closed"));
  EXPECT_TRUE(View("BountyMainPanel")->FindObject("goNotFightTimeTips")->activeSelf());

  // The setting screen: without action points only the multiple moves (no fights cost nothing).
  ASSERT_TRUE(Press("BountyMainPanel", "m_fightTimeBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing("BountySettingPanel"); }, 2)) << m_log.Text();
  ASSERT_TRUE(Press("BountySettingPanel", "m_rewardTimesIncBtn"));
  ASSERT_TRUE(Press("BountySettingPanel", "m_rewardTimesIncBtn"));
  ASSERT_TRUE(Press("BountySettingPanel", "m_okBtn"));
  ASSERT_TRUE(PlayUntil([] { return LobbyText("txtActCost") == "30"; }, 5)) << m_log.Text();
  EXPECT_EQ(LobbyText("txtGoldCost"), "60");
  EXPECT_EQ(peer.state().Get("/team/current/dMemberInfo/0/rewardTimes"), 3);
  EXPECT_FALSE(Showing("BountySettingPanel"));

  // The closed third slot opens once the peer has the whole list back.
  ASSERT_TRUE(Press(Slot(3), "m_btn"));
  ASSERT_TRUE(Press(Slot(3), "m_allowJoinBtn"));
  ASSERT_TRUE(PlayUntil(
      [] {
        return Slots() == std::vector<std::string>{"open", "open", "open"};
      },
      5))
      << m_log.Text();
  EXPECT_THAT(team.MyTeamData()->isEnableJoin(), ElementsAre(true, true, true, true));

  // The leave, after its dialog: the team goes and the bounty with it.
  ASSERT_TRUE(Press("BountyMainPanel", "m_closeBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing("DialogPanel"); }, 2)) << m_log.Text();
  ASSERT_TRUE(Press("DialogPanel", "m_okBtn"));
  ASSERT_TRUE(PlayUntil([&team] { return !team.HasTeam(); }, 5)) << m_log.Text();
  EXPECT_TRUE(PlayUntil([] { return View("BountyMainPanel") == nullptr; }, 2));
  EXPECT_TRUE(peer.state().Get("/team/current").is_null());
  // The bounty's end takes the player to the reward hall.
  EXPECT_TRUE(PlayUntil([] { return Showing("RewardHallPanel"); }, 10)) << m_log.Text();
}

TEST_F(BountyDevPeerTest, AFightOfTheBountyIsEnteredAndWonAndItsResultReachesTheBountyScreens) {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight(); })) << m_log.Text();
  TeamModule& team = TeamModule::Instance();
  team.CreateTeam(1, {}, {});
  ASSERT_TRUE(PlayUntil([] { return Showing("BountyMainPanel"); })) << m_log.Text();

  // The deploy, opened on the way and closed again, stages the team anew on the bounty's map. It comes
  // before a fight is chosen: the walk may reach the camp before the deploy opens, and the deploy would
  // leave a fight entered there, which the peer has already counted.
  ASSERT_TRUE(Press("BountyMainPanel", "m_deployBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing("FightSetupPanel"); }, 5)) << m_log.Text();
  ASSERT_TRUE(Press("FightSetupPanel", "m_closeBtn"));
  ASSERT_TRUE(PlayUntil([this] { return !deploy.IsActive() && Showing("BountyMainPanel"); }, 10))
      << m_log.Text();
  // The login's place fight was asked for first.
  ASSERT_FALSE(Enters().empty());
  EXPECT_EQ(Enters().front(), (std::pair{1, pb::EStageMonsterType::SMPlace}));

  // One fight at the single multiple, chosen on the setting screen: 10 action points, which the server's
  // money brings.
  auto money = std::make_shared<pb::DMoney>();
  money->setAct(40);
  pb::SCMoneyInfoChange change;
  change.setMoney(money);
  peer.outbox().Push(change, std::chrono::milliseconds(0));
  // The setting screen adds only a fight the player can pay for.
  ASSERT_TRUE(PlayUntil([] { return CommonUtils::GetMoney(pb::EMoney::Act) == 40; }, 5)) << m_log.Text();
  ASSERT_TRUE(Press("BountyMainPanel", "m_fightTimeBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing("BountySettingPanel"); }, 2)) << m_log.Text();
  ASSERT_TRUE(Press("BountySettingPanel", "m_fightTimesIncBtn"));
  ASSERT_TRUE(Press("BountySettingPanel", "m_okBtn"));
  ASSERT_TRUE(
      PlayUntil([] { return !View("BountyMainPanel")->FindObject("goNotFightTimeTips")->activeSelf(); }, 5))
      << m_log.Text();

  // With a fight chosen the fighter walks the bounty's path to the camp and asks for the team's fight
  // there; the peer enters it and fights it.
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.BattleKey() == "bounty-9"; }, 30))
      << m_log.Text();
  EXPECT_THAT(Enters(), Contains(std::pair{9, pb::EStageMonsterType::SMChallenge}));
  EXPECT_EQ(battle.StageType(), 301);
  EXPECT_TRUE(PlayUntil([this] { return Opened("FightPanel"); }, 2)) << m_log.Text();

  // The win, the team's shares and its award: the result screen shows them, and the award record has them.
  ASSERT_TRUE(PlayUntil([this] { return battle.MsgSCTeamFightEnd() && battle.MsgSCBountyAward(); }, 30))
      << m_log.Text();
  ASSERT_TRUE(PlayUntil([] { return Showing("BountyFightResultPanel"); }, 10)) << m_log.Text();
  auto* result = Screen<BountyFightResultPanel>("BountyFightResultPanel");
  std::vector<std::string> shares;
  result->m_hurtList->Foreach<BountyFightResultHurtItem>([&shares](BountyFightResultHurtItem* row) {
    if (row->gameObject()->activeSelf()) shares.push_back(row->m_hurtLb->text());
  });
  EXPECT_THAT(shares, ElementsAre("100.00%"));
  ASSERT_EQ(bounty.AllAwards().size(), 1u);
  EXPECT_EQ(bounty.AllAwards().front().lstProduces.size(), 1u);
  // The peer counts the fight: the lobby shows none left.
  EXPECT_EQ(peer.state().Get("/team/current/dMemberInfo/0/fightTimes"), 0);
  EXPECT_TRUE(
      PlayUntil([] { return View("BountyMainPanel")->FindObject("goNotFightTimeTips")->activeSelf(); }, 5))
      << m_log.Text();

  // The result closes itself after 5 s and flies the drops in.
  ASSERT_TRUE(PlayUntil([this] { return Opened("GetBootyPanel"); }, 8)) << m_log.Text();
  EXPECT_FALSE(Showing("BountyFightResultPanel"));
}

}  // namespace
}  // namespace game

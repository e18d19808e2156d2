// The arena against the local peer in one process, as the client composes it and a player presses it: the
// login asks for the arena state; the hall's tab asks for the own rank, whose plate reads the not-ranked text
// until the peer's answer brings 37; the arena's item opens the ladder, from which today's ranking and an
// arena's challengers show the peer's pages; the current row's fight button asks for the partners and starts
// the deploy staging; the challenge enters the first stage,
// which the peer fights; the win opens the stage result, whose next fight enters the second stage; its win
// offers the reward, and the final win shows the rank change the peer pushed; closing it flies the reward
// and the hall comes back for the arena, with the ladder open once. The client's frames and the
// peer's clock move on together, 50 ms a step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/activities/arena/arena_fight_screens.h"
#include "game/activities/arena/arena_list_screens.h"
#include "game/activities/arena/arena_module.h"
#include "game/activities/hall/reward_hall_module.h"
#include "game/config/conf_arena.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_param.h"
#include "game/config/conf_player.h"
#include "game/config/conf_stage_monster.h"
#include "game/scene/interactive/scene_item.h"
#include "game/screens/main_screen_hooks.h"
#include "protocol/core/login.msg.h"
#include "protocol/fight/arena.msg.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

class ArenaDevPeerTest : public testing::FightPeerTest {
 protected:
  ArenaDevPeerTest() {
    Rows<ConfMonster>(R"([{"sn": 1, "modelSn": "Fighter"}, {"sn": 2, "modelSn": "Fighter"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    Rows<ConfStageMonster>(SampleTable("StageMonster"));
    Rows<ConfArena>(SampleTable("Arena"));
    Rows<ConfParam>(SampleTable("Param"));
    // The hall's tab and the arena unlocked for this player.
    nlohmann::json unlocks = peer.state().Get("/playerProgress/unlocks");
    unlocks.push_back({{"sn", 25}, {"order", 0}});
    unlocks.push_back({{"sn", 111}, {"order", 0}});
    peer.state().Set("/playerProgress/unlocks", unlocks);
    Start();
    hall.Init();
    arena.Init();
    loop.AddFrameService([this] {
      hall.Update();
      arena.Update();
    });
  }
  ~ArenaDevPeerTest() override {
    hall.Hide(false);
    hall.DeInit();
    arena.DeInit();
  }

  SceneItem* ArenaItem() const {
    for (const auto& weak : hall.SceneItemList()) {
      SceneItem* item = weak.Get();
      if (item && item->type == SceneItemType::Arena && item->ItemName()) return item;
    }
    return nullptr;
  }
  std::string ArenaPlate() const {
    SceneItem* item = ArenaItem();
    auto* label =
        item ? FindNamedWidget<engine::ui::Text>(item->ItemName()->transform(), "m_rankLb") : nullptr;
    return label ? label->text() : "(no arena item)";
  }
  bool EnteredStage(std::int32_t stageIdx) const {
    const auto& entered = arena.FightEnterMsg();
    return entered && entered->stageIdx() == stageIdx && battle.HasEnterFight();
  }

  RewardHallModule& hall = RewardHallModule::Instance();
  ArenaModule& arena = ArenaModule::Instance();
};

TEST_F(ArenaDevPeerTest, LoginHallLadderDeployTwoStagesAndTheFinalWin) {
  // The login asks for the arena state.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([this] { return arena.ArenaInfo() != nullptr; })) << m_log.Text();
  EXPECT_EQ(arena.CurrArenaSn(), 1);
  // The login goes on into the place fight, which the hall's tab leaves.
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && battle.HasRecvBattlePos(); }))
      << m_log.Text();

  // The hall's tab: the rank is asked for; the plate shows the not-ranked text until the answer.
  MainScreenHooks::Get().tabs[RewardHallModule::kMainUITab].show();
  ASSERT_TRUE(PlayUntil([this] { return hall.IsShow(); })) << m_log.Text();
  EXPECT_EQ(ArenaPlate(), "500+");
  ASSERT_TRUE(PlayUntil([this] { return ArenaPlate() == "37"; }, 5)) << m_log.Text();

  // The arena's item opens the ladder; its current row fights.
  SceneItem* arenaItem = ArenaItem();
  ASSERT_NE(arenaItem, nullptr);
  arenaItem->OnClick(arenaItem->gameObject());
  ASSERT_TRUE(PlayUntil([] { return Showing(ArenaMainPanel::kClassName); })) << m_log.Text();
  auto* ladder = Screen<ArenaMainPanel>(ArenaMainPanel::kClassName);
  ASSERT_EQ(ladder->m_arenaList->Count(), 11);
  // Today's ranking and the challengers of the current arena, page by page from the peer.
  ASSERT_TRUE(Press(ArenaMainPanel::kClassName, "m_arenaRankBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing(ArenaRankPanel::kClassName); })) << m_log.Text();
  EXPECT_EQ(Screen<ArenaRankPanel>(ArenaRankPanel::kClassName)->m_list->Count(), 5);
  ASSERT_TRUE(Press(ArenaRankPanel::kClassName, "m_closeBtn"));
  ASSERT_TRUE(PlayUntil([] { return !Showing(ArenaRankPanel::kClassName); })) << m_log.Text();
  game::ArenaItem* first = ladder->m_arenaList->Find<game::ArenaItem>(
      [](game::ArenaItem* row) { return row->Data()->arenaSn() == 1; });
  ASSERT_TRUE(Press(first, "m_playersBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing(ChallengerListPanel::kClassName); })) << m_log.Text();
  EXPECT_EQ(Screen<ChallengerListPanel>(ChallengerListPanel::kClassName)->m_list->Count(), 10);
  ASSERT_TRUE(Press(ChallengerListPanel::kClassName, "m_closeBtn"));
  ASSERT_TRUE(PlayUntil([] { return !Showing(ChallengerListPanel::kClassName); })) << m_log.Text();

  game::ArenaItem* current = ladder->m_arenaList->Find<game::ArenaItem>(
      [](game::ArenaItem* row) { return row->Data()->arenaSn() == 1; });
  ASSERT_TRUE(Press(current, "m_fightBtn"));
  ASSERT_TRUE(PlayUntil([this] { return Showing("FightSetupPanel"); })) << m_log.Text();
  EXPECT_EQ(deploy.StageSn(), 4);
  EXPECT_EQ(deploy.DeployType(), pb::ECardDeploy::arena1);
  ASSERT_NE(arena.GetNpc(1), nullptr);

  // The challenge enters the first stage; its win opens the stage result with the next fight.
  ASSERT_TRUE(Press("FightSetupPanel", "m_challengeBtn"));
  ASSERT_TRUE(PlayUntil([this] { return EnteredStage(0); })) << m_log.Text();
  EXPECT_EQ(battle.BattleKey(), "arena-4");
  ASSERT_TRUE(PlayUntil([] { return Opened(ArenaFightResultPanel::kClassName); }, 60)) << m_log.Text();
  auto* result = Screen<ArenaFightResultPanel>(ArenaFightResultPanel::kClassName);
  EXPECT_TRUE(result->m_nextFightBtn->gameObject()->activeSelf());
  EXPECT_FALSE(result->m_rewardBtn->gameObject()->activeSelf());

  // The next fight: the second, final stage, then the reward and the final win.
  ASSERT_TRUE(Press(ArenaFightResultPanel::kClassName, "m_nextFightBtn"));
  ASSERT_TRUE(PlayUntil([this] { return EnteredStage(1); })) << m_log.Text();
  EXPECT_EQ(battle.BattleKey(), "arena-5");
  // The pass award comes after the last stage's fight, in a message of its own.
  ASSERT_TRUE(PlayUntil([this] { return arena.PassAwardMsg() != nullptr; }, 2)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([] { return Showing(ArenaFightResultPanel::kClassName); }, 60)) << m_log.Text();
  result = Screen<ArenaFightResultPanel>(ArenaFightResultPanel::kClassName);
  ASSERT_TRUE(result->m_rewardBtn->gameObject()->activeSelf());
  ASSERT_TRUE(Press(ArenaFightResultPanel::kClassName, "m_rewardBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing(ArenaFightFinalWinPanel::kClassName); })) << m_log.Text();
  auto* win = Screen<ArenaFightFinalWinPanel>(ArenaFightFinalWinPanel::kClassName);
  EXPECT_TRUE(win->m_changeGo->activeSelf());
  EXPECT_EQ(win->m_changeFromLb->text(), "500+");
  EXPECT_EQ(win->m_changeToLb->text(), "37");

  // Closing it flies the reward, then the hall comes back with the ladder open, once.
  ASSERT_TRUE(Press(ArenaFightFinalWinPanel::kClassName, "m_closeBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing("GetBootyPanel"); }, 5)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return hall.IsShow() && Showing(ArenaMainPanel::kClassName); }, 30))
      << m_log.Text();
  EXPECT_EQ(hall.openPanelType(), RewardHallModule::OpenPanelType::None);
}

}  // namespace
}  // namespace game

// The town rankings against the local peer in one process, as the client composes it and a player presses
// it: after the login's place fight the hall's tab shows the reward hall, whose rank item opens the
// rankings once the peer answered both the first combat page and the union list; the own entry and the own
// union's place are pinned, and each pull past the list's end brings the next page alone. The client's
// frames and the peer's clock move on together, 50 ms a step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/activities/hall/reward_hall_module.h"
#include "game/activities/hall/town_rank_panel.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_player.h"
#include "game/config/conf_stage_monster.h"
#include "game/scene/interactive/scene_item.h"
#include "game/screens/main_screen_hooks.h"
#include "game/social/union/faction_module.h"
#include "protocol/core/login.msg.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

class TownRankDevPeerTest : public testing::FightPeerTest {
 protected:
  TownRankDevPeerTest() {
    Rows<ConfMonster>(R"([{"sn": 1, "modelSn": "Fighter"}, {"sn": 2, "modelSn": "Fighter"}])");
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    Rows<ConfStageMonster>(SampleTable("StageMonster"));
    // The hall's tab and the town rankings unlocked for this player from the login on.
    nlohmann::json unlocks = peer.state().Get("/playerProgress/unlocks");
    unlocks.push_back({{"sn", 25}, {"order", 0}});
    unlocks.push_back({{"sn", 101}, {"order", 0}});
    peer.state().Set("/playerProgress/unlocks", unlocks);
    Start();
    faction.Init();
    hall.Init();
    loop.AddFrameService([this] { hall.Update(); });
  }
  ~TownRankDevPeerTest() override {
    hall.Hide(false);
    hall.DeInit();
    faction.DeInit();
  }

  SceneItem* RankItem() const {
    for (const auto& weak : hall.SceneItemList()) {
      SceneItem* item = weak.Get();
      if (item && item->type == SceneItemType::Rank) return item;
    }
    return nullptr;
  }
  static std::vector<std::string> Ranks(UIList* list) {
    std::vector<std::string> ranks;
    list->Foreach<CombatRankItem>([&ranks](CombatRankItem* row) {
      if (!row->gameObject()->activeSelf()) return;
      ranks.push_back(row->txtRank->gameObject()->activeSelf() ? row->txtRank->text() : "medal");
    });
    return ranks;
  }

  RewardHallModule& hall = RewardHallModule::Instance();
  FactionModule& faction = FactionModule::Instance();
};

TEST_F(TownRankDevPeerTest, TheHallsRankItemOpensTheRankingsAndEachPullShowsTheNextPageAlone) {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight() && faction.MyUnion() != nullptr; }))
      << m_log.Text();
  MainScreenHooks::Get().tabs[RewardHallModule::kMainUITab].show();
  ASSERT_TRUE(PlayUntil([this] { return hall.IsShow() && RankItem() != nullptr; })) << m_log.Text();

  SceneItem* item = RankItem();
  item->OnClick(item->gameObject());
  ASSERT_TRUE(PlayUntil([] { return Showing(TownRankPanel::kClassName); })) << m_log.Text();
  auto* ranks = Screen<TownRankPanel>(TownRankPanel::kClassName);
  EXPECT_TRUE(ranks->goPersonal->activeSelf());
  EXPECT_FALSE(ranks->goFaction->activeSelf());
  EXPECT_EQ(Ranks(ranks->lstRank), (std::vector<std::string>{"medal", "medal"}));
  // The player stands fifth; its union is the first of the peer's list.
  ASSERT_TRUE(ranks->MySelf->gameObject()->activeSelf());
  EXPECT_EQ(ranks->MySelf->txtRank->text(), "5.");
  ASSERT_TRUE(ranks->myFactionItem->activeSelf());
  EXPECT_EQ(ranks->txtIdx->text(), "1.");
  EXPECT_EQ(ranks->lstFactionRank->Count(), 3);

  // Pages 2 and 3 of 5, each replacing the rows.
  for (const auto& expected :
       {std::vector<std::string>{"medal", "4."}, std::vector<std::string>{"5.", "6."}}) {
    PlayUntil([] { return false; }, 1.1);
    ranks->m_combatRankSr->onValueChanged.Invoke({0, -0.1f});
    ASSERT_TRUE(PlayUntil([&] { return Ranks(ranks->lstRank) == expected; }, 3)) << m_log.Text();
  }
}

}  // namespace
}  // namespace game

// The treasure hunt on the sample maps against the local peer in one process, as the client composes it and
// a player presses it: a started dig team takes its leader to the dig map, whose scene lays out its sites;
// with automatic digging off the small map opens with a mark per site of the task, and a mark's tap walks
// the team into that site; the dug site's mark changes the next time the map opens; once every site is dug
// the result screen waits for the hunt's end and lists its loot, and its close takes the team back to the
// task map. The client's frames and the peer's clock move on together, 50 ms a step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/testing/build_paths.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_snapshot.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/activities/hall/reward_hall_module.h"
#include "game/activities/treasure_hunt/dig_map_config.h"
#include "game/activities/treasure_hunt/dig_result_panel.h"
#include "game/activities/treasure_hunt/dig_small_map_panel.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/config/conf_dig.h"
#include "game/config/conf_dig_tool.h"
#include "game/config/conf_player.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/dig.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/msg_def.h"
#include "tests/fight_peer_test.h"
#include "tools/devpeer/answer_registry.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class HuntMapsDevPeerTest : public testing::FightPeerTest {
 protected:
  HuntMapsDevPeerTest() {
    Rows<ConfDig>(SampleTable("Dig"));
    Rows<ConfDigTool>(SampleTable("DigTool"));
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
    peer.answers().OnMessage(pb::MsgDef::CSTeamMemberReady,
                             [this](const devpeer::GameRequest& request, devpeer::PeerContext&) {
                               const auto ready = request.As<pb::CSTeamMemberReady>();
                               std::lock_guard lock(m_mutex);
                               if (ready) m_readies.push_back(ready->eMemberStatus());
                             });
    Start();
    hall.Init();
    hunt.Init();
    hunt.random().InitState(3);
    loop.AddFrameService([this] { hunt.Update(); });
  }
  ~HuntMapsDevPeerTest() override {
    hunt.Hide(false);
    hunt.DeInit();
    hall.DeInit();
  }

  void LogInLeadingAStartedDigTeam() {
    ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
    ASSERT_TRUE(PlayUntil([this] { return battle.HasEnterFight(); })) << m_log.Text();
    const nlohmann::json player = {{"humanId", PlayerModule::Instance().HumanId()}, {"name", "Zyxvel"}};
    peer.state().Set("/social/team",
                     {{"dTeamInfo",
                       {{"dTeam", {{"teamID", "dig-1"}, {"teamSN", 7}, {"eTeamPlay", 2}, {"teamPlaySN", 1}}},
                        {"teamName", "Diggers"},
                        {"eTeamStatus", 2},
                        {"teamTimes", 1}}},
                      {"dMemberInfo", nlohmann::json::array(
                                          {{{"dHumanBase", player}, {"isLeader", true}, {"digTool", 1}}})}});
    ConnectAPI::QueuePacket(std::make_shared<pb::CSTeamInfo>());
  }
  bool OnMap(bool taskMap, const char* scene) const {
    return hunt.IsShow() && hunt.IsInTaskMap() == taskMap && scenes.MainSceneName() == scene &&
           !scenes.IsLoadingMap() && hunt.Player();
  }
  // Each site mark of the small map as "<site> dug" or "<site> to dig".
  static std::vector<std::string> Marks() {
    std::vector<std::string> marks;
    auto* map = Screen<TreasureHuntSmallMapPanel>("TreasureHuntSmallMapPanel");
    if (!map || !map->m_digPointList) return marks;
    map->m_digPointList->Foreach<TreasureHuntSmallMapDigPointItem>([&marks](auto* cell) {
      if (!cell->gameObject()->activeSelf()) return;
      const bool dug = cell->m_diggedGo->activeSelf();
      EXPECT_NE(dug, cell->m_notDiggedGo->activeSelf());
      marks.push_back(std::to_string(cell->DigIndex()) + (dug ? " dug" : " to dig"));
    });
    return marks;
  }
  static TreasureHuntSmallMapDigPointItem* Mark(int site) {
    TreasureHuntSmallMapDigPointItem* found = nullptr;
    Screen<TreasureHuntSmallMapPanel>("TreasureHuntSmallMapPanel")
        ->m_digPointList->Foreach<TreasureHuntSmallMapDigPointItem>([&](auto* cell) {
          if (cell->gameObject()->activeSelf() && cell->DigIndex() == site) found = cell;
        });
    return found;
  }
  SceneItem* Item(SceneItemType type) const {
    for (const auto& held : hunt.SceneItemList()) {
      if (SceneItem* item = held.Get(); item && item->type == type) return item;
    }
    return nullptr;
  }
  // The pool's children in use.
  static int InUse(engine::Transform* pool) {
    int active = 0;
    for (int i = 0; pool && i < pool->childCount(); ++i)
      active += pool->GetChild(i)->gameObject()->activeSelf();
    return active;
  }
  static void Picture(const std::string& moment) {
    const auto into = std::filesystem::path(build_paths::kTestBinaryDir) / "hunt";
    std::filesystem::create_directories(into);
    const auto written = engine::ui::CanvasSnapshot::WritePng(
        engine::ui::CanvasSnapshot::Capture(), engine::ui::Canvas::kReferenceSize, (into / moment).string());
    EXPECT_TRUE(written) << written.error();
  }

  std::vector<pb::EMemberStatus> Readies() {
    std::lock_guard lock(m_mutex);
    return m_readies;
  }

  RewardHallModule& hall = RewardHallModule::Instance();
  TreasureHuntModule& hunt = TreasureHuntModule::Instance();

 private:
  std::mutex m_mutex;
  std::vector<pb::EMemberStatus> m_readies;  // written on the peer's thread
};

TEST_F(HuntMapsDevPeerTest, TheSmallMapSendsTheTeamToASiteAndTheResultLeadsBackToTheTaskMap) {
  hunt.setIsAutoDig(false);
  LogInLeadingAStartedDigTeam();
  ASSERT_TRUE(PlayUntil([this] { return OnMap(false, "Treasure dig"); })) << m_log.Text();
  ASSERT_NE(hunt.DigMapConfig(), nullptr);
  EXPECT_EQ(hunt.DigMapConfig()->TreasureArr().size(), 3u);
  EXPECT_THAT(hunt.SiteList(), ElementsAre(0, 1));
  // Each site of the task flies its flag from the pool.
  TreasureHuntDigMapConfig* layout = hunt.DigMapConfig();
  EXPECT_EQ(InUse(layout->m_treasureCenterEffectParent), 2);
  EXPECT_EQ(InUse(layout->m_treasureAreaEffectParent), 0);

  // The leader digging by hand gets the small map, a mark for each of the task's sites.
  ASSERT_TRUE(PlayUntil([] { return Showing("TreasureHuntSmallMapPanel"); }, 5)) << m_log.Text();
  EXPECT_THAT(Marks(), ElementsAre("0 to dig", "1 to dig"));
  PlayUntil([] { return false; }, 1);
  Picture("TreasureHuntSmallMap.png");
  // A mark's tap closes the map and walks the team into that site.
  ASSERT_TRUE(Press(Mark(1), "m_gotoBtn"));
  ASSERT_TRUE(PlayUntil([this] { return hunt.IsReadyToDig(); }, 20)) << m_log.Text();
  EXPECT_EQ(hunt.CurrTreasureIndex(), 1);
  EXPECT_FALSE(Showing("TreasureHuntSmallMapPanel"));
  // Inside, the site's flag gives way to its area mark.
  EXPECT_EQ(InUse(layout->m_treasureCenterEffectParent), 1);
  EXPECT_EQ(InUse(layout->m_treasureAreaEffectParent), 1);
  EXPECT_TRUE(hunt.DigMapConfig()->TreasureArr()[1].area.radius >=
              glm::distance(hunt.Player()->Position(), hunt.GetTreasurePosByIndex(1)) - 1.5f);

  // Automatic digging digs the site out, each stroke an act of the member's tool by the player's sex; the
  // map opened again marks it dug.
  hunt.setIsAutoDig(true);
  const std::int64_t own = PlayerModule::Instance().HumanId();
  ASSERT_TRUE(PlayUntil([&] { return hunt.IsDigging(own); }, 20)) << m_log.Text();
  const std::string sex = hunt.Player()->IsMale() ? "male_" : "female_";
  EXPECT_TRUE(PlayUntil(
      [&] {
        const auto& acts = hunt.Player()->ActList();
        return std::any_of(acts.begin(), acts.end(), [&sex](const auto& act) {
          return act && (act->Name() == sex + "Dig" || act->Name() == sex + "DigRest");
        });
      },
      3));
  // Meanwhile the main screen shows the dig's share done, growing with the strokes.
  BasePanel* main = View("TreasureHuntMainPanel");
  auto* progress = main->FindWidget<engine::ui::Slider>("m_diggingProgress");
  auto* percent = main->FindWidget<engine::ui::Text>("m_diggingProgressLb");
  ASSERT_NE(progress, nullptr);
  ASSERT_NE(percent, nullptr);
  EXPECT_TRUE(main->FindObject("m_diggingInfoGo")->activeSelf());
  const float early = progress->value();
  PlayUntil([] { return false; }, 1);
  ASSERT_TRUE(hunt.IsDigging(own));
  EXPECT_GT(progress->value(), early + 0.1f);
  EXPECT_EQ(percent->text(), std::to_string(static_cast<int>(progress->value() * 100)) + "%");
  // The box comes up from the pool; once the site is done its objects are all back.
  ASSERT_TRUE(PlayUntil([&] { return InUse(layout->m_treasureBoxParent) == 1; }, 60)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return hunt.HasDigged(1); }, 10)) << m_log.Text();
  EXPECT_EQ(InUse(layout->m_treasureBoxParent), 0);
  EXPECT_EQ(InUse(layout->m_treasureAreaEffectParent), 0);
  PanelManager::Instance().Open(PanelRegistry::Find("TreasureHuntSmallMapPanel"));
  ASSERT_TRUE(PlayUntil([] { return Showing("TreasureHuntSmallMapPanel"); }, 2));
  EXPECT_THAT(Marks(), ElementsAre("0 to dig", "1 dug"));
  PanelManager::Instance().Close(PanelRegistry::Find("TreasureHuntSmallMapPanel"), false);

  // The last site: the result screen waits for the hunt's end, then lists its loot.
  hunt.setIsAutoDig(false);
  hunt.setIsAutoDig(true);
  ASSERT_TRUE(PlayUntil([] { return Showing("TreasureHuntDigResultPanel"); }, 90)) << m_log.Text();
  EXPECT_NE(hunt.TeamDigEndMsg(), nullptr);
  auto* result = Screen<TreasureHuntDigResultPanel>("TreasureHuntDigResultPanel");
  ASSERT_NE(result->m_list->GetChild<TreasureHuntDigResultItem>(0), nullptr);
  EXPECT_EQ(result->m_list->GetChild<TreasureHuntDigResultItem>(0)->m_numLb->text(), "100");
  EXPECT_FALSE(result->m_totalTimeLb->text().empty());
  PlayUntil([] { return false; }, 1);
  Picture("TreasureHuntDigResult.png");

  // Its close asks the peer to move the team; the peer's answer takes it to the task map.
  ASSERT_TRUE(Press("TreasureHuntDigResultPanel", "btnClosePanel"));
  ASSERT_TRUE(PlayUntil([this] { return OnMap(true, "Treasure task"); }, 20)) << m_log.Text();
  EXPECT_FALSE(Showing("TreasureHuntDigResultPanel"));
  EXPECT_EQ(hunt.CurrTreasureIndex(), -1);
}

TEST_F(HuntMapsDevPeerTest, TheTimeOutTakesTheTeamBackAndTheWayBackLeavesTheHuntForTheHall) {
  hunt.setIsAutoDig(false);
  // The task started now and lasts twenty seconds.
  peer.state().Set("/dig/tmStart", peer.clock().NowMs());
  peer.state().Set("/dig/timeLimitSeconds", 20);
  LogInLeadingAStartedDigTeam();
  ASSERT_TRUE(PlayUntil([this] { return OnMap(false, "Treasure dig"); })) << m_log.Text();

  // Time is up: the dialog's OK goes back to the task map, behind the mask, where a member who gets ready
  // by himself and can pay for the team's digs (at most 5 of 12 coins each) says so. The peer's time-out
  // ends the team's task, so its updates (the ready's among them) keep it on the task map.
  TeamModule::Instance().setAutoReady(true);
  auto money = std::make_shared<pb::DMoney>();
  money->setCoin(1000);
  pb::SCMoneyInfoChange rich;
  rich.setMoney(money);
  peer.outbox().Push(rich, std::chrono::milliseconds(0));
  ASSERT_TRUE(PlayUntil([] { return Showing("DialogPanel"); }, 25)) << m_log.Text();
  // The client's own clock shows the dialog; the peer's time-out, pushed on the peer's clock, may come a
  // moment later on a loaded machine.
  EXPECT_TRUE(PlayUntil(
      [] {
        return TeamModule::Instance().MyTeamData()->dTeamInfo()->eTeamStatus() != pb::ETeamStatus::ETS_Start;
      },
      5))
      << m_log.Text();
  ASSERT_TRUE(Press("DialogPanel", "m_okBtn"));
  ASSERT_TRUE(PlayUntil([this] { return OnMap(true, "Treasure task"); }, 20)) << m_log.Text();
  EXPECT_TRUE(hunt.IsEnterHunt());
  EXPECT_TRUE(hunt.SiteList().empty());
  EXPECT_TRUE(PlayUntil([this] { return !Readies().empty(); }, 2)) << m_log.Text();
  // Ready from the task map's automatic ready, and again from the team detail screen it opens, whose
  // auto-ready toggle set from the data runs as a tap would while the member's status is still unready.
  EXPECT_THAT(Readies(), ::testing::Each(pb::EMemberStatus::EMS_Ready));
  EXPECT_TRUE(TeamModule::Instance().AutoReady());

  // The task map's way back leaves the hunt for the reward hall.
  ASSERT_TRUE(PlayUntil([this] { return Item(SceneItemType::TreasureHuntTaskMapBirth) != nullptr; }, 5))
      << m_log.Text();
  // The time-out's own way to the task map settles first: its team record and stage answers still come.
  ASSERT_TRUE(PlayUntil([this] { return !scenes.IsLoadingMap(); }, 5)) << m_log.Text();
  PlayUntil([] { return false; }, 2);
  SceneItem* wayBack = Item(SceneItemType::TreasureHuntTaskMapBirth);
  ASSERT_NE(wayBack, nullptr);
  wayBack->OnClick(wayBack->gameObject());
  ASSERT_TRUE(PlayUntil([this] { return hall.IsShow() && !scenes.IsLoadingMap(); }, 20)) << m_log.Text();
  EXPECT_FALSE(hunt.IsEnterHunt());
  EXPECT_FALSE(hunt.IsShow());
  EXPECT_EQ(View("TreasureHuntSmallMapPanel"), nullptr);
}

}  // namespace
}  // namespace game

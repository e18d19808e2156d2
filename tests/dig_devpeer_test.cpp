// The treasure hunt against the local peer in one process: the login; the peer's started dig team pulls the
// player into the hunt, whose dig state (5401) takes it straight to the dig map; automatic digging enters
// each site, digs random holes until the peer's box hole, opens the box (the pickup sent once), finishes
// the site and moves on; the peer's end of the hunt is kept and the result screen opens once every site is
// dug. A reconnection on the dig map makes the next team update ask for the team (5201), then the dig state
// and the position (5401, 1207). The client's frames and the peer's clock move on together.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "game/activities/hall/reward_hall_module.h"
#include "game/activities/treasure_hunt/dig_map_config.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/activities/treasure_hunt/treasure_hunt_player_entity.h"
#include "game/config/conf_dig.h"
#include "game/config/conf_player.h"
#include "game/player/player_module.h"
#include "game/scene/interactive/testing/town_test.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/social/team/team_module.h"
#include "game/ui/panels/panel_manager.h"
#include "protocol/core/login.msg.h"
#include "protocol/fight/dig.msg.h"
#include "protocol/fight/stage.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/msg_def.h"
#include "tests/composed_client.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

constexpr std::int32_t kHunt = 1;

// What the peer was asked, by id, in order (the peer answers on its own thread).
struct Asked {
  std::mutex lock;
  std::vector<std::int32_t> ids;
  std::vector<std::int32_t> Ids() {
    std::lock_guard guard(lock);
    return ids;
  }
  int Count(std::int32_t id) {
    const auto all = Ids();
    return static_cast<int>(std::count(all.begin(), all.end(), id));
  }
};

class DigDevPeerTest : public testing::TownWorldTest {
 protected:
  DigDevPeerTest() : peer(ShippedScript(), Options(asked)) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Hero", "nakedBodyParts": []}])");
    Rows<ConfMap>(R"([{"sn": 4, "type": 4, "asset": "Street"}, {"sn": 6, "type": 6, "asset": "Street"},
      {"sn": 20, "type": 8, "asset": "Street"}, {"sn": 21, "type": 8, "asset": "Street"}])");
    Rows<ConfDig>(R"([{"sn": 1, "taskMapSn": 20, "digMapSn": 21, "unlockStageSn": 0, "costCoinOnce": 10}])");
    // The dig map's sites as its authors would place them: site 0 with three holes, site 1 with two.
    engine::GameObject* layout = engine::GameObject::Create("DigMapConfig");
    auto* config = layout->AddComponent<TreasureHuntDigMapConfig>();
    config->m_treasureArr = {
        {{{0, 0, 0}, 4}, {{{-1, 0, 0}, 0.5f}, {{0, 0, 0}, 0.5f}, {{1, 0, 0}, 0.5f}}},
        {{{10, 0, 0}, 4}, {{{10, 0, 0}, 0.5f}, {{11, 0, 0}, 0.5f}}},
    };
    engine::Object::DontDestroyOnLoad(layout);
    TeamModule::Instance().Init();
    RewardHallModule::Instance().Init();
    hunt.Init();
    hunt.random().InitState(5);
    loop.AddFrameService([this] { hunt.Update(); });
    EXPECT_TRUE(ConnectToPort(peer.gamePort()));
  }
  ~DigDevPeerTest() override {
    hunt.Hide(false);
    hunt.DeInit();
    RewardHallModule::Instance().DeInit();
    TeamModule::Instance().DeInit();
  }
  static devpeer::DevPeer::Options Options(Asked& asked) {
    devpeer::DevPeer::Options options;
    options.clock.rate = 0;
    options.features.push_back([&asked](devpeer::AnswerRegistry& answers, devpeer::PeerContext&) {
      for (std::int32_t id : {pb::MsgDef::CSTeamInfo, pb::MsgDef::CSTeamDigSync, pb::MsgDef::CSStageNow,
                              pb::MsgDef::CSTeamDigEnter, pb::MsgDef::CSTeamDigBox,
                              pb::MsgDef::CSTeamDigPickup, pb::MsgDef::CSTeamDigCostReturn}) {
        answers.OnMessage(
            id,
            [&asked](const devpeer::GameRequest& request, devpeer::PeerContext&) {
              std::lock_guard guard(asked.lock);
              asked.ids.push_back(request.msgId);
            },
            devpeer::AnswerRegistry::Order::Last);
      }
    });
    return options;
  }

  // Frames of clock time, the peer's clock moving along, until the condition holds.
  bool RunUntil(const std::function<bool()>& condition, double mostSeconds) {
    constexpr double kFrame = 0.05;
    for (double t = 0; t < mostSeconds && !condition(); t += kFrame) {
      Frames(1, kFrame);
      peer.clock().Advance(std::chrono::milliseconds(50));
      PumpFor(std::chrono::milliseconds(2));
    }
    return condition();
  }

  // The own player leads; `mates` are further members.
  void LogInWithStartedDigTeam(const std::vector<std::int64_t>& mates = {}) {
    ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
    ASSERT_TRUE(PumpUntil([] { return PlayerModule::Instance().humanInfo() != nullptr; }));
    const nlohmann::json player = {{"humanId", 1001}, {"name", "Zyxvel"}};
    peer.state().Set(
        "/social/team",
        {{"dTeamInfo",
          {{"dTeam", {{"teamID", "dig-1"}, {"teamSN", 7}, {"eTeamPlay", 2}, {"teamPlaySN", kHunt}}},
           {"teamName", "Diggers"},
           {"eTeamStatus", 2},
           {"teamTimes", 1}}},
         {"dMemberInfo", Members(player, mates)}});
    ConnectAPI::QueuePacket(std::make_shared<pb::CSTeamInfo>());
  }

  static nlohmann::json Members(const nlohmann::json& leader, const std::vector<std::int64_t>& mates) {
    nlohmann::json members = nlohmann::json::array({{{"dHumanBase", leader}, {"isLeader", true}}});
    for (std::int64_t id : mates)
      members.push_back({{"dHumanBase", {{"humanId", id}, {"name", "Mate"}}}, {"isLeader", false}});
    return members;
  }
  // Roles coming into view at the origin.
  void Appear(const std::vector<std::int64_t>& ids) {
    pb::SCStageHumanAppear appear;
    for (std::int64_t id : ids) {
      auto other = std::make_shared<pb::DStageHuman>();
      other->setId(id);
      other->setPlayerSn(1);
      other->setPos(std::make_shared<pb::DVector2>());
      appear.dStageHuman().push_back(other);
    }
    Push(appear);
  }

  void Push(const pb::msg_base& message) { peer.outbox().Push(message, std::chrono::milliseconds(0)); }

  // Onto the dig map with automatic digging off, standing in site 0 (the peer's 5406).
  void StandInSiteZero() {
    LogInWithStartedDigTeam();
    ASSERT_TRUE(RunUntil([&] { return hunt.IsShow() && !hunt.IsInTaskMap(); }, 10));
    hunt.setIsAutoDig(false);
    hunt.ReadyToDig(0);
    ASSERT_TRUE(RunUntil([&] { return hunt.IsReadyToDig(); }, 5));
  }

  // Before the peer, whose thread records into it until the peer has gone.
  Asked asked;
  devpeer::DevPeer peer;
  TreasureHuntModule& hunt = TreasureHuntModule::Instance();
};

TEST_F(DigDevPeerTest, AStartedTeamDigsEverySiteWithAutomaticDiggingAndEndsWithTheResult) {
  LogInWithStartedDigTeam();
  // Outside the hunt, the started team asks for the dig state and the position; the state's sites take
  // the player to the dig map.
  ASSERT_TRUE(RunUntil([&] { return hunt.IsShow() && !hunt.IsInTaskMap(); }, 10));
  EXPECT_THAT(asked.Ids(), Contains(pb::MsgDef::CSTeamDigSync));
  EXPECT_THAT(asked.Ids(), Contains(pb::MsgDef::CSStageNow));
  EXPECT_TRUE(hunt.IsEnterHunt());
  EXPECT_THAT(hunt.TreasureIndexList(), ElementsAre(0, 1));

  // The loading's end starts the automatic digging a second later: site 0, then its holes.
  Messenger::Broadcast(GameEvent::Scene_WillHideLoading);
  ASSERT_TRUE(RunUntil([&] { return hunt.IsReadyToDig(); }, 5));
  EXPECT_EQ(hunt.CurrTreasureIndex(), 0);
  ASSERT_TRUE(RunUntil([&] { return hunt.IsDigUpTreasure(); }, 40));
  EXPECT_TRUE(hunt.DiggedHoles(0)->contains(1));  // the peer's box hole of site 0
  ASSERT_TRUE(RunUntil([&] { return hunt.HasDigged(0); }, 8));
  EXPECT_EQ(asked.Count(pb::MsgDef::CSTeamDigPickup), 1);

  // Switching automatic digging off and on again moves on; the dug site sends the peer to site 1.
  hunt.setIsAutoDig(false);
  hunt.setIsAutoDig(true);
  ASSERT_TRUE(RunUntil([&] { return hunt.IsReadyToDig() && hunt.CurrTreasureIndex() == 1; }, 5));
  ASSERT_TRUE(RunUntil([&] { return hunt.HasDigged(1); }, 40));
  EXPECT_EQ(asked.Count(pb::MsgDef::CSTeamDigPickup), 2);
  ASSERT_TRUE(RunUntil([&] { return hunt.TeamDigEndMsg() != nullptr; }, 5));
  EXPECT_EQ(hunt.TeamDigEndMsg()->dDigDrop().size(), 1u);
  EXPECT_EQ(TeamModule::Instance().MyTeamData()->dTeamInfo()->eTeamStatus(), pb::ETeamStatus::ETS_Ready);
}

TEST_F(DigDevPeerTest, AReconnectionOnTheDigMapAsksForTheTeamThenTheDigState) {
  LogInWithStartedDigTeam();
  ASSERT_TRUE(RunUntil([&] { return hunt.IsShow() && !hunt.IsInTaskMap(); }, 10));
  const int syncs = asked.Count(pb::MsgDef::CSTeamDigSync);
  const int positions = asked.Count(pb::MsgDef::CSStageNow);
  const int teams = asked.Count(pb::MsgDef::CSTeamInfo);

  Messenger::Broadcast(GameEvent::GameCenter_IsReconnected);
  ASSERT_TRUE(RunUntil([&] { return asked.Count(pb::MsgDef::CSStageNow) > positions; }, 5));
  EXPECT_EQ(asked.Count(pb::MsgDef::CSTeamInfo), teams + 1);
  EXPECT_EQ(asked.Count(pb::MsgDef::CSTeamDigSync), syncs + 1);
  // Without the reconnection, a team update on the dig map of the same hunt asks for nothing.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSTeamInfo>());
  ASSERT_TRUE(RunUntil([&] { return asked.Count(pb::MsgDef::CSTeamInfo) == teams + 2; }, 5));
  RunUntil([] { return false; }, 0.5);
  EXPECT_EQ(asked.Count(pb::MsgDef::CSTeamDigSync), syncs + 1);
}

TEST_F(DigDevPeerTest, ADigStateEntersTheLastEnteredSiteAndNoneFinishesTheCurrentOneWithoutResult) {
  StandInSiteZero();
  ASSERT_EQ(hunt.CurrTreasureIndex(), 0);
  auto site = [](std::int32_t sn, pb::EDigSite state) {
    auto s = std::make_shared<pb::DDigSite>();
    s->setSite(sn);
    s->setEDigSite(state);
    return s;
  };
  pb::SCTeamDigSync both;
  both.dDigSite() = {site(0, pb::EDigSite::EDS_Enter), site(1, pb::EDigSite::EDS_Enter),
                     site(7, pb::EDigSite::EDS_Enter)};
  both.sitePos() = {1, 9};  // hole 9 is not on the map
  Push(both);
  ASSERT_TRUE(RunUntil([&] { return hunt.CurrTreasureIndex() == 1; }, 3));
  EXPECT_TRUE(hunt.IsReadyToDig());
  EXPECT_TRUE(hunt.HasDigged(0));  // the site left is finished
  EXPECT_THAT(*hunt.DiggedHoles(1), ElementsAre(1));

  pb::SCTeamDigSync none;
  none.dDigSite() = {site(0, pb::EDigSite::EDS_Finish), site(1, pb::EDigSite::EDS_Null)};
  Push(none);
  ASSERT_TRUE(RunUntil([&] { return !hunt.IsReadyToDig(); }, 3));
  EXPECT_TRUE(hunt.HasDigged(1));
  EXPECT_EQ(PanelManager::Instance().FindOpenedPanel("TreasureHuntDigResultPanel"), nullptr);
}

TEST_F(DigDevPeerTest, ALongFrameOverThePickupStillSendsItAndBroadcastsItOnce) {
  StandInSiteZero();
  std::vector<int> sent;
  engine::ScopedConnection sending = ConnectAPI::Instance()->OnSendMessage.Add(
      engine::Callback<void(int)>::Bind(this, [&sent](int msgId) { sent.push_back(msgId); }));
  int pickups = 0;
  int finishes = 0;
  engine::ScopedConnection heardPickup =
      Messenger::AddListener(GameEvent::TreasureHunt_Pickup,
                             MessengerCallback<std::shared_ptr<const pb::SCTeamDigBox>>::Bind(
                                 this, [&pickups](std::shared_ptr<const pb::SCTeamDigBox>) { ++pickups; }));
  engine::ScopedConnection heardFinish = Messenger::AddListener(
      GameEvent::TreasureHunt_FinishDig, MessengerCallback<>::Bind(this, [&finishes] { ++finishes; }));
  hunt.DigHole(1);  // the peer's box hole of site 0
  ASSERT_TRUE(RunUntil([&] { return hunt.CurrBox() != nullptr; }, 8));
  ASSERT_TRUE(RunUntil([&] { return hunt.CurrBox()->time() >= 4.85f; }, 6));
  EXPECT_EQ(std::count(sent.begin(), sent.end(), pb::MsgDef::CSTeamDigPickup), 0);
  Frames(1, 0.5);  // from about 4.9 s to 5.4 s
  EXPECT_EQ(std::count(sent.begin(), sent.end(), pb::MsgDef::CSTeamDigPickup), 1);
  EXPECT_EQ(pickups, 1);
  EXPECT_EQ(finishes, 0);
  Frames(1, 2.0);  // past 6 s
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(hunt.HasDigged(0));
  Frames(4, 1.0);
  EXPECT_EQ(pickups, 1);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), pb::MsgDef::CSTeamDigPickup), 1);
}

TEST_F(DigDevPeerTest, ThePeersScriptPushesADigStateAndTheEndAfterTheTaskStarts) {
  LogInWithStartedDigTeam();
  ASSERT_TRUE(RunUntil([&] { return hunt.IsShow() && !hunt.IsInTaskMap(); }, 10));
  hunt.setIsAutoDig(false);
  peer.state().Set(
      "/dig/script",
      {{{"afterSeconds", 1},
        {"message", "SCTeamDigSync"},
        {"members",
         {{"resultCode", 0},
          {"dDigSite", {{{"site", 0}, {"eDigSite", 3}}, {{"site", 1}, {"eDigSite", 2}}}},
          {"sitePos", nlohmann::json::array({1})}}}},
       {{"afterSeconds", 2},
        {"message", "SCTeamDigEnd"},
        {"members",
         {{"dDigDrop", nlohmann::json::array({{{"eDropConfType", 0}, {"sn", 10020}, {"num", 3}}})}}}}});
  ConnectAPI::QueuePacket(std::make_shared<pb::CSTeamDigStart>());
  ASSERT_TRUE(RunUntil([&] { return hunt.CurrTreasureIndex() == 1; }, 3));
  EXPECT_TRUE(hunt.HasDigged(0));
  EXPECT_THAT(*hunt.DiggedHoles(1), ElementsAre(1));
  ASSERT_TRUE(RunUntil([&] { return hunt.TeamDigEndMsg() != nullptr; }, 3));
  EXPECT_EQ(hunt.TeamDigEndMsg()->dDigDrop().front()->num(), 3);
}

TEST_F(DigDevPeerTest, ARoleComingIntoViewIsFollowedForItsDigStatusAndUnfollowedWhenItGoes) {
  LogInWithStartedDigTeam();
  ASSERT_TRUE(RunUntil([&] { return hunt.IsShow() && !hunt.IsInTaskMap(); }, 10));
  peer.state().Set(
      "/dig/statuses/7001",
      {{"humanId", 7001}, {"teamSN", 9}, {"isLeader", true}, {"isEnterSite", true}, {"digTool", 2}});
  Appear({7001});
  // The peer answers the follow with the status it holds; a role it does not hold is left out.
  ASSERT_TRUE(RunUntil([&] { return hunt.AllTeamInfo().Status(7001) != nullptr; }, 3));
  EXPECT_EQ(hunt.AllTeamInfo().Status(7001)->digTool(), 2);
  EXPECT_EQ(peer.state().Get("/dig/followed"), nlohmann::json::array({7001}));

  pb::SCStageHumanDisappear gone;
  gone.id() = {7001};
  Push(gone);
  ASSERT_TRUE(RunUntil([&] { return peer.state().Get("/dig/followed").empty(); }, 3));
  EXPECT_EQ(hunt.AllTeamInfo().Status(7001), nullptr);
}

TEST_F(DigDevPeerTest, TheOwnTeamWalksAsAChainBehindItsLeaderAndOthersHideOnRequest) {
  hunt.setIsAutoDig(false);
  LogInWithStartedDigTeam({7001});
  ASSERT_TRUE(RunUntil([&] { return hunt.IsShow() && !hunt.IsInTaskMap() && hunt.Player(); }, 10));
  hunt.setIsHideOtherPlayer(true);
  Appear({7001, 8001});
  ASSERT_TRUE(RunUntil([&] { return hunt.OtherPlayer(7001) && hunt.OtherPlayer(8001); }, 3));
  const std::int64_t own = PlayerModule::Instance().HumanId();
  ScenePlayerEntity* mate = hunt.OtherPlayer(7001);
  ScenePlayerEntity* stranger = hunt.OtherPlayer(8001);
  // The leader first; the mate follows it and stays shown, the stranger is hidden.
  EXPECT_THAT(hunt.TeammateList(), ElementsAre(own, 7001));
  EXPECT_TRUE(hunt.IsTeammate(mate));
  EXPECT_FALSE(hunt.IsTeammate(stranger));
  EXPECT_EQ(hunt.Leader(), hunt.Player());
  EXPECT_EQ(mate->Leader(), hunt.Player());
  EXPECT_TRUE(mate->ActiveFollow());
  EXPECT_TRUE(mate->Visible());
  EXPECT_FALSE(stranger->Visible());
  hunt.setIsHideOtherPlayer(false);
  EXPECT_TRUE(stranger->Visible());

  // In a site nobody follows; leaving the team unlinks the chain.
  hunt.ReadyToDig(0);
  ASSERT_TRUE(RunUntil([&] { return hunt.IsReadyToDig(); }, 5));
  EXPECT_FALSE(mate->ActiveFollow());
  Messenger::Broadcast(GameEvent::Team_Leave, pb::ETeamPlay::ETP_Dig, false);
  EXPECT_TRUE(hunt.TeammateList().empty());
  EXPECT_EQ(mate->Leader(), nullptr);
}

TEST_F(DigDevPeerTest, AnotherTeamsFindHoldsItsTeamInTheSiteUntilItsBoxIsDone) {
  hunt.setIsAutoDig(false);
  LogInWithStartedDigTeam();
  ASSERT_TRUE(RunUntil([&] { return hunt.IsShow() && !hunt.IsInTaskMap() && hunt.Player(); }, 10));
  // The other team's leader is in a site, digging the hole that holds its box.
  peer.state().Set("/dig/statuses/7001", {{"humanId", 7001},
                                          {"teamSN", 9},
                                          {"isLeader", true},
                                          {"isEnterSite", true},
                                          {"isDigging", true},
                                          {"isDigBox", true}});
  Appear({7001});
  ASSERT_TRUE(RunUntil([&] { return hunt.IsDigging(7001); }, 3));
  // Five strokes, then the box's six seconds: the team stays in its site meanwhile.
  RunUntil([] { return false; }, 9);
  EXPECT_FALSE(hunt.IsDigging(7001));
  EXPECT_TRUE(hunt.AllTeamInfo().Status(7001)->isEnterSite());
  ASSERT_TRUE(RunUntil([&] { return !hunt.AllTeamInfo().Status(7001)->isEnterSite(); }, 4));
}

TEST_F(DigDevPeerTest, ADiggerIsTheHuntsOwnPlayerAndStandsStillThroughItsFiveStrokes) {
  StandInSiteZero();
  auto* player = dynamic_cast<TreasureHuntPlayerEntity*>(hunt.Player());
  ASSERT_NE(player, nullptr);
  std::vector<bool> changes;
  engine::ScopedConnection heard = Messenger::AddListener(
      GameEvent::TreasureHunt_DigStatusChange,
      MessengerCallback<BaseEntity*, bool>::Bind(this, [&changes, player](BaseEntity* entity, bool digging) {
        if (entity == player) changes.push_back(digging);
      }));
  hunt.DigHole(0);  // not the box hole
  ASSERT_TRUE(RunUntil([&] { return player->IsDigging(); }, 3));
  // The stick and a walk move nobody who digs.
  EXPECT_FALSE(player->CanMove());
  const engine::Vector3 at = player->Position();
  player->StartMove(1, 0, MoveLevel::Run);
  EXPECT_FALSE(player->StartPathFinding(at + engine::Vector3{3, 0, 0}, nullptr, 0.1f, MoveLevel::Run));
  RunUntil([] { return false; }, 1);
  EXPECT_LT(glm::distance(player->Position(), at), 1e-3f);
  EXPECT_GT(hunt.DigLeftTimePct(PlayerModule::Instance().HumanId()), 0.2f);

  ASSERT_TRUE(RunUntil([&] { return !player->IsDigging(); }, 6));
  EXPECT_EQ(player->DigCount(), 5);
  EXPECT_TRUE(player->CanMove());
  EXPECT_FALSE(hunt.IsDigUpTreasure());
  EXPECT_THAT(changes, ElementsAre(true, false));
}

// Where a box comes up: the team's pool of box objects on the loaded dig map.
void GiveTheMapABoxPool(TreasureHuntDigMapConfig& config) {
  engine::GameObject* pool = engine::GameObject::Create("Boxes");
  engine::GameObject* box = engine::GameObject::Create("Box");
  box->transform()->SetParent(pool->transform());
  box->SetActive(false);
  config.m_treasureBoxParent = pool->transform();
}

// Stopped within 2.0 of the box, facing it, without the way's avoidance.
void ExpectRanTo(const ScenePlayerEntity& runner, engine::Vector3 box) {
  engine::Vector3 toBox = box - runner.Position();
  toBox.y = 0;
  EXPECT_LE(glm::length(toBox), 2.0f + 0.1f);
  EXPECT_GT(glm::dot(glm::normalize(toBox), runner.Forward()), 0.99f);
  EXPECT_EQ(runner.ObstacleAvoidanceType(), engine::ObstacleAvoidanceType::NoObstacleAvoidance);
}

TEST_F(DigDevPeerTest, TheOwnBoxCutsTheTeamsOtherDigsShortAndSendsItRunningToTheBox) {
  hunt.setIsAutoDig(false);
  LogInWithStartedDigTeam({7001});
  ASSERT_TRUE(RunUntil([&] { return hunt.IsShow() && !hunt.IsInTaskMap() && hunt.Player(); }, 10));
  Appear({7001});
  ASSERT_TRUE(RunUntil([&] { return hunt.OtherPlayer(7001) != nullptr; }, 3));
  GiveTheMapABoxPool(*hunt.DigMapConfig());
  hunt.ReadyToDig(0);
  ASSERT_TRUE(RunUntil([&] { return hunt.IsReadyToDig(); }, 5));

  hunt.DigHole(1);  // the peer's box hole of site 0
  ASSERT_TRUE(RunUntil([&] { return hunt.IsDigging(PlayerModule::Instance().HumanId()); }, 3));
  RunUntil([] { return false; }, 1);
  // The mate digs hole 0 a second later, so it is still at it when the box comes up.
  auto mateDig = std::make_shared<pb::SCTeamDigBox>();
  mateDig->setHumanId(7001);
  mateDig->setSitePos(0);
  Push(*mateDig);
  ASSERT_TRUE(RunUntil([&] { return hunt.IsDigging(7001); }, 3));
  ASSERT_TRUE(RunUntil([&] { return hunt.CurrBox() != nullptr; }, 6));
  EXPECT_FALSE(hunt.IsDigging(7001));

  const engine::Vector3 box{0, 0, 0};  // hole 1's centre
  ASSERT_TRUE(RunUntil(
      [&] { return !hunt.Player()->IsPathFinding() && !hunt.OtherPlayer(7001)->IsPathFinding(); }, 2));
  ExpectRanTo(*hunt.Player(), box);
  ExpectRanTo(*hunt.OtherPlayer(7001), box);
}

TEST_F(DigDevPeerTest, AnotherTeamsFindSendsItsKnownMembersRunningToItsBox) {
  hunt.setIsAutoDig(false);
  LogInWithStartedDigTeam();
  ASSERT_TRUE(RunUntil([&] { return hunt.IsShow() && !hunt.IsInTaskMap() && hunt.Player(); }, 10));
  GiveTheMapABoxPool(*hunt.DigMapConfig());
  // Team 9's leader digs its box hole; its member stands by in the site.
  peer.state().Set("/dig/statuses/8001", {{"humanId", 8001},
                                          {"teamSN", 9},
                                          {"isLeader", true},
                                          {"isEnterSite", true},
                                          {"isDigging", true},
                                          {"isDigBox", true}});
  peer.state().Set("/dig/statuses/8002", {{"humanId", 8002}, {"teamSN", 9}, {"isEnterSite", true}});
  Appear({8001, 8002});
  ASSERT_TRUE(RunUntil([&] { return hunt.IsDigging(8001); }, 3));
  ScenePlayerEntity* finder = hunt.OtherPlayer(8001);
  ScenePlayerEntity* member = hunt.OtherPlayer(8002);
  ASSERT_NE(member, nullptr);
  // The member waits four units off, facing away.
  member->setPosition({4, 0, 0});
  member->setForward({1, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return !hunt.IsDigging(8001); }, 6));
  // The box comes up one unit before its digger.
  engine::GameObject* box = hunt.DigMapConfig()->m_treasureBoxParent->GetChild(0)->gameObject();
  ASSERT_TRUE(box->activeSelf());
  const engine::Vector3 boxAt = box->transform()->position();
  ASSERT_TRUE(RunUntil([&] { return !finder->IsPathFinding() && !member->IsPathFinding(); }, 2));
  ExpectRanTo(*finder, boxAt);
  ExpectRanTo(*member, boxAt);
}

TEST_F(DigDevPeerTest, ThePeersTimeOutEndsTheTeamsTaskInTheRecordItPushesAndInTheOneItKeeps) {
  hunt.setIsAutoDig(false);
  LogInWithStartedDigTeam();
  ASSERT_TRUE(RunUntil([&] { return hunt.IsShow() && !hunt.IsInTaskMap(); }, 10));
  peer.state().Set("/dig/script", {{{"afterSeconds", 1}, {"message", "SCTeamDigTimeout"}}});
  ConnectAPI::QueuePacket(std::make_shared<pb::CSTeamDigStart>());
  const auto started = [] {
    const auto& team = TeamModule::Instance().MyTeamData();
    return team && team->dTeamInfo()->eTeamStatus() == pb::ETeamStatus::ETS_Start;
  };
  ASSERT_TRUE(RunUntil([&] { return !started(); }, 3));
  for (const auto& member : TeamModule::Instance().MyTeamData()->dMemberInfo()) {
    EXPECT_EQ(member->eMemberStatus(), pb::EMemberStatus::EMS_Null);
  }
  // The team's record asked again says the same.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSTeamInfo>());
  ASSERT_TRUE(RunUntil(
      [&] {
        return peer.state().Get("/social/team/dTeamInfo/eTeamStatus") ==
               static_cast<int>(pb::ETeamStatus::ETS_Ready);
      },
      3));
  RunUntil([] { return false; }, 0.5);
  EXPECT_FALSE(started());
}

TEST_F(DigDevPeerTest, TheDigToolShowsOnlyWhileThePlayerIsOnFoot) {
  hunt.setIsAutoDig(false);
  LogInWithStartedDigTeam();
  ASSERT_TRUE(RunUntil([&] { return hunt.IsShow() && !hunt.IsInTaskMap() && hunt.Player(); }, 10));
  auto* player = dynamic_cast<TreasureHuntPlayerEntity*>(hunt.Player());
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(RunUntil([&] { return player->IsRiding(); }, 3));
  EXPECT_FALSE(player->Tool().ShowDigTool());
  // A site is dug on foot.
  hunt.ReadyToDig(0);
  ASSERT_TRUE(RunUntil([&] { return hunt.IsReadyToDig(); }, 5));
  EXPECT_FALSE(player->IsRiding());
  EXPECT_TRUE(player->Tool().ShowDigTool());
}

}  // namespace
}  // namespace game

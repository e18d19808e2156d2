// The partner and pay state of a login against the local peer in one process: the login's own partner data
// run the first-login work, the peer's partner notice brings its NPC partner half a second of game time later
// without running that work again, and the pay list, the month card and the daily score copy arrive; the
// copy's reward is claimed once. A partner search finds the peer's partner player, once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/player/player_module.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/account/testing/session_fixture.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/link/connect_api.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/msg_def.h"
#include "tests/composed_client.h"
#include "tests/heard_requests.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class PartnerDevPeerTest : public testing::SessionTest {
 protected:
  PartnerDevPeerTest() : peer(ShippedScript(), PeerOptions()) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    PlatformModel::Instance().UsePlatform(2);
    EXPECT_TRUE(
        PlatformModel::Instance().setCenterURL("http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"));
    player.Init();
    PlayerModule::FillSeams();
    for (GameEvent evt : {GameEvent::Player_Logined, GameEvent::CpDaily_InfoChange,
                          GameEvent::Player_BroMatched, GameEvent::Player_BroChange}) {
      heard.emplace_back(Messenger::AddListener(
          evt, MessengerCallback<>::Bind(this, [this, evt] { events.push_back(evt); })));
    }
  }
  ~PartnerDevPeerTest() override { player.DeInit(); }

  // A feature of the test's own: which of the requests reached the peer, in order.
  devpeer::DevPeer::Options PeerOptions() {
    devpeer::DevPeer::Options options;
    options.features.push_back(requests.Feature({pb::MsgDef::CSBroData, pb::MsgDef::CSTeamInfo}));
    return options;
  }
  std::vector<std::int32_t> Heard() const { return requests.Heard(); }
  std::int64_t Count(GameEvent evt) const { return std::count(events.begin(), events.end(), evt); }
  void LogIn() {
    retRoleInfo role;
    role.gm_account_id = 11;
    role.gm_account_role_id = 1001;
    module.loginServer(role);
  }
  // The partner search the matching screen registers, as the account centre's reply.
  std::string Search() {
    std::optional<std::string> answer;
    NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + "Match", {"aid", "rid"},
                          {std::int64_t{11}, std::int64_t{1001}},
                          [&answer](const std::string& reply) { answer = reply; });
    EXPECT_TRUE(AdvanceUntil([&answer] { return answer.has_value(); }));
    return answer.value_or("");
  }
  // Frames of game time until the condition holds, at most 20 s of it.
  bool AdvanceUntil(const std::function<bool()>& condition) {
    for (int frame = 0; frame < 400; ++frame) {
      if (condition()) return true;
      RunFrames(1, 0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
  }

  HeardRequests requests;
  devpeer::DevPeer peer;
  PlayerModule& player = PlayerModule::Instance();
  std::vector<GameEvent> events;
  std::vector<engine::ScopedConnection> heard;
};

TEST_F(PartnerDevPeerTest, ALoginsPartnerDataRunTheFirstLoginWorkOnceAndBringThePeersPartner) {
  LogIn();
  ASSERT_TRUE(AdvanceUntil([this] { return player.BroInfo() != nullptr; })) << log().Text();
  EXPECT_TRUE(module.isLogined());
  EXPECT_EQ(player.Partner().BroHumanId(), -1);
  EXPECT_FALSE(player.HasCp());
  ASSERT_TRUE(AdvanceUntil([this] { return player.Partner().DailyScoreCopyMsg() != nullptr; }));
  EXPECT_TRUE(RedPointManager::Instance().IsShowRed(RedPointType::CpDaily));
  EXPECT_THAT(Heard(), ElementsAre(pb::MsgDef::CSTeamInfo, pb::MsgDef::CSBroData));
  EXPECT_EQ(player.Pay().PayActivityInfos().size(), 2u);
  ASSERT_NE(player.Pay().MonthCardInfo(), nullptr);
  EXPECT_TRUE(RedPointManager::Instance().IsShowRed(RedPointType::PlayerMonthCard));

  for (int claim = 0; claim < 2; ++claim)
    ConnectAPI::QueuePacket(std::make_shared<pb::CSDailyScoreCopyAward>());
  ASSERT_TRUE(AdvanceUntil(
      [this] { return std::count(events.begin(), events.end(), GameEvent::CpDaily_InfoChange) == 2; }));
  EXPECT_TRUE(player.Partner().DailyScoreCopyMsg()->isAwarded());
  EXPECT_FALSE(RedPointManager::Instance().IsShowRed(RedPointType::CpDaily));
  EXPECT_EQ(peer.state().Get("/partner/scoreCopy/isAwarded"), true);
  EXPECT_EQ(std::count(events.begin(), events.end(), GameEvent::Player_Logined), 1);
}

// The search of a role with only the NPC partner finds the peer's partner player: the match notice, then the
// partner data with the partner and its home's level; a search once paired finds nobody new.
TEST_F(PartnerDevPeerTest, ASearchFindsThePeersPartnerPlayerOnce) {
  LogIn();
  ASSERT_TRUE(AdvanceUntil([this] { return player.BroInfo() != nullptr; })) << log().Text();
  ASSERT_FALSE(player.HasCp());
  EXPECT_THAT(Search(), ::testing::HasSubstr("\"is_matching\":1"));
  EXPECT_EQ(peer.outbox().Waiting("partner match"), 2u);
  peer.clock().Advance(std::chrono::seconds(1));
  ASSERT_TRUE(AdvanceUntil([this] { return player.HasCp(); })) << log().Text();
  EXPECT_EQ(player.Partner().BroHumanId(), 1002);
  EXPECT_EQ(player.BroInfo()->dHumanBase()->name(), "Quorra");
  EXPECT_EQ(Count(GameEvent::Player_BroMatched), 1);
  EXPECT_EQ(Count(GameEvent::Player_BroChange), 1);
  EXPECT_EQ(peer.state().Get("/home/info/cpHomeLv"), 2);
  EXPECT_THAT(Heard(), ElementsAre(pb::MsgDef::CSTeamInfo, pb::MsgDef::CSBroData, pb::MsgDef::CSBroData));

  EXPECT_THAT(Search(), ::testing::HasSubstr("\"is_matching\":1"));
  EXPECT_EQ(peer.outbox().Waiting("partner match"), 0u);
  RunFrames(20, 0.05);
  EXPECT_EQ(Count(GameEvent::Player_BroMatched), 1);
  EXPECT_EQ(Heard().size(), 3u);
  EXPECT_EQ(player.Partner().BroHumanId(), 1002);
}

}  // namespace
}  // namespace game

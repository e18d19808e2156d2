// The boot camp against the local peer in one process, on the peer's standing clock and the client's server
// time set by hand: the login's snapshot with a newbie id asks for the camp in order, the scene list of the
// peer's eleven members, yesterday's copy asked again only past its fetch time (and the members it lacks),
// the declaration road to the camp's chat channel, the rename, and the final prize after the race.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>

#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/config/conf_newbie_sign.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/chat.msg.h"
#include "tests/composed_client.h"
#include "tests/heard_requests.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The chat lines that reached the peer, by channel.
class HeardChat {
 public:
  devpeer::FeatureInstall Feature() {
    return [this](devpeer::AnswerRegistry& answers, devpeer::PeerContext&) {
      answers.OnMessage(pb::MsgDef::CSChat,
                        [this](const devpeer::GameRequest& request, devpeer::PeerContext&) {
                          const auto chat = request.As<pb::CSChat>();
                          std::lock_guard lock(m_mutex);
                          if (chat) m_lines.emplace_back(static_cast<int>(chat->type()), chat->content());
                        });
    };
  }
  std::vector<std::pair<int, std::string>> Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::pair<int, std::string>> m_lines;
};

class BootCampDevPeerTest : public testing::WidgetsTest {
 protected:
  BootCampDevPeerTest() : WidgetsTest({"BootCampGradurationPanel"}), peer(ShippedScript(), Options()) {
    EXPECT_TRUE(peer.Start());
    testing::LoadTable<ConfNewbieSign>("NewbieSign", SampleTable("NewbieSign"));
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    camp.Init();
    EXPECT_TRUE(LogInAtPeer(peer, Pump(), [this] {
      return camp.NewbieInfo() && camp.NewbieRankMsg() && camp.NewbieRankCopyMsg() && camp.StageRankPct() > 0;
    })) << m_log.Text();
  }
  ~BootCampDevPeerTest() override { camp.DeInit(); }

  devpeer::DevPeer::Options Options() {
    devpeer::DevPeer::Options options = StandingClock();
    options.features.push_back(
        requests.Feature({pb::MsgDef::CSNewbieInfo, pb::MsgDef::CSNewbieRank, pb::MsgDef::CSNewbieRankCopy,
                          pb::MsgDef::CSNewbieStageProgressRate, pb::MsgDef::CSNewbieHumanInfo}));
    options.features.push_back(chat.Feature());
    return options;
  }
  std::function<bool(const std::function<bool()>&)> Pump() {
    return [this](const std::function<bool()>& done) { return PumpUntil(done); };
  }
  static std::vector<std::int64_t> SceneIds() {
    std::vector<std::int64_t> ids;
    for (const auto& member : BootCampModule::Instance().NewbieHumanInSceneList())
      ids.push_back(member->dHumanBase()->humanId());
    return ids;
  }

  HeardRequests requests;
  HeardChat chat;
  devpeer::DevPeer peer;
  BootCampModule& camp = BootCampModule::Instance();
};

TEST_F(BootCampDevPeerTest, TheSnapshotAsksForTheCampAndTheSceneListTakesYesterdaysOrderThenJoinTimes) {
  ASSERT_TRUE(PumpUntil([this] { return SceneIds().size() == 11; }));
  EXPECT_THAT(requests.Heard(),
              ElementsAre(pb::MsgDef::CSNewbieInfo, pb::MsgDef::CSNewbieRank, pb::MsgDef::CSNewbieRankCopy,
                          pb::MsgDef::CSNewbieStageProgressRate, pb::MsgDef::CSNewbieHumanInfo));
  // Yesterday's five, then the other six by the time they joined.
  EXPECT_THAT(SceneIds(), ElementsAre(1001, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010));
  EXPECT_FLOAT_EQ(camp.StageRankPct(), 0.33f);
  EXPECT_TRUE(camp.IsTopInRank());  // first yesterday, second today
  // Ranked second of ten ranked members and one unranked: nine of the ten others are below.
  EXPECT_FLOAT_EQ(BootCampModule::GetPassPctInRank(camp.NewbieRankMsg()->dNewbieRank()), 9.0f / 10);
}

TEST_F(BootCampDevPeerTest, YesterdaysCopyIsAskedAgainOnlyPastItsFetchTime) {
  ASSERT_TRUE(PumpUntil([this] { return SceneIds().size() == 11; }));
  const std::int64_t next = camp.NewbieRankCopyMsg()->timeNextGet();
  ASSERT_EQ(next, peer.clock().NowMs() + 3'600'000);
  const std::size_t heard = requests.Heard().size();
  TimeManager::Instance().SetServerTime(next);
  camp.RequestYesterdayRank();
  TimeManager::Instance().SetServerTime(next + 1);
  camp.RequestYesterdayRank();
  ASSERT_TRUE(PumpUntil([&] { return requests.Heard().size() == heard + 2 && SceneIds().size() == 11; }));
  const auto all = requests.Heard();
  EXPECT_THAT(std::vector<std::int32_t>(all.begin() + static_cast<std::ptrdiff_t>(heard), all.end()),
              ElementsAre(pb::MsgDef::CSNewbieRankCopy, pb::MsgDef::CSNewbieHumanInfo));
}

TEST_F(BootCampDevPeerTest, TheDeclarationIsKeptAndItsLineGoesToTheCampChannel) {
  EXPECT_EQ(camp.SignSn(), 0);
  auto sign = std::make_shared<pb::CSNewbieHumanSign>();
  sign->setSignSn(2);
  sign->labels() = {0, 3};
  ConnectAPI::QueuePacket(sign);
  ASSERT_TRUE(PumpUntil([this] { return !chat.Lines().empty(); }));
  EXPECT_EQ(camp.SignSn(), 2);
  EXPECT_THAT(camp.NewbieInfo()->dNewbieHuman()->labels(), ElementsAre(0, 3));
  EXPECT_THAT(chat.Lines(), ElementsAre(std::pair{8, ConfNewbieSign::Get(2)->sign()}));

  // The peer keeps it: the next camp state carries it.
  camp.RequestNewbieInfo();
  ASSERT_TRUE(PumpUntil([this] { return camp.NewbieInfo() != nullptr; }));
  EXPECT_EQ(camp.SignSn(), 2);
}

TEST_F(BootCampDevPeerTest, TheRenameAndTheFinalPrizeAfterTheRace) {
  auto rename = std::make_shared<pb::CSNewbieName>();
  rename->setName("Iron Recruits");
  ConnectAPI::QueuePacket(rename);
  ASSERT_TRUE(PumpUntil([this] { return camp.NewbieName() == "Iron Recruits"; }));

  // After the race the final prize dot comes on; the gold share takes the prize and the dot goes.
  peer.clock().Advance(std::chrono::hours(72) + std::chrono::seconds(1));
  TimeManager::Instance().SetServerTime(peer.clock().NowMs());
  camp.Update();
  EXPECT_TRUE(RedPointManager::Instance().IsShowRed(RedPointType::BootCampFinalAward));
  ConnectAPI::QueuePacket(std::make_shared<pb::CSNewbieEndAward>());
  ASSERT_TRUE(PumpUntil([this] { return camp.NewbieInfo()->dNewbieInfo()->isEndAwarded(); })) << m_log.Text();
  EXPECT_FALSE(RedPointManager::Instance().IsShowRed(RedPointType::BootCampFinalAward));
}

}  // namespace
}  // namespace game

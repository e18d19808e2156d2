// The treasure hunt's team screens against the local peer in one process, as the client composes them and a
// player presses them: the entrance enters the hunt's task map with its main screen; the team list waits for
// the peer's teams and quick join takes the open one (5205, 5206, 5202); the team detail's ready goes to the
// peer and back (5265, 5266); leaving the team (5207); a team made (5203, 5204) opens its detail, is renamed
// with a password (5261, 5262) and given reward times (5263, 5264); the task from its giver (5403, 5404)
// shows its notice, and the leader's walk to the dig map's entry moves the team there (5211, 5212), where
// leaving the team returns the player to the task map. The team board and the task giver are reached on foot
// from the main screen and the team detail on the sample's hunt maps. No log line carries a team password.
// The client's frames and the peer's clock move on together, 50 ms a step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/activities/hall/reward_hall_module.h"
#include "game/activities/treasure_hunt/screens/hunt_team_items.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_main_panel.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_select_map_panel.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_team_list_panel.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/config/conf_dig.h"
#include "game/config/conf_player.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/text/common_utils.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/dig.msg.h"
#include "protocol/fight/stage.msg.h"
#include "protocol/fight/team.msg.h"
#include "tests/fight_peer_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kListedPassword = "2468";
constexpr const char* kOwnPassword = "1357";

// Whether the digits stand in the text as a number of their own: a log line's timing such as 0.0135778
// holds them without naming the password.
bool HoldsNumber(std::string_view text, std::string_view digits) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t at = text.find(digits); at != std::string_view::npos; at = text.find(digits, at + 1)) {
    const std::size_t end = at + digits.size();
    if ((at == 0 || !digit(text[at - 1])) && (end == text.size() || !digit(text[end]))) return true;
  }
  return false;
}

class HuntTeamDevPeerTest : public testing::FightPeerTest {
 protected:
  HuntTeamDevPeerTest() {
    // Both hunt maps on the reward hall's scene; free digs and reward times cost nothing here.
    std::string maps = SampleTable("Map");
    maps.insert(maps.rfind(']'), R"(, {"sn": 8520, "type": 8, "asset": "Reward hall"},
        {"sn": 8521, "type": 8, "asset": "Reward hall"})");
    Rows<ConfMap>(maps);
    Rows<ConfDig>(R"([{"sn": 1, "mapName": "Meadow", "taskMapSn": 8520, "digMapSn": 8521, "showImage": "",
        "showItems": [], "showWeapons": [], "unlockStageSn": 0, "costCoinOnce": 0, "maxTimes": 5}])");
    Start();
    PlatformModel::Instance().UsePlatform(2);
    EXPECT_TRUE(
        PlatformModel::Instance().setCenterURL("http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"));
    hall.Init();
    hunt.Init();
    loop.AddFrameService([this] { hunt.Update(); });
  }
  ~HuntTeamDevPeerTest() override {
    hunt.Hide(false);
    hunt.DeInit();
    hall.DeInit();
  }

  // Presses OK on a one- or two-button dialog.
  bool Answer() {
    if (!PlayUntil([] { return Showing("DialogPanel"); }, 2)) return false;
    const bool two = View("DialogPanel")->FindObject("m_confirmBtn")->activeSelf();
    return Press("DialogPanel", two ? "m_confirmBtn" : "m_okBtn") &&
           PlayUntil([] { return !Showing("DialogPanel"); }, 2);
  }
  std::vector<std::string> ListedTeams() {
    std::vector<std::string> names;
    Screen<TreasureHuntTeamListPanel>("TreasureHuntTeamListPanel")
        ->m_list->Foreach<TreasureHuntTeamListItem>([&names](TreasureHuntTeamListItem* row) {
          names.push_back(row->m_teamInfoItem->m_teamNameLb->text());
        });
    return names;
  }
  static std::string TextOf(const char* screen, const char* name) {
    auto* text = View(screen)->FindWidget<engine::ui::Text>(name);
    return text ? text->text() : "<none>";
  }
  pb::EMemberStatus OwnStatus() {
    const auto own = team.GetMember(PlayerModule::Instance().HumanId());
    return own ? own->eMemberStatus() : pb::EMemberStatus::EMS_Leave;
  }

  TeamModule& team = TeamModule::Instance();
  TreasureHuntModule& hunt = TreasureHuntModule::Instance();
  RewardHallModule& hall = RewardHallModule::Instance();
};

TEST_F(HuntTeamDevPeerTest, AListedTeamJoinedAndAMadeTeamTakenToTheDigMap) {
  // The level on the sample's hunt maps, whose team board, task giver and dig map entry the main screen's
  // buttons walk the player to.
  Rows<ConfDig>(R"([{"sn": 1, "mapName": "Meadow", "taskMapSn": 8400, "digMapSn": 8401, "showImage": "",
      "showItems": [], "showWeapons": [], "unlockStageSn": 0, "costCoinOnce": 0, "maxTimes": 5}])");
  // A model the test bundles hold, so that the player walks.
  Rows<ConfPlayer>(R"([{"sn": 1, "modelSn": "Fighter", "nakedBodyParts": []}])");
  ConnectAPI::QueuePacket(std::make_shared<pb::CSLogin>());
  ASSERT_TRUE(PlayUntil([] { return PlayerModule::Instance().humanInfo() != nullptr; })) << m_log.Text();

  // The entrance: the one level, the latest, entered on its task map under the main screen.
  PanelManager::Instance().Open(PanelRegistry::Find("TreasureHuntSelectMapPanel"));
  ASSERT_TRUE(PlayUntil([] { return Showing("TreasureHuntSelectMapPanel"); }, 2)) << m_log.Text();
  TreasureHuntSelectMapItem* level = nullptr;
  Screen<TreasureHuntSelectMapPanel>("TreasureHuntSelectMapPanel")
      ->m_list->Foreach<TreasureHuntSelectMapItem>(
          [&level](TreasureHuntSelectMapItem* item) { level = item; });
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(Press(level, "m_gotoBtn"));
  ASSERT_TRUE(PlayUntil([this] { return hunt.IsShow() && Showing("TreasureHuntMainPanel"); }, 15))
      << m_log.Text();
  EXPECT_TRUE(hunt.IsInTaskMap());
  EXPECT_TRUE(View("TreasureHuntMainPanel")->FindObject("m_gotoCreateTeamBtn")->activeSelf());

  // The team board's list, reached on foot, waits for the peer's teams; quick join passes the full and the
  // locked team.
  ASSERT_TRUE(Press("TreasureHuntMainPanel", "m_gotoCreateTeamBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing("TreasureHuntTeamListPanel"); }, 15)) << m_log.Text();
  EXPECT_THAT(ListedTeams(), ElementsAre("Full house", "Locked", "Open"));
  ASSERT_TRUE(Press("TreasureHuntTeamListPanel", "m_quickJoinBtn"));
  ASSERT_TRUE(PlayUntil([this] { return team.HasTeam(); }, 5)) << m_log.Text();
  EXPECT_EQ(team.MyTeamData()->dTeamInfo()->teamName(), "Open");
  EXPECT_FALSE(team.SelfIsLeader());
  // The main screen shows the team, the leader first.
  ASSERT_TRUE(
      PlayUntil([] { return View("TreasureHuntMainPanel")->FindObject("m_teamGo")->activeSelf(); }, 2));

  // The join swaps the list for the team detail, where the ready goes through the peer.
  ASSERT_TRUE(PlayUntil([] { return Showing("TreasureHuntTeamDetailPanel"); }, 5)) << m_log.Text();
  EXPECT_FALSE(Opened("TreasureHuntTeamListPanel"));
  ASSERT_TRUE(Press("TreasureHuntTeamDetailPanel", "m_readyBtn"));
  ASSERT_TRUE(PlayUntil([this] { return OwnStatus() == pb::EMemberStatus::EMS_Ready; }, 5)) << m_log.Text();
  EXPECT_TRUE(PlayUntil(
      [] { return View("TreasureHuntTeamDetailPanel")->FindObject("m_cancelReadyBtn")->activeSelf(); }, 2));

  // Leaving the team, after its dialog: the detail closes.
  ASSERT_TRUE(Press("TreasureHuntTeamDetailPanel", "m_leaveBtn"));
  ASSERT_TRUE(Answer());
  ASSERT_TRUE(PlayUntil([this] { return !team.HasTeam(); }, 5)) << m_log.Text();
  EXPECT_TRUE(PlayUntil([] { return !Showing("TreasureHuntTeamDetailPanel"); }, 2));

  // A team of the player's own, locked with a password, opens its detail; the leader renames it.
  ASSERT_TRUE(PlayUntil(
      [] { return View("TreasureHuntMainPanel")->FindObject("m_gotoCreateTeamBtn")->activeSelf(); }, 2));
  ASSERT_TRUE(Press("TreasureHuntMainPanel", "m_gotoCreateTeamBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing("TreasureHuntTeamListPanel"); }, 15)) << m_log.Text();
  ASSERT_TRUE(Press("TreasureHuntTeamListPanel", "m_createTeamBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing("TreasureHuntTeamCreatePanel"); }, 2)) << m_log.Text();
  auto* create = Screen<TreasureHuntTeamCreatePanel>("TreasureHuntTeamCreatePanel");
  create->m_nameInput->setText("Diggers");
  create->m_passwordInput->setText(kOwnPassword);
  ASSERT_TRUE(Press("TreasureHuntTeamCreatePanel", "m_okBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing("TreasureHuntTeamDetailPanel"); }, 5)) << m_log.Text();
  EXPECT_FALSE(Opened("TreasureHuntTeamListPanel"));
  EXPECT_TRUE(team.SelfIsLeader());
  EXPECT_EQ(TextOf("TreasureHuntTeamDetailPanel", "m_teamNameLb"), "Diggers");
  ASSERT_TRUE(Press("TreasureHuntTeamDetailPanel", "m_renameBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing("TreasureHuntTeamCreatePanel"); }, 2)) << m_log.Text();
  EXPECT_EQ(create->m_passwordInput->text(), kOwnPassword);
  create->m_nameInput->setText("Deep diggers");
  ASSERT_TRUE(Press("TreasureHuntTeamCreatePanel", "m_okBtn"));
  ASSERT_TRUE(PlayUntil([this] { return team.MyTeamData()->dTeamInfo()->teamName() == "Deep diggers"; }, 5))
      << m_log.Text();
  EXPECT_EQ(peer.state().Get("/social/team/dTeamInfo/teamName"), "Deep diggers");

  // Reward times: two more for the player, and the team's with them, paid for (each costs gold).
  auto money = std::make_shared<pb::DMoney>();
  money->setCoin(1000);
  money->setGold(1000);
  pb::SCMoneyInfoChange rich;
  rich.setMoney(money);
  peer.outbox().Push(rich, std::chrono::milliseconds(0));
  ASSERT_TRUE(PlayUntil([] { return CommonUtils::GetMoney(pb::EMoney::Gold) >= 1000; }, 2));
  ASSERT_TRUE(Press("TreasureHuntTeamDetailPanel", "m_modifyRewardTimesBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing("TreasureHuntRewardTimesSettingPanel"); }, 2)) << m_log.Text();
  ASSERT_TRUE(Press("TreasureHuntRewardTimesSettingPanel", "m_incBtn"));
  ASSERT_TRUE(Press("TreasureHuntRewardTimesSettingPanel", "m_incBtn"));
  ASSERT_TRUE(Press("TreasureHuntRewardTimesSettingPanel", "m_okBtn"));
  ASSERT_TRUE(PlayUntil([this] { return team.MyTeamData()->dTeamInfo()->teamTimes() == 2; }, 5))
      << m_log.Text();
  EXPECT_EQ(team.GetMember(PlayerModule::Instance().HumanId())->rewardTimes(), 2);
  EXPECT_THAT(TextOf("TreasureHuntTeamDetailPanel", "m_rewardTimesLb"), HasSubstr("2"));

  // The task from its giver, reached on foot: its notice, the detail closed; then the leader walks to the
  // dig map's entry, whose team move (5211, 5212) takes the team there.
  ASSERT_TRUE(Press("TreasureHuntTeamDetailPanel", "m_gotoAcceptTaskBtn"));
  ASSERT_TRUE(PlayUntil([] { return Showing("TreasureHuntAcceptTaskPanel"); }, 15)) << m_log.Text();
  EXPECT_TRUE(PlayUntil([] { return !Showing("TreasureHuntTeamDetailPanel"); }, 2));
  EXPECT_TRUE(hunt.HasTask());
  EXPECT_EQ(peer.state().Get("/social/team/dTeamInfo/eTeamStatus"), 2);
  ASSERT_TRUE(PlayUntil([] { return !Showing("TreasureHuntAcceptTaskPanel"); }, 5));
  ASSERT_TRUE(PlayUntil([this] { return hunt.IsShow() && !hunt.IsInTaskMap(); }, 20)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([] { return Showing("TreasureHuntMainPanel"); }, 5));
  EXPECT_EQ(TextOf("TreasureHuntMainPanel", "m_treasureBoxProgressLb"), "0/2");

  // Leaving on the dig map in a team: the leave first, then back to the task map, not out of the hunt.
  ASSERT_TRUE(Press("TreasureHuntMainPanel", "m_closeBtn"));
  ASSERT_TRUE(Answer());
  ASSERT_TRUE(PlayUntil([this] { return !team.HasTeam(); }, 5)) << m_log.Text();
  ASSERT_TRUE(PlayUntil([this] { return hunt.IsShow() && hunt.IsInTaskMap(); }, 15)) << m_log.Text();
  EXPECT_TRUE(hunt.IsEnterHunt());

  // The peer sent every password as it holds them; none reached a log line.
  EXPECT_FALSE(HoldsNumber(m_log.Text(), kListedPassword)) << m_log.Text();
  EXPECT_FALSE(HoldsNumber(m_log.Text(), kOwnPassword)) << m_log.Text();
}

}  // namespace
}  // namespace game

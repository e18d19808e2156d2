// The partner search on the shipped template: its option groups keep one choice each, and its pictures.
#include <gtest/gtest.h>

#include "game/config/conf_languages.h"
#include "game/config/conf_level_up.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/core/messenger.h"
#include "game/social/team/my_team_panel.h"
#include "game/social/team/team_install.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

class MyTeamPicturesTest : public testing::WidgetsTest {
 protected:
  MyTeamPicturesTest() {
    UsePlatform(0);
    InstallTeam();
    testing::LoadTable<ConfLanguages>("Languages", R"([
      {"sn": "UI_MyTeam_6", "zhCN": "Not searching", "zhTW": "Not searching", "enUS": "Not searching"},
      {"sn": "UI_MyTeam_11", "zhCN": "Searching...", "zhTW": "Searching...", "enUS": "Searching..."},
      {"sn": "Code_MyTeam_Lv", "zhCN": "Level {0}+", "zhTW": "Level {0}+", "enUS": "Level {0}+"},
      {"sn": "Code_MyTeam_Combat", "zhCN": "Combat {0}+", "zhTW": "Combat {0}+", "enUS": "Combat {0}+"},
      {"sn": "Code_MyTeam_Stage", "zhCN": "Stage {0}+", "zhTW": "Stage {0}+", "enUS": "Stage {0}+"},
      {"sn": "Code_MyTeam_Activity", "zhCN": "Activity {0}+", "zhTW": "Activity {0}+", "enUS": "Activity {0}+"}])");
    const auto& human = player.humanInfo();
    const std::string level = std::to_string(human && human->dHumanBase() ? human->dHumanBase()->level() : 0);
    // The row's key is built from the test player's own level, because OnPanelShow looks the row
    // up by it. A fixed number would leave the thresholds unfilled if that level changed.
    testing::LoadTable<ConfLevelUp>("LevelUp", R"([{"sn": )" + level + R"(, "matchLv1": 10, "matchLv2": 20,
      "matchCombat1": 5000, "matchCombat2": 9000, "matchStage1": 104, "matchStage2": 110,
      "matchActive1": 30, "matchActive2": 60}])");
  }
  // Clears the shared module so that the search and its preferences do not carry over into another
  // test.
  ~MyTeamPicturesTest() override {
    GameCenterModule::Instance().EndMatching();
    GameCenterModule::Instance().setMatchInfo({});
  }
  void Partner(std::int64_t id) {
    auto bro = std::make_shared<pb::DBro>();
    bro->setDHumanBase(testing::HumanBase(id));
    auto msg = std::make_shared<pb::SCBroData>();
    msg->setDBro(std::move(bro));
    Deliver(msg);
  }
};

// Takes three pictures in turn: choosing without a partner, searching with accepted preferences,
// and having a partner. Each starts from the state the previous one left.
TEST_F(MyTeamPicturesTest, EachPreferenceKeepsOneChoiceAndTheSearchShowsTheAcceptedOnes) {
  Partner(-1);
  OpenAndShow("MyTeamPanel");
  auto* view = static_cast<MyTeamPanel*>(Loaded("MyTeamPanel"));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->level.option2, nullptr);
  EXPECT_TRUE(view->level.noChoice->isOn());  // the template's first state
  // Only option2 is touched; noChoice going off is the group's work, since SetOption and the panel
  // never turn a toggle off.
  view->level.option2->setIsOn(true);
  EXPECT_FALSE(view->level.noChoice->isOn());
  EXPECT_EQ(getSelectedOption(view->level), 2);
  Picture("my_team", "no_partner");

  retMatchInfo accepted;
  // Level and sex are left unset, so the redraw must replace the level option 2 chosen above with
  // noChoice and pick tglSexAny.
  accepted.match_combat = 1;
  accepted.match_activity = 2;
  GameCenterModule::Instance().StartMatching();
  GameCenterModule::Instance().setMatchInfo(accepted);
  Messenger::Broadcast(GameEvent::Player_TeamInfoChange);
  Frames(1);
  EXPECT_EQ(view->txtStatus->text(), "Searching...");
  // The second combat threshold, 9000, put into "Combat {0}+".
  EXPECT_EQ(view->combat.txtOption2->text(), "Combat 9000+");
  EXPECT_EQ(getSelectedOption(view->level), 0);
  EXPECT_EQ(getSelectedOption(view->combat), 1);
  EXPECT_EQ(getSelectedOption(view->activity), 2);
  EXPECT_TRUE(view->tglSexAny->isOn());
  Picture("my_team", "searching");

  // The search is still marked as running here, yet the preferences disappear, because their
  // visibility depends on the partner's id alone.
  Partner(77);
  Frames(1);
  EXPECT_FALSE(view->goPreferences->activeSelf());
  Picture("my_team", "with_partner");
}

}  // namespace
}  // namespace game

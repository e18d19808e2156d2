#include "game/shell/screens/role_list_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/preferences.h"
#include "game/player/player_module.h"
#include "game/shell/game_center_module.h"
#include "game/shell/platform_model.h"
#include "game/shell/screens/role_list_item.h"
#include "game/shell/screens/testing/screens_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;

retRoleInfo Role(std::int64_t id, std::string server, std::string area) {
  retRoleInfo role;
  role.gm_account_id = 11;
  role.gm_account_role_id = id;
  role.name = "Role" + std::to_string(id);
  role.server_name = std::move(server);
  role.areaName = std::move(area);
  role.player_sn = 1;
  return role;
}

retGetAccount Account(int roles) {
  retGetAccount account;
  account.aid = 11;
  for (int i = 1; i <= roles; ++i)
    account.roleList.push_back(Role(100 + i, "Server " + std::to_string(i), "Area " + std::to_string(i)));
  return account;
}

class RoleListTest : public testing::ScreensTest {
 protected:
  RoleListTest() {
    PlatformModel::Instance().UsePlatform(2);
    EXPECT_TRUE(PlatformModel::Instance().setCenterURL(centre.Url()));
    PlatformModel::Instance().setChannel(1);
  }

  // Each row as "server/area", "free" for the free row; the selection mark as "*".
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    Shown<RoleListPanel>()->lstRoles->Foreach<RoleListItem>([&rows](RoleListItem* row) {
      if (!row->RoleInfo()) {
        EXPECT_TRUE(row->m_newRoleGo->activeSelf());
        rows.push_back("free");
        return;
      }
      EXPECT_FALSE(row->m_newRoleGo->activeSelf());
      rows.push_back((row->m_selectGo->activeSelf() ? "*" : "") + row->labServerName->text() + "/" +
                     row->txtArea->text());
    });
    return rows;
  }
  RoleListItem* Row(int index) {
    return dynamic_cast<RoleListItem*>(Shown<RoleListPanel>()->lstRoles->GetItem(index));
  }
  RoleListCtrl* Ctrl() { return CtrlOf<RoleListCtrl, RoleListPanel>(); }
  // The transition mask's opening animation, in real time.
  void MaskOpens() { Frames(3, 0.35); }

  testing::CentreStandIn centre;
};

TEST_F(RoleListTest, AtMostThreeRowsWithAFreeRowWhileThereIsRoom) {
  struct Case {
    int roles;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {0, {"free"}},
      {1, {"*Server 1/Area 1", "free"}},
      {2, {"*Server 1/Area 1", "Server 2/Area 2", "free"}},
      {3, {"*Server 1/Area 1", "Server 2/Area 2", "Server 3/Area 3"}},
      {4, {"*Server 1/Area 1", "Server 2/Area 2", "Server 3/Area 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roles);
    OpenAndShow("RoleListPanel", Account(c.roles));
    ASSERT_TRUE(Opened("RoleListPanel"));
    EXPECT_EQ(Rows(), c.rows);
    Manager().Close(Type("RoleListPanel"), false);
    Frames(1);
  }
  EXPECT_EQ(scenes.front(), "load Role selection");
}

TEST_F(RoleListTest, ARowClickedMovesItsRoleFirstAndLoginTakesTheFirstRole) {
  OpenAndShow("RoleListPanel", Account(4));
  Row(0)->OnClick();  // the selected role: nothing
  MaskOpens();
  EXPECT_FALSE(Opened("MaskPanel"));

  Row(2)->OnClick();
  EXPECT_TRUE(Manager().IsPanelOpen(Type("MaskPanel")));
  EXPECT_THAT(Rows(), ElementsAre("*Server 1/Area 1", "Server 2/Area 2", "Server 3/Area 3"));
  MaskOpens();
  EXPECT_THAT(Rows(), ElementsAre("*Server 3/Area 3", "Server 2/Area 2", "Server 1/Area 1"));
  Frames(3, 0.35);
  EXPECT_FALSE(Opened("MaskPanel"));  // closed once the new role stands

  GameCenterModule::Instance().isLogined = true;
  Shown<RoleListPanel>()->btnLogin->onClick.Invoke();
  EXPECT_FALSE(GameCenterModule::Instance().isLogined);
  EXPECT_EQ(GameCenterModule::Instance().roleInfo().gm_account_role_id, 103);
  ASSERT_TRUE(PumpUntil([&] { return !centre.seen().empty(); }));
  EXPECT_THAT(centre.seen()[0], ::testing::HasSubstr("&aid=11&rid=103&"));
  m_log.Clear();
}

TEST_F(RoleListTest, TheFreeRowOpensRoleCreationWithTheAccount) {
  OpenAndShow("RoleListPanel", Account(1));
  Row(1)->OnClick();
  EXPECT_FALSE(Manager().IsPanelOpen(Type("CreateRolePanel")));
  MaskOpens();
  // It shows once its area list has answered.
  EXPECT_TRUE(PumpUntil([&] { return Opened("CreateRolePanel"); }));
  m_log.Clear();
}

TEST_F(RoleListTest, ShowingOpensTheRemindersAndTheNoticeWall) {
  struct Case {
    std::int32_t channel;
    std::int64_t birthdayTime;
    std::string notice;
    bool guest, nonage, notices;
  };
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  const std::vector<Case> cases = {
      {0, now - 31'557'600'000LL * 10, R"({"enUS":[]})", true, true, true},
      {1, 0, "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    PlatformModel::Instance().setChannel(c.channel);
    PlayerModule::Instance().setBirthdayTime(c.birthdayTime);
    retGetAccount account = Account(1);
    account.notice = c.notice;
    OpenAndShow("RoleListPanel", account);
    EXPECT_EQ(Manager().IsPanelOpen(Type("GuestRemindPanel")), c.guest);
    EXPECT_EQ(Manager().IsPanelOpen(Type("NonageRemindPanel")), c.nonage);
    EXPECT_EQ(Manager().IsPanelOpen(Type("NoticeWallPanel")), c.notices);
    for (const char* name : {"RoleListPanel", "GuestRemindPanel", "NonageRemindPanel", "NoticeWallPanel"})
      Manager().Close(Type(name), false);
    Frames(1);
  }
}

TEST_F(RoleListTest, ExitForgetsTheProviderSignInAndGoesBackToTheLoginScreen) {
  engine::Preferences::Instance().SetInt("IsLoginWithGoogle", 1);
  engine::Preferences::Instance().SetInt("IsLoginWithFacebook", 1);
  OpenAndShow("RoleListPanel", Account(2));
  Shown<RoleListPanel>()->btnExit->onClick.Invoke();
  Frames(2);
  EXPECT_FALSE(Opened("RoleListPanel"));
  EXPECT_TRUE(Manager().IsPanelOpen(Type("LoginPanel")));
  EXPECT_EQ(engine::Preferences::Instance().GetInt("IsLoginWithGoogle"), 0);
  EXPECT_EQ(engine::Preferences::Instance().GetInt("IsLoginWithFacebook"), 0);
}

TEST_F(RoleListTest, TheServerLineShowsInDevelopmentBuildsOnly) {
  for (const int platform : {0, 2}) {
    SCOPED_TRACE(platform);
    PlatformModel::Instance().UsePlatform(platform);
    OpenAndShow("RoleListPanel", Account(1));
    EXPECT_EQ(Row(0)->goServer->activeSelf(), platform == 0);
    Manager().Close(Type("RoleListPanel"), false);
    Frames(1);
  }
}

}  // namespace
}  // namespace game

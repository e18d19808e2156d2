// Pictures of the role screens at the moments that show their behaviour, drawn from the canvases as the
// headless client would show them, into the test's build folder ("role-screens/<moment>.png").
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "game/shell/account/platform_model.h"
#include "game/shell/screens/migrating_data_panel.h"
#include "game/shell/screens/role_list_item.h"
#include "game/shell/screens/role_list_panel.h"
#include "game/shell/screens/testing/screens_test.h"

namespace game {
namespace {

class RoleScreensPictureTest : public testing::ScreensTest {
 protected:
  static void Picture(const std::string& moment) { ScreensTest::Picture("role-screens", moment); }
};

TEST_F(RoleScreensPictureTest, TheAgreementAtFirstStart) {
  PlatformModel::Instance().UsePlatform(2);
  OpenAndShow("TestAgreementPanel", std::int32_t{1});
  ASSERT_TRUE(Opened("TestAgreementPanel"));
  Picture("first-start-test-agreement");
  PlatformModel::Instance().UsePlatform(1);
  Manager().Close(Type("TestAgreementPanel"), false);
  OpenAndShow("ServiceAgreementPanel", std::int32_t{1});
  Picture("first-start-service-agreement");
}

TEST_F(RoleScreensPictureTest, TheCountDown) {
  OpenAndShow("MigratingDataPanel");
  auto* view = Shown<MigratingDataPanel>();
  ASSERT_NE(view, nullptr);
  Picture("count-down-10");
  Frames(1, 4.2);
  EXPECT_EQ(view->txtCountDown->text(), "6");
  Picture("count-down-6");
  Frames(1, 30.0);  // a frame far too late
  EXPECT_EQ(view->txtCountDown->text(), "0");
  Picture("count-down-0");
}

TEST_F(RoleScreensPictureTest, TheRowSwap) {
  PlatformModel::Instance().UsePlatform(0);
  PlatformModel::Instance().setChannel(1);
  retGetAccount account;
  for (const auto& [id, name, area] :
       {std::tuple{1001, "Zyxvel", "Local"}, std::tuple{1002, "Quorra", "Harbour"},
        std::tuple{1003, "Tamsin", "Cove"}}) {
    retRoleInfo role;
    role.gm_account_role_id = id;
    role.name = name;
    role.level = id - 990;
    role.server_name = "Local";
    role.areaName = area;
    role.player_sn = 1;
    account.roleList.push_back(role);
  }
  OpenAndShow("RoleListPanel", account);
  Picture("role-list");
  auto* view = Shown<RoleListPanel>();
  ASSERT_NE(view, nullptr);
  dynamic_cast<RoleListItem*>(view->lstRoles->GetItem(2))->OnClick();
  Frames(6, 0.35);  // the mask opens, the rows redraw, the mask closes
  EXPECT_EQ(dynamic_cast<RoleListItem*>(view->lstRoles->GetItem(0))->RoleInfo()->gm_account_role_id, 1003);
  Picture("role-list-third-chosen");
}

}  // namespace
}  // namespace game

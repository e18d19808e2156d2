// The role list against the local peer in one process: the peer's account with its three roles, its
// notice and a guest's channel; the third role chosen by a row swap is the one the session asks for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <iterator>

#include "engine/ui/ui_input.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/screens/notice_wall_item.h"
#include "game/shell/screens/notice_wall_panel.h"
#include "game/shell/screens/role_list_item.h"
#include "game/shell/screens/role_list_panel.h"
#include "game/shell/screens/testing/screens_test.h"
#include "tests/composed_client.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

class RoleListDevPeerTest : public testing::ScreensTest {
 protected:
  RoleListDevPeerTest() : peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    PlatformModel::Instance().UsePlatform(2);
    EXPECT_TRUE(PlatformModel::Instance().setCenterURL(Url()));
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"; }
  // The peer's account reply, as the login screen receives it.
  retGetAccount SignIn() {
    httplib::Client client("127.0.0.1", peer.httpPort());
    const auto reply = client.Post("/server", "code=guest", "application/x-www-form-urlencoded");
    auto account = reply ? ParseRecord<retGetAccount>(reply->body) : std::nullopt;
    EXPECT_TRUE(account);
    return account.value_or(retGetAccount{});
  }
  RoleListItem* Row(int index) {
    return dynamic_cast<RoleListItem*>(Shown<RoleListPanel>()->lstRoles->GetItem(index));
  }

  devpeer::DevPeer peer;
};

TEST_F(RoleListDevPeerTest, TheThirdRoleChosenByARowSwapIsTheOneLoggedIn) {
  const retGetAccount account = SignIn();
  PlatformModel::Instance().setChannel(account.channel);
  Open("RoleListPanel", account);
  ASSERT_TRUE(PumpUntil([] { return Opened("RoleListPanel"); }));
  Frames(2);
  ASSERT_EQ(Shown<RoleListPanel>()->lstRoles->Count(), 3);
  EXPECT_EQ(Row(0)->RoleInfo()->name, "Zyxvel");
  EXPECT_TRUE(Opened("GuestRemindPanel"));  // the peer's account is a guest's
  ASSERT_TRUE(Opened("NoticeWallPanel"));
  std::vector<std::string> titles;
  Shown<NoticeWallPanel>()->lstNotices->Foreach<NoticeWallItem>(
      [&titles](NoticeWallItem* row) { titles.push_back(row->txtTitle->text()); });
  EXPECT_THAT(titles, ::testing::ElementsAre("欢迎"));  // the sample's locale is zhCN

  Row(2)->OnClick();
  Frames(6, 0.35);  // the mask opens, the rows redraw, the mask closes
  ASSERT_EQ(Row(0)->RoleInfo()->gm_account_role_id, 1003);
  EXPECT_EQ(Row(2)->RoleInfo()->gm_account_role_id, 1001);

  EXPECT_TRUE(engine::ui::UiInput::Click(Shown<RoleListPanel>()->btnLogin->gameObject()));
  EXPECT_EQ(GameCenterModule::Instance().roleInfo().gm_account_role_id, 1003);
  ASSERT_TRUE(PumpUntil(
      [&] { return m_log.Contains(Quillon::LogLevel::Debug, "postUrl url:" + Url() + "role text:"); }));
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Debug, "rid=1003"));
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Debug, R"("gm_account_role_id":1003)")) << m_log.Text();
  m_log.Clear();
}

}  // namespace
}  // namespace game

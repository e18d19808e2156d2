// The settings screen binds a guest account to an outside sign-in against the local peer: the device's
// guest signs in, the game-services provider brings an account the peer does not know, which has no roles,
// and the binding makes it the guest's. Neither the account code, the device id nor the push token reaches
// the log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/player/player_module.h"
#include "game/screens/game_setting_panel.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/account/sign_in_providers.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/screens/account_centre_reply.h"
#include "game/shell/screens/account_server_request.h"
#include "game/shell/screens/messaging_manager.h"
#include "game/shell/screens/testing/screens_test.h"
#include "tests/composed_client.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kEmail = "ann.lee@example.com";
constexpr const char* kPushToken = "push-7f3a9c1e";

class SettingsBindingDevPeerTest : public testing::ScreensTest {
 protected:
  SettingsBindingDevPeerTest() : peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    PlatformModel::Instance().UsePlatform(2);
    EXPECT_TRUE(
        PlatformModel::Instance().setCenterURL("http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"));
    MessagingManager::Instance().OnTokenReceived(kPushToken);
    SignInProviders::Get().gameServices = MakeStandInGameServices(kEmail);
  }

  // The guest's sign-in of this device, as the login screen sends it.
  void SignInAsGuest() {
    const std::string device = PlatformModel::Instance().deviceUniqueIdentifier();
    const AccountServerRequest request = AccountServerRequest::ForDevice(device);
    std::string reply;
    NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + std::string(AccountServerRequest::kPath),
                          request.Keys(), request.Vals(),
                          [&reply](const std::string& text) { reply = text; });
    ASSERT_TRUE(PumpUntil([&] { return !reply.empty(); }));
    const auto account = ReadAccountReply(reply);
    ASSERT_TRUE(account);
    ASSERT_FALSE(account->roleList.empty());
    PlayerModule::Instance().setAccountID(account->aid);
    PlayerModule::Instance().setAccountCode(device);
    PlatformModel::Instance().setChannel(0);
  }

  devpeer::DevPeer peer;
};

TEST_F(SettingsBindingDevPeerTest, AGuestBindsAnOutsideAccountWithoutRolesAndTheLogKeepsItsSecrets) {
  SignInAsGuest();
  const std::string device = PlatformModel::Instance().deviceUniqueIdentifier();
  PlayerModule::Instance().setBirthdayTime(0);  // of age
  OpenAndShow("GameSettingPanel");
  ASSERT_TRUE(Showing("GameSettingPanel", "goBind"));
  ASSERT_TRUE(Click("GameSettingPanel", "btnGoogle"));
  ASSERT_TRUE(PumpUntil([] { return !Showing("GameSettingPanel", "goBind"); }));

  const std::string code = std::string("Google|") + kEmail;
  EXPECT_EQ(PlatformModel::Instance().Channel(), 1);
  EXPECT_EQ(PlayerModule::Instance().AccountCode(), code);
  EXPECT_THAT(peer.state().Get("/account/knownCodes"), Contains(code));
  EXPECT_FALSE(Opened("NonageRemindPanel"));
  const std::string log = m_log.Text();
  EXPECT_THAT(log, HasSubstr("server/bindAccount"));  // the requests are logged, their secrets are not
  for (const std::string& secret : {std::string(kEmail), device, std::string(kPushToken)})
    EXPECT_THAT(log, Not(HasSubstr(secret))) << secret;
}

}  // namespace
}  // namespace game

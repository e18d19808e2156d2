// Test fixture of the social rooms: the screens' fixture with a connection to a scripted game server, an
// account centre on loopback, the player signed in as kOwnId (account kAccount) with its snapshot, and the
// texts a test names (the same text in every language).
//
//   class TeamTest : public game::testing::SocialTest {};
//   TEST_F(TeamTest, ...) { Deliver(msg); Answered();
//   EXPECT_EQ(Sent<pb::CSTeamBountyInviteFriends>(5305).size(), 1u); }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/config/conf_languages.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/testing/recording_account_centre.h"
#include "game/ui/panels/testing/panel_test.h"

namespace game::testing {

class SocialTest : public ConnectAPITestOn<PanelTest> {
 protected:
  // Above 32 bits, so that a truncated id shows.
  static constexpr std::int64_t kOwnId = 4'000'000'001;
  static constexpr std::int32_t kAccount = 42;

  SocialTest() {
    SysMsgRows::Numbered();
    PlatformModel::Instance().UsePlatform(0);
    EXPECT_TRUE(PlatformModel::Instance().setCenterURL(centre.Url()));
    retRoleInfo role;
    role.gm_account_role_id = kOwnId;
    role.gm_account_id = kAccount;
    // Signed in as that role; the sign-in's own request is given up.
    GameCenterModule::Instance().loginServer(role);
    NetWorkUtils::DropPending();
    playerData = true;
    EXPECT_TRUE(ConnectTo(server));
    player.Init();
    Deliver(Snapshot(kOwnId));
  }
  ~SocialTest() override { player.DeInit(); }

  void Texts(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::string rows;
    for (const auto& [sn, text] : texts) {
      rows += std::string(rows.empty() ? "" : ",") + R"({"sn": ")" + sn + R"(", "zhCN": ")" + text +
              R"(", "zhTW": ")" + text + R"(", "enUS": ")" + text + R"("})";
    }
    LoadTable<ConfLanguages>("Languages", "[" + rows + "]");
  }
  void Deliver(std::shared_ptr<pb::msg_base> msg) { ASSERT_TRUE(DeliverFrom(server, std::move(msg))); }
  // Every account-centre call made so far has been answered and handled.
  void Answered() {
    ASSERT_TRUE(PumpUntil([] { return NetWorkUtils::Pending() == 0; }));
    Frames(1);
  }
  // The messages of that id the server has read, once everything queued before has arrived.
  template <class T>
  std::vector<std::shared_ptr<T>> Sent(std::int32_t msgId) {
    ConnectAPI::QueuePacket(Request(++m_probes));
    EXPECT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSClothingAddLv).size() == m_probes; }));
    std::vector<std::shared_ptr<T>> sent;
    for (const auto& frame : server.Frames(msgId)) sent.push_back(std::static_pointer_cast<T>(frame.message));
    return sent;
  }
  // What the centre was asked, but the sign-in's own request.
  std::vector<RecordingAccountCentre::Request> Requests() const {
    std::vector<RecordingAccountCentre::Request> asked;
    for (auto& request : centre.Requests()) {
      if (request.path != "/role") asked.push_back(request);
    }
    return asked;
  }
  // The text of the tip on show, "" when none is; the tip is closed.
  std::string Tip() {
    Frames(2);
    BasePanel* tips = Loaded("Tips");
    std::string text = tips && tips->Visible() ? tips->FindWidget<engine::ui::Text>("m_txt")->text() : "";
    if (tips) Manager().Close(Type("Tips"), false);
    Frames(1);
    return text;
  }

  RecordingAccountCentre centre;
  ScriptedGameServer server;
  PlayerModule& player = PlayerModule::Instance();

 private:
  std::size_t m_probes = 0;
};

}  // namespace game::testing

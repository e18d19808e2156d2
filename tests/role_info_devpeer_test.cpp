// The role panel against the local peer in one process: another player's panel from the peer's
// "Role/getRoleInfo" and breakdown from its "Role/getRoleAttrs" (and their refusal of an unknown role, and a
// failed request), the request to pair with the
// shown player's 64-bit id in the body the peer keeps, and the honour level the peer raises for CSPromote
// with SCPromoteChange; with the sample content's honour tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/conf_function.h"
#include "game/config/conf_honour_level.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_prop.h"
#include "game/config/loc_text.h"
#include "game/gear/screens/role_attrs_panel.h"
#include "game/gear/screens/role_info_panel.h"
#include "game/gear/screens/testing/gear_screens_test.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/fetter_attr_item.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/network_utils.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

constexpr std::int64_t kAsh = 5'000'000'123;  // another player of the peer's, above 32 bits

class RoleInfoDevPeerTest : public testing::GearScreensTest {
 protected:
  RoleInfoDevPeerTest() : GearScreensTest({"AddFriendPanel", "ChatBoxPanel"}), peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    // Pairing is open at this login too (honour is at every one).
    nlohmann::json unlocks = peer.state().Get("/playerProgress/unlocks");
    unlocks.push_back({{"sn", 26}, {"order", 0}});
    peer.state().Set("/playerProgress/unlocks", unlocks);
    testing::LoadTable<ConfHonourPromote>("HonourPromote", SampleTable("HonourPromote"));
    testing::LoadTable<ConfHonourLevel>("HonourLevel", SampleTable("HonourLevel"));
    testing::LoadTable<ConfProp>("Prop", SampleTable("Prop"));
    // Pairing asks for no stage here: the peer's players have passed none.
    testing::LoadTable<ConfFunction>("Function", R"([{"sn": 26, "order": 0, "confFunctionsub": [
      {"openType": 2, "openValue": 0}]}, {"sn": 27, "order": 0, "confFunctionsub": [{"openType": 1, "openValue": 1}]}])");
    PlatformModel::Instance().UsePlatform(0);
    EXPECT_TRUE(PlatformModel::Instance().setCenterURL(Centre()));
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [this] { return player.PromoteAdvLv() == 2; }))
        << m_log.Text();
    // The partner record (a system partner) is asked 0.5 s of game time after the login's notice.
    for (int frame = 0; frame < 200 && !player.BroInfo(); ++frame) {
      Frames(1, 0.05f);
      PumpFor(std::chrono::milliseconds(2));
    }
    EXPECT_NE(player.BroInfo(), nullptr);
  }
  ~RoleInfoDevPeerTest() override { RoleInfoHooks::Get() = RoleInfoHooks{}; }

  std::string Centre() const { return "http://127.0.0.1:" + std::to_string(peer.httpPort()) + "/"; }
  RoleInfoPanel* View() { return Shown<RoleInfoPanel>(); }
  void OpenAndWait(std::vector<std::int64_t> ids, const char* panel = "RoleInfoPanel") {
    OpenAndShow(panel, std::move(ids));
    ASSERT_TRUE(PumpUntil([] { return NetWorkUtils::Pending() == 0; }));
    Frames(3);
  }

  devpeer::DevPeer peer;
};

TEST_F(RoleInfoDevPeerTest, AnotherPlayersPanelComesFromThePeer) {
  OpenAndWait({12, kAsh});
  ASSERT_NE(View(), nullptr) << m_log.Text();
  EXPECT_EQ(View()->txtID->text(), "ID:5000000123");
  EXPECT_EQ(View()->m_roleHeadInfo->humanId(), kAsh);
  EXPECT_THAT(AttrRows(View()->lstAttrs), ::testing::ElementsAre("HpMax 3300", "Atk 330", "Def 165"));
  EXPECT_TRUE(View()->m_noBroGo->activeSelf());
  Picture("role_devpeer", "another_player");
  Manager().Close(PanelRegistry::Of<RoleInfoPanel>(), false);
  Frames(2);

  // A role the peer does not know is refused with its code; a failed request is told apart.
  OpenAndWait({11, 77});
  EXPECT_EQ(TakeTip(), LocText::GetLocString("UI_RoleAttrs_5", "5202"));
  EXPECT_FALSE(Opened("RoleInfoPanel"));
  ASSERT_TRUE(PlatformModel::Instance().setCenterURL(Centre() + "nowhere/"));
  OpenAndWait({12, kAsh});
  EXPECT_EQ(TakeTip(), LocText::GetLocString("UI_RoleAttrs_4"));
  EXPECT_FALSE(Opened("RoleInfoPanel"));
}

TEST_F(RoleInfoDevPeerTest, AnotherRolesBreakdownComesFromThePeer) {
  using ::testing::ElementsAre;
  OpenAndWait({12, kAsh}, "RoleAttrsPanel");
  auto* view = Shown<RoleAttrsPanel>();
  ASSERT_NE(view, nullptr) << m_log.Text();
  // Ash is of level 33 and has no home; the peer sends its suit as "{}" and its honour as no object.
  EXPECT_THAT(AttrRows(view->LvAttrs), ElementsAre("HpMax 3300", "Atk 330", "Def 165"));
  EXPECT_THAT(AttrRows(view->HomeAttrs), ElementsAre("HpMax 0", "Atk 0", "Def 0"));
  EXPECT_THAT(AttrRows(view->CardsAttrs), ElementsAre("HpMax 300", "Atk 40", "Def 0"));
  EXPECT_THAT(AttrRows(view->SuitAttrs), ElementsAre("HpMax 0", "Atk 0", "Def 0"));
  EXPECT_THAT(AttrRows(view->EquipAttrs), ElementsAre("HpMax 50", "Atk 25", "Def 10"));
  EXPECT_THAT(AttrRows(view->PromoteAttrs), ::testing::IsEmpty());
  ASSERT_TRUE(Click("RoleAttrsPanel", "m_closeBtn"));
  Frames(2);

  OpenAndWait({11, 77}, "RoleAttrsPanel");
  EXPECT_EQ(TakeTip(), LocText::GetLocString("UI_RoleAttrs_5", "5202"));
  EXPECT_FALSE(Opened("RoleAttrsPanel"));
  ASSERT_TRUE(PlatformModel::Instance().setCenterURL(Centre() + "nowhere/"));
  OpenAndWait({12, kAsh}, "RoleAttrsPanel");
  EXPECT_EQ(TakeTip(), LocText::GetLocString("UI_RoleAttrs_4"));
  EXPECT_FALSE(Opened("RoleAttrsPanel"));
}

TEST_F(RoleInfoDevPeerTest, TheRequestToPairReachesThePeerWithTheIdWhole) {
  RoleInfoHooks::Get().getFriend = [](std::int64_t roleId) {
    retFriend entry;
    entry.friend_role_id = roleId;
    return std::optional<retFriend>(entry);
  };
  OpenAndWait({12, kAsh});
  ASSERT_NE(View(), nullptr) << m_log.Text();
  ASSERT_TRUE(Click("RoleInfoPanel", "btnAddBro"));
  ASSERT_TRUE(PumpUntil([] { return NetWorkUtils::Pending() == 0; }));
  Frames(3);
  EXPECT_EQ(TakeTip(), LocText::GetLocString("UI_RoleInfo_17"));
  EXPECT_FALSE(Opened("RoleInfoPanel"));
  // No sign-in at the centre here: the player's own ids are 0.
  EXPECT_EQ(peer.state().Get("/players/addBro"),
            nlohmann::json::array({"aid=0&rid=0&friendAid=12&friendRid=5000000123"}));
}

TEST_F(RoleInfoDevPeerTest, ThePeerRaisesTheHonourLevelForCSPromote) {
  OpenAndWait({11, 1001, 2});
  ASSERT_NE(View(), nullptr) << m_log.Text();
  EXPECT_TRUE(View()->goHonour->activeSelf());
  EXPECT_TRUE(View()->goPromote->activeSelf());
  ASSERT_TRUE(Click("RoleInfoPanel", "btnLvUp"));
  ASSERT_TRUE(PumpUntil([this] { return player.PromoteLv() == 2; })) << m_log.Text();
  Frames(2);
  // The level's gain, and the top of the last rank.
  EXPECT_THAT(AttrRows(View()->lstAniAttrs), ::testing::ElementsAre("HpMax +10", "Atk +10", "Def +10"));
  EXPECT_TRUE(View()->goMaxPromote->activeSelf());
  EXPECT_FALSE(View()->goPromote->activeSelf());
  Picture("role_devpeer", "honour_raised");
}

}  // namespace
}  // namespace game

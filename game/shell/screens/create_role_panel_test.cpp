/*
 * Drives the role-creation screen against a scripted account centre and checks the widgets, the
 * controller's state and the requests the centre recorded. A test opens the panel through the
 * panel manager, then acts by clicks, toggles or direct controller calls. Replies are scripted
 * before the step that triggers their request. Panels and requests finish over several frames, so
 * the tests pump until a condition holds, or run a number of frames, before they check the
 * outcome.
 */
#include "game/shell/screens/create_role_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/preferences.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/ui_input.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/core/game_const.h"
#include "game/shell/screens/select_area_item.h"
#include "game/shell/screens/select_server_area_panel.h"
#include "game/shell/screens/testing/create_role_test.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/popups/popup_panels.h"

namespace game {
namespace {

using ::testing::HasSubstr;

class CreateRolePanelTest : public testing::CreateRoleTest {};

TEST_F(CreateRolePanelTest, ShowsOnceTheAreasAnswerWithTheFirstOpenAreaAndARandomLookForBothSexes) {
  // The account passed here has no roles; the panel counts as opened only after the area list has
  // been answered.
  Manager().Open(PanelRegistry::Of<CreateRolePanel>(), retGetAccount{});
  ASSERT_TRUE(PumpUntil([&] { return Opened("CreateRolePanel"); }));
  EXPECT_EQ(Count("/Area/getAllArea"), 1u);
  ASSERT_TRUE(Ctrl()->selectedArea());
  EXPECT_EQ(Ctrl()->selectedArea()->areaId, 2);
  EXPECT_EQ(View()->txtAreaName->text(), "North");
  EXPECT_TRUE(View()->m_firstViewGo->activeSelf());
  EXPECT_FALSE(View()->m_appearanceViewGo->activeSelf());
  EXPECT_FALSE(View()->m_createViewGo->activeSelf());
  EXPECT_TRUE(Ctrl()->isMale());
  EXPECT_TRUE(View()->tglMan->isOn());
  for (bool isMale : {true, false}) {
    SCOPED_TRACE(isMale);
    // 0 stands for no item, so a non-zero value proves a draw. The female look is checked too,
    // although the male one is on show.
    EXPECT_NE(Ctrl()->appearances().GetCurrSkin(isMale), 0);
    EXPECT_NE(Ctrl()->appearances().GetCurrClothing(EntitySkinType::Hair, isMale), 0);
    EXPECT_NE(Ctrl()->appearances().GetCurrClothing(EntitySkinType::Cap, isMale), 0);
  }
  // The shipped build has no server picker.
  EXPECT_FALSE(View()->ddServer->gameObject()->activeSelf());
  EXPECT_EQ(Count("/server/getAllLocalServer"), 0u);
}

TEST_F(CreateRolePanelTest, CreatesTheRoleWithTheChosenLookAndLogsItIn) {
  OpenScreen();
  // Skin 11 is a male skin as well, so the exact numbers expected in the request depend on a
  // repeatable draw.
  Ctrl()->OnRandomAppearanceClick();  // male: skin 10, hair 21, cap 31
  Ctrl()->OnEnterCreateViewClick();
  const auto icons = Rows<CreateRoleHeadIconItem>(View()->m_headIconList);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_TRUE(icons[0]->IsSelected());
  icons[1]->Select();
  EXPECT_FALSE(icons[0]->IsSelected());
  // GetCurrIcon returns the first row that is on. Had row 0 stayed on, the result would be 501, so
  // this also relies on the rows excluding one another.
  EXPECT_EQ(Ctrl()->GetCurrIcon(), 502);
  centre.Reply("/role/create", R"({"retcode": 0, "role": {"gm_account_role_id": 77, "gm_account_id": 11}})");
  // The padding must be gone from the request, which carries name=Mei.
  Create("  Mei  ");
  EXPECT_FALSE(View()->btnCreate->interactable());
  // Waits for the login request, not the create request: it goes out only once the create reply
  // has been handled, so both are recorded by then.
  ASSERT_TRUE(PumpUntil([&] { return Count("/role") == 1; }));
  const std::vector<std::string> seen = centre.Seen();
  // Parts without an item are sent as 0, here body, leg and foot. The icon is the second row's
  // 502, and the area is the default one, 2.
  EXPECT_THAT(seen, ::testing::Contains(HasSubstr(
                        "/role/create?MAC=" + PlatformModel::Instance().deviceUniqueIdentifier() +
                        "&IMEI=&IDFA=&ver=0.6.0&aid=11&name=Mei&sex=1&playerSn=1&skinSn=10&hairSn=21"
                        "&bodySn=0&capSn=31&legSn=0&footSn=0&icon=502&areaId=2")));
  EXPECT_THAT(seen.back(), HasSubstr("rid=77"));
  // Success does not turn the button back on, so the same screen cannot create a second role.
  EXPECT_FALSE(View()->btnCreate->interactable());
  EXPECT_EQ(GameCenterModule::Instance().roleInfo().gm_account_role_id, 77);
}

TEST_F(CreateRolePanelTest, RefusedNamesSendNothing) {
  OpenScreen();
  // " a " is a single character once trimmed, the second name has eleven letters, and the third
  // has six Chinese characters, 18 bytes in UTF-8. All three get the same tip.
  for (const std::string name : {" a ", "abcdefghijk", "龙凤虎豹鹰狼"}) {
    SCOPED_TRACE(name);
    Create(name);
    EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(12002));
    EXPECT_TRUE(View()->btnCreate->interactable());
  }
  // Gives a request started by mistake the frames to go out; a count taken at once could be 0 too
  // early.
  Frames(5, 0);
  EXPECT_EQ(Count("/role/create"), 0u);
}

TEST_F(CreateRolePanelTest, EveryReplyButSuccessLeavesTheButtonUsable) {
  OpenScreen();
  struct Case {
    std::string reply;
    std::string tip;
  };
  // Known codes map to fixed messages. An unknown one has its number appended, so 5299 ends the
  // tip, and an unreadable reply has the parse error appended.
  for (const Case& c :
       {Case{"ERROR", SysMsgManager::Instance().GetMsg(12004)},
        Case{R"({"retcode": 5203})", SysMsgManager::Instance().GetMsg(12001)},
        Case{R"({"retcode": 5208})", SysMsgManager::Instance().GetMsg(12005)},
        Case{R"({"retcode": 5299})", SysMsgManager::Instance().GetMsg(12007) + "5299"},
        Case{"oops", SysMsgManager::Instance().GetMsg(12008) + "the reply is not a readable JSON object"}}) {
    SCOPED_TRACE(c.reply);
    // Puts the button in the state it has while a request is out. Without this the check below
    // would pass even if the handler never touched it.
    View()->btnCreate->setInteractable(false);
    Ctrl()->onCreateRole(c.reply);
    Frames(2, 0);
    EXPECT_EQ(Tip(), c.tip);
    EXPECT_TRUE(View()->btnCreate->interactable());
    EXPECT_TRUE(Opened("CreateRolePanel"));
  }
  // Maintenance: the server's text in a dialog, and back to the login screen.
  Ctrl()->onCreateRole(R"({"retcode": 5206, "desc": "Back at noon"})");
  Frames(4, 0);
  BasePanel* dialog = Manager().FindOpenedPanel(Type("DialogPanel"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->FindWidget<engine::ui::Text>("m_message")->text(), "Back at noon");
  EXPECT_FALSE(Opened("CreateRolePanel"));
  EXPECT_TRUE(Opening("LoginPanel"));
}

TEST_F(CreateRolePanelTest, TheAppearanceViewDressesTheCurrentSexFromItsTab) {
  OpenScreen();
  View()->tglWoman->setIsOn(true);
  EXPECT_FALSE(Ctrl()->isMale());
  const std::int32_t maleSkin = Ctrl()->appearances().GetCurrSkin(true);
  EXPECT_TRUE(engine::ui::UiInput::Click(View()->m_appearanceBtn->gameObject()));
  EXPECT_TRUE(View()->m_appearanceViewGo->activeSelf());
  EXPECT_TRUE(View()->m_appearanceTypeTgls[0]->isOn());
  EXPECT_EQ(AppearanceRows(), (std::vector<std::int32_t>{20, 21}));  // the female skins

  // A row click dresses the female model only; the random look too.
  Rows<CreateRoleAppearanceItem>(View()->m_appearanceList)[1]->OnItemClick();
  EXPECT_EQ(Ctrl()->appearances().GetCurrSkin(false), 21);
  Ctrl()->OnRandomAppearanceClick();
  // The click left skin 21, so 20 shows that the random look really replaced it.
  EXPECT_EQ(Ctrl()->appearances().GetCurrSkin(false), 20);
  EXPECT_EQ(Ctrl()->appearances().GetCurrSkin(true), maleSkin);

  // The cap tab lists the caps, the chosen one on.
  View()->m_appearanceTypeTgls[2]->setIsOn(true);
  EXPECT_EQ(Ctrl()->GetCurrSkinType(), EntitySkinType::Cap);
  EXPECT_EQ(AppearanceRows(), (std::vector<std::int32_t>{31}));
  EXPECT_TRUE(Rows<CreateRoleAppearanceItem>(View()->m_appearanceList)[0]->IsSelected());
  // No item of a part: an empty list.
  View()->m_appearanceTypeTgls[3]->setIsOn(true);
  EXPECT_TRUE(AppearanceRows().empty());

  EXPECT_TRUE(engine::ui::UiInput::Click(View()->m_appearanceOkBtn->gameObject()));
  EXPECT_TRUE(View()->m_firstViewGo->activeSelf());
  EXPECT_FALSE(View()->m_appearanceViewGo->activeSelf());
}

TEST_F(CreateRolePanelTest, HeadIconsFollowTheChosenSkin) {
  OpenScreen();
  // Get takes the catalogue row's key, not the skin number: row 2 holds skin 11.
  Ctrl()->ChangeSkin(ConfCreatePlayerAppearance::Get(2), true);  // skin 11
  Ctrl()->OnEnterCreateViewClick();
  auto icons = Rows<CreateRoleHeadIconItem>(View()->m_headIconList);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(Ctrl()->GetCurrIcon(), 503);
  EXPECT_TRUE(engine::ui::UiInput::Click(View()->m_backToFirstViewBtn->gameObject()));
  Ctrl()->ChangeSkin(ConfCreatePlayerAppearance::Get(1), true);  // skin 10
  Ctrl()->OnEnterCreateViewClick();
  // The rows are fetched again because entering the view refreshes the list for the new skin.
  icons = Rows<CreateRoleHeadIconItem>(View()->m_headIconList);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(Ctrl()->GetCurrIcon(), 501);
  // A skin without icons: none to pick, and the request carries 0.
  View()->tglWoman->setIsOn(true);
  Ctrl()->ChangeSkin(ConfCreatePlayerAppearance::Get(4), false);  // skin 21
  Ctrl()->OnEnterCreateViewClick();
  EXPECT_TRUE(Rows<CreateRoleHeadIconItem>(View()->m_headIconList).empty());
  EXPECT_EQ(Ctrl()->GetCurrIcon(), 0);
}

TEST_F(CreateRolePanelTest, AFailedAreaListLeavesTheScreenUsableAndCreatingAsksAgain) {
  centre.Reply("/Area/getAllArea", R"({"retcode": 9})");
  OpenScreen();
  EXPECT_THAT(Tip(), HasSubstr("Code_Area_2"));
  EXPECT_FALSE(Ctrl()->selectedArea());
  Create("Mei");
  // No create request is out, so the player can try again once the areas arrive.
  EXPECT_TRUE(View()->btnCreate->interactable());
  ASSERT_TRUE(PumpUntil([&] { return Count("/Area/getAllArea") == 2; }));
  EXPECT_EQ(Count("/role/create"), 0u);
}

TEST_F(CreateRolePanelTest, TheAreaScreenChoosesTheArea) {
  OpenScreen();
  EXPECT_TRUE(engine::ui::UiInput::Click(View()->btnArea->gameObject()));
  ASSERT_TRUE(PumpUntil([&] { return Opened("SelectServerAreaPanel"); }));
  auto* areas = Shown<SelectServerAreaPanel>();
  ASSERT_EQ(areas->lstAllAreas->Count(), 3);
  // Row index 2 is the third row, whose area id is 3.
  auto* south = dynamic_cast<SelectAreaItem*>(areas->lstAllAreas->GetItem(2));
  ASSERT_NE(south, nullptr);
  south->tglItem->setIsOn(true);
  EXPECT_TRUE(engine::ui::UiInput::Click(areas->btnOK->gameObject()));
  EXPECT_EQ(Ctrl()->selectedArea()->areaId, 3);
  EXPECT_EQ(View()->txtAreaName->text(), "South");
}

TEST_F(CreateRolePanelTest, ADevelopBuildPicksTheServer) {
  PlatformModel::Instance().UsePlatform(0);
  ASSERT_TRUE(PlatformModel::Instance().setCenterURL(centre.Url()));
  centre.Reply("/server/getAllLocalServer", R"({"retcode": 0, "servers": [{"sn": 4, "name": "Alpha"},
    {"sn": 9, "name": "Beta"}]})");
  OpenScreen();
  // The panel's readiness covers the models and the area list, not the servers, so their reply
  // needs its own wait.
  ASSERT_TRUE(PumpUntil([&] { return !View()->ddServer->options().empty(); }));
  EXPECT_TRUE(View()->ddServer->gameObject()->activeSelf());
  EXPECT_EQ(View()->ddServer->captionText()->text(), "Alpha");
  // Option 1 is Beta; the request must carry its sn, 9, and not the option index.
  View()->ddServer->setValue(1);
  Create("Mei");
  ASSERT_TRUE(PumpUntil([&] { return Count("/role/create") == 1; }));
  EXPECT_THAT(centre.Seen().back(), HasSubstr("&areaId=2&select_server=9"));
}

TEST_F(CreateRolePanelTest, BackGoesToTheRoleListOrTheLoginScreen) {
  retGetAccount withRole;
  // One default-filled role is enough: the choice of screen depends on whether the list is empty.
  withRole.roleList.emplace_back();
  OpenScreen(withRole);
  EXPECT_TRUE(engine::ui::UiInput::Click(View()->btnBack->gameObject()));
  Frames(3, 0);
  EXPECT_TRUE(Opened("CreateRolePanel"));  // behind the mask until it has risen
  Frames(40, 0.02);
  EXPECT_FALSE(Opening("CreateRolePanel"));
  // The sample content has no role-list template yet: the open shows as its failed load.
  EXPECT_TRUE(Opening("RoleListPanel") || m_log.Contains(Quillon::LogLevel::Error, "RoleList"))
      << m_log.Text();

  engine::Preferences::Instance().SetInt(PlayerDataConst::IsLoginWithGoogle, 1);
  OpenScreen();
  EXPECT_TRUE(engine::ui::UiInput::Click(View()->btnBack->gameObject()));
  Frames(2, 0);
  EXPECT_FALSE(Opening("CreateRolePanel"));
  EXPECT_TRUE(Opening("LoginPanel"));
  // The fallback is 1, so a missing key would fail as well: going back must have stored 0.
  EXPECT_EQ(engine::Preferences::Instance().GetInt(PlayerDataConst::IsLoginWithGoogle, 1), 0);
}

}  // namespace
}  // namespace game

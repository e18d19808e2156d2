/*
 * Opens the role list through the panel manager, clicks its rows and buttons and reads the result
 * back from the widgets, the world and the account centre's requests. RoleListTest feeds the list
 * made-up accounts and turns the rows into short texts for comparison. RoleStageTest adds scene
 * services, config tables and frame updates, so that houses and models load as well. The mask
 * animates in real time, so steps behind it need MaskOpens before they can be checked.
 */
#include "game/shell/screens/role_list_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/preferences.h"
#include "engine/transform.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "game/config/conf_body_part.h"
#include "game/config/conf_home_level.h"
#include "game/config/conf_model.h"
#include "game/config/conf_player.h"
#include "game/config/conf_player_skin.h"
#include "game/player/player_module.h"
#include "game/scene/outdoor_config.h"
#include "game/scene/scene_module.h"
#include "game/scene/show_entity.h"
#include "game/scene/world_module.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/screens/role_list_item.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/screens/testing/screens_test.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/loaders/ui_asset_kinds.h"
#include "protocol/core/role_records.msg.h"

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

// Account(2) has roles 101 and 102, named Role101 and Role102, on Server 1 and Server 2. The aid
// matches the gm_account_id that Role sets.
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
    // Platform 2 hides the server line and channel 1 keeps the guest reminder away; tests about
    // either set their own value.
    UsePlatform(2);
    PlatformModel::Instance().setChannel(1);
  }

  // Each row as "name@server/area" (the name from its head card), "free" for the free row; the selection
  // mark as "*".
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    Shown<RoleListPanel>()->lstRoles->Foreach<RoleListItem>([&rows](RoleListItem* row) {
      if (!row->RoleInfo()) {
        EXPECT_TRUE(row->m_newRoleGo->activeSelf());
        rows.push_back("free");
        return;
      }
      EXPECT_FALSE(row->m_newRoleGo->activeSelf());
      rows.push_back((row->m_selectGo->activeSelf() ? "*" : "") +
                     FindNamedWidget<engine::ui::Text>(row->transform(), "txtName")->text() + "@" +
                     row->labServerName->text() + "/" + row->txtArea->text());
    });
    return rows;
  }
  RoleListItem* Row(int index) {
    return dynamic_cast<RoleListItem*>(Shown<RoleListPanel>()->lstRoles->GetItem(index));
  }
  RoleListCtrl* Ctrl() { return CtrlOf<RoleListCtrl, RoleListPanel>(); }
  // The transition mask's opening animation, in real time.
  void MaskOpens() { Frames(3, 0.35); }
};

TEST_F(RoleListTest, AtMostThreeRowsWithAFreeRowWhileThereIsRoom) {
  struct Case {
    int roles;
    std::vector<std::string> rows;
  };
  // The row count is min(roles + 1, 3), so three and four roles give the same rows without a free
  // one.
  const std::vector<Case> cases = {
      {0, {"free"}},
      {1, {"*Role101@Server 1/Area 1", "free"}},
      {2, {"*Role101@Server 1/Area 1", "Role102@Server 2/Area 2", "free"}},
      {3, {"*Role101@Server 1/Area 1", "Role102@Server 2/Area 2", "Role103@Server 3/Area 3"}},
      {4, {"*Role101@Server 1/Area 1", "Role102@Server 2/Area 2", "Role103@Server 3/Area 3"}},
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
  // Leaves a mask the time to open before its absence is checked.
  MaskOpens();
  EXPECT_FALSE(Opened("MaskPanel"));

  // Index 2 holds role 103. The rows keep their order while the mask opens, since RefreshInfo is
  // the mask's action; then 103 and 101 trade places and 102 stays.
  Row(2)->OnClick();
  EXPECT_TRUE(Manager().IsPanelOpen(Type("MaskPanel")));
  EXPECT_THAT(Rows(),
              ElementsAre("*Role101@Server 1/Area 1", "Role102@Server 2/Area 2", "Role103@Server 3/Area 3"));
  MaskOpens();
  EXPECT_THAT(Rows(),
              ElementsAre("*Role103@Server 3/Area 3", "Role102@Server 2/Area 2", "Role101@Server 1/Area 1"));
  // More frames for the mask to close, as CheckLoading asks once the staging is done.
  Frames(3, 0.35);
  EXPECT_FALSE(Opened("MaskPanel"));  // closed once the new role stands

  GameCenterModule::Instance().setIsLogined(true);
  EXPECT_TRUE(engine::ui::UiInput::Click(Shown<RoleListPanel>()->btnLogin->gameObject()));
  EXPECT_FALSE(GameCenterModule::Instance().isLogined());
  EXPECT_EQ(GameCenterModule::Instance().roleInfo().gm_account_role_id, 103);
  ASSERT_TRUE(PumpUntil([&] { return !centre.Seen().empty(); }));
  // The aid comes from Account and the rid from the role now first, not from the role that was
  // first on opening.
  EXPECT_THAT(centre.Seen()[0], ::testing::HasSubstr("&aid=11&rid=103&"));
  m_log.Clear();
}

TEST_F(RoleListTest, TheFreeRowOpensRoleCreationWithTheAccount) {
  OpenAndShow("RoleListPanel", Account(1));
  // Index 1 is the free row, because one role gives two rows. Creation opens as the mask's action,
  // so right after the click it must still be absent.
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
  // 31'557'600'000 ms is 365.25 days, so the first birthday lies ten years back and the holder is
  // under age. The notice has no entries, yet its text is not empty, which is what OnPanelShow
  // tests. The second case turns all three conditions off.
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
  // Both start at 1, so the zeros below show that exit wrote them.
  engine::Preferences::Instance().SetInt("IsLoginWithGoogle", 1);
  engine::Preferences::Instance().SetInt("IsLoginWithFacebook", 1);
  OpenAndShow("RoleListPanel", Account(2));
  EXPECT_TRUE(engine::ui::UiInput::Click(Shown<RoleListPanel>()->btnExit->gameObject()));
  Frames(2);
  EXPECT_FALSE(Opened("RoleListPanel"));
  EXPECT_TRUE(Manager().IsPanelOpen(Type("LoginPanel")));
  EXPECT_EQ(engine::Preferences::Instance().GetInt("IsLoginWithGoogle"), 0);
  EXPECT_EQ(engine::Preferences::Instance().GetInt("IsLoginWithFacebook"), 0);
}

TEST_F(RoleListTest, TheServerLineShowsInDevelopmentBuildsOnly) {
  for (const int platform : {0, 2}) {
    SCOPED_TRACE(platform);
    // Set before opening, because UpdateData reads the develop mode when it fills the row.
    PlatformModel::Instance().UsePlatform(platform);
    OpenAndShow("RoleListPanel", Account(1));
    EXPECT_EQ(Row(0)->goServer->activeSelf(), platform == 0);
    Manager().Close(Type("RoleListPanel"), false);
    Frames(1);
  }
}

// The role list on its real stage: the sample content's scene, houses and models.
class RoleStageTest : public RoleListTest {
 protected:
  RoleStageTest() {
    RegisterUiAssetKinds();
    // A house carries scene items (its door), a kind the interactive scenes register in the running client;
    // the stage needs only the house's shape.
    engine::ui::UiTemplate::RegisterKind("sceneitem",
                                         [](engine::GameObject&, const engine::ui::TemplateNode&) {});
    PrefabLoader::Init();
    // The panel's scene requests go to the real SceneModule, where StageRole looks for
    // OutdoorConfig and GameCamera.
    Services().loadScene = [](const std::string& name) { return SceneModule::Instance().LoadScene(name); };
    Services().showScene = [](const std::string& name, bool visible) {
      SceneModule::Instance().ShowScene(name, visible);
    };
    Services().unloadScene = [](const std::string& name) { SceneModule::Instance().UnloadScene(name); };
    // Runs both modules from the loop, so that scenes and entities advance while PumpUntil waits.
    loop.AddFrameService([] {
      SceneModule::Instance().Update();
      WorldModule::Instance().Update();
    });
    // Staging reads from these tables: ConfPlayer gives the model number of a class and
    // ConfHomeLevel the house asset of a level.
    ConfModel::LoadAsset();
    ConfBodyPart::LoadAsset();
    ConfPlayer::LoadAsset();
    ConfPlayerSkin::LoadAsset();
    ConfHomeLevel::LoadAsset();
  }
  ~RoleStageTest() override {
    // Panels go first, since a controller being torn down still returns its model to WorldModule
    // and its house to PrefabLoader.
    Manager().Clear(true, true);
    WorldModule::Instance().Reset();
    SceneModule::Instance().ClearAllScene();
    PrefabLoader::ClearAll();
  }

  retGetAccount Homes(std::vector<std::int32_t> homeLevels) {
    retGetAccount account = Account(static_cast<int>(homeLevels.size()));
    for (std::size_t i = 0; i < homeLevels.size(); ++i) {
      account.roleList[i].home_lv = homeLevels[i];
      // Classes alternate 1, 2, 1 and so on, so neighbouring roles can be told apart by playerSn.
      account.roleList[i].player_sn = static_cast<std::int32_t>(i % 2 + 1);
    }
    return account;
  }
  bool OpenOnStage(const retGetAccount& account) {
    Open("RoleListPanel", account);
    // The panel shows only when IsPanelDataReady holds, so this waits for the house and the model.
    return PumpUntil([] { return Opened("RoleListPanel"); });
  }
  static engine::Vector3 Place(engine::Transform* OutdoorConfig::*place) {
    const auto* places = SceneModule::Instance().GetSceneComponent<OutdoorConfig>(RoleListPanel::kSceneName);
    // A missing scene or place gives -99, so the comparison fails instead of reading through null.
    return places && places->*place ? (places->*place)->position() : engine::Vector3(-99);
  }
};

TEST_F(RoleStageTest, ShowsOnceTheFirstRoleStandsInFrontOfItsHouse) {
  ASSERT_TRUE(OpenOnStage(Homes({0, 2})));
  RoleListCtrl* ctrl = Ctrl();
  ASSERT_TRUE(ctrl->IsHouseAndPlayerLoaded());
  // Home level 0 stands before the level-1 house.
  ASSERT_NE(ctrl->houseGo(), nullptr);
  // rfind with position 0 tests the start of the name only, so whatever follows House1 does not
  // matter.
  EXPECT_EQ(ctrl->houseGo()->name().rfind("House1", 0), 0u) << ctrl->houseGo()->name();
  EXPECT_EQ(ctrl->houseGo()->transform()->position(), Place(&OutdoorConfig::m_leftHouseTrans));
  ASSERT_NE(ctrl->entity(), nullptr);
  EXPECT_EQ(ctrl->entity()->playerSn(), 1);
  EXPECT_EQ(ctrl->entity()->dModel()->modelSn(), ConfPlayer::Get(1)->modelSn());
  EXPECT_THAT(WorldModule::Instance().EntityList(), ElementsAre(ctrl->entity()));
  m_log.Clear();
}

TEST_F(RoleStageTest, ARowSwapStagesTheChosenRoleAndHidingClearsTheStage) {
  ASSERT_TRUE(OpenOnStage(Homes({1, 2})));
  // A weak reference, so the test can still ask after the swap whether the first house exists.
  const engine::WeakRef<engine::GameObject> firstHouse = Ctrl()->houseGo();
  Row(1)->OnClick();
  MaskOpens();
  // This wait makes sense only after MaskOpens: until the mask's action runs, the old stage still
  // counts as loaded.
  ASSERT_TRUE(PumpUntil([this] { return Ctrl()->IsHouseAndPlayerLoaded(); }));
  EXPECT_EQ(Ctrl()->entity()->playerSn(), 2);
  Frames(3, 0.35);
  EXPECT_FALSE(Opened("MaskPanel"));  // closed once the chosen role stands
  EXPECT_EQ(Ctrl()->houseGo()->name().rfind("House2", 0), 0u) << Ctrl()->houseGo()->name();
  EXPECT_EQ(WorldModule::Instance().EntityList().size(), 1u);  // the first role's model went
  ASSERT_TRUE(firstHouse);
  EXPECT_FALSE(firstHouse->activeSelf());  // back in its pool

  // Closing leads to OnPanelHide, which clears the stage, so no entity may remain in the world.
  Manager().Close(Type("RoleListPanel"), false);
  Frames(2);
  EXPECT_TRUE(WorldModule::Instance().EntityList().empty());
  m_log.Clear();
}

}  // namespace
}  // namespace game

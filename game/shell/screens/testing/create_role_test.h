// Test fixture of the role-creation screen: the screens' fixture with a small creation catalogue (two skins
// a sex, hair 21 and cap 31, head icons 501 and 502 for male skin 10, 503 for 11, 601 for female skin 20),
// the shipped build's platform on a the account centre whose area list opens "North" (2), account 11,
// and helpers that open the screen and read its rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/conf_clothing.h"
#include "game/config/conf_create_player_appearance.h"
#include "game/config/conf_player_icon.h"
#include "game/config/conf_player_skin.h"
#include "game/config/testing/config_test.h"
#include "game/player/player_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/screens/create_role_appearance_item.h"
#include "game/shell/screens/create_role_head_icon_item.h"
#include "game/shell/screens/create_role_panel.h"
#include "game/shell/screens/testing/screens_test.h"

namespace game::testing {

struct Tables : ConfigTest {
  using ConfigTest::Source;
};

class CreateRoleTest : public ScreensTest {
 protected:
  CreateRoleTest() {
    Quillon::Localization::SetLocaleName("enUS");
    LoadTables();
    UsePlatform(2);
    PlatformModel::Instance().setChannel(1);
    PlayerModule::Instance().setAccountID(11);
    PlayerModule::Instance().setBirthdayTime(0);
    centre.Reply("/Area/getAllArea", R"({"retcode": 0, "areas": [{"areaId": 1, "name": "Closed", "isOpen": 0},
      {"areaId": 2, "name": "North", "isOpen": 1}, {"areaId": 3, "name": "South", "isOpen": 1}]})");
  }

  // Two skins a sex; clothing 21 (hair) and 31 (cap); icons 501 and 502 for male skin 10, 503 for 11, 601
  // for female skin 20.
  static void LoadTables() {
    ASSERT_TRUE(ConfPlayerSkin::ReadBytes(Tables::Source("PlayerSkin", R"([{"sn": 10, "icon": "skin10"},
      {"sn": 11, "icon": "skin11"}, {"sn": 20, "icon": "skin20"}, {"sn": 21, "icon": "skin21"}])")));
    ASSERT_TRUE(
        ConfPlayerICON::ReadBytes(Tables::Source("PlayerICON", R"([{"sn": 501, "assets": "head501"}])")));
    ASSERT_TRUE(ConfClothing::ReadBytes(Tables::Source("Clothing", R"([
      {"sn": 21, "part": 2, "confClothingsub": [{"icon": "x"}, {"icon": "hair_m", "bodyPartSn": 201},
                                                {"icon": "hair_f", "bodyPartSn": 202}]},
      {"sn": 31, "part": 1, "confClothingsub": [{"icon": "x"}, {"icon": "cap_m", "bodyPartSn": 101},
                                                {"icon": "cap_f", "bodyPartSn": 102}]}])")));
    ASSERT_TRUE(ConfCreatePlayerAppearance::ReadBytes(Tables::Source("CreatePlayerAppearance", R"([
      {"sn": 1, "type": 1, "sex": 1, "resourceSn": 10}, {"sn": 2, "type": 1, "sex": 1, "resourceSn": 11},
      {"sn": 3, "type": 1, "sex": 2, "resourceSn": 20}, {"sn": 4, "type": 1, "sex": 2, "resourceSn": 21},
      {"sn": 5, "type": 2, "resourceSn": 21}, {"sn": 6, "type": 2, "resourceSn": 31},
      {"sn": 7, "type": 3, "sex": 1, "resourceSn": 501, "skinFilter": 10},
      {"sn": 8, "type": 3, "sex": 1, "resourceSn": 502, "skinFilter": 10},
      {"sn": 9, "type": 3, "sex": 1, "resourceSn": 503, "skinFilter": 11},
      {"sn": 10, "type": 3, "sex": 2, "resourceSn": 601, "skinFilter": 20}])")));
  }

  static bool Opening(const std::string& className) { return Manager().IsPanelOpen(Type(className)); }
  CreateRolePanel* View() const {
    return dynamic_cast<CreateRolePanel*>(Manager().FindOpenedPanel(PanelRegistry::Of<CreateRolePanel>()));
  }
  CreateRoleCtrl* Ctrl() const { return View() ? static_cast<CreateRoleCtrl*>(View()->ctrl()) : nullptr; }

  // Opens the screen with the account and waits until it shows; the first draw of each list is its first
  // entry.
  void OpenScreen(retGetAccount account = {}) {
    Manager().Open(PanelRegistry::Of<CreateRolePanel>(), account);
    ASSERT_TRUE(PumpUntil([&] { return Opened("CreateRolePanel"); }));
    Ctrl()->setPickIndex([](std::size_t) { return 0; });
  }
  // The rows shown by a list, in order.
  template <class Row>
  std::vector<Row*> Rows(UIList* list) const {
    std::vector<Row*> rows;
    list->Foreach<Row>([&](Row* row) { rows.push_back(row); });
    return rows;
  }
  std::vector<std::int32_t> AppearanceRows() const {
    std::vector<std::int32_t> sns;
    for (auto* row : Rows<CreateRoleAppearanceItem>(View()->m_appearanceList))
      sns.push_back(row->data().cfgAppearance->resourceSn());
    return sns;
  }
  // Names the role and presses the create button, from the first view through its button as a player does.
  void Create(const std::string& name) {
    if (!View()->btnCreate->gameObject()->activeInHierarchy()) {
      EXPECT_TRUE(engine::ui::UiInput::Click(View()->m_enterCreateViewBtn->gameObject()));
    }
    View()->txtName->setText(name);
    EXPECT_TRUE(engine::ui::UiInput::Click(View()->btnCreate->gameObject()));
  }

  std::size_t Count(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : centre.Requests()) count += request.path == path;
    return count;
  }
};

}  // namespace game::testing

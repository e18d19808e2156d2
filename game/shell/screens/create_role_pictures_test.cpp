// Pictures of the role-creation screen at the moments that show it, drawn from the canvases as the headless
// client would show them, into the test's build folder ("create-role/<moment>.png").
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/ui_input.h"
#include "game/shell/screens/testing/create_role_test.h"
#include "game/shell/text/sys_msg_manager.h"

namespace game {
namespace {

class CreateRolePictureTest : public testing::CreateRoleTest {
 protected:
  static void Picture(const std::string& moment) { ScreensTest::Picture("create-role", moment); }
};

TEST_F(CreateRolePictureTest, TheThreeViewsAndARefusedName) {
  OpenScreen();
  Picture("first-view");
  View()->tglWoman->setIsOn(true);
  EXPECT_TRUE(engine::ui::UiInput::Click(View()->m_appearanceBtn->gameObject()));
  Frames(1, 0);
  EXPECT_EQ(AppearanceRows(), (std::vector<std::int32_t>{20, 21}));
  Picture("appearance-female-skins");
  View()->m_appearanceTypeTgls[1]->setIsOn(true);
  Frames(1, 0);
  Picture("appearance-hair");
  EXPECT_TRUE(engine::ui::UiInput::Click(View()->m_appearanceOkBtn->gameObject()));
  View()->tglMan->setIsOn(true);
  Ctrl()->ChangeSkin(ConfCreatePlayerAppearance::Get(1), true);  // skin 10, with two icons
  EXPECT_TRUE(engine::ui::UiInput::Click(View()->m_enterCreateViewBtn->gameObject()));
  Frames(1, 0);
  EXPECT_EQ(Rows<CreateRoleHeadIconItem>(View()->m_headIconList).size(), 2u);
  Picture("naming");
  Create("a");
  Frames(1, 0);
  EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(12002));
  Picture("naming-name-too-short");
}

}  // namespace
}  // namespace game

#include "game/scene/role_head_info.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_template.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_player_icon.h"
#include "game/scene/testing/scene_test.h"
#include "game/shell/core/http_records.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/time_manager.h"

namespace game {
namespace {

class RoleHeadInfoTest : public testing::SceneTest {
 protected:
  void SetUp() override {
    Rows<ConfPlayerICON>(R"([{"sn": 0, "assets": "frame_plain"}, {"sn": 3, "assets": "icon_three"},
      {"sn": 9, "assets": "frame_gold"}])");
    ShellSeams::Get().imageLoader.loadSprite = [](const std::string& name, engine::ui::Image* image) {
      image->setSprite(name);
    };
    // A row's card without a level label: that widget is skipped.
    auto built = engine::ui::UiTemplate::Build(R"(Card roleheadinfo
  imgPlayerIcon image
  imgPlayerFrame image
  txtName text
  txtFightVal text
  btnRole button
)");
    ASSERT_TRUE(built) << built.error();
    root = built.value();
    card = root->GetComponent<RoleHeadInfo>();
    ASSERT_NE(card, nullptr);
  }

  template <class T>
  T* Widget(std::string_view name) const {
    return root->transform()->Find(name)->gameObject()->GetComponent<T>();
  }

  engine::GameObject* root = nullptr;
  RoleHeadInfo* card = nullptr;
};

TEST_F(RoleHeadInfoTest, AnAccountCentreRoleFillsTheWidgetsThereAreAndItsFrameExpiresWithTheServerClock) {
  retRoleInfo role;
  role.gm_account_id = 12;
  role.gm_account_role_id = 3400;
  role.name = "Mira";
  role.icon = 3;
  role.icon_frame = 9;
  role.icon_frame_time = 100;  // seconds
  role.level = 27;
  role.fight_val = 5120;
  TimeManager::Instance().SetServerTime(99'000);
  card->ShowInfo(role);  // filled before it ever showed, as a list row may be
  root->SetActive(true);
  EXPECT_EQ(card->accountId(), 12);
  EXPECT_EQ(card->humanId(), 3400);
  EXPECT_EQ(Widget<engine::ui::Text>("txtName")->text(), "Mira");
  EXPECT_EQ(Widget<engine::ui::Text>("txtFightVal")->text(), "5120");
  EXPECT_EQ(Widget<engine::ui::Image>("imgPlayerIcon")->sprite(), "icon_three");
  EXPECT_EQ(Widget<engine::ui::Image>("imgPlayerFrame")->sprite(), "frame_gold");
  EXPECT_EQ(card->frameExpiredTime(), 100'000);

  Frames(1, 0.5);  // 99.5 s of server time
  EXPECT_EQ(Widget<engine::ui::Image>("imgPlayerFrame")->sprite(), "frame_gold");
  Frames(1, 0.5);
  EXPECT_EQ(Widget<engine::ui::Image>("imgPlayerFrame")->sprite(), "frame_plain");
  EXPECT_EQ(card->frameExpiredTime(), 0);

  // The icon alone, as role creation sets it; an icon without a row leaves the image as it is.
  card->setIcon(9);
  EXPECT_EQ(Widget<engine::ui::Image>("imgPlayerIcon")->sprite(), "frame_gold");
  card->setIcon(77);
  EXPECT_EQ(Widget<engine::ui::Image>("imgPlayerIcon")->sprite(), "frame_gold");
}

}  // namespace
}  // namespace game

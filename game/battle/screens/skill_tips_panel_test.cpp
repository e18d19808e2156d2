// The skill tips on the sample template: what a skill shows, the cool-down in whole seconds, a missing
// skill's blank sheet and the close button.
#include "game/battle/screens/skill_tips_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ui/widgets.h"
#include "game/battle/screens/battle_screens_install.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_sys_msg.h"
#include "game/config/testing/load_table.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/screens/testing/screens_test.h"

namespace game {
namespace {

class SkillTipsTest : public testing::ScreensTest {
 protected:
  SkillTipsTest() {
    InstallBattleScreens();
    ShellSeams::Get().imageLoader.loadSpriteAsync = [](const std::string& name, engine::ui::Image* image) {
      image->setSprite(name);
    };
    testing::LoadTable<ConfSkill>("Skill", R"([
      {"sn": 30, "name": "Quake", "desc": "Shakes the ground", "CD": 4500, "icon": "skill_30"},
      {"sn": 31, "name": "Jab", "desc": "A quick hit", "CD": 999, "icon": "skill_31"}])");
    testing::LoadTable<ConfSysMsg>("SysMsg", R"([{"sn": 32004, "data": "Cooldown: {0} s"}])");
  }
  ~SkillTipsTest() override { ShellSeams::Get().imageLoader.loadSpriteAsync = nullptr; }

  static std::string Label(const char* name) {
    return Widget<engine::ui::Text>("SkillTipsPanel", name)->text();
  }
};

TEST_F(SkillTipsTest, ShowsTheSkillWithItsCoolDownInWholeSeconds) {
  OpenAndShow("SkillTipsPanel", std::int32_t{30});
  ASSERT_TRUE(Opened("SkillTipsPanel"));
  EXPECT_EQ(Label("m_nameLb"), "Quake");
  EXPECT_EQ(Label("m_descLb"), "Shakes the ground");
  EXPECT_EQ(Label("m_cdLb"), "Cooldown: 4 s");
  EXPECT_EQ(Widget<engine::ui::Image>("SkillTipsPanel", "m_iconImg")->sprite(), "skill_30");
  Picture("skill_tips", "quake");

  // Below a second the cool-down reads 0; a skill the tables lack leaves nothing of the last one.
  Manager().Close(Type("SkillTipsPanel"), false);
  OpenAndShow("SkillTipsPanel", std::int32_t{31});
  EXPECT_EQ(Label("m_cdLb"), "Cooldown: 0 s");
  Manager().Close(Type("SkillTipsPanel"), false);
  OpenAndShow("SkillTipsPanel", std::int32_t{99});
  EXPECT_EQ(Label("m_nameLb"), "");
  EXPECT_EQ(Label("m_cdLb"), "");

  ASSERT_TRUE(Click("SkillTipsPanel", "m_closeBtn"));
  Frames(2);
  EXPECT_FALSE(Opened("SkillTipsPanel"));
}

}  // namespace
}  // namespace game
